#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The download page without its pixels. It starts a download of the whole catalogue when
// none is running (one that is running is waited for instead), tells each kind's progress,
// and five seconds after the download has ended goes to the home screen, in place of every
// screen.
class DownloadPageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Per kind: 0 waiting, 1 downloading, 2 stored.
    Q_PROPERTY(int lives READ lives NOTIFY progressChanged)
    Q_PROPERTY(int movies READ movies NOTIFY progressChanged)
    Q_PROPERTY(int series READ series NOTIFY progressChanged)
    Q_PROPERTY(bool done READ done NOTIFY progressChanged)

public:
    enum Step { Waiting, Downloading, Stored };
    Q_ENUM(Step)
    static constexpr int kLeaveDelayMs = 5000;

    explicit DownloadPageController(QObject *parent = nullptr);

    int lives() const { return m_steps[0]; }
    int movies() const { return m_steps[1]; }
    int series() const { return m_steps[2]; }
    bool done() const { return m_done; }

    // After the page's first frame.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void progressChanged();

private:
    QCoro::Task<> download();
    void followState();
    void finish();

    int m_steps[3] = {Waiting, Waiting, Waiting};
    // The download was started elsewhere: its end is the state's DownloadAllDone.
    bool m_waitingForOther = false;
    bool m_done = false;
    QTimer m_leave;
};
