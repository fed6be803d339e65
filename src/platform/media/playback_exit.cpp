/*
 * Holds every way out of the program until the stores that pages added have run. A close of the
 * installed window is ignored, and SIGTERM is carried through a socket pair to the interface
 * thread; both then start leave(). leave() runs once, awaits storeAll(), which awaits the stores
 * of live owners one after another, and then calls the quit function or QCoreApplication::quit.
 * Owners are kept as QPointers, so a page that is gone drops out without removing itself.
 */
#include "platform/media/playback_exit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QWindow>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)

namespace {

// SIGTERM writes one byte here; the interface thread reads it (a signal handler may do
// nothing more than write to a descriptor).
int termPipe[2] = {-1, -1};

// Only write() is used because a signal handler may call little else; the reader never looks at
// the byte's value.
void onTerm(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(termPipe[0], &byte, 1);
}

} // namespace

PlaybackExit *PlaybackExit::instance()
{
    // Created on first use and never deleted, so it outlives every page that adds a store.
    static PlaybackExit *exit = new PlaybackExit;
    return exit;
}

void PlaybackExit::add(QObject *owner, Store store)
{
    // Entries whose owner is already destroyed are pruned here, so the list does not grow as pages
    // come and go.
    std::erase_if(m_stores, [](const auto &entry) { return entry.first.isNull(); });
    m_stores.emplace_back(owner, std::move(store));
}

void PlaybackExit::install(QWindow *window, std::function<void()> quit)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_quit = std::move(quit);
    m_leaving = false;
    if (window)
        window->installEventFilter(this);
    installTermHandler();
}

void PlaybackExit::installTermHandler()
{
    if (m_termNotifier)
        return;
    // If this fails, SIGTERM keeps its default action and ends the program without storing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, termPipe) != 0) {
        qCWarning(lcMedia) << "SIGTERM cannot be caught: no socket pair";
        return;
    }
    m_termNotifier = new QSocketNotifier(termPipe[1], QSocketNotifier::Read, this);
    connect(m_termNotifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(termPipe[1], &byte, 1);
        leave();
    });
    struct sigaction action = {};
    action.sa_handler = onTerm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

bool PlaybackExit::holding() const
{
    return std::any_of(m_stores.begin(), m_stores.end(), [](const auto &entry) { return !entry.first.isNull(); });
}

bool PlaybackExit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close && !m_leaving && holding()) {
        event->ignore();
        leave();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QCoro::Task<> PlaybackExit::storeAll()
{
    // The live stores are copied first: each co_await can let add() change m_stores, which would
    // break a loop over it.
    std::vector<Store> stores;
    for (const auto &[owner, store] : m_stores) {
        if (owner)
            stores.push_back(store);
    }
    for (const Store &store : stores)
        co_await store();
}

QCoro::Task<> PlaybackExit::leave()
{
    if (m_leaving)
        co_return;
    m_leaving = true;
    co_await storeAll();
    if (m_quit)
        m_quit();
    else
        QCoreApplication::quit();
}
