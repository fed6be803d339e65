#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The texts of the position indicator: a time laid out after the length of the item it
// belongs to, so that position and duration read alike.
class OrviTime : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit OrviTime(QObject *parent = nullptr)
        : QObject(parent)
    {}

    // MM:SS up to an hour of reference, HH:MM:SS up to a day, DDD:HH:MM:SS beyond; the
    // leading unit keeps every whole unit (60:00 for an hour). Signs are dropped.
    Q_INVOKABLE static QString label(double seconds, double referenceSeconds);
    // "position / duration", both laid out after the duration.
    Q_INVOKABLE static QString positionText(double position, double duration);
};
