/*
 * Decides, without drawing anything, when a player overlay's controls show and hide, and passes
 * volume, track and play commands to the MpvPlayer it is given. A single-shot timer hides the
 * controls only while the player plays, nothing holds them and they are shown; shows, keys, taps
 * and wheel turns restart it. start wires the player's track, playing and volume signals and sets
 * the starting volume, and a player set after start is wired at once. Keys arrive through an event
 * filter on the key scope's window, and nextFocus picks arrow-key targets by geometry.
 */
#include "player_overlay_controller.h"

#include "platform/media/media_session.h"
#include "player_log.h"

#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <functional>

namespace {

// Hide delays in milliseconds: the preview (MainLive) gets the longer one unless setHideDelay
// chose another.
constexpr int kShowDelayMs = 5000;
constexpr int kPreviewDelayMs = 10000;

// The volume last chosen in any overlay of this run: the next player starts at it, so that
// the preview's volume carries into the full-window player.
int &chosenVolume()
{
    // One value shared by every controller in the process, 100 until any overlay chooses a volume.
    static int volume = 100;
    return volume;
}

} // namespace

PlayerOverlayController::PlayerOverlayController(QObject *parent)
    : QObject(parent)
{
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kShowDelayMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &PlayerOverlayController::onHideTimer);
}

PlayerOverlayController::~PlayerOverlayController()
{
    if (m_kind == Kind::Serie)
        qCDebug(lcPlayer).noquote() << "========== DISPOSING SERIES PLAYER CONTROLS ==========";
    qCDebug(lcPlayer).noquote() << "Dispose Controller page";
}

void PlayerOverlayController::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    // Drops every connection from the old player to this controller, so its signals no longer
    // reach the overlay.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    emit playerChanged();
    // Before start has run nothing is wired; after it, the new player is wired at once and given
    // the starting volume.
    if (m_started && m_player)
        start();
}

void PlayerOverlayController::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    // Once setHideDelay has been called, a kind change keeps that delay.
    if (!m_customDelay)
        m_hideTimer.setInterval(kind == Kind::MainLive ? kPreviewDelayMs : kShowDelayMs);
    emit kindChanged();
}

void PlayerOverlayController::setHideDelay(int ms)
{
    // Marked custom even when the value equals the current interval, so later kind changes leave
    // it alone.
    m_customDelay = true;
    if (m_hideTimer.interval() == ms)
        return;
    m_hideTimer.setInterval(ms);
    emit hideDelayChanged();
}

QString PlayerOverlayController::prefix() const
{
    switch (m_kind) {
    case Kind::Live:
        return QStringLiteral("LIVE");
    case Kind::MainLive:
        return QStringLiteral("MAIN LIVE");
    case Kind::Movie:
        return QStringLiteral("MOVIE");
    case Kind::Serie:
        return QStringLiteral("SERIE");
    }
    return {};
}

void PlayerOverlayController::start()
{
    m_started = true;
    showControls();
    if (!m_player)
        return;
    // start can run again through setPlayer, so old connections go first; otherwise each signal
    // would call its slot once per start.
    disconnect(m_player, nullptr, this, nullptr);
    connect(m_player, &MpvPlayer::tracksChanged, this, &PlayerOverlayController::adoptTracks);
    // Shown while nothing played, the controls go a while after the picture starts moving.
    connect(m_player, &MpvPlayer::playingChanged, this, [this] {
        if (m_player->playing() && m_shown)
            m_hideTimer.start();
    });
    connect(m_player, &MpvPlayer::volumeChanged, this, [this] {
        const QString label = m_kind == Kind::MainLive ? QStringLiteral("MAIN LIVE PLAYER VOLUME LISTENER: ")
                                                       : QStringLiteral("PLAYER VOLUME LISTENER: ");
        qCDebug(lcPlayer).noquote() << label + QString::number(m_player->volume());
        storeVolume(m_player->volume());
    });
    adoptTracks();
    // The episode page keeps the volume its player has; the others start at the volume
    // last chosen.
    const int initial = m_kind == Kind::Serie ? m_player->volume() : chosenVolume();
    if (m_kind != Kind::Serie)
        m_player->setVolume(initial);
    const QString label = m_kind == Kind::MainLive ? QStringLiteral("MAIN LIVE INITIAL PLAYER VOLUME: ")
                                                   : QStringLiteral("INITIAL PLAYER VOLUME: ");
    qCDebug(lcPlayer).noquote() << label + QString::number(initial);
    // Keeps the exposed volume equal to the applied one, which for Serie is the player's own.
    storeVolume(initial);
}

