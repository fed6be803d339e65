#pragma once

#include "repository/locale/catalogue_query.h"
#include "repository/locale/catalogue_replace.h"
#include "repository/models/channel_movie.h"

#include <QCoroTask>

// The active account's movies: rows of `channels` whose stream_type is "movie" or "movies".
class MoviesLocale
{
public:
    QCoro::Task<bool> saveAllMovies(QList<ChannelMovie> movies);
    QCoro::Task<QList<ChannelMovie>> getAllMovies();
    QCoro::Task<QList<ChannelMovie>> getMoviesByCaty(QString categoryId);
    QCoro::Task<QList<ChannelMovie>> getMoviesByName(QString text);
    // The 50 movies with the greatest `added` text.
    QCoro::Task<QList<ChannelMovie>> getRecentAddedMovies();
    QCoro::Task<int> getMovieCount();

    // The same lists for the paged list model (same rows, same order).
    static CatalogueQuery allMoviesQuery();
    static CatalogueQuery moviesByCatyQuery(const QString &categoryId);
    static CatalogueQuery moviesByNameQuery(const QString &text);
    static CatalogueQuery recentAddedMoviesQuery();

    static CatalogueReplace::Target replaceTarget(const QString &accountName);
    static RowMap rowOf(const ChannelMovie &movie, const QString &accountName);
};
