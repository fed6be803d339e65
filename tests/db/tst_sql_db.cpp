/*
 * Checks SqlDb against a fresh SQLite file per test: the schema of each table, one-time creation
 * and its version, reads with clauses, counts, deletes and updates, failed inserts, the order of
 * queued work, a path that cannot be opened, work still pending when the object is destroyed, and
 * the clean-up and count rebuild done on open. Each test opens SqlDb on the path set by init and
 * blocks on its tasks with QCoro::waitFor. run hands a lambda the raw SQLite::Database handle, so
 * a test can check or change the file in ways the typed calls do not offer.
 */
#include "repository/db/catalogue_counts.h"
#include "repository/db/sql_db.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// One row of PRAGMA table_info: name, declared type, NOT NULL, default, primary key.
using Column = std::tuple<QString, QString, bool, QString, bool>;
// Registers the list type so QFETCH can carry it through the data table; QCOMPARE then compares
// the tuples field by field and in order, so a column's position matters as much as its type.
Q_DECLARE_METATYPE(QList<Column>)

class TestSqlDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void tablesAsCreated_data();
    void tablesAsCreated();
    void createsOnceAndKeepsVersion();
    void readsWithClauses();
    void countsAndDeletes();
    void insertWithUnknownColumnFails();
    void runsWorkInSubmissionOrder();
    void unopenableFileFailsEveryCall();
    void workQueuedAtShutdownRuns();
    void openDropsMoviesOfUnknownKind();
    void openCountsAnEarlierFile();

private:
    // Path of the database file inside m_dir; it does not exist until SqlDb opens it.
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QTest calls this before every test function, so each test starts with a new empty directory;
// replacing the pointer deletes the previous directory and the file in it.
void TestSqlDb::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("kelmo_db.db"));
}

// Defaults describe the common case: nullable, empty default text, not part of the key; only the
// id columns pass pk.
static Column col(const char *name, const char *type, bool notNull = false, const char *def = "", bool pk = false)
{
    return {QString::fromLatin1(name), QString::fromLatin1(type), notNull, QString::fromLatin1(def), pk};
}

void TestSqlDb::tablesAsCreated_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<Column>>("columns");

    // channels starts with the integer key and the required account name; the loop then appends
    // plain TEXT columns, both spellings of the release date among them.
    QList<Column> channels{col("id", "INTEGER", false, "", true), col("account_name", "TEXT", true)};
    for (const char *name : {"name",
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
                             "direct_source"})
        channels.append(col(name, "TEXT"));
    // Flag columns are TEXT with a default of "0", so a row inserted without them reads back "0".
    channels << col("is_favourite", "TEXT", false, "0") << col("recent_viewed", "TEXT", false, "0");
    QTest::newRow("channels") << QStringLiteral("channels") << channels;

    QTest::newRow("categories") << QStringLiteral("categories")
                                << QList<Column>{col("id", "INTEGER", false, "", true),
                                                 col("account_name", "TEXT", true),
                                                 col("type", "TEXT", true),
                                                 col("category_id", "TEXT"),
                                                 col("category_name", "TEXT"),
                                                 col("parent_id", "TEXT"),
                                                 col("parental_control", "TEXT", false, "0"),
                                                 col("is_hide", "TEXT", false, "0")};
    // created_at defaults to CURRENT_TIMESTAMP; createsOnceAndKeepsVersion checks the value the
    // engine fills in.
    QTest::newRow("users") << QStringLiteral("users")
                           << QList<Column>{col("id", "INTEGER", false, "", true),
                                            col("account_name", "TEXT", true),
                                            col("avatar", "TEXT"),
                                            col("domain", "TEXT"),
                                            col("active", "INTEGER", false, "0"),
                                            col("user_info", "TEXT"),
                                            col("server_info", "TEXT"),
                                            col("created_at", "DATETIME", false, "CURRENT_TIMESTAMP")};

    QList<Column> lives{col("id", "INTEGER", false, "", true), col("account_name", "TEXT", true)};
    for (const char *name : {"name", "stream_type", "stream_id", "stream_icon", "epg_channel_id", "added", "custom_sid",
                             "tv_archive", "direct_source", "tv_archive_duration", "category_id", "thumbnail"})
        lives.append(col(name, "TEXT"));
    lives << col("is_favourite", "TEXT", false, "0") << col("recent_viewed", "TEXT", false, "0");
    QTest::newRow("lives") << QStringLiteral("lives") << lives;

    // watching has no integer key: its id is required TEXT, so every insert must supply one, as
    // workQueuedAtShutdownRuns does.
    QTest::newRow("watching") << QStringLiteral("watching")
                              << QList<Column>{col("id", "TEXT", true), col("account_name", "TEXT", true),
                                               col("url", "TEXT"),      col("title", "TEXT"),
                                               col("image", "TEXT"),    col("type_vod", "INTEGER"),
                                               col("duration", "REAL"), col("slideValue", "REAL")};
}

