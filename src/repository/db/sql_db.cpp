#include "repository/db/sql_db.h"

#include "repository/db/catalogue_counts.h"
#include "repository/db/detail_answers.h"
#include "repository/db/epg_tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcDb, "zentrova.db")

namespace {

constexpr const char *kCreateTables[] = {
    "CREATE TABLE channels ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, account_name TEXT NOT NULL, name TEXT, title TEXT,"
    " year TEXT, stream_type TEXT, series_id TEXT, cover TEXT, plot TEXT, cast TEXT,"
    " director TEXT, genre TEXT, release_date TEXT, releaseDate TEXT, rating TEXT,"
    " rating_5based TEXT, backdrop_path TEXT, youtube_trailer TEXT, episode_run_time TEXT,"
    " category_id TEXT, stream_id TEXT, stream_icon TEXT, added TEXT, container_extension TEXT,"
    " custom_sid TEXT, direct_source TEXT, is_favourite TEXT DEFAULT 0,"
    " recent_viewed TEXT DEFAULT 0)",
    "CREATE TABLE categories ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, account_name TEXT NOT NULL, type TEXT NOT NULL,"
    " category_id TEXT, category_name TEXT, parent_id TEXT, parental_control TEXT DEFAULT 0,"
    " is_hide TEXT DEFAULT 0)",
    "CREATE TABLE users ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, account_name TEXT NOT NULL, avatar TEXT, domain TEXT,"
    " active INTEGER DEFAULT 0, user_info TEXT, server_info TEXT,"
    " created_at DATETIME DEFAULT CURRENT_TIMESTAMP)",
    "CREATE TABLE lives ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, account_name TEXT NOT NULL, name TEXT,"
    " stream_type TEXT, stream_id TEXT, stream_icon TEXT, epg_channel_id TEXT, added TEXT,"
    " custom_sid TEXT, tv_archive TEXT, direct_source TEXT, tv_archive_duration TEXT,"
    " category_id TEXT, thumbnail TEXT, is_favourite TEXT DEFAULT 0,"
    " recent_viewed TEXT DEFAULT 0)",
    "CREATE TABLE watching ("
    "id TEXT NOT NULL, account_name TEXT NOT NULL, url TEXT, title TEXT, image TEXT,"
    " type_vod INTEGER, duration REAL, slideValue REAL)",
};

// Indexes that the catalogue screens' queries pay for (see bench/ and docs/benchmarks.md).
// The tables themselves stay exactly as the file format has them.
// category_id comes first: an index that starts with account_name is also taken for the
// queries that filter on the account alone (counts, all rows, name search, the deletes of a
// refresh), which then walk the whole table in index order and cost several times a scan.
constexpr const char *kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS lives_category_account ON lives (category_id, account_name)",
    "CREATE INDEX IF NOT EXISTS channels_category_account ON channels (category_id, account_name)",
    // The rows the user marked, which a download's swap reads to carry the marks over: a
    // few hundred rows instead of a scan of the table (~150 ms on 180,000 channels rows).
    "CREATE INDEX IF NOT EXISTS lives_marked ON lives (account_name)"
    " WHERE is_favourite = '1' OR recent_viewed = '1'",
    "CREATE INDEX IF NOT EXISTS channels_marked ON channels (account_name)"
    " WHERE is_favourite = '1' OR recent_viewed = '1'",
    // The series, stored after the movies in the same table: a page of the series grid (all,
    // or a typed name) reads them in id order without first scanning 150,000 movies (~75 ms
    // down to ~1 ms). Its WHERE is the series lists' own condition (kIsSerie), word for word,
    // or SQLite does not take it.
    "CREATE INDEX IF NOT EXISTS channels_series ON channels (account_name)"
    " WHERE stream_type IN ('series', 'serie')",
};

// Earlier versions stored movies whose stream_type was missing or unusual as they came:
// no screen showed them and no refresh replaced them, so every refresh left another copy.
// They go at open; the next download brings them back as movies.
constexpr const char *kCleanups[] = {
    "DELETE FROM channels WHERE stream_type IS NULL OR stream_type NOT IN ('movie', 'movies', 'series', 'serie')",
};

class Worker : public QObject
{};

} // namespace

SqlDb::SqlDb(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
{
    m_worker = new Worker;
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("database"));
    m_thread.start();
}

SqlDb::~SqlDb()
{
    if (QCoreApplication::closingDown()) {
        // Destroyed with the application object: events are no longer delivered, so a job
        // posted now would never run and the wait below would never end. Stop at once.
        m_thread.quit();
        m_thread.wait();
        m_db.reset();
        return;
    }
    // Every piece of work handed over before runs first (the queue is worked in order):
    // the thread stops only from the last job, which also closes the connection there.
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            m_db.reset();
            m_thread.quit();
        },
        Qt::QueuedConnection);
    m_thread.wait();
}

QString SqlDb::defaultPath()
{
    QString dir = qEnvironmentVariable("ZENTROVA_DATA_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(dir).filePath(QStringLiteral("kelmo_db.db"));
}

void SqlDb::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_worker, std::move(job), Qt::QueuedConnection);
}