void PlayerOverlayController::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

void PlayerOverlayController::showControls()
{
    setShown(true);
    m_hideTimer.start();
}

void PlayerOverlayController::hideControls()
{
    m_hideTimer.stop();
    setShown(false);
}

void PlayerOverlayController::reveal()
{
    setShown(true);
    // Example with a 5 s delay: 2 s in, reveal leaves the remaining 3 s; after the delay ran out,
    // a fresh 5 s starts.
    if (!m_hideTimer.isActive())
        m_hideTimer.start();
}

void PlayerOverlayController::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    // Letting go restarts the full delay only while shown; a fire during the hold did nothing and
    // left the timer stopped.
    if (!held && m_shown)
        m_hideTimer.start();
    emit heldChanged();
}

// An ignored fire leaves the timer stopped; the playingChanged handler set up in start restarts it
// once playback resumes with the controls still shown.
void PlayerOverlayController::onHideTimer()
{
    // Paused, not yet playing or under the pointer: the controls stay until the next show.
    if (!m_player || !m_player->playing() || !m_shown || m_held)
        return;
    if (m_kind == Kind::MainLive)
        qCDebug(lcPlayer).noquote() << "Hide controllers";
    setShown(false);
}

bool PlayerOverlayController::handleKey(int key)
{
    // Only Return and Enter count; while shown they still go through showControls, which restarts
    // the delay.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter)
        qCDebug(lcPlayer).noquote() << "OK key pressed!";
    if (m_shown && !enter) {
        // A remote user moving between the controls is still using them.
        m_hideTimer.start();
        return false;
    }
    qCDebug(lcPlayer).noquote() << "Show Controllers";
    showControls();
    return true;
}

void PlayerOverlayController::backgroundTap(int zone)
{
    // The preview toggles both ways; the other kinds only ever show on a background tap, and the
    // zone only decides whether a log line is written.
    if (m_kind == Kind::MainLive) {
        qCDebug(lcPlayer).noquote() << "MAIN LIVE BACKGROUND TAP - TOGGLE CONTROLLERS";
        setShown(!m_shown);
        return;
    }
    if (zone == 1)
        qCDebug(lcPlayer).noquote() << prefix() + QStringLiteral(" BACKGROUND TAP - TOGGLE CONTROLLERS");
    if (!m_shown)
        showControls();
}

void PlayerOverlayController::controlsTap()
{
    // The preview treats this as a background tap, which hides shown controls; the episode page
    // hides them; live and movie ignore it.
    switch (m_kind) {
    case Kind::MainLive:
        backgroundTap(1);
        break;
    case Kind::Serie:
        qCDebug(lcPlayer).noquote() << "SERIE BACKGROUND TAP - HIDE CONTROLLERS ON MOBILE";
        hideControls();
        break;
    case Kind::Live:
    case Kind::Movie:
        break;
    }
}

void PlayerOverlayController::togglePlaying()
{
    if (m_player)
        m_player->togglePlay();
}

// Sets only the exposed value; chooseVolume also sets the shared volume and the player's.
void PlayerOverlayController::storeVolume(int volume)
{
    if (m_volume == volume)
        return;
    m_volume = volume;
    emit volumeChanged();
}

void PlayerOverlayController::chooseVolume(int volume)
{
    chosenVolume() = volume;
    storeVolume(volume);
    if (m_player)
        m_player->setVolume(volume);
}

