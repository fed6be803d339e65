#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What a channel row shows of the stored guide: the running programme's title and how far
// it has run. The rows on screen ask together: every line that wants an answer within one
// turn of the event loop joins one read of the guide (a range read per channel). A line
// asks again by itself when its programme ends, so a list moves on to the next programme
// without being reloaded, and it moves its progress along once a minute.
class NowNextLine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString epgChannelId READ epgChannelId WRITE setEpgChannelId NOTIFY channelChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY channelChanged)
    // Empty when the channel has no stored guide or nothing runs now.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY changed)
    // 0 to 1; -1 when the running programme has no known end.
    Q_PROPERTY(qreal progress READ progress NOTIFY changed)

public:
    explicit NowNextLine(QObject *parent = nullptr);

    QString epgChannelId() const { return m_epgChannelId; }
    void setEpgChannelId(const QString &id);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString title() const { return m_title; }
    QString nextTitle() const { return m_nextTitle; }
    qreal progress() const;

Q_SIGNALS:
    void channelChanged();
    void changed();

private:
    friend class NowNextBatch;
    void ask();
    void take(const QString &title, const QString &nextTitle, qint64 start, std::optional<qint64> stop);

    QString m_epgChannelId;
    QString m_name;
    QString m_title;
    QString m_nextTitle;
    qint64 m_start = 0;
    std::optional<qint64> m_stop;
    QTimer m_ends; // the running programme's end, or the next one's start
    QTimer m_minute; // progress
};
