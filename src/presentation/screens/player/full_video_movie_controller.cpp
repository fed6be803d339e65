/*
 * Backs the player page for one movie. setArgument accepts a ChannelMovie or a map read by
 * ChannelMovie::fromJson. prepare asks Playback for the extension the movie's details give, and
 * both playlist and record pass that extension on, so the address that plays and the one stored in
 * the resume record are formed from the same inputs. record fills a WatchingModel, using "null" or
 * "NULL" in place of missing fields.
 */
#include "full_video_movie_controller.h"

#include "repository/models/record_error.h"

#include <QPointer>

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
    QPointer self(this);
    const OptText extension = co_await Playback::detailsExtension(m_movie);
    // The extension is stored only if the page still exists after the wait.
    if (self)
        m_detailsExtension = extension;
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
