#pragma once

#include "repository/models/row_map.h"

#include <QString>
#include <QVariantMap>

// One entry of a programme guide (`epg_listings` of `get_short_epg`, or of
// `get_simple_data_table` for a channel's whole guide); never stored.
// title and description stay as the panel sends them (Base64 in practice): the guide
// cards decode them where they are shown.
struct EpgModel
{
    QString id;
    QString epg_id;
    QString title;
    QString lang;
    QString start; // panel date-time text
    QString end;
    QString description;
    QString channel_id;
    QString start_timestamp;
    QString stop_timestamp;
    QString has_archive; // whole guide only: "1" for a programme the panel has recorded

    static EpgModel fromJson(const QVariantMap &json);
    // The entries of a guide answer, in its order; none when the answer is not an
    // object whose `epg_listings` is a list of objects (a guide that cannot be read is shown
    // empty).
    static QList<EpgModel> listOfAnswer(const QByteArray &body);
    RowMap toJson() const;

    bool operator==(const EpgModel &) const = default;
};
