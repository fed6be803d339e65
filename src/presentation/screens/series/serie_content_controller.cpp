/*
 * The series details screen's controller: setArgument takes the route's ChannelSerie, refreshes
 * the favourite flag and switches to the shared SerieDetailsReading for that series id, forwarding
 * its changed signal as detailsChanged. The text getters read the info part through info() and
 * show the panel's literal "null" as empty. The favourite flag follows FavoritesCubit's state;
 * toggleFavourite only sends the flipped value and waits for the cubit's state to come back
 * through refreshFavourite.
 */
#include "presentation/screens/series/serie_content_controller.h"

#include "helpers/date_format.h"
#include "logic/cubits/favorites_cubit.h"
#include "main/routes.h"
#include "platform/translations/app_language.h"

namespace {
QString shown(const QString &text)
{
    // The panel may send the word "null" for an absent value; it is shown as empty text.
    return text == QLatin1String("null") ? QString() : text;
}
} // namespace

SerieContentController::SerieContentController(QObject *parent)
    : QObject(parent)
{
    connect(FavoritesCubit::instance(), &FavoritesCubit::stateChanged, this, &SerieContentController::refreshFavourite);
}

void SerieContentController::setArgument(const QVariant &argument)
{
    m_serie = argument.value<ChannelSerie>();
    Q_EMIT serieChanged();
    refreshFavourite();
    // Detaches from the previous reading so its later changes no longer reach this page.
    if (m_reading)
        m_reading->disconnect(this);
    // A series without an id reads under the empty-string key.
    m_reading = SerieDetailsReading::of(m_serie.series_id.value_or(QString()));
    connect(m_reading.get(), &SerieDetailsReading::changed, this, &SerieContentController::detailsChanged);
    // Emitted directly because a reading shared with another page may already hold its details and
    // will not signal again.
    Q_EMIT detailsChanged();
}

std::optional<InfoSerie> SerieContentController::info() const
{
    return hasDetails() ? m_reading->details()->info : std::nullopt;
}

QStringList SerieContentController::pictures() const
{
    // The cover always comes first, even when empty, and the backdrops follow only once info is
    // there.
    QStringList pictures{cover()};
    if (const std::optional<InfoSerie> read = info())
        pictures.append(read->backdrop_path);
    return pictures;
}

QString SerieContentController::releaseDate() const
{
    const std::optional<InfoSerie> read = info();
    // "N/a" stands only for missing info; a release date written as "null" comes out empty
    // instead.
    return read ? DateFormat::localDigits(shown(read->releaseDate), AppLanguage::instance()->locale())
                : QStringLiteral("N/a");
}

QString SerieContentController::trailer() const
{
    const std::optional<InfoSerie> read = info();
    return read ? shown(read->youtube_trailer.value_or(QString())) : QString();
}

// Shared by director, cast, genre and plot through a pointer to the InfoSerie member.
QString SerieContentController::infoText(QString InfoSerie::*field) const
{
    const std::optional<InfoSerie> read = info();
    return read ? shown((*read).*field) : QString();
}

void SerieContentController::reload()
{
    if (m_reading)
        m_reading->reload();
}

void SerieContentController::toggleFavourite()
{
    FavoritesCubit::instance()->addSerie(m_serie, !m_favourite);
}

void SerieContentController::openSeasons()
{
    AppRouter::instance()->push(QStringLiteral("series-episode"), QVariant::fromValue(m_serie));
}

void SerieContentController::refreshFavourite()
{
    const QList<ChannelSerie> &favourites = FavoritesCubit::instance()->state().favSeries;
    // A series without an id is never a favourite; matching is by series_id only.
    const bool found = m_serie.series_id
        && std::any_of(favourites.begin(), favourites.end(),
                       [this](const ChannelSerie &serie) { return serie.series_id == m_serie.series_id; });
    // Emits only when the flag actually changes, since this runs on every favourites state change.
    if (found == m_favourite)
        return;
    m_favourite = found;
    Q_EMIT favouriteChanged();
}
