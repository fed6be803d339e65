#pragma once

#include "logic/catalogue_refresh.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The download page without its pixels. It starts a download of the whole catalogue when
// none is running (one that is running is waited for instead) and tells each kind's
// progress. Five seconds after a download that stored every list it goes to the home
// screen, in place of every screen; after one where lists failed it stays, says which and
// why (what was stored before is kept), and goes home when the user continues.
class DownloadPageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Per kind: a Step.
    Q_PROPERTY(int lives READ lives NOTIFY progressChanged)
    Q_PROPERTY(int movies READ movies NOTIFY progressChanged)
    Q_PROPERTY(int series READ series NOTIFY progressChanged)
    Q_PROPERTY(bool done READ done NOTIFY progressChanged)
    // Once done: the failed lists and why, in the interface language; empty when none failed.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY progressChanged)

public:
    enum Step { Waiting, Downloading, Stored, Failed };
    Q_ENUM(Step)
    static constexpr int kLeaveDelayMs = 5000;

    explicit DownloadPageController(QObject *parent = nullptr);

    int lives() const { return m_steps[0]; }
    int movies() const { return m_steps[1]; }
    int series() const { return m_steps[2]; }
    bool done() const { return m_done; }
    QString failureMessage() const;

    // After the page's first frame.
    Q_INVOKABLE void start();
    // The home screen, in place of every screen.
    Q_INVOKABLE void goHome();

Q_SIGNALS:
    void progressChanged();

private:
    QCoro::Task<> download();
    void followState();
    void finish();

    int m_steps[3] = {Waiting, Waiting, Waiting};
    CatalogueRefresh::Failures m_failures;
    // The download was started elsewhere: its end is the state's DownloadAllDone.
    bool m_waitingForOther = false;
    bool m_done = false;
    QTimer m_leave;
};
