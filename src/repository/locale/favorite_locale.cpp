/*
 * Reads and sets the favourite mark of stored live channels, movies and series. Each getter and
 * its matching query builder name the same table and the same extra clause, so a whole list and a
 * paged list hold the same rows. Each update goes through setFavourite, which writes the mark by
 * row id.
 */
#include "repository/locale/favorite_locale.h"

#include "repository/locale/store_support.h"

namespace {
// Starts with a space and AND because it is glued after other clauses by plain string
// concatenation, as with kIsMovie and kIsSerie below.
const QString kFavourite = QStringLiteral(" AND is_favourite = '1'");

// Sets the favourite mark of one row, addressed by the row id the record was read with.
QCoro::Task<bool> setFavourite(QString table, OptText rowId, bool favourite, QString failure)
{
    try {
        // The mark is stored as the text "1" or "0", the same form kFavourite compares with; the
        // argument order follows the two placeholders.
        const QVariantList args{favourite ? QStringLiteral("1") : QStringLiteral("0"), toVariant(rowId)};
        // The table name goes in with arg() because a placeholder cannot name a table; the callers
        // below pass only the fixed names.
        const QString statement = QStringLiteral("UPDATE %1 SET is_favourite = ? WHERE id = ?").arg(table);
        co_await sqlDb().updateData(statement, args);
        co_return true;
    } catch (const std::exception &error) {
        logFailure(failure, error);
        co_return false;
    }
}

} // namespace

QCoro::Task<QList<ChannelLive>> FavoriteLocale::getLives()
{
    return readAccountRecords<ChannelLive>(QStringLiteral("lives"), kFavourite, {}, {});
}

CatalogueQuery FavoriteLocale::livesQuery()
{
    return {QStringLiteral("lives"), kFavourite, {}};
}

QCoro::Task<QList<ChannelMovie>> FavoriteLocale::getMovies()
{
    // Movies and series share the channels table; kIsMovie or kIsSerie tells them apart before the
    // favourite clause is added.
    return readAccountRecords<ChannelMovie>(QStringLiteral("channels"), kIsMovie + kFavourite, {}, {});
}

CatalogueQuery FavoriteLocale::moviesQuery()
{
    return {QStringLiteral("channels"), kIsMovie + kFavourite, {}};
}

QCoro::Task<QList<ChannelSerie>> FavoriteLocale::getSeries()
{
    return readAccountRecords<ChannelSerie>(QStringLiteral("channels"), kIsSerie + kFavourite, {}, {});
}

CatalogueQuery FavoriteLocale::seriesQuery()
{
    return {QStringLiteral("channels"), kIsSerie + kFavourite, {}};
}

QCoro::Task<bool> FavoriteLocale::updateLiveFav(ChannelLive channel, bool favourite)
{
    return setFavourite(QStringLiteral("lives"), channel.id, favourite, QStringLiteral("UPDATE LIVES: "));
}

QCoro::Task<bool> FavoriteLocale::updateMovieFav(ChannelMovie movie, bool favourite)
{
    return setFavourite(QStringLiteral("channels"), movie.id, favourite, QStringLiteral("UPDATE Movie: "));
}

QCoro::Task<bool> FavoriteLocale::updateSerieFav(ChannelSerie serie, bool favourite)
{
    return setFavourite(QStringLiteral("channels"), serie.id, favourite, QStringLiteral("UPDATE SERIE: "));
}
