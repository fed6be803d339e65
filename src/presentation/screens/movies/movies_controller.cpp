/*
 * Supplies the movies screen's rules to PosterGridController: the row kinds in the order the
 * constructor lists them, the movie categories from CatyState::movies, and "movies-details" as the
 * route a poster opens. The base class calls the three query methods, and each one only maps its
 * input to a MoviesLocale, RecentLocale or FavoriteLocale query.
 */
#include "presentation/screens/movies/movies_controller.h"

#include "repository/locale/favorite_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/recent_locale.h"

MoviesController::MoviesController(QObject *parent)
    : PosterGridController({CategoryRows::SearchRow, CategoryRows::AllRow, CategoryRows::RecentRow,
                            CategoryRows::RecentlyAddedRow, CategoryRows::FavouriteRow},
                           &CatyState::movies, QStringLiteral("movies-details"), parent)
{}

CatalogueQuery MoviesController::entryQuery(CategoryRows::Kind kind) const
{
    switch (kind) {
    case CategoryRows::RecentRow:
        return RecentLocale::recentMoviesQuery();
    case CategoryRows::RecentlyAddedRow:
        return MoviesLocale::recentAddedMoviesQuery();
    case CategoryRows::FavouriteRow:
        return FavoriteLocale::moviesQuery();
    // SearchRow, AllRow and any other kind all fall back to the query for all movies.
    default:
        return MoviesLocale::allMoviesQuery();
    }
}

CatalogueQuery MoviesController::categoryQuery(const QString &categoryId) const
{
    return MoviesLocale::moviesByCatyQuery(categoryId);
}

CatalogueQuery MoviesController::nameQuery(const QString &text) const
{
    return MoviesLocale::moviesByNameQuery(text);
}
