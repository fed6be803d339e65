#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The time offset of one channel's stored guide, for a feed that publishes that channel in a
// wrong zone: read when a channel is given, moved in half-hour steps within -12 h to +14 h,
// added to the settings' offset for every channel. Rows move to their new programme at once.
class ChannelGuideOffset : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString epgChannelId READ epgChannelId WRITE setEpgChannelId NOTIFY channelChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY channelChanged)
    // The channel has a stored guide (an offset can be set); false until it has been read.
    Q_PROPERTY(bool hasGuide READ hasGuide NOTIFY offsetChanged)
    Q_PROPERTY(int minutes READ minutes NOTIFY offsetChanged)
    // "+1:30", "-2:00", "0:00".
    Q_PROPERTY(QString text READ text NOTIFY offsetChanged)

public:
    explicit ChannelGuideOffset(QObject *parent = nullptr);

    QString epgChannelId() const { return m_epgChannelId; }
    void setEpgChannelId(const QString &id);
    QString name() const { return m_name; }
    void setName(const QString &name);
    bool hasGuide() const { return m_hasGuide; }
    int minutes() const { return m_minutes; }
    QString text() const;

    // One step later (+1) or earlier (-1), held within the range.
    Q_INVOKABLE void step(int steps);

Q_SIGNALS:
    void channelChanged();
    void offsetChanged();

private:
    QCoro::Task<> read();
    QCoro::Task<> write(int minutes);

    QString m_epgChannelId;
    QString m_name;
    bool m_hasGuide = false;
    int m_minutes = 0;
    int m_generation = 0; // the channel's; an answer for an earlier channel is dropped
};
