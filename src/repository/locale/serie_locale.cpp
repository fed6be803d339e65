/*
 * Saves and reads the active account's series in `channels`, following the same path as the movie
 * store. A save resolves the account, builds the replace target and row converter, and hands both
 * to replaceRecords, which writes on the database thread. The getters build their clause with the
 * static query builders, which the paged list model shares. They read through readSeries, which
 * passes no order and no limit, so rows always come in id order. Failures are logged under each
 * call's prefix and give an empty list or false.
 */
#include "repository/locale/serie_locale.h"

#include "repository/locale/store_support.h"

namespace {
const QString kTable = QStringLiteral("channels");

QCoro::Task<QList<ChannelSerie>> readSeries(CatalogueQuery query, QString failure)
{
    // No orderBy and no limit are passed, unlike the movie reader, so even a builder that set them
    // would read every row in id order.
    return readAccountRecords<ChannelSerie>(kTable, query.where, query.args, failure);
}
} // namespace

CatalogueReplace::Target SerieLocale::replaceTarget(const QString &accountName)
{
    // The clause becomes "account_name = ? AND stream_type IN ('series', 'serie')", with
    // accountName as its one argument. Series are identified by series_id and counted under the
    // Series kind.
    return {kTable,
            QStringLiteral("account_name = ?") + kIsSerie,
            {accountName},
            QStringLiteral("series_id"),
            {QStringLiteral("is_favourite"), QStringLiteral("recent_viewed")},
            std::pair(accountName, CatalogueCounts::Kind::Series)};
}

RowMap SerieLocale::rowOf(const ChannelSerie &serie, const QString &accountName)
{
    RowMap row = serie.toJson();
    // Overrides whatever account_name the record carried, so the row belongs to the active
    // account.
    row.insert(QStringLiteral("account_name"), accountName);
    // Panels disagree on the spelling; stored series always read "series".
    row.insert(QStringLiteral("stream_type"), QStringLiteral("series"));
    return row;
}

QCoro::Task<bool> SerieLocale::saveAllSeries(QList<ChannelSerie> series)
{
    try {
        // A missing active account throws here and the save returns false after logging.
        const QString account = co_await activeAccountName();
        const CatalogueReplace::Target target = replaceTarget(account);
        const auto toRow = [account](const ChannelSerie &serie) { return rowOf(serie, account); };
        const int written = co_await replaceRecords(target, std::move(series), toRow);
        qCDebug(lcStore).noquote() << QStringLiteral("Saved %1 series of %2").arg(written).arg(account);
        co_return true;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error save Series: "), error);
        co_return false;
    }
}

QCoro::Task<QList<ChannelSerie>> SerieLocale::getAllSeries()
{
    return readSeries(allSeriesQuery(), QStringLiteral("Error All Series: "));
}

QCoro::Task<QList<ChannelSerie>> SerieLocale::getSeriesByCaty(QString categoryId)
{
    // The category id is put into the log prefix, e.g. "Error tv show by 7: ".
    return readSeries(seriesByCatyQuery(categoryId), QStringLiteral("Error tv show by %1: ").arg(categoryId));
}

QCoro::Task<QList<ChannelSerie>> SerieLocale::getSeriesByName(QString text)
{
    return readSeries(seriesByNameQuery(text), QStringLiteral("Error Locale Get Series: "));
}

QCoro::Task<int> SerieLocale::getSeriesCount()
{
    // Gives the stored counter for series, or 0 on failure.
    return storedCount(CatalogueCounts::Kind::Series);
}

CatalogueQuery SerieLocale::allSeriesQuery()
{
    return {kTable, kIsSerie, {}};
}

CatalogueQuery SerieLocale::seriesByCatyQuery(const QString &categoryId)
{
    // For "7" the args are [account, "7"], filling "account_name = ?" and then "category_id = ?".
    return {kTable, kIsSerie + QStringLiteral(" AND category_id = ?"), {categoryId}};
}

CatalogueQuery SerieLocale::seriesByNameQuery(const QString &text)
{
    // The text goes into the pattern as typed: "%" and "_" act as wildcards.
    return {kTable, kIsSerie + QStringLiteral(" AND name LIKE ?"), {QStringLiteral("%") + text + QStringLiteral("%")}};
}
