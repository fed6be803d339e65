#pragma once

#include "repository/api/panel_failure.h"
#include "repository/models/user.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DownloadCubit;

// The home screen's logic: the initial loads, the one-time download of the whole catalogue
// after a first login, the download bars' actions and the account's dates.
class WelcomeController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY accountChanged)
    Q_PROPERTY(QString expiryText READ expiryText NOTIFY accountChanged)
    Q_PROPERTY(QString loginDateText READ loginDateText NOTIFY accountChanged)
    // The account never expires: the strip says so instead of a date.
    Q_PROPERTY(bool expiryUnlimited READ expiryUnlimited NOTIFY accountChanged)
    // "active", or why the panel no longer serves the account since it was stored
    // ("expired", "banned", "disabled"): the strip then says so in the warning style.
    Q_PROPERTY(QString standing READ standing NOTIFY accountChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit WelcomeController(QObject *parent = nullptr);

    // How long after its first frame the screen checks the first-download mark.
    static constexpr int kCheckDelayMs = 1000;

    bool loggedIn() const;
    QString expiryText() const;
    QString loginDateText() const;
    bool expiryUnlimited() const;
    QString standing() const;
    // Whether the first-download sequence is under way.
    bool running() const { return m_running; }

    // Orientation and the initial loads of the shared state.
    Q_INVOKABLE void start();
    // Called once the first frame is drawn: the mark is checked a second later.
    Q_INVOKABLE void scheduleFirstDownloadCheck();
    // The download bars: category list and content of one kind, not awaited. Nothing
    // happens while any download runs.
    Q_INVOKABLE void downloadLives();
    Q_INVOKABLE void downloadMovies();
    Q_INVOKABLE void downloadSeries();
    // The screen left the navigation stack: a sequence under way stops at its next step.
    Q_INVOKABLE void close() { m_closed = true; }

    // The check itself: refreshes the counts when the catalogue was downloaded, else
    // downloads it in order and sets the mark once all three lists arrived. Stops when this
    // screen is closed.
    QCoro::Task<> firstDownloadCheck();

Q_SIGNALS:
    void accountChanged();
    void runningChanged();
    void firstDownloadFinished();
    // Lists could not be downloaded: `message` names them and why, in the interface language.
    void downloadFailed(const QString &message);

private:
    bool anyDownloadBusy() const;
    QString accountDate(OptText UserInfo::*field) const;
    std::optional<UserInfo> accountInfo() const;
    template<typename Event>
    void downloadKind(QCoro::Task<PanelFailure> (DownloadCubit::*download)(), QString list);
    QCoro::Task<> reportFailure(QCoro::Task<PanelFailure> download, QString list);
    void setRunning(bool running);

    bool m_running = false;
    bool m_closed = false;
};
