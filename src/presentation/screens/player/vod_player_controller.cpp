/*
 * Drives a movie or episode page: start opens the subclass's playlist once, the first report of
 * playing looks up one stored position to offer, and leaving stores a resume record the subclass
 * builds. Each coroutine checks a QPointer after every await, since the controller can be
 * destroyed meanwhile. The exit hook registered in the constructor stores the record and awaits
 * the write before the program quits, while a normal close does not wait for it.
 */
#include "vod_player_controller.h"

#include "logic/cubits/watching_cubit.h"
#include "platform/media/playback_exit.h"
#include "player_log.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/watching_locale.h"

#include <QPointer>

#include <cmath>

namespace {

// Takes a guarded pointer, so a page already destroyed when the exit hook runs is skipped.
QCoro::Task<> storeIfOpen(QPointer<VodPlayerController> page)
{
    if (page)
        co_await page->storeBeforeExit();
}

} // namespace

VodPlayerController::VodPlayerController(QObject *parent)
    : PlayerPageController(parent)
{
    // Closing the window or ending the program keeps the position as leaving the page does.
    PlaybackExit::instance()->add(this, [page = QPointer(this)] { return storeIfOpen(page); });
}

void VodPlayerController::playerAttached()
{
    // The offer is made once per page, on the first moment the player reports that it
    // plays; items reached later (Next, Previous) get none.
    connect(m_player, &MpvPlayer::playingChanged, this, [this] {
        if (m_resumeOfferStarted || !m_player || !m_player->playing())
            return;
        m_resumeOfferStarted = true;
        emit resumeOfferStartedChanged();
        initialWatching();
    });
}

void VodPlayerController::start()
{
    if (m_started)
        return;
    m_started = true;
    initialVideo();
}

// prepare finishes before playlist is asked for; after each await the controller and the player
// are checked again. A missing playlist or one without addresses emits unplayable and opens
// nothing.
QCoro::Task<> VodPlayerController::initialVideo()
{
    QPointer self(this);
    co_await prepare();
    if (!self)
        co_return;
    const std::optional<Playback::Playlist> formed = co_await playlist();
    if (!self || !m_player)
        co_return;
    if (!formed || formed->addresses.isEmpty()) {
        emit unplayable();
        co_return;
    }
    Playback::open(*m_player, *formed);
    announceOpened(formed->addresses);
}

void VodPlayerController::announceOpened(const QStringList &addresses)
{
    m_addresses = addresses;
    m_opened = true;
    emit openedChanged();
}

// Looks up a stored record by the item's id; no record means no offer.
QCoro::Task<> VodPlayerController::initialWatching()
{
    QPointer self(this);
    const QString id = itemId();
    const std::optional<WatchingModel> stored = co_await WatchingLocale::getWatchingModel(id);
    if (!self || !stored)
        co_return;
    qCDebug(lcPlayer).noquote() << "!!!!!!!! SHOW WATCHING DIALOG !!!!!!!!";
    emit resumeOffered(stored->slideValue);
}

void VodPlayerController::resumeAt(double seconds)
{
    if (m_player)
        m_player->seek(std::trunc(seconds));
}

double VodPlayerController::skipTarget(double position, double duration, int step)
{
    const double target = std::trunc(position) + step;
    if (target < 0)
        return 0;
    const double end = std::trunc(std::max(duration, 0.0));
    return target > end ? std::max(duration, 0.0) : target;
}

void VodPlayerController::skip(int seconds)
{
    if (m_player)
        m_player->seek(skipTarget(m_player->position(), m_player->duration(), seconds));
}

// Position 0.8 truncates to 0 and stores nothing. The duration is read again after the await, from
// the player if it still exists, otherwise the value from before.
QCoro::Task<std::optional<WatchingModel>> VodPlayerController::recordNow()
{
    if (!m_player)
        co_return std::nullopt;
    const double position = std::trunc(m_player->position());
    // Nothing played yet: an existing record keeps its position.
    if (position <= 0)
        co_return std::nullopt;
    QPointer player(m_player);
    const double durationBefore = m_player->duration();
    QPointer self(this);
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!self || !account)
        co_return std::nullopt;
    const double duration = player ? player->duration() : durationBefore;
    co_return record(*account, position, std::trunc(duration));
}

QCoro::Task<> VodPlayerController::onClosePlayer()
{
    std::optional<WatchingModel> model = co_await recordNow();
    // The write finishes in the background; leaving does not wait for it.
    if (model)
        WatchingCubit::instance()->addWatching(std::move(*model));
}

QCoro::Task<> VodPlayerController::storeBeforeExit()
{
    std::optional<WatchingModel> model = co_await recordNow();
    if (model)
        co_await WatchingCubit::instance()->addWatching(std::move(*model));
}

void VodPlayerController::storeResume(const QJSValue &then)
{
    storeThen(then);
}

// then runs whether or not anything was stored, but not after the controller is gone.
QCoro::Task<> VodPlayerController::storeThen(QJSValue then)
{
    QPointer self(this);
    co_await onClosePlayer();
    if (self && then.isCallable())
        then.call();
}
