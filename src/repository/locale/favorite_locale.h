/*
 * Offers each favourite list in two forms: a coroutine that returns the whole list, and a
 * CatalogueQuery for the paged model. It also sets or clears the mark of one record at a time,
 * reporting success as a bool.
 */
#pragma once

#include "repository/locale/catalogue_query.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"

#include <QCoroTask>

// The favourite mark (`is_favourite` "1") of the active account's channels, movies and series.
class FavoriteLocale
{
public:
    QCoro::Task<QList<ChannelLive>> getLives();
    static CatalogueQuery livesQuery();
    QCoro::Task<QList<ChannelMovie>> getMovies();
    static CatalogueQuery moviesQuery();
    QCoro::Task<QList<ChannelSerie>> getSeries();
    static CatalogueQuery seriesQuery();

    QCoro::Task<bool> updateLiveFav(ChannelLive channel, bool favourite);
    QCoro::Task<bool> updateMovieFav(ChannelMovie movie, bool favourite);
    QCoro::Task<bool> updateSerieFav(ChannelSerie serie, bool favourite);
};
