#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QSocketNotifier;
class QWindow;

// Every way out of the program while a movie or an episode plays stores where it was, as
// leaving its page does: the window's close is held, and SIGTERM turned into the same steps
// on the interface thread, until the pages' stores are written; then the program quits.
// Pages add what they store while they live; start-up installs the exits.
class PlaybackExit : public QObject
{
    Q_OBJECT

public:
    using Store = std::function<QCoro::Task<>()>;

    static PlaybackExit *instance();

    // `store` runs on a way out for as long as `owner` lives.
    void add(QObject *owner, Store store);
    // Holds `window`'s close and SIGTERM until every store is written, then calls `quit`
    // (QCoreApplication::quit when it is empty).
    void install(QWindow *window, std::function<void()> quit);
    // Runs every store and waits for them all (also what a log-out or an account switch
    // waits for before the account changes).
    QCoro::Task<> storeAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PlaybackExit() = default;
    bool holding() const;
    QCoro::Task<> leave();
    void installTermHandler();

    std::vector<std::pair<QPointer<QObject>, Store>> m_stores;
    QPointer<QWindow> m_window;
    std::function<void()> m_quit;
    bool m_leaving = false;
    QSocketNotifier *m_termNotifier = nullptr;
};
