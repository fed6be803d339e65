/*
 * The series screen's version of the poster grid: the constructor fixes which rows are shown, the
 * CatyState member that holds the series categories and the route a poster opens, and the three
 * overrides turn a row kind, a category id or a search text into a series query.
 */
#include "presentation/screens/series/series_controller.h"

#include "repository/locale/favorite_locale.h"
#include "repository/locale/recent_locale.h"
#include "repository/locale/serie_locale.h"

SeriesController::SeriesController(QObject *parent)
    : PosterGridController(
        {CategoryRows::SearchRow, CategoryRows::AllRow, CategoryRows::RecentRow, CategoryRows::FavouriteRow},
        &CatyState::series, QStringLiteral("series-details"), parent)
{}

CatalogueQuery SeriesController::entryQuery(CategoryRows::Kind kind) const
{
    switch (kind) {
    case CategoryRows::RecentRow:
        return RecentLocale::recentSeriesQuery();
    case CategoryRows::FavouriteRow:
        return FavoriteLocale::seriesQuery();
    // The all row and any other kind, the search row included, fall back to the query of all
    // series.
    default:
        return SerieLocale::allSeriesQuery();
    }
}

CatalogueQuery SeriesController::categoryQuery(const QString &categoryId) const
{
    return SerieLocale::seriesByCatyQuery(categoryId);
}

CatalogueQuery SeriesController::nameQuery(const QString &text) const
{
    return SerieLocale::seriesByNameQuery(text);
}
