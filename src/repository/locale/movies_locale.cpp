/*
 * Saves and reads the active account's movies, which share the `channels` table with series. A
 * save resolves the account, builds the replace target and row converter, and hands both to
 * replaceRecords, which does all the writing on the database thread. Each getter takes its where
 * clause from one of the static query builders, which the paged list model also uses, and passes
 * it through readMovies to readAccountRecords. A failed read is logged under the getter's own
 * prefix and yields an empty list. A failed save is logged and yields false.
 */
#include "repository/locale/movies_locale.h"

#include "repository/locale/store_support.h"

namespace {
const QString kTable = QStringLiteral("channels");

QCoro::Task<QList<ChannelMovie>> readMovies(CatalogueQuery query, QString failure)
{
    // The limit is passed only when query.ranked() holds; otherwise every matching row is read. An
    // empty orderBy makes readAccountRecords order by id.
    return readAccountRecords<ChannelMovie>(kTable, query.where, query.args, failure, query.orderBy,
                                            query.ranked() ? std::optional(query.limit) : std::nullopt);
}
} // namespace

CatalogueReplace::Target MoviesLocale::replaceTarget(const QString &accountName)
{
    // kIsMovie starts with a space and "AND", so this reads "account_name = ? AND stream_type IN
    // ('movie', 'movies')". Its one placeholder is filled by accountName, and the count kind ties
    // the target to the Movies counter.
    return {kTable,
            QStringLiteral("account_name = ?") + kIsMovie,
            {accountName},
            QStringLiteral("stream_id"),
            {QStringLiteral("is_favourite"), QStringLiteral("recent_viewed")},
            std::pair(accountName, CatalogueCounts::Kind::Movies)};
}

RowMap MoviesLocale::rowOf(const ChannelMovie &movie, const QString &accountName)
{
    RowMap row = movie.toJson();
    // Set after toJson so the stored row carries the active account, whatever account_name the
    // record held.
    row.insert(QStringLiteral("account_name"), accountName);
    // Every item of the movie list is a movie, whatever its stream_type says (missing, null
    // or "vod" on some panels): stored movies always read "movie", so that the screens show
    // them and the next refresh replaces them.
    row.insert(QStringLiteral("stream_type"), QStringLiteral("movie"));
    return row;
}

QCoro::Task<bool> MoviesLocale::saveAllMovies(QList<ChannelMovie> movies)
{
    try {
        // Throws when no account is active; the catch below then logs the failure and the save
        // returns false.
        const QString account = co_await activeAccountName();
        const CatalogueReplace::Target target = replaceTarget(account);
        // The converter captures the account by value because it runs later, on the database
        // thread.
        const auto toRow = [account](const ChannelMovie &movie) { return rowOf(movie, account); };
        const int written = co_await replaceRecords(target, std::move(movies), toRow);
        qCDebug(lcStore).noquote() << QStringLiteral("Saved %1 movies of %2").arg(written).arg(account);
        co_return true;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error save movies: "), error);
        co_return false;
    }
}

QCoro::Task<QList<ChannelMovie>> MoviesLocale::getAllMovies()
{
    return readMovies(allMoviesQuery(), QStringLiteral("Error all movies: "));
}

QCoro::Task<QList<ChannelMovie>> MoviesLocale::getMoviesByCaty(QString categoryId)
{
    // The category id goes into the log prefix, e.g. "Error movies by 12: ".
    return readMovies(moviesByCatyQuery(categoryId), QStringLiteral("Error movies by %1: ").arg(categoryId));
}

QCoro::Task<QList<ChannelMovie>> MoviesLocale::getMoviesByName(QString text)
{
    return readMovies(moviesByNameQuery(text), QStringLiteral("Error Locale Get Movies: "));
}

QCoro::Task<QList<ChannelMovie>> MoviesLocale::getRecentAddedMovies()
{
    return readMovies(recentAddedMoviesQuery(), QStringLiteral("Error recent added movies: "));
}

QCoro::Task<int> MoviesLocale::getMovieCount()
{
    // Reads the stored counter for the kind rather than counting rows, and gives 0 on any failure.
    return storedCount(CatalogueCounts::Kind::Movies);
}

CatalogueQuery MoviesLocale::allMoviesQuery()
{
    return {kTable, kIsMovie, {}};
}

CatalogueQuery MoviesLocale::moviesByCatyQuery(const QString &categoryId)
{
    // For categoryId "12" the full clause is "account_name = ? AND stream_type IN (...) AND
    // category_id = ?" with args [account, "12"].
    return {kTable, kIsMovie + QStringLiteral(" AND category_id = ?"), {categoryId}};
}

CatalogueQuery MoviesLocale::moviesByNameQuery(const QString &text)
{
    // The text goes into the pattern as typed: "%" and "_" act as wildcards.
    return {kTable, kIsMovie + QStringLiteral(" AND name LIKE ?"), {QStringLiteral("%") + text + QStringLiteral("%")}};
}

CatalogueQuery MoviesLocale::recentAddedMoviesQuery()
{
    // `added` is compared as text, so "999" sorts above "1700000000".
    return {kTable, kIsMovie, {}, QStringLiteral("added DESC"), 50};
}
