#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Whether a live channel is among the favourites, following the favourites state, and
// the toggle that sets or clears it.
class LiveFavouriteMark : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(bool favourite READ favourite NOTIFY favouriteChanged)

public:
    explicit LiveFavouriteMark(QObject *parent = nullptr);

    QVariant channel() const { return m_channel; }
    void setChannel(const QVariant &channel);
    bool favourite() const { return m_favourite; }
    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void channelChanged();
    void favouriteChanged();

private:
    void refresh();

    QVariant m_channel;
    bool m_favourite = false;
};
