/*
 * Backs the episode player page. setArgument takes the chosen season's episodes out of the series
 * details and the starting index, and playlist opens them all as one playlist from there.
 * current() is the range-checked episode that the title, id, art and resume record read. The index
 * moves in two ways: followPlayer tracks the player's own advance once playerAttached connects it,
 * and moveBy, used by Next and Previous, awaits onClosePlayer before it jumps. m_moving keeps
 * followPlayer out while a move waits and drops a second move.
 */
#include "full_video_serie_controller.h"

#include <QPointer>

FullVideoSerieController::FullVideoSerieController(QObject *parent)
    : VodPlayerController(parent)
{}

void FullVideoSerieController::setArgument(const QVariant &argument)
{
    m_argument = argument;
    m_model = argument.metaType() == QMetaType::fromType<VideoSerieModel>() ? argument.value<VideoSerieModel>()
                                                                            : VideoSerieModel{};
    // Seasons are keyed by their number as text, e.g. season 2 reads key "2"; no episode map or no
    // such key gives an empty list.
    m_episodes = m_model.details.episodes ? m_model.details.episodes->value(QString::number(m_model.season))
                                          : QList<Episode>{};
    // Not clamped: an index outside the list leaves current() null, and the getters fall back.
    m_episodeIndex = m_model.episodeIndex;
    emit argumentChanged();
    emit itemChanged();
}

const Episode *FullVideoSerieController::current() const
{
    if (m_episodeIndex < 0 || m_episodeIndex >= m_episodes.size())
        return nullptr;
    return &m_episodes.at(m_episodeIndex);
}

QString FullVideoSerieController::title() const
{
    const Episode *episode = current();
    if (episode && episode->title)
        return *episode->title;
    // E.g. index 0 without a title gives "Episode: 1".
    return QStringLiteral("Episode: ") + QString::number(m_episodeIndex + 1);
}

QString FullVideoSerieController::itemId() const
{
    const Episode *episode = current();
    return episode ? episode->id : QString();
}

QString FullVideoSerieController::artUrl() const
{
    const Episode *episode = current();
    return episode && episode->info ? episode->info->movie_image : QString();
}

QCoro::Task<std::optional<Playback::Playlist>> FullVideoSerieController::playlist() const
{
    return Playback::episodes(m_episodes, m_episodeIndex);
}

WatchingModel FullVideoSerieController::record(const UserModel &account, double position, double duration) const
{
    const Episode *episode = current();
    WatchingModel model;
    // Without a current episode, placeholder values are stored and the url is empty.
    model.id = episode ? episode->id : QStringLiteral("null");
    model.url = episode ? Playback::recordAddress(account, *episode) : QString();
    model.title = title();
    model.image = episode && episode->info ? episode->info->movie_image : QStringLiteral("NULL");
    model.type = TypeVOD::serie;
    model.duration = duration;
    model.slideValue = position;
    model.accountName = account.accountName;
    return model;
}

void FullVideoSerieController::playerAttached()
{
    // The base class's connections are kept; this only adds playlist tracking.
    VodPlayerController::playerAttached();
    connect(m_player, &MpvPlayer::playlistIndexChanged, this, &FullVideoSerieController::followPlayer);
}

void FullVideoSerieController::followPlayer()
{
    // At the end of an episode the player goes on to the next one by itself; the page
    // follows, so that the title and the record stored on leaving name what plays.
    if (!m_player || m_moving || !opened())
        return;
    const int index = m_player->playlistIndex();
    if (index < 0 || index >= m_episodes.size() || index == m_episodeIndex)
        return;
    m_episodeIndex = index;
    emit itemChanged();
}

void FullVideoSerieController::nextEpisode()
{
    if (hasNext())
        moveBy(1);
}

void FullVideoSerieController::previousEpisode()
{
    if (hasPrevious())
        moveBy(-1);
}

QCoro::Task<> FullVideoSerieController::moveBy(int step)
{
    // A second Next or Previous pressed while the first still waits is dropped.
    if (m_moving)
        co_return;
    m_moving = true;
    QPointer self(this);
    // m_episodeIndex still names the episode being left while this await runs.
    co_await onClosePlayer();
    if (!self)
        co_return;
    m_moving = false;
    // The target is taken from the index after the wait and checked against the list again.
    const int target = m_episodeIndex + step;
    if (target < 0 || target >= m_episodes.size())
        co_return;
    m_episodeIndex = target;
    // The index is set before the jump, so followPlayer sees no difference and emits nothing
    // extra.
    if (m_player)
        m_player->jump(target);
    emit itemChanged();
}
