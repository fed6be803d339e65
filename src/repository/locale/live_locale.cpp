/*
 * Stores and reads live channels in the `lives` table. Every read goes through readLives, which
 * hands a query's clause and arguments to readAccountRecords together with a failure prefix for
 * the log. The static builders return the same queries the getters use, so paged and whole lists
 * agree. A save looks up the active account once, builds the replace target and the row conversion
 * from it, and passes the list to replaceRecords.
 */
#include "repository/locale/live_locale.h"

#include "repository/locale/store_support.h"

namespace {
const QString kTable = QStringLiteral("lives");

QCoro::Task<QList<ChannelLive>> readLives(CatalogueQuery query, QString failure)
{
    // Always reads kTable; query.table is not used here.
    return readAccountRecords<ChannelLive>(kTable, query.where, query.args, failure);
}
} // namespace

CatalogueReplace::Target LiveLocale::replaceTarget(const QString &accountName)
{
    // The replace is limited to one account: the clause `account_name = ?` is bound to
    // accountName, and the same name is paired with the Lives kind.
    return {kTable,
            QStringLiteral("account_name = ?"),
            {accountName},
            QStringLiteral("stream_id"),
            {QStringLiteral("is_favourite"), QStringLiteral("recent_viewed")},
            std::pair(accountName, CatalogueCounts::Kind::Lives)};
}

RowMap LiveLocale::rowOf(const ChannelLive &channel, const QString &accountName)
{
    RowMap row = channel.toJson();
    // Added after toJson(), so it overwrites any account_name the JSON already held.
    row.insert(QStringLiteral("account_name"), accountName);
    return row;
}

QCoro::Task<bool> LiveLocale::saveLiveByCaty(QList<ChannelLive> channels)
{
    try {
        const QString account = co_await activeAccountName();
        const CatalogueReplace::Target target = replaceTarget(account);
        // The account is captured by value, so every row gets the name that was looked up once
        // above.
        const auto toRow = [account](const ChannelLive &channel) { return rowOf(channel, account); };
        // The channels are moved in; the count that comes back is only logged.
        const int written = co_await replaceRecords(target, std::move(channels), toRow);
        qCDebug(lcStore).noquote() << QStringLiteral("Saved %1 live channels of %2").arg(written).arg(account);
        co_return true;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error save live: "), error);
        co_return false;
    }
}

QCoro::Task<QList<ChannelLive>> LiveLocale::getAllLives()
{
    return readLives(allLivesQuery(), QStringLiteral("Error get All Lives: "));
}

QCoro::Task<QList<ChannelLive>> LiveLocale::getLiveById(QString categoryId)
{
    return readLives(liveByIdQuery(categoryId), QStringLiteral("Error Live by %1: ").arg(categoryId));
}

QCoro::Task<QList<ChannelLive>> LiveLocale::getLivesByName(QString text)
{
    return readLives(livesByNameQuery(text), QStringLiteral("Error Locale Get Channels: "));
}

QCoro::Task<QList<ChannelLive>> LiveLocale::getCatchAll()
{
    // Covers every category; the flag is compared as the text "1".
    return readLives({kTable, QStringLiteral(" AND tv_archive = ?"), {QStringLiteral("1")}},
                     QStringLiteral("Error Locale CatchUp: "));
}

QCoro::Task<QList<ChannelLive>> LiveLocale::getCatchUpByCaty(QString categoryId)
{
    return readLives(catchUpByCatyQuery(categoryId), QStringLiteral("Error Locale CatchUp: "));
}

QCoro::Task<QList<ChannelLive>> LiveLocale::getLivesOf(CatalogueQuery query)
{
    // Only debug builds check this; in a release build a query for another table still reads
    // `lives`.
    Q_ASSERT(query.table == kTable);
    return readLives(std::move(query), QStringLiteral("Error get Lives: "));
}

QCoro::Task<int> LiveLocale::getLiveCount()
{
    // Uses the Lives kind, the same kind that replaceTarget pairs with the account.
    return storedCount(CatalogueCounts::Kind::Lives);
}

CatalogueQuery LiveLocale::allLivesQuery()
{
    return {kTable, {}, {}};
}

CatalogueQuery LiveLocale::liveByIdQuery(const QString &categoryId)
{
    return {kTable, QStringLiteral(" AND category_id = ?"), {categoryId}};
}

CatalogueQuery LiveLocale::livesByNameQuery(const QString &text)
{
    // The text goes into the pattern as typed: "%" and "_" act as wildcards.
    return {kTable, QStringLiteral(" AND name LIKE ?"), {QStringLiteral("%") + text + QStringLiteral("%")}};
}

CatalogueQuery LiveLocale::catchUpByCatyQuery(const QString &categoryId)
{
    // Arguments follow placeholder order: "1" for tv_archive, then the category.
    return {kTable, QStringLiteral(" AND tv_archive = ? AND category_id = ?"), {QStringLiteral("1"), categoryId}};
}