void PlayerOverlayController::changeVolume(int step)
{
    // Example: from 95 a step of 10 gives 100; from 100 the same step changes nothing and logs
    // nothing.
    const int next = std::clamp(m_volume + step, 0, 100);
    if (next == m_volume)
        return;
    chooseVolume(next);
    qCDebug(lcPlayer).noquote() << prefix() + QStringLiteral(" TAP VOLUME CHANGE: ") + QString::number(next);
}

void PlayerOverlayController::sliderVolume(int value)
{
    const int next = std::clamp(value, 0, 100);
    const QString slider = m_kind == Kind::Live ? QStringLiteral("LIVE SLIDER VOLUME: ")
        : m_kind == Kind::Serie                 ? QStringLiteral("SERIE SLIDER VOLUME: ")
                                                : QStringLiteral("SLIDER VOLUME: ");
    if (m_kind != Kind::MainLive)
        qCDebug(lcPlayer).noquote() << slider + QString::number(next);
    chooseVolume(next);
    if (!m_player)
        return;
    const QString state = m_kind == Kind::Live ? QStringLiteral("LIVE PLAYER VOLUME STATE: ")
        : m_kind == Kind::Serie                ? QStringLiteral("SERIE PLAYER VOLUME STATE: ")
                                               : QStringLiteral("PLAYER VOLUME STATE: ");
    if (m_kind != Kind::MainLive)
        qCDebug(lcPlayer).noquote() << state + QString::number(m_player->volume());
}

void PlayerOverlayController::wheelVolume(double downDistance)
{
    showControls();
    // Half the scrolled distance, scrolling down lowers: from 50, a downDistance of 30 gives 35
    // and of -30 gives 65. The controls show even when the volume stays.
    const int next = int(std::clamp(std::round(m_volume - downDistance / 2.0), 0.0, 100.0));
    if (next == m_volume)
        return;
    chooseVolume(next);
    qCDebug(lcPlayer).noquote() << prefix() + QStringLiteral(" MOUSE WHEEL VOLUME: ") + QString::number(next);
}

void PlayerOverlayController::adoptTracks()
{
    if (!m_player)
        return;
    const QVariantList audio = m_player->audioTracks();
    const QVariantList subtitles = m_player->subtitleTracks();
    qCDebug(lcPlayer).noquote() << QStringLiteral("AUDIOS: ") + QString::number(audio.size());
    qCDebug(lcPlayer).noquote() << QStringLiteral("SUBTITLES: ") + QString::number(subtitles.size());
    // The lists only grow while the overlay lives: a stream with fewer tracks leaves the
    // longer earlier list on offer.
    bool changed = false;
    if (m_subtitleTracks.size() < subtitles.size()) {
        m_subtitleTracks = subtitles;
        changed = true;
    }
    if (m_audioTracks.size() < audio.size()) {
        m_audioTracks = audio;
        changed = true;
    }
    if (changed)
        emit tracksChanged();
}

// Example: a first track without a title and a second titled "English" give "Track 1" and
// "English".
QStringList PlayerOverlayController::labels(const QVariantList &tracks)
{
    QStringList texts;
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const QString title = tracks.at(i).toMap().value(QStringLiteral("title")).toString();
        texts << (title.isEmpty() ? QStringLiteral("Track ") + QString::number(i + 1) : title);
    }
    return texts;
}

void PlayerOverlayController::selectAudio(int index)
{
    // The index counts into the offered list, which can be longer than the current player's; the
    // player gets that entry's "id" field. The index is logged even without a player.
    if (index < 0 || index >= m_audioTracks.size())
        return;
    if (m_player)
        m_player->setAudioTrack(m_audioTracks.at(index).toMap().value(QStringLiteral("id")).toInt());
    qCDebug(lcPlayer).noquote() << QStringLiteral("CHANGE AUDIO ") + QString::number(index);
}

