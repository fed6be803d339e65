/*
 * Reads the catalogue lists for the active account, one page or one column at a time. `fields`
 * gives each table's fixed column list. The two readers build their SQL from the query's table,
 * condition, order and limit, then run it in a single `sqlDb().run` job. Inside that job,
 * `activeAccountNameIn(db)` supplies the first bound value, so the account and its rows are read
 * together. Failures are logged and give an empty result.
 */
#include "repository/locale/catalogue_query.h"

#include "repository/locale/store_support.h"

QStringList CatalogueQuery::fields() const
{
    static const QHash<QString, QStringList> tableColumns{
        {QStringLiteral("lives"),
         {"id", "account_name", "name", "stream_type", "stream_id", "stream_icon", "epg_channel_id", "added",
          "custom_sid", "tv_archive", "direct_source", "tv_archive_duration", "category_id", "thumbnail",
          "is_favourite", "recent_viewed"}},
        {QStringLiteral("channels"),
         {"id",
          "account_name",
          "name",
          "title",
          "year",
          "stream_type",
          "series_id",
          "cover",
          "plot",
          "cast",
          "director",
          "genre",
          "release_date",
          "releaseDate",
          "rating",
          "rating_5based",
          "backdrop_path",
          "youtube_trailer",
          "episode_run_time",
          "category_id",
          "stream_id",
          "stream_icon",
          "added",
          "container_extension",
          "custom_sid",
          "direct_source",
          "is_favourite",
          "recent_viewed"}},
        {QStringLiteral("categories"),
         {"id", "account_name", "type", "category_id", "category_name", "parent_id", "parental_control", "is_hide"}},
    };
    // A table not in the map gives an empty list.
    return tableColumns.value(table);
}

QCoro::Task<QList<QVariantMap>> readCataloguePage(CatalogueQuery query, qlonglong afterId, int limit)
{
    // A ranked list is read whole, as its first page.
    if (query.ranked() && afterId != 0)
        co_return QList<QVariantMap>{};
    // One trip to the database thread: the account and the page are read there together.
    auto work = [query, afterId, limit](SQLite::Database &db) {
        // Bound values follow the placeholder order: the account name, then the query's own
        // values, then `afterId`. For example, `where` " AND category_id = ?" with args {"7"} and
        // `afterId` 120 gives {name, "7", 120} for "account_name = ? AND category_id = ? AND id >
        // ?".
        QVariantList args = query.args;
        args.prepend(activeAccountNameIn(db));
        // `where` is appended with no separator, so a nonempty condition must begin with its own
        // connective, such as " AND ...".
        QString where = QStringLiteral("account_name = ?") + query.where;
        if (!query.ranked()) {
            where += QStringLiteral(" AND id > ?");
            args.append(afterId);
        }
        const QString columns = query.columns.isEmpty()
            ? QStringLiteral("*")
            : (QStringList{QStringLiteral("id")} + query.columns).join(u',');
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT %5")
                                .arg(columns, query.table, where, query.ranked() ? query.orderBy : QStringLiteral("id"))
                                .arg(query.ranked() ? std::min(limit, query.limit) : limit);
        SQLite::Statement statement(db, sql.toStdString());
        SqlDb::bindAll(statement, args);
        return SqlDb::allRows(statement);
    };
    try {
        co_return co_await sqlDb().run(std::move(work));
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error read page of %1: ").arg(query.table), error);
        co_return QList<QVariantMap>{};
    }
}

QCoro::Task<QStringList> readCatalogueColumn(CatalogueQuery query, QString column)
{
    // Unranked column reads have no LIMIT and return every matching row in id order; only a ranked
    // list is capped at its own limit.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE account_name = ?%3 ORDER BY %4")
                      .arg(column, query.table, query.where, query.ranked() ? query.orderBy : QStringLiteral("id"));
    if (query.ranked())
        sql += QStringLiteral(" LIMIT %1").arg(query.limit);
    auto work = [sql, args = query.args](SQLite::Database &db) {
        SQLite::Statement statement(db, sql.toStdString());
        // The account name goes first, matching the leading "account_name = ?".
        SqlDb::bindAll(statement, QVariantList{activeAccountNameIn(db)} + args);
        QStringList values;
        while (statement.executeStep())
            values << QString::fromStdString(statement.getColumn(0).getString());
        return values;
    };
    try {
        co_return co_await sqlDb().run(std::move(work));
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error read %1 of %2: ").arg(column, query.table), error);
        co_return QStringList{};
    }
}