SQLite::Database &SqlDb::database()
{
    if (m_db)
        return *m_db;

    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Only this thread uses the connection: SQLite's own lock around every call (serialized
    // mode) buys nothing, and it cost a tenth of a bulk import's time on this thread.
    auto db = std::make_unique<SQLite::Database>(m_path.toStdString(),
                                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    db->setBusyTimeout(5000);
    const int version = db->execAndGet("PRAGMA user_version").getInt();
    if (version == 0) {
        SQLite::Transaction transaction(*db);
        onCreate(*db);
        db->exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        transaction.commit();
        qCDebug(lcDb).noquote()
            << "========================== DATABASE & TABLES has Created ==========================";
    }
    // Later schema versions would be upgraded here; version 1 is the only one so far.
    for (const char *index : kIndexes)
        db->exec(index);
    for (const char *cleanup : kCleanups)
        db->exec(cleanup);
    CatalogueCounts::prepare(*db);
    DetailAnswers::prepare(*db);
    EpgTables::prepare(*db);
    m_db = std::move(db);
    return *m_db;
}

void SqlDb::onCreate(SQLite::Database &db)
{
    for (const char *statement : kCreateTables)
        db.exec(statement);
}

QCoro::Task<void> SqlDb::close()
{
    auto work = [this](SQLite::Database &) { m_db.reset(); };
    co_await run(std::move(work));
}

void SqlDb::bindAll(SQLite::Statement &statement, const QVariantList &values, int firstIndex)
{
    int index = firstIndex;
    for (const QVariant &value : values) {
        if (!value.isValid() || value.isNull()) {
            statement.bind(index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Bool:
                statement.bind(index, static_cast<int64_t>(value.toLongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                statement.bind(index, value.toDouble());
                break;
            default:
                statement.bind(index, value.toString().toStdString()); // as TEXT, copied
            }
        }
        ++index;
    }
}

QVariant SqlDb::columnValue(const SQLite::Column &column)
{
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(column.getInt64()));
    case SQLITE_FLOAT:
        return QVariant(column.getDouble());
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(column.getText(), column.getBytes()));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(column.getBlob()), column.getBytes()));
    default:
        return QVariant();
    }
}

QVariantMap SqlDb::rowOf(SQLite::Statement &statement)
{
    QVariantMap row;
    for (int i = 0; i < statement.getColumnCount(); ++i) {
        const SQLite::Column column = statement.getColumn(i);
        row.insert(QString::fromUtf8(column.getName()), columnValue(column));
    }
    return row;
}

QList<QVariantMap> SqlDb::allRows(SQLite::Statement &statement)
{
    // The column names once, not once per row: a page of a list is up to 200 rows of 28
    // columns.
    QStringList names;
    for (int i = 0; i < statement.getColumnCount(); ++i)
        names.append(QString::fromUtf8(statement.getColumnName(i)));
    QList<QVariantMap> rows;
    while (statement.executeStep()) {
        QVariantMap row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names.at(i), columnValue(statement.getColumn(i)));
        rows.append(std::move(row));
    }
    return rows;
}

QString SqlDb::selectAll(const QString &table, const ReadQuery &query)
{
    QString sql = QStringLiteral("SELECT * FROM ") + table;
    if (!query.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + query.where;
    if (!query.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + query.orderBy;
    if (query.limit)
        sql += QStringLiteral(" LIMIT ") + QString::number(*query.limit);
    return sql;
}

QCoro::Task<QList<QVariantMap>> SqlDb::readDataQuery(QString table, ReadQuery query)
{
    const QString sql = selectAll(table, query);
    auto work = [sql, args = query.whereArgs](SQLite::Database &db) {
        SQLite::Statement statement(db, sql.toStdString());
        bindAll(statement, args);
        return allRows(statement);
    };
    co_return co_await run(std::move(work));
}

QCoro::Task<qint64> SqlDb::insertMapData(QString table, RowMap row)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), row.size());
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, row.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    auto work = [sql, values = row.values()](SQLite::Database &db) {
        SQLite::Statement statement(db, sql.toStdString());
        bindAll(statement, values);
        statement.exec();
        return qint64(db.getLastInsertRowid());
    };
    co_return co_await run(std::move(work));
}

QCoro::Task<int> SqlDb::updateData(QString statementText, QVariantList args)
{
    auto work = [statementText, args](SQLite::Database &db) {
        SQLite::Statement statement(db, statementText.toStdString());
        bindAll(statement, args);
        return statement.exec();
    };
    co_return co_await run(std::move(work));
}

QCoro::Task<int> SqlDb::deleteData(QString statementText, QVariantList args)
{
    co_return co_await updateData(std::move(statementText), std::move(args));
}

QCoro::Task<int> SqlDb::deleteRowData(QString table, QStringList accountName)
{
    QVariantList args{accountName.value(0)};
    const QString statement = QStringLiteral("DELETE FROM %1 WHERE account_name = ?").arg(table);
    co_return co_await deleteData(statement, args);
}

QCoro::Task<int> SqlDb::getCount(QString table, QString where, QVariantList args)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    auto work = [sql, args](SQLite::Database &db) {
        SQLite::Statement statement(db, sql.toStdString());
        bindAll(statement, args);
        return statement.executeStep() ? statement.getColumn(0).getInt() : 0;
    };
    co_return co_await run(std::move(work));
}