void PlayerOverlayController::selectSubtitle(int index)
{
    if (index < 0 || index >= m_subtitleTracks.size())
        return;
    if (m_player)
        m_player->setSubtitleTrack(m_subtitleTracks.at(index).toMap().value(QStringLiteral("id")).toInt());
    qCDebug(lcPlayer).noquote() << QStringLiteral("CHANGE SUBTITLE ") + QString::number(index);
}

void PlayerOverlayController::setKeyScope(QQuickItem *scope)
{
    if (m_keyScope == scope)
        return;
    // The old scope's windowChanged connection goes; the new one lets the filter follow the scope
    // into another window, and watchWindow runs now for the window it already has.
    if (m_keyScope)
        disconnect(m_keyScope, nullptr, this, nullptr);
    m_keyScope = scope;
    if (scope)
        connect(scope, &QQuickItem::windowChanged, this, &PlayerOverlayController::watchWindow);
    watchWindow();
    emit keyScopeChanged();
}

void PlayerOverlayController::watchWindow()
{
    QQuickWindow *window = m_keyScope ? m_keyScope->window() : nullptr;
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool PlayerOverlayController::eventFilter(QObject *watched, QEvent *event)
{
    // Ignores everything but key presses on the watched window while the focus is inside the
    // scope.
    if (event->type() != QEvent::KeyPress || watched != m_window || !m_keyScope || !m_keyScope->hasActiveFocus())
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Read before handleKey, which shows the controls: a key while shown goes on to the focused
    // control, and only a key that revealed them is kept from it.
    const bool wasShown = m_shown;
    if (!handleKey(key) || wasShown)
        return false;
    emit playFocusRequested();
    // Back keys still reach the page, which leaves full screen or closes; media keys reach
    // its media session.
    return key != Qt::Key_Escape && !MediaSession::isMediaKey(key);
}

QQuickItem *PlayerOverlayController::nextFocus(QQuickItem *root, QQuickItem *from, int key)
{
    if (!root || !from)
        return nullptr;
    // All boxes are compared in root's coordinates, so items from different subtrees line up.
    const QRectF origin = from->mapRectToItem(root, QRectF(0, 0, from->width(), from->height()));
    const QPointF centre = origin.center();
    QQuickItem *best = nullptr;
    double bestScore = 0;
    std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        // An invisible or disabled item hides its whole subtree from the search.
        if (!item->isVisible() || !item->isEnabled())
            return;
        if (item != from && item->activeFocusOnTab() && item->width() > 0 && item->height() > 0) {
            const QRectF box = item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
            const QPointF c = box.center();
            double along = 0;
            double across = 0;
            bool ahead = false;
            switch (key) {
            case Qt::Key_Left:
                // An item is ahead when its centre lies more than 1 px past the origin's centre in
                // the key's direction and it reaches no further back than the origin's own edge on
                // that side.
                ahead = c.x() < centre.x() - 1 && box.right() <= origin.right();
                along = centre.x() - c.x();
                across = std::abs(c.y() - centre.y());
                break;
            case Qt::Key_Right:
                ahead = c.x() > centre.x() + 1 && box.left() >= origin.left();
                along = c.x() - centre.x();
                across = std::abs(c.y() - centre.y());
                break;
            case Qt::Key_Up:
                ahead = c.y() < centre.y() - 1 && box.bottom() <= origin.bottom();
                along = centre.y() - c.y();
                across = std::abs(c.x() - centre.x());
                break;
            case Qt::Key_Down:
                ahead = c.y() > centre.y() + 1 && box.top() >= origin.top();
                along = c.y() - centre.y();
                across = std::abs(c.x() - centre.x());
                break;
            default:
                // Any other key never picks an item, so nextFocus answers null.
                return;
            }
            // Stay in the row (or column) before jumping to another: sideways distance weighs more.
            const double score = along + 3 * across;
            // Example for Right: an item 100 px right in the same row scores 100, one 40 px right
            // and 30 px lower scores 130, so the first wins; on a tie the first visited stays.
            if (ahead && (!best || score < bestScore)) {
                best = item;
                bestScore = score;
            }
        }
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(root);
    return best;
}
