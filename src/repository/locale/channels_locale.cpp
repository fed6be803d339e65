/*
 * Reads and writes the active account's rows of the `categories` table, one type ("lives",
 * "movies", "series") at a time. A save builds each row with rowOf() and hands the rows to
 * replaceRecords with the target from replaceTarget(). That target keys rows on category_id and
 * carries parental_control and is_hide across the replacement. Reads go through readAccountRecords
 * with a where fragment that begins with AND. A mark change writes one column of one row, then
 * returns the whole type read afresh.
 */
#include "repository/locale/channels_locale.h"

#include "repository/locale/store_support.h"

namespace {
const QString kTable = QStringLiteral("categories");

// Sets one mark of one of the account's categories, then reads that type afresh.
QCoro::Task<QList<CategoryModel>> updateMark(QString column, QString type, QString rowId, QString value,
                                             QString failure)
{
    // `column` is spliced into the SQL text, so only the two column names this file passes belong
    // there. The row is found by its row `id` and the account, not by category_id, and the result
    // is ordered by id. Any exception is logged under `failure` and gives an empty list, the same
    // answer as a type with no categories.
    try {
        const QString account = co_await activeAccountName();
        const QVariantList args{value, rowId, account};
        const QString statement
            = QStringLiteral("UPDATE categories SET %1 = ? WHERE id = ? AND account_name = ?").arg(column);
        co_await sqlDb().updateData(statement, args);
        const ReadQuery ofType{
            QStringLiteral("account_name = ? AND type = ?"), {account, type}, QStringLiteral("id"), {}};
        co_return co_await readRecords<CategoryModel>(kTable, ofType);
    } catch (const std::exception &error) {
        logFailure(failure, error);
        co_return QList<CategoryModel>{};
    }
}
} // namespace

// The key is category_id, the panel's id, not the row id. `counted` stays at its default, so
// swapping categories records no item count.
CatalogueReplace::Target ChannelsLocale::replaceTarget(const QString &accountName, const QString &type)
{
    return {kTable,
            QStringLiteral("account_name = ? AND type = ?"),
            {accountName, type},
            QStringLiteral("category_id"),
            {QStringLiteral("parental_control"), QStringLiteral("is_hide")}};
}

// account_name and type are inserted after toJson(), so they win over any same-named fields in it.
// They are also what the target's where clause ("account_name = ? AND type = ?") selects on, so
// the saved rows are exactly the ones a later save replaces.
RowMap ChannelsLocale::rowOf(const CategoryModel &category, const QString &accountName, const QString &type)
{
    RowMap row = category.toJson();
    row.insert(QStringLiteral("account_name"), accountName);
    row.insert(QStringLiteral("type"), type);
    return row;
}

QCoro::Task<ChannelsLocale::Saved> ChannelsLocale::saveChannels(QList<CategoryModel> categories, QString type)
{
    try {
        const QString account = co_await activeAccountName();
        const CatalogueReplace::Target target = replaceTarget(account, type);
        // Every row of this save carries the account read once above, the same account the target
        // selects on.
        const auto toRow = [account, type](const CategoryModel &category) { return rowOf(category, account, type); };
        co_await replaceRecords(target, std::move(categories), toRow);
        qCDebug(lcStore).noquote() << QStringLiteral("Batch save channels ") + type + QStringLiteral(" completed");
        // A default Saved has an empty failure, which converts to true.
        co_return Saved{};
    } catch (const std::exception &error) {
        const QString message = QStringLiteral("Error save channels ") + type + QStringLiteral(": ")
            + QString::fromUtf8(error.what());
        qCDebug(lcStore).noquote() << message;
        co_return Saved{message};
    }
}

QCoro::Task<QList<CategoryModel>> ChannelsLocale::getCategoriesByType(QString type)
{
    return readAccountRecords<CategoryModel>(kTable, QStringLiteral(" AND type = ?"), {type}, {});
}

CatalogueQuery ChannelsLocale::shownCategoriesQuery(const QString &type, const QString &filter)
{
    // IFNULL makes a NULL is_hide count as '0': only a stored '1' hides a category, so rows saved
    // without the mark are listed.
    CatalogueQuery query{kTable, QStringLiteral(" AND type = ? AND IFNULL(is_hide, '0') != '1'"), {type}};
    if (!filter.isEmpty()) {
        // instr, not LIKE: the filter's "%" and "_" are plain characters.
        query.where += QStringLiteral(" AND instr(lower(category_name), ?) > 0");
        query.args.append(filter.toLower());
    }
    return query;
}

QCoro::Task<std::optional<CategoryModel>> ChannelsLocale::getCategoriesById(QString categoryId)
{
    const QVariantList args{categoryId};
    const QString where = QStringLiteral(" AND category_id = ?");
    const QString orderBy = QStringLiteral("id");
    const QString failure; // named: gcc 12 destroys a temporary inside a co_await expression twice
    // Ordered by id with a limit of 1: when several types share the category id, the row stored
    // first is returned.
    const QList<CategoryModel> found = co_await readAccountRecords<CategoryModel>(kTable, where, args, failure, orderBy,
                                                                                  1);
    if (found.isEmpty())
        co_return std::nullopt;
    co_return found.first();
}

QCoro::Task<QList<CategoryModel>> ChannelsLocale::getCatchUpCategories()
{
    // The same correlated fragment serves the EXISTS filter and the ordering subquery. It matches
    // channels by account and category_id, with tv_archive exactly '1'. Ordering by the smallest
    // lives.id puts first the category whose catch-up channel was stored earliest.
    const QString archived = QStringLiteral(
        "FROM lives WHERE lives.account_name = categories.account_name"
        " AND lives.category_id = categories.category_id AND lives.tv_archive = '1'");
    const QString where = QStringLiteral(" AND type = 'lives' AND EXISTS (SELECT 1 %1)").arg(archived);
    const QString orderBy = QStringLiteral("(SELECT MIN(lives.id) %1)").arg(archived);
    const QString failure = QStringLiteral("Error Locale CatchUp: ");
    return readAccountRecords<CategoryModel>(kTable, where, {}, failure, orderBy);
}

QCoro::Task<QList<CategoryModel>> ChannelsLocale::updateHideItem(QString type, QString rowId, QString value)
{
    return updateMark(QStringLiteral("is_hide"), type, rowId, value,
                      QStringLiteral("Error Update is_hide ") + type + QStringLiteral(": "));
}

QCoro::Task<QList<CategoryModel>> ChannelsLocale::updateParentalItem(QString type, QString rowId, QString value)
{
    return updateMark(QStringLiteral("parental_control"), type, rowId, value,
                      QStringLiteral("Error get channels ") + type + QStringLiteral(": "));
}
