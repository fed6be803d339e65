#include "vod_player_controller.h"

#include "logic/cubits/watching_cubit.h"
#include "platform/media/playback_exit.h"
#include "player_log.h"
#include "repository/api/iptv.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/watching_locale.h"
#include "repository/models/record_error.h"

#include <QPointer>

#include <cmath>

namespace {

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

QCoro::Task<> VodPlayerController::storeThen(QJSValue then)
{
    QPointer self(this);
    co_await onClosePlayer();
    if (self && then.isCallable())
        then.call();
}

void FullVideoMovieController::setArgument(const QVariant &argument)
{
    m_argument = argument;
    if (argument.metaType() == QMetaType::fromType<ChannelMovie>()) {
        m_movie = argument.value<ChannelMovie>();
    } else if (argument.canConvert<QVariantMap>() && argument.metaType() != QMetaType::fromType<QString>()) {
        try {
            m_movie = ChannelMovie::fromJson(argument.toMap());
        } catch (const RecordFormatError &) {
            m_movie = {};
        }
    } else {
        m_movie = {};
    }
    emit argumentChanged();
    emit itemChanged();
}

QCoro::Task<> FullVideoMovieController::prepare()
{
    const OptText &own = m_movie.container_extension;
    if ((own && !own->isEmpty()) || !m_movie.stream_id)
        co_return;
    QPointer self(this);
    IpTvApi api;
    const std::optional<MovieDetail> details = co_await api.getMovieDetails(*m_movie.stream_id);
    if (self && details && details->movie_data)
        m_detailsExtension = details->movie_data->container_extension;
}

QCoro::Task<std::optional<Playback::Playlist>> FullVideoMovieController::playlist() const
{
    return Playback::movie(m_movie, m_detailsExtension);
}

WatchingModel FullVideoMovieController::record(const UserModel &account, double position, double duration) const
{
    WatchingModel model;
    model.id = m_movie.stream_id.value_or(QStringLiteral("null"));
    model.url = Playback::recordAddress(account, m_movie, m_detailsExtension);
    model.title = m_movie.name.value_or(QStringLiteral("NULL"));
    model.image = m_movie.stream_icon.value_or(QStringLiteral("NULL"));
    model.type = TypeVOD::movie;
    model.duration = duration;
    model.slideValue = position;
    model.accountName = account.accountName;
    return model;
}

FullVideoSerieController::FullVideoSerieController(QObject *parent)
    : VodPlayerController(parent)
{}

void FullVideoSerieController::setArgument(const QVariant &argument)
{
    m_argument = argument;
    m_model = argument.metaType() == QMetaType::fromType<VideoSerieModel>() ? argument.value<VideoSerieModel>()
                                                                            : VideoSerieModel{};
    m_episodes = m_model.details.episodes ? m_model.details.episodes->value(QString::number(m_model.season))
                                          : QList<Episode>{};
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
    if (m_moving)
        co_return;
    m_moving = true;
    QPointer self(this);
    co_await onClosePlayer();
    if (!self)
        co_return;
    m_moving = false;
    const int target = m_episodeIndex + step;
    if (target < 0 || target >= m_episodes.size())
        co_return;
    m_episodeIndex = target;
    if (m_player)
        m_player->jump(target);
    emit itemChanged();
}