void TestSqlDb::tablesAsCreated()
{
    QFETCH(QString, table);
    QFETCH(QList<Column>, columns);

    SqlDb db(m_path);
    const QList<Column> actual = QCoro::waitFor(db.run([table](SQLite::Database &handle) {
        SQLite::Statement info(handle, "PRAGMA table_info(" + table.toStdString() + ")");
        QList<Column> found;
        while (info.executeStep()) {
            // Result columns 1 to 5 are name, type, notnull, dflt_value and pk; column 0, the
            // column index, is skipped.
            found.append({QString::fromUtf8(info.getColumn(1).getText()),
                          QString::fromUtf8(info.getColumn(2).getText()), info.getColumn(3).getInt() != 0,
                          QString::fromUtf8(info.getColumn(4).getText()), info.getColumn(5).getInt() != 0});
        }
        return found;
    }));
    QCOMPARE(actual, columns);
}

void TestSqlDb::createsOnceAndKeepsVersion()
{
    // Collects log messages, so the test can tell whether the creation message was written on each
    // open.
    LogCapture log;
    const QString created = QStringLiteral("DATABASE & TABLES has Created");
    {
        SqlDb db(m_path);
        QVERIFY(QCoro::waitFor(db.readDataQuery(QStringLiteral("users"))).isEmpty());
        // A new file is stamped with user_version 1.
        QCOMPARE(
            QCoro::waitFor(db.run([](SQLite::Database &h) { return h.execAndGet("PRAGMA user_version").getInt(); })),
            1);
        // One row is written so the reopened file can prove it kept its data rather than being
        // recreated.
        QCoro::waitFor(
            db.insertMapData(QStringLiteral("users"), RowMap{{QStringLiteral("account_name"), QStringLiteral("a")}}));
    }
    QVERIFY(log.contains(created));
    log.clear();

    // Opening the same path again must not log creation a second time.
    SqlDb reopened(m_path);
    const auto users = QCoro::waitFor(reopened.readDataQuery(QStringLiteral("users")));
    QCOMPARE(users.size(), 1);
    QVERIFY(!log.contains(created));
    // The engine fills the creation time, in UTC, as "YYYY-MM-DD HH:MM:SS".
    QVERIFY(QDateTime::fromString(users.first().value(QStringLiteral("created_at")).toString(),
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                .isValid());
}

// Names go in as b, a, c, a; without a clause they come back in insertion order.
void TestSqlDb::readsWithClauses()
{
    SqlDb db(m_path);
    for (const char *name : {"b", "a", "c", "a"})
        QCoro::waitFor(db.insertMapData(QStringLiteral("categories"),
                                        RowMap{{QStringLiteral("account_name"), QStringLiteral("acc")},
                                               {QStringLiteral("type"), QStringLiteral("lives")},
                                               {QStringLiteral("category_name"), QString::fromLatin1(name)},
                                               {QStringLiteral("parent_id"), QVariant()}}));

    auto names = [](const QList<QVariantMap> &rows) {
        QStringList out;
        for (const auto &row : rows)
            out << row.value(QStringLiteral("category_name")).toString();
        return out;
    };
    const auto all = QCoro::waitFor(db.readDataQuery(QStringLiteral("categories")));
    QCOMPARE(names(all), (QStringList{"b", "a", "c", "a"}));
    // Column kinds come back as stored: INTEGER as integer, NULL as an absent value, defaults applied.
    QCOMPARE(all.first().value(QStringLiteral("id")).typeId(), QMetaType::LongLong);
    QVERIFY(!all.first().value(QStringLiteral("parent_id")).isValid());
    QCOMPARE(all.first().value(QStringLiteral("is_hide")).toString(), QStringLiteral("0"));

    // Clause, bound value, order and limit together: dropping c leaves b, a, a; descending order
    // gives b, a, a; the limit of 2 leaves b, a.
    const auto some = QCoro::waitFor(db.readDataQuery(
        QStringLiteral("categories"),
        ReadQuery{
            QStringLiteral("category_name != ?"), {QStringLiteral("c")}, QStringLiteral("category_name DESC"), 2}));
    QCOMPARE(names(some), (QStringList{"b", "a"}));
}

// Two identical rows for account one; the counts then separate a matching filter from one that
// matches nothing.
void TestSqlDb::countsAndDeletes()
{
    SqlDb db(m_path);
    const RowMap row{{QStringLiteral("account_name"), QStringLiteral("one")},
                     {QStringLiteral("name"), QStringLiteral("x")}};
    QCoro::waitFor(db.insertMapData(QStringLiteral("lives"), row));
    QCoro::waitFor(db.insertMapData(QStringLiteral("lives"), row));

    QCOMPARE(QCoro::waitFor(
                 db.getCount(QStringLiteral("lives"), QStringLiteral("account_name = ?"), {QStringLiteral("one")})),
             2);
    QCOMPARE(QCoro::waitFor(
                 db.getCount(QStringLiteral("lives"), QStringLiteral("account_name = ?"), {QStringLiteral("none")})),
             0);
    // Deleting by account returns the number of rows removed: 0 for an unknown account, then 2,
    // after which an update for that account touches 0 rows.
    QCOMPARE(QCoro::waitFor(db.deleteRowData(QStringLiteral("lives"), {QStringLiteral("none")})), 0);
    QCOMPARE(QCoro::waitFor(db.deleteRowData(QStringLiteral("lives"), {QStringLiteral("one")})), 2);
    QCOMPARE(QCoro::waitFor(db.updateData(QStringLiteral("UPDATE lives SET name = ? WHERE account_name = ?"),
                                          {QStringLiteral("y"), QStringLiteral("one")})),
             0);
}

// An insert naming a column the table lacks must surface as an error from the task.
void TestSqlDb::insertWithUnknownColumnFails()
{
    SqlDb db(m_path);
    const RowMap row{{QStringLiteral("account_name"), QStringLiteral("a")}, {QStringLiteral("no_such"), 1}};
    QVERIFY(throwsError(db.insertMapData(QStringLiteral("lives"), row)));
    // The connection is still usable afterwards.
    QCOMPARE(QCoro::waitFor(db.getCount(QStringLiteral("lives"), {}, {})), 0);
}

void TestSqlDb::runsWorkInSubmissionOrder()
{
    SqlDb db(m_path);
    // Started together, without waiting: each read sees exactly the writes handed over before it.
    std::vector<QCoro::Task<int>> counts;
    for (int i = 0; i < 20; ++i) {
        // Neither task is awaited here; QCoro tasks start eagerly, so every insert and count is
        // handed over in the loop's order.
        db.insertMapData(QStringLiteral("lives"), RowMap{{QStringLiteral("account_name"), QStringLiteral("a")}});
        counts.push_back(db.getCount(QStringLiteral("lives"), {}, {}));
    }
    // The count started after the i-th insert must see exactly i + 1 rows, for example 3 for i =
    // 2; a count of 20 everywhere would mean reads were held until all writes had run.
    for (int i = 0; i < int(counts.size()); ++i)
        QCOMPARE(QCoro::waitFor(counts[i]), i + 1);
}

void TestSqlDb::unopenableFileFailsEveryCall()
{
    // A directory in place of the file makes opening fail; every later call must then fail too
    // rather than wait.
    QDir(m_dir->path()).mkpath(QStringLiteral("kelmo_db.db")); // a folder where the file should be
    SqlDb db(m_path);
    QVERIFY(throwsError(db.readDataQuery(QStringLiteral("users"))));
    QVERIFY(throwsError(db.getCount(QStringLiteral("users"), {}, {})));
}

void TestSqlDb::workQueuedAtShutdownRuns()
{
    // A resume position saved as the window closes sits behind other work when the database
    // object goes away: it is still written, and its caller hears so.
    auto db = std::make_unique<SqlDb>(m_path);
    // Holds the database for 200 ms so the ten inserts below are still queued when the object is
    // destroyed.
    auto slow = [](SQLite::Database &) { QThread::msleep(200); };
    QCoro::Task<void> running = db->run(std::move(slow));
    std::vector<QCoro::Task<qint64>> saves;
    for (int i = 0; i < 10; ++i) {
        const RowMap row{{QStringLiteral("id"), QString::number(i)},
                         {QStringLiteral("account_name"), QStringLiteral("a")}};
        saves.push_back(db->insertMapData(QStringLiteral("watching"), row));
    }
    // Destroyed with the slow job and the ten saves still pending; each save must then finish
    // without an error.
    db.reset();
    for (QCoro::Task<qint64> &save : saves)
        QVERIFY(!throwsError(std::move(save)));

    SqlDb reopened(m_path);
    // A fresh object on the same file proves all ten rows were written before shutdown ended.
    QCOMPARE(QCoro::waitFor(reopened.getCount(QStringLiteral("watching"), {}, {})), 10);
}

void TestSqlDb::openDropsMoviesOfUnknownKind()
{
    // Rows an earlier version stored from a movie list whose stream_type was missing or odd.
    {
        SqlDb db(m_path);
        // Seven kinds: four that name movies or series, then a NULL, an unknown word and an empty
        // string.
        const QVariantList kinds{QStringLiteral("movie"),
                                 QStringLiteral("movies"),
                                 QStringLiteral("series"),
                                 QStringLiteral("serie"),
                                 QVariant(),
                                 QStringLiteral("vod"),
                                 QString()};
        for (const QVariant &kind : kinds)
            QCoro::waitFor(db.insertMapData(
                QStringLiteral("channels"),
                RowMap{{QStringLiteral("account_name"), QStringLiteral("a")}, {QStringLiteral("stream_type"), kind}}));
        QCOMPARE(QCoro::waitFor(db.getCount(QStringLiteral("channels"), {}, {})), 7);
    }
    // Reopening runs the clean-up: of the seven rows only the four named kinds remain, still in
    // insertion order.
    SqlDb reopened(m_path);
    const auto rows = QCoro::waitFor(reopened.readDataQuery(QStringLiteral("channels")));
    QStringList kept;
    for (const QVariantMap &row : rows)
        kept << row.value(QStringLiteral("stream_type")).toString();
    QCOMPARE(kept, (QStringList{"movie", "movies", "series", "serie"}));
}

void TestSqlDb::openCountsAnEarlierFile()
{
    // A file of a version that kept no counts: its rows are counted when the table is made.
    {
        SqlDb db(m_path);
        const QList<std::pair<const char *, const char *>> rows{{"a", "movie"}, {"a", "movies"}, {"a", "series"},
                                                                {"a", "serie"}, {"a", "series"}, {"b", "movie"}};
        for (const auto &[account, kind] : rows)
            QCoro::waitFor(db.insertMapData(QStringLiteral("channels"),
                                            RowMap{{QStringLiteral("account_name"), QString::fromLatin1(account)},
                                                   {QStringLiteral("stream_type"), QString::fromLatin1(kind)}}));
        for (int i = 0; i < 4; ++i)
            QCoro::waitFor(db.insertMapData(QStringLiteral("lives"),
                                            RowMap{{QStringLiteral("account_name"), QStringLiteral("b")}}));
        // Without the counts table the file looks like one from before counts were kept, which the
        // next open must rebuild.
        QCoro::waitFor(db.run([](SQLite::Database &handle) { handle.exec("DROP TABLE catalogue_counts"); }));
    }
    SqlDb reopened(m_path);
    // Reads every pair of account and kind, an account that owns no rows included, to show that
    // absent pairs read as 0.
    const auto counts = QCoro::waitFor(reopened.run([](SQLite::Database &handle) {
        QList<int> found;
        for (const char *account : {"a", "b", "c"}) {
            for (auto kind :
                 {CatalogueCounts::Kind::Lives, CatalogueCounts::Kind::Movies, CatalogueCounts::Kind::Series})
                found << CatalogueCounts::read(handle, QString::fromLatin1(account), kind);
        }
        return found;
    }));
    // Account a: 0 lives, 2 movies (movie, movies), 3 series (series, serie, series); b: 4 lives,
    // 1 movie, 0 series; c has no rows, so 0 for each kind.
    QCOMPARE(counts, (QList<int>{0, 2, 3, 4, 1, 0, 0, 0, 0}));
}

// No GUI is needed; the core application's event loop is enough for QCoro::waitFor.
QTEST_GUILESS_MAIN(TestSqlDb)
#include "tst_sql_db.moc"
