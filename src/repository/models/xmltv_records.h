#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A channel of an XMLTV guide: its id (what programmes name) and how the guide calls it.
struct XmltvChannel
{
    QString id;
    QStringList displayNames;
    QString icon;
};

// A programme of an XMLTV guide, times in UTC epoch seconds. Texts are in the interface
// language where the guide has it, else the guide's first.
struct XmltvProgramme
{
    QString channel;
    qint64 start = 0;
    std::optional<qint64> stop; // none: the guide did not say
    QString title;
    QString subTitle;
    QString description;
    QString category;
    QString episode; // "S2 E5" from xmltv_ns, else the guide's own text
    QString icon;
};
