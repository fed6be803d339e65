/*
 * Sets and clears the recently-viewed mark, and reads the marked live channels, movies and series.
 * Live channels are marked by stream id within the active account, while `channels` rows are
 * marked by row id alone. Clearing resets both tables for the account inside one transaction. The
 * readers filter with kRecent through readAccountRecords, so they come in id order. Each static
 * query holds the same where clause as its getter. Write failures are logged under "Error Recent:
 * " and return false.
 */
#include "repository/locale/recent_locale.h"

#include "repository/locale/store_support.h"

namespace {
// The leading space lets it be appended after the account clause or after kIsMovie / kIsSerie. The
// mark is stored as the text '1'.
const QString kRecent = QStringLiteral(" AND recent_viewed = '1'");

QCoro::Task<bool> runRecentUpdate(QString statement, QVariantList args)
{
    try {
        co_await sqlDb().updateData(statement, args);
        co_return true;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error Recent: "), error);
        co_return false;
    }
}
} // namespace

QCoro::Task<bool> RecentLocale::updateLiveRecent(OptText streamId)
{
    // An absent id counts as success and touches no table, not even the account lookup.
    if (!streamId)
        co_return true;
    // This try catches a failed account lookup; runRecentUpdate catches failures of the update
    // itself.
    try {
        const QString account = co_await activeAccountName();
        const QVariantList args{*streamId, account};
        co_return co_await runRecentUpdate(
            QStringLiteral("UPDATE lives SET recent_viewed = '1' WHERE stream_id = ? AND account_name = ?"), args);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error Recent: "), error);
        co_return false;
    }
}

QCoro::Task<bool> RecentLocale::updateVodRecent(OptText rowId)
{
    if (!rowId)
        co_return true;
    // Matched on the row id alone, so no account lookup happens here.
    const QVariantList args{*rowId};
    co_return co_await runRecentUpdate(QStringLiteral("UPDATE channels SET recent_viewed = '1' WHERE id = ?"), args);
}

QCoro::Task<bool> RecentLocale::clearAllRecent()
{
    try {
        const QString account = co_await activeAccountName();
        // Runs on the database thread. If either UPDATE throws, the uncommitted SQLiteCpp
        // Transaction rolls back, so neither table is left half cleared.
        auto work = [account](SQLite::Database &db) {
            SQLite::Transaction transaction(db);
            // Table names cannot be bound as parameters, so they are spliced into the SQL text
            // from this fixed pair.
            for (const char *table : {"channels", "lives"}) {
                SQLite::Statement clear(
                    db,
                    std::string("UPDATE ") + table
                        + " SET recent_viewed = '0' WHERE account_name = ? AND recent_viewed = '1'");
                // The one placeholder is the account name, at bind index 1.
                clear.bind(1, account.toStdString());
                clear.exec();
            }
            transaction.commit();
            return true;
        };
        co_return co_await sqlDb().run(std::move(work));
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error Recent: "), error);
        co_return false;
    }
}

QCoro::Task<QList<ChannelLive>> RecentLocale::getRecentLives()
{
    // An empty failure prefix would silence the log; these prefixes are non-empty, so a failed
    // read is logged and gives an empty list.
    return readAccountRecords<ChannelLive>(QStringLiteral("lives"), kRecent, {}, QStringLiteral("GET RECENT LIVES: "));
}

CatalogueQuery RecentLocale::recentLivesQuery()
{
    return {QStringLiteral("lives"), kRecent, {}};
}

QCoro::Task<QList<ChannelMovie>> RecentLocale::getRecentMovies()
{
    // The clause reads "account_name = ? AND stream_type IN ('movie', 'movies') AND recent_viewed
    // = '1'".
    return readAccountRecords<ChannelMovie>(QStringLiteral("channels"), kIsMovie + kRecent, {},
                                            QStringLiteral("GET RECENT MOVIES: "));
}

CatalogueQuery RecentLocale::recentMoviesQuery()
{
    return {QStringLiteral("channels"), kIsMovie + kRecent, {}};
}

QCoro::Task<QList<ChannelSerie>> RecentLocale::getRecentSeries()
{
    return readAccountRecords<ChannelSerie>(QStringLiteral("channels"), kIsSerie + kRecent, {},
                                            QStringLiteral("GET RECENT SERIES: "));
}

CatalogueQuery RecentLocale::recentSeriesQuery()
{
    return {QStringLiteral("channels"), kIsSerie + kRecent, {}};
}
