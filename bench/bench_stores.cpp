// Storage-layer benchmarks: catalogue saves (against a plain prepared-statement insert),
// the longest interface-thread stall while a save runs, catalogue queries, and what the
// indexes created at open cost and gain.
//
// Run from the build tree: bench/bench_stores [--benchmark_filter=...]
// Everything happens in a fresh temporary data folder; nothing of the user's is touched.

#include "memory_credential_store.h"
#include "platform/credentials/credential_store.h"
#include "presentation/widgets/catalogue/catalogue_list_model.h"
#include "repository/api/api.h"
#include "repository/db/sql_db.h"
#include "repository/locale/catalogue_query.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/recent_locale.h"
#include "repository/locale/serie_locale.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Row counts for each generated catalogue. ensureCatalogue() reseeds a kind whenever its stored
// count differs from these, and marksIntact() expects count / 200 marks of each sort: 750 for
// movies, 300 for lives, 150 for series.
constexpr int kMovies = 150000;
constexpr int kLives = 60000;
constexpr int kSeries = 30000;
// Records draw category ids "1" to "100", so a single category such as "42" holds about 1% of each
// kind.
constexpr int kCategories = 100;
// The account every generated row, mark and query belongs to. main() inserts a matching active
// user row before any benchmark runs.
const QString kAccount = QStringLiteral("bench");

// ---------------------------------------------------------------------------------------
// Environment

template<typename Work>
auto onDb(Work work)
{
    // Hands the work to the shared database runner and blocks this thread until it finishes.
    // QCoro::waitFor spins a local event loop meanwhile, so timers on this thread still fire. The
    // work's return value becomes the result.
    return QCoro::waitFor(sqlDb().run(std::move(work)));
}

// Reads the first column of the first row as an int. Used for single-value queries such as the
// highest id in a table.
int scalar(const std::string &sql)
{
    auto work = [sql](SQLite::Database &db) { return db.execAndGet(sql).getInt(); };
    return onDb(std::move(work));
}

// Runs a statement that returns no rows, such as CREATE INDEX, DROP INDEX or DELETE, and waits for
// it.
void exec(const std::string &sql)
{
    auto work = [sql](SQLite::Database &db) { db.exec(sql); };
    onDb(std::move(work));
}

// ---------------------------------------------------------------------------------------
// Deterministic records

struct Rng
{
    // Each next() call advances this by a fixed step and mixes the result. So the same seed always
    // gives the same sequence, which makes every record repeatable from its index alone.
    quint64 state;
    // The seed is mixed before use, so nearby seeds such as 1 and 2 start from far-apart states.
    explicit Rng(quint64 seed)
        : state(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull)
    {}
    quint64 next()
    {
        quint64 z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Maps the next value into [0, n); n must be positive. For example, below(55) added to 1970
    // gives years 1970 to 2024.
    int below(int n) { return int(next() % quint64(n)); }
};

// No word contains "abc" nor "kestrel": those two texts are placed on purpose.
const char *const kWords[] = {
    "Night",    "River",   "Shadow",  "Empire", "Golden",  "Silent",  "Storm",   "Dark",   "Last",
    "Secret",   "Lost",    "Crimson", "Winter", "Summer",  "Iron",    "Broken",  "Hidden", "City",
    "Hunter",   "Dragon",  "Ocean",   "Fire",   "Blood",   "Stone",   "Wild",    "Love",   "Dream",
    "Garden",   "Journey", "Kingdom", "Legacy", "Machine", "Mirror",  "Phantom", "Planet", "Rebel",
    "Road",     "Signal",  "Star",    "Tower",  "Valley",  "Warrior", "Wolf",    "Zero",   "Echo",
    "Frontier", "Harbor",  "Island",  "Jungle", "Knight",  "Lion",    "Moon",    "North",  "Orbit",
    "Paradise", "Quest",   "Rain",    "Sun",    "Thunder", "Union",   "Voyage",  "Desert", "Glass",
};
// Number of entries in kWords, computed so that words can be added or removed without touching
// below() calls.
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));
const char *const kFirst[] = {"John",  "Emma",  "Liam",  "Olivia", "Noah", "Ava",  "Lucas", "Mia",
                              "Ethan", "Sofia", "Mateo", "Chloe",  "Hugo", "Lena", "Omar",  "Yuki"};
const char *const kLast[] = {"Smith",    "Garcia", "Moreau", "Rossi",  "Novak",  "Tanaka", "Silva",  "Berg",
                             "Kowalski", "Dubois", "Jensen", "Okafor", "Haddad", "Petrov", "Larsen", "Meyer"};
const char *const kGenres[] = {"Drama",       "Action",    "Comedy",  "Thriller", "Horror",
                               "Documentary", "Animation", "Romance", "Crime",    "Adventure"};

// Joins count randomly picked words with single spaces. A count of 0 gives an empty string.
QString words(Rng &rng, int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += QLatin1Char(' ');
        text += QLatin1String(kWords[rng.below(kWordCount)]);
    }
    return text;
}

// ~20-40 characters; "Abcde" in 0.2% of the names, "Kestrel" in 1%.
QString title(Rng &rng, int i)
{
    // Three or four words. Markers are appended by index, not at random. Out of 150,000 movies,
    // 300 get " Abcde" (i = 7, 507, ...) and 1,500 get " Kestrel" (i = 3, 103, ...). No index
    // matches both, since i % 500 == 7 implies i % 100 == 7.
    QString name = words(rng, 3 + rng.below(2));
    if (i % 500 == 7)
        name += QStringLiteral(" Abcde");
    else if (i % 100 == 3)
        name += QStringLiteral(" Kestrel");
    return name + QStringLiteral(" (%1)").arg(1970 + rng.below(55));
}

QString plot(Rng &rng)
{
    QString text;
    // Adds lower-case sentences of 6 to 11 words, each followed by ". ", until the text reaches at
    // least 290 characters, so every plot ends just past that length.
    while (text.size() < 290) {
        text += words(rng, 6 + rng.below(6)).toLower();
        text += QStringLiteral(". ");
    }
    return text;
}

// Five "First Last" names joined by ", ". Both parts are drawn from the 16-entry tables, so names
// repeat across records.
QString cast(Rng &rng)
{
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << QLatin1String(kFirst[rng.below(16)]) + QLatin1Char(' ') + QLatin1String(kLast[rng.below(16)]);
    return names.join(QStringLiteral(", "));
}

// Builds an image link from the kind, the id modulo 997 and a hex string derived from the id. Each
// id therefore gets its own repeatable file name.
QString icon(const char *kind, int id)
{
    return QStringLiteral("http://img.cdn-example.net/%1/%2/%3.jpg")
        .arg(QLatin1String(kind))
        .arg(id % 997)
        .arg(QString::number(quint64(id) * 2654435761ull, 16));
}

// One movie as a download would deliver it. Its seed is i + 1, so record i is identical in every
// call. stream_id runs 100000 to 249999, which puts exactly 750 ids on each mark residue used by
// setMarks().
QVariantMap movieJson(int i)
{
    // The draw order below fixes every field's value. Adding or reordering a draw changes all
    // later fields of every record.
    Rng rng(quint64(i) + 1);
    const QString name = title(rng, i);
    return {
        {QStringLiteral("num"), i + 1},
        {QStringLiteral("name"), name},
        {QStringLiteral("title"), name},
        {QStringLiteral("year"), QString::number(1970 + rng.below(55))},
        {QStringLiteral("stream_type"), QStringLiteral("movie")},
        {QStringLiteral("stream_id"), 100000 + i},
        {QStringLiteral("stream_icon"), icon("vod", 100000 + i)},
        {QStringLiteral("rating"), QString::number(rng.below(100) / 10.0)},
        {QStringLiteral("rating_5based"), rng.below(100) / 20.0},
        {QStringLiteral("added"), QString::number(1500000000 + rng.below(250000000))},
        {QStringLiteral("plot"), plot(rng)},
        {QStringLiteral("cast"), cast(rng)},
        {QStringLiteral("director"),
         QLatin1String(kFirst[rng.below(16)]) + QLatin1Char(' ') + QLatin1String(kLast[rng.below(16)])},
        {QStringLiteral("genre"),
         QLatin1String(kGenres[rng.below(10)]) + QStringLiteral(" / ") + QLatin1String(kGenres[rng.below(10)])},
        {QStringLiteral("release_date"),
         QStringLiteral("%1-%2-%3")
             .arg(1970 + rng.below(55))
             .arg(1 + rng.below(12), 2, 10, QLatin1Char('0'))
             .arg(1 + rng.below(28), 2, 10, QLatin1Char('0'))},
        {QStringLiteral("youtube_trailer"), QString::number(rng.next(), 36).left(11)},
        {QStringLiteral("category_id"), QString::number(1 + rng.below(kCategories))},
        {QStringLiteral("container_extension"), rng.below(3) ? QStringLiteral("mkv") : QStringLiteral("mp4")},
        {QStringLiteral("custom_sid"), QString()},
        {QStringLiteral("direct_source"), QString()},
    };
}

// Seeded with an offset, so live record i does not repeat movie record i's words. stream_id runs 1
// to 60000, which lines up with the ids BM_UpdateLiveRecent picks.
QVariantMap liveJson(int i)
{
    Rng rng(quint64(i) + 7000001);
    // Roughly one channel in five has an archive. For those, tv_archive is 1 and
    // tv_archive_duration is 7; for the rest, both are 0.
    const bool archive = rng.below(5) == 0;
    return {
        {QStringLiteral("num"), i + 1},
        {QStringLiteral("name"), QStringLiteral("UK: ") + words(rng, 2 + rng.below(3)) + QStringLiteral(" HD")},
        {QStringLiteral("stream_type"), QStringLiteral("live")},
        {QStringLiteral("stream_id"), 1 + i},
        {QStringLiteral("stream_icon"), icon("live", 1 + i)},
        {QStringLiteral("epg_channel_id"), words(rng, 2).toLower().remove(QLatin1Char(' ')) + QStringLiteral(".uk")},
        {QStringLiteral("added"), QString::number(1500000000 + rng.below(250000000))},
        {QStringLiteral("category_id"), QString::number(1 + rng.below(kCategories))},
        {QStringLiteral("custom_sid"), QString()},
        {QStringLiteral("tv_archive"), archive ? 1 : 0},
        {QStringLiteral("direct_source"), QString()},
        {QStringLiteral("tv_archive_duration"), archive ? 7 : 0},
    };
}

// Uses its own seed offset, like liveJson. series_id runs 1 to 30000; it is the key that
// setMarks() and marksIntact() use for series.
QVariantMap serieJson(int i)
{
    Rng rng(quint64(i) + 9000001);
    const QString name = title(rng, i);
    return {
        {QStringLiteral("num"), i + 1},
        {QStringLiteral("name"), name},
        {QStringLiteral("title"), name},
        {QStringLiteral("year"), QString::number(1970 + rng.below(55))},
        {QStringLiteral("stream_type"), QStringLiteral("series")},
        {QStringLiteral("series_id"), 1 + i},
        {QStringLiteral("cover"), icon("series", 1 + i)},
        {QStringLiteral("plot"), plot(rng)},
        {QStringLiteral("cast"), cast(rng)},
        {QStringLiteral("director"),
         QLatin1String(kFirst[rng.below(16)]) + QLatin1Char(' ') + QLatin1String(kLast[rng.below(16)])},
        {QStringLiteral("genre"), QLatin1String(kGenres[rng.below(10)])},
        {QStringLiteral("release_date"), QStringLiteral("%1-05-01").arg(1970 + rng.below(55))},
        {QStringLiteral("rating"), QString::number(rng.below(100) / 10.0)},
        {QStringLiteral("rating_5based"), rng.below(100) / 20.0},
        {QStringLiteral("youtube_trailer"), QString::number(rng.next(), 36).left(11)},
        {QStringLiteral("episode_run_time"), QString::number(20 + rng.below(40))},
        {QStringLiteral("category_id"), QString::number(1 + rng.below(kCategories))},
    };
}

// A fresh list (strings not shared with any earlier list), as a download would hand over.
template<typename Record>
QList<Record> makeRecords(int count, QVariantMap (*json)(int))
{
    // Records are built one at a time from freshly generated maps. Two calls give equal content
    // but separately allocated strings.
    QList<Record> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.append(Record::fromJson(json(i)));
    return records;
}

// ---------------------------------------------------------------------------------------
// The three kinds of catalogue

enum class Kind { Movies, Lives, Series };

// Everything the SQL helpers need about one kind. Movies and series share the channels table and
// are told apart only by stream_type, so where must always carry that filter.
struct KindInfo
{
    const char *name;
    int count;
    std::string table;
    // Every statement built from where binds the account once as parameter 1. Text appended after
    // where must therefore start with " AND" and bind nothing new.
    std::string where; // selects the kind's rows of the account (account_name bound as ?1)
    // Column whose integer value decides which rows setMarks() marks.
    std::string key;
};

// Returns fresh copies, so callers may capture the result by value in work sent to the database
// thread.
KindInfo info(Kind kind)
{
    switch (kind) {
    case Kind::Movies:
        return {"movies", kMovies, "channels", "account_name = ?1 AND stream_type IN ('movie', 'movies')", "stream_id"};
    case Kind::Lives:
        return {"lives", kLives, "lives", "account_name = ?1", "stream_id"};
    case Kind::Series:
        return {"series", kSeries, "channels", "account_name = ?1 AND stream_type IN ('series', 'serie')", "series_id"};
    }
    // Only reached for a value outside the enum; gives an empty description.
    return {};
}

// Counts the kind's rows for the bench account. extra, such as kFavouriteMarked, narrows the count
// further.
int countWhere(Kind kind, const std::string &extra = {})
{
    const KindInfo k = info(kind);
    // Captures by value, because the lambda runs on the database runner while this thread waits.
    auto work = [k, extra](SQLite::Database &db) {
        SQLite::Statement count(db, "SELECT COUNT(*) FROM " + k.table + " WHERE " + k.where + extra);
        count.bind(1, kAccount.toStdString());
        count.executeStep();
        return count.getColumn(0).getInt();
    };
    return onDb(std::move(work));
}

// Deletes only the kind's rows of the bench account. Clearing movies leaves the series rows in
// channels alone.
void clearKind(Kind kind)
{
    const KindInfo k = info(kind);
    auto work = [k](SQLite::Database &db) {
        SQLite::Statement remove(db, "DELETE FROM " + k.table + " WHERE " + k.where);
        remove.bind(1, kAccount.toStdString());
        remove.exec();
    };
    onDb(std::move(work));
}

// Runs the store's save of a fresh list; returns the seconds it took and the longest gap
// between ticks of a 1 ms timer on this (the interface) thread meanwhile.
struct SaveOutcome
{
    // False when the store's save reports failure; the timings are still filled in.
    bool ok = false;
    double seconds = 0;
    double maxStallMs = 0;
};

// Measures how long this thread's event loop goes without running a 1 ms timer. It is meaningful
// only while something spins that loop, such as QCoro::waitFor.
class StallProbe
{
public:
    // A precise timer keeps Qt from coarsening the 1 ms interval, so gaps reflect real blocking
    // rather than timer slack.
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    // Resets the maximum and starts the clock before the timer. m_last is 0 there, so the first
    // gap is measured from start.
    void start()
    {
        m_max = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    // Takes one last tick first, so a stall that is still running when the save returns counts
    // toward the maximum. Returns milliseconds.
    double stopMs()
    {
        tick();
        m_timer.stop();
        return m_max / 1e6;
    }

private:
    // Records the gap since the previous tick and keeps the largest one seen. Ticks come from the
    // timer and from stopMs().
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_max = std::max(m_max, now - m_last);
        m_last = now;
    }
    // Interval timer whose timeout calls tick() on this thread.
    QTimer m_timer;
    // Clock started in start(); tick() and stopMs() read elapsed nanoseconds from it.
    QElapsedTimer m_clock;
    // Elapsed nanoseconds at the previous tick; reset to 0 in start().
    qint64 m_last = 0;
    // Largest gap in nanoseconds since the last start().
    qint64 m_max = 0;
};

// save must return an awaitable yielding bool. The probe starts before the clock, and both cover
// exactly the awaited save.
template<typename Save>
SaveOutcome timedSave(Save save)
{
    StallProbe probe;
    SaveOutcome outcome;
    probe.start();
    QElapsedTimer clock;
    clock.start();
    // waitFor keeps the event loop running during the save, which is what lets the probe's timer
    // tick at all.
    outcome.ok = QCoro::waitFor(save());
    // Taken before probe.stopMs(), so the final tick is not counted in the save time.
    outcome.seconds = clock.nsecsElapsed() / 1e9;
    outcome.maxStallMs = probe.stopMs();
    return outcome;
}

// Records are generated before timedSave, so only the store's save is timed. The list is moved
// into the save, just as a download hands it over.
SaveOutcome saveKind(Kind kind)
{
    switch (kind) {
    case Kind::Movies: {
        QList<ChannelMovie> records = makeRecords<ChannelMovie>(kMovies, movieJson);
        MoviesLocale store;
        return timedSave([&] { return store.saveAllMovies(std::move(records)); });
    }
    case Kind::Lives: {
        QList<ChannelLive> records = makeRecords<ChannelLive>(kLives, liveJson);
        LiveLocale store;
        return timedSave([&] { return store.saveLiveByCaty(std::move(records)); });
    }
    case Kind::Series: {
        QList<ChannelSerie> records = makeRecords<ChannelSerie>(kSeries, serieJson);
        SerieLocale store;
        return timedSave([&] { return store.saveAllSeries(std::move(records)); });
    }
    }
    // Only reached for a value outside the enum. It returns ok false, which BM_Save reports as a
    // failed save.
    return {};
}

// Reseeds a kind only when its count is wrong, so repeated benchmarks do not rebuild 150,000 rows
// each time. A partial catalogue is cleared first.
void ensureCatalogue(Kind kind)
{
    if (countWhere(kind) != info(kind).count) {
        clearKind(kind);
        if (!saveKind(kind).ok)
            qFatal("could not store the %s catalogue", info(kind).name);
    }
}

// ~1% of the rows marked: favourite where key % 200 == 0, recently viewed where == 100.
const std::string kFavouriteMarked = " AND is_favourite = '1'";
// Appended to a kind's where clause. Both marks are stored as the text '1'.
const std::string kRecentMarked = " AND recent_viewed = '1'";

// Marks about 1% of the kind's rows in one transaction. For movies, keys 100000, 100200, ...
// become favourites (750 rows) and 100100, 100300, ... become recently viewed (750 rows).
void setMarks(Kind kind)
{
    const KindInfo k = info(kind);
    auto work = [k](SQLite::Database &db) {
        // If an exec throws, the uncommitted transaction rolls back when it goes out of scope, so
        // a kind is never left half-marked.
        SQLite::Transaction transaction(db);
        SQLite::Statement favourite(db,
                                    "UPDATE " + k.table + " SET is_favourite = '1' WHERE " + k.where + " AND CAST("
                                        + k.key + " AS INTEGER) % 200 = 0");
        favourite.bind(1, kAccount.toStdString());
        favourite.exec();
        SQLite::Statement recent(db,
                                 "UPDATE " + k.table + " SET recent_viewed = '1' WHERE " + k.where + " AND CAST("
                                     + k.key + " AS INTEGER) % 200 = 100");
        recent.bind(1, kAccount.toStdString());
        recent.exec();
        transaction.commit();
    };
    onDb(std::move(work));
}

// The marks that must be there after setMarks() and after any refresh.
bool marksIntact(Kind kind, int *marked)
{
    // expectedEach is count / 200 because keys are consecutive and 200 divides every count.
    // Example: 60000 lives give 300 of each mark.
    const KindInfo k = info(kind);
    const int expectedEach = k.count / 200;
    const int favourites = countWhere(kind, kFavouriteMarked);
    const int recents = countWhere(kind, kRecentMarked);
    // Requires the marks to sit on the same keys setMarks() chose. A refresh that keeps the number
    // of marks but moves them to other rows therefore fails.
    const int favouritesOnKey = countWhere(kind, kFavouriteMarked + " AND CAST(" + k.key + " AS INTEGER) % 200 = 0");
    const int recentsOnKey = countWhere(kind, kRecentMarked + " AND CAST(" + k.key + " AS INTEGER) % 200 = 100");
    *marked = favourites + recents;
    return favourites == expectedEach && recents == expectedEach && favouritesOnKey == favourites
        && recentsOnKey == recents;
}

// ---------------------------------------------------------------------------------------
// Index states

// CategoryFirst is what the database creates at open; AccountFirst is the earlier
// (account_name, category_id) pair; WithStream adds lives (account_name, stream_id).
enum class Indexes { CategoryFirst, AccountFirst, None, WithStream };

// The short names used both in benchmark names and in the printed query plans.
const char *indexLabel(Indexes mode)
{
    switch (mode) {
    case Indexes::CategoryFirst:
        return "cat_acc";
    case Indexes::AccountFirst:
        return "acc_cat";
    case Indexes::None:
        return "noidx";
    case Indexes::WithStream:
        return "cat_acc+stream";
    }
    return "";
}

// Creates the indexes the mode wants and drops the others, so the database ends up in exactly that
// state whatever state came before. IF (NOT) EXISTS makes repeated calls harmless.
void applyIndexes(Indexes mode)
{
    const bool accountFirst = mode == Indexes::AccountFirst;
    // WithStream keeps the category-first pair and adds one more index on lives.
    const bool categoryFirst = mode == Indexes::CategoryFirst || mode == Indexes::WithStream;
    const std::pair<bool, const char *> indexes[] = {
        {accountFirst, "lives_account_category ON lives (account_name, category_id)"},
        {accountFirst, "channels_account_category ON channels (account_name, category_id)"},
        {categoryFirst, "lives_category_account ON lives (category_id, account_name)"},
        {categoryFirst, "channels_category_account ON channels (category_id, account_name)"},
        {mode == Indexes::WithStream, "lives_account_stream ON lives (account_name, stream_id)"},
    };
    // Each definition starts with the index name, so it is also used for dropping.
    for (const auto &[wanted, definition] : indexes) {
        // Copied into a std::string so that find and substr can be used.
        const std::string text = definition;
        if (wanted)
            exec("CREATE INDEX IF NOT EXISTS " + text);
        else
            exec("DROP INDEX IF EXISTS " + text.substr(0, text.find(' ')));
    }
}

// ---------------------------------------------------------------------------------------
// Baseline: the same rows, one transaction, one single-row INSERT prepared once.

void bindText(SQLite::Statement &statement, int index, const OptText &text)
{
    // An absent value is bound as SQL NULL rather than as an empty string.
    if (!text) {
        statement.bind(index);
        return;
    }
    const QByteArray utf8 = text->toUtf8();
    statement.bind(index, utf8.constData()); // TEXT, copied by SQLite
}

// Reference point for the store's saves. It uses one transaction and one prepared single-row
// INSERT, executed and reset per record. Parameter 1 is always the account; bindRow must bind
// parameters from 2 on.
template<typename Record, typename BindRow>
int plainInsert(const QList<Record> &records, const std::string &sql, BindRow bindRow)
{
    // records is captured by reference, which is safe because onDb blocks until the work returns.
    auto work = [&records, sql, bindRow](SQLite::Database &db) {
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db, sql);
        // Converted once, outside the loop, rather than per row.
        const std::string account = kAccount.toStdString();
        for (const Record &record : records) {
            insert.bind(1, account);
            bindRow(insert, record);
            insert.exec();
            // Resets the statement so it can run again. Every parameter is rebound on the next
            // pass, so no value carries over between rows.
            insert.reset();
        }
        transaction.commit();
        // Reports the rows attempted. Any failure in the loop throws instead of returning.
        return int(records.size());
    };
    return onDb(std::move(work));
}

// Times only the insert. The records are generated before the clock starts, matching how saveKind
// times the stores.
double baselineSeconds(Kind kind)
{
    switch (kind) {
    case Kind::Movies: {
        const QList<ChannelMovie> records = makeRecords<ChannelMovie>(kMovies, movieJson);
        QElapsedTimer clock;
        clock.start();
        plainInsert(records,
                    "INSERT INTO channels (account_name, name, title, year, stream_type, stream_id, stream_icon,"
                    " rating, rating_5based, added, plot, cast, director, genre, release_date, youtube_trailer,"
                    " category_id, container_extension, custom_sid, direct_source, is_favourite, recent_viewed)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    [](SQLite::Statement &s, const ChannelMovie &m) {
                        // Starts at 2 because parameter 1 is the account. The list order must
                        // match the column list above, one pointer per column.
                        int i = 2;
                        for (const OptText *field : {&m.name,
                                                     &m.title,
                                                     &m.year,
                                                     &m.stream_type,
                                                     &m.stream_id,
                                                     &m.stream_icon,
                                                     &m.rating,
                                                     &m.rating_5based,
                                                     &m.added,
                                                     &m.plot,
                                                     &m.cast,
                                                     &m.director,
                                                     &m.genre,
                                                     &m.release_date,
                                                     &m.youtube_trailer,
                                                     &m.category_id,
                                                     &m.container_extension,
                                                     &m.custom_sid,
                                                     &m.direct_source,
                                                     &m.is_favourite,
                                                     &m.recent_viewed})
                            bindText(s, i++, *field);
                    });
        // Covers the whole transaction, commit included, since plainInsert returns only after onDb
        // completes.
        return clock.nsecsElapsed() / 1e9;
    }
    case Kind::Lives: {
        const QList<ChannelLive> records = makeRecords<ChannelLive>(kLives, liveJson);
        QElapsedTimer clock;
        clock.start();
        plainInsert(records,
                    "INSERT INTO lives (account_name, name, stream_type, stream_id, stream_icon, epg_channel_id,"
                    " added, category_id, custom_sid, tv_archive, tv_archive_duration, direct_source, is_favourite,"
                    " recent_viewed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    [](SQLite::Statement &s, const ChannelLive &c) {
                        // Same scheme as movies: 13 fields fill parameters 2 to 14.
                        int i = 2;
                        for (const OptText *field :
                             {&c.name, &c.stream_type, &c.stream_id, &c.stream_icon, &c.epg_channel_id, &c.added,
                              &c.category_id, &c.custom_sid, &c.tv_archive, &c.tv_archive_duration, &c.direct_source,
                              &c.is_favourite, &c.recent_viewed})
                            bindText(s, i++, *field);
                    });
        return clock.nsecsElapsed() / 1e9;
    }
    case Kind::Series: {
        const QList<ChannelSerie> records = makeRecords<ChannelSerie>(kSeries, serieJson);
        QElapsedTimer clock;
        clock.start();
        plainInsert(records,
                    "INSERT INTO channels (account_name, name, title, year, stream_type, series_id, cover, plot,"
                    " cast, director, genre, release_date, rating, rating_5based, backdrop_path, youtube_trailer,"
                    " episode_run_time, category_id, is_favourite, recent_viewed)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    [](SQLite::Statement &s, const ChannelSerie &r) {
                        // Series records give no stream_type or backdrops here, so fixed values
                        // fill those two columns. The static storage keeps the pointers in the
                        // list valid.
                        static const OptText kSeriesType = QStringLiteral("series");
                        static const OptText kNoBackdrops = QStringLiteral("[]");
                        int i = 2;
                        for (const OptText *field :
                             {&r.name, &r.title, &r.year, &kSeriesType, &r.series_id, &r.cover, &r.plot, &r.cast,
                              &r.director, &r.genre, &r.release_date, &r.rating, &r.rating_5based, &kNoBackdrops,
                              &r.youtube_trailer, &r.episode_run_time, &r.category_id, &r.is_favourite,
                              &r.recent_viewed})
                            bindText(s, i++, *field);
                    });
        return clock.nsecsElapsed() / 1e9;
    }
    }
    return 0;
}

// Baseline means of this run, per kind and index state, for the ratios.
std::map<std::pair<Kind, Indexes>, double> g_baseline;

// Times plainInsert into a kind that has just been emptied, then removes the inserted rows again.
// The table is left as it was apart from that kind being cleared.
void BM_Baseline(benchmark::State &state, Kind kind, Indexes mode)
{
    applyIndexes(mode);
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        clearKind(kind); // the same state as a save into an empty table
        // Every row inserted next gets an id above this, so the DELETE below removes exactly those
        // rows and nothing else.
        const int before = scalar("SELECT COALESCE(MAX(id), 0) FROM " + info(kind).table);
        const double seconds = baselineSeconds(kind);
        state.SetIterationTime(seconds);
        total += seconds;
        ++runs;
        exec("DELETE FROM " + info(kind).table + " WHERE id > " + std::to_string(before));
    }
    // registerAll() gives this three iterations, so runs is never 0 here.
    g_baseline[{kind, mode}] = total / runs;
    state.counters["rows"] = info(kind).count;
    state.counters["us_per_row"] = total / runs * 1e6 / info(kind).count;
    state.SetLabel(std::string(info(kind).name) + ", " + indexLabel(mode));
}

// registerAll() places each kind's baseline before its saves, so a full run reuses that mean. When
// a filter skips the baseline, it is measured here three times, outside any timed region.
double baselineFor(Kind kind, Indexes mode)
{
    const auto found = g_baseline.find({kind, mode});
    if (found != g_baseline.end())
        return found->second;
    // Run alone (filtered): measure it here, three times.
    applyIndexes(mode);
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        clearKind(kind);
        const int before = scalar("SELECT COALESCE(MAX(id), 0) FROM " + info(kind).table);
        runs.push_back(baselineSeconds(kind));
        exec("DELETE FROM " + info(kind).table + " WHERE id > " + std::to_string(before));
    }
    double mean = 0;
    for (double run : runs)
        mean += run / runs.size();
    // Stored so that the other save benchmarks of the same kind and mode do not measure it again.
    return g_baseline[{kind, mode}] = mean;
}

// Empty saves into a cleared kind. Refresh saves over a full, marked catalogue, as a new download
// would replace a stored one.
enum class Start { Empty, Refresh };

// Each iteration sets up its start state untimed, then times one save and checks the rows
// afterwards. Counters compare the mean with the baseline for the same kind and index state.
void BM_Save(benchmark::State &state, Kind kind, Start start, Indexes mode)
{
    // Fetched before the indexes are applied, because baselineFor may apply them itself and clear
    // the kind.
    const double baseline = baselineFor(kind, mode);
    applyIndexes(mode);
    double total = 0;
    std::vector<double> stalls;
    int runs = 0;
    bool checked = false;
    int marked = 0;
    for (auto _ : state) {
        if (start == Start::Empty) {
            clearKind(kind);
        } else {
            ensureCatalogue(kind);
            // Marks are set again on every iteration, so each refresh starts from the same marked
            // rows.
            setMarks(kind);
            if (!marksIntact(kind, &marked)) {
                state.SkipWithError("marks not set up");
                break;
            }
        }
        const SaveOutcome outcome = saveKind(kind);
        if (!outcome.ok) {
            state.SkipWithError("save failed");
            break;
        }
        state.SetIterationTime(outcome.seconds);
        total += outcome.seconds;
        stalls.push_back(outcome.maxStallMs);
        ++runs;
        // After either start, the kind must hold exactly one full catalogue. Leftover or
        // duplicated rows would show up here.
        if (countWhere(kind) != info(kind).count) {
            state.SkipWithError("wrong row count after the save");
            break;
        }
        // The marks are checked after the first refresh only. Later iterations re-mark the rows
        // anyway, so the check is not repeated.
        if (start == Start::Refresh && !checked) {
            int after = 0;
            if (!marksIntact(kind, &after) || after != marked) {
                state.SkipWithError("marks lost in the refresh");
                break;
            }
            checked = true;
        }
    }
    // Happens when the first iteration already failed; the counters are skipped.
    if (runs == 0)
        return;
    const double mean = total / runs;
    state.counters["ratio_vs_baseline"] = mean / baseline;
    state.counters["baseline_ms"] = baseline * 1e3;
    // With three iterations, the median is element 1 of the sorted stalls and the maximum is
    // element 2.
    std::sort(stalls.begin(), stalls.end());
    state.counters["max_stall_ms"] = stalls.back();
    state.counters["median_stall_ms"] = stalls[stalls.size() / 2];
    state.counters["rows"] = info(kind).count;
    if (start == Start::Refresh)
        state.counters["marked_rows_kept"] = marked;
    // The label flags a mean more than 20% over the baseline. For example, 1.8 s against a 1.5 s
    // baseline gives 1.2, which still reads as ok.
    state.SetLabel(std::string(info(kind).name) + (start == Start::Empty ? ", empty, " : ", refresh, ")
                   + indexLabel(mode) + (mean / baseline <= 1.2 ? ", ratio ok" : ", ratio OVER 1.2"));
}

// Idle control for the stall figure: the same timer while nothing runs.
void BM_StallIdle(benchmark::State &state)
{
    // A 2 s wait with the probe running and nothing else to do. It shows the gaps this machine
    // produces on its own.
    double maxStall = 0;
    for (auto _ : state) {
        StallProbe probe;
        probe.start();
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        maxStall = std::max(maxStall, probe.stopMs());
        // Reports the fixed wait time, so the timing figure is meaningless here; only the stall
        // counter matters.
        state.SetIterationTime(2.0);
    }
    state.counters["max_stall_ms"] = maxStall;
}

// ---------------------------------------------------------------------------------------
// Queries

void ensureAllCatalogues(Indexes mode)
{
    // Indexes are applied first, so any reseeding below writes under the same index state being
    // measured.
    applyIndexes(mode);
    ensureCatalogue(Kind::Movies);
    ensureCatalogue(Kind::Lives);
    ensureCatalogue(Kind::Series);
}

// Lets runQuery report a row count for list results, using the list's size.
template<typename T>
qint64 rowsOf(const QList<T> &records)
{
    return records.size();
}
// Count queries return a plain int, which is already the row count.
qint64 rowsOf(int count)
{
    return count;
}

// Each iteration times only query(). The rows counter keeps the result of the last iteration.
template<typename Query>
void runQuery(benchmark::State &state, Indexes mode, Query query)
{
    ensureAllCatalogues(mode);
    qint64 rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const auto result = query();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        rows = rowsOf(result); // the list is freed outside the timed region
    }
    state.counters["rows"] = double(rows);
    state.SetLabel(indexLabel(mode));
}

void BM_MoviesByName(benchmark::State &state, Indexes mode, QString text)
{
    // text is captured by value because the lambda is called once per iteration.
    runQuery(state, mode, [text] {
        MoviesLocale store;
        return QCoro::waitFor(store.getMoviesByName(text));
    });
}

// A word typed into the movies screen's search, one character at a time: what the grid
// waits for after each character before its first tiles show (its first page; the list is
// not counted). Counters: each character's 95th percentile and worst.
void BM_MovieSearchTyped(benchmark::State &state, Indexes mode, QString word)
{
    // Every prefix of the word is a separate query, like each keystroke. "kestrel" gives 7 queries
    // per iteration, 35 over the 5 registered iterations.
    ensureAllCatalogues(mode);
    std::vector<double> perCharacter;
    qint64 rows = 0;
    for (auto _ : state) {
        double total = 0;
        for (int length = 1; length <= word.size(); ++length) {
            const CatalogueQuery query = MoviesLocale::moviesByNameQuery(word.left(length));
            QElapsedTimer clock;
            clock.start();
            // Reads only the first page, the part the grid needs before it can show tiles.
            rows = QCoro::waitFor(readCataloguePage(query, 0, CatalogueListModel::kFirstPageSize)).size();
            const double seconds = clock.nsecsElapsed() / 1e9;
            perCharacter.push_back(seconds);
            total += seconds;
        }
        state.SetIterationTime(total);
    }
    std::sort(perCharacter.begin(), perCharacter.end());
    // Sorted values are indexed by share × count, capped at the last index. With 35 samples, 0.95
    // × 35 = 33.25 gives element 33, the second slowest.
    const auto at = [&perCharacter](double share) {
        return perCharacter.at(std::min(perCharacter.size() - 1, size_t(share * double(perCharacter.size()))));
    };
    state.counters["p95_ms"] = at(0.95) * 1000;
    state.counters["max_ms"] = perCharacter.back() * 1000;
    state.counters["last_rows"] = double(rows);
    state.SetLabel(indexLabel(mode));
}

void BM_MoviesByCaty(benchmark::State &state, Indexes mode)
{
    runQuery(state, mode, [] {
        MoviesLocale store;
        // Category "42" holds about 1% of the movies, since ids are drawn from 1 to 100.
        return QCoro::waitFor(store.getMoviesByCaty(QStringLiteral("42")));
    });
}

void BM_LiveById(benchmark::State &state, Indexes mode)
{
    runQuery(state, mode, [] {
        LiveLocale store;
        // Looks up a live channel by stream id "42"; every stream id from 1 to 60000 exists.
        return QCoro::waitFor(store.getLiveById(QStringLiteral("42")));
    });
}

void BM_MovieCount(benchmark::State &state, Indexes mode)
{
    runQuery(state, mode, [] {
        MoviesLocale store;
        return QCoro::waitFor(store.getMovieCount());
    });
}

void BM_LiveCount(benchmark::State &state, Indexes mode)
{
    runQuery(state, mode, [] {
        LiveLocale store;
        return QCoro::waitFor(store.getLiveCount());
    });
}

void BM_SeriesCount(benchmark::State &state, Indexes mode)
{
    runQuery(state, mode, [] {
        SerieLocale store;
        return QCoro::waitFor(store.getSeriesCount());
    });
}

void BM_AllMovies(benchmark::State &state, Indexes mode)
{
    runQuery(state, mode, [] {
        MoviesLocale store;
        return QCoro::waitFor(store.getAllMovies());
    });
}

void BM_UpdateLiveRecent(benchmark::State &state, Indexes mode)
{
    ensureAllCatalogues(mode);
    // A fixed seed, so every index state updates the same sequence of channels.
    Rng rng(99);
    for (auto _ : state) {
        // Ids 1 to 60000 match the stream_id values of the generated lives, so each update hits a
        // stored row.
        const OptText streamId = QString::number(1 + rng.below(kLives));
        RecentLocale store;
        QElapsedTimer clock;
        clock.start();
        const bool ok = QCoro::waitFor(store.updateLiveRecent(streamId));
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (!ok) {
            state.SkipWithError("update failed");
            break;
        }
    }
    state.SetLabel(indexLabel(mode));
}

// ---------------------------------------------------------------------------------------
// Query plans, printed once per index state for the record.

void printPlans(Indexes mode)
{
    // Applies the mode first, since the plans depend on which indexes exist. The statements are
    // only compiled for EXPLAIN and never bound, so they need no values.
    applyIndexes(mode);
    const std::pair<const char *, std::string> queries[] = {
        {"movies by category",
         "SELECT * FROM channels WHERE account_name = ? AND stream_type IN ('movie', 'movies')"
         " AND category_id = ? ORDER BY id"},
        {"lives by category", "SELECT * FROM lives WHERE account_name = ? AND category_id = ? ORDER BY id"},
        {"movies by name",
         "SELECT * FROM channels WHERE account_name = ? AND stream_type IN ('movie', 'movies')"
         " AND name LIKE ? ORDER BY id"},
        {"all movies",
         "SELECT * FROM channels WHERE account_name = ? AND stream_type IN ('movie', 'movies') ORDER BY id"},
        {"movie count", "SELECT COUNT(*) FROM channels WHERE account_name = ? AND stream_type IN ('movie', 'movies')"},
        {"live count", "SELECT COUNT(*) FROM lives WHERE account_name = ?"},
        {"live recent", "UPDATE lives SET recent_viewed = '1' WHERE stream_id = ? AND account_name = ?"},
        {"movies delete", "DELETE FROM channels WHERE account_name = ? AND stream_type IN ('movie', 'movies')"},
        {"marks read",
         "SELECT stream_id, is_favourite, recent_viewed FROM channels WHERE account_name = ? AND"
         " stream_type IN ('movie', 'movies') AND (is_favourite = '1' OR recent_viewed = '1')"},
    };
    std::fprintf(stderr, "-- query plans, indexes: %s\n", indexLabel(mode));
    for (const auto &[what, sql] : queries) {
        auto work = [sql](SQLite::Database &db) {
            std::string plan;
            SQLite::Statement explain(db, "EXPLAIN QUERY PLAN " + sql);
            // Column 3 of EXPLAIN QUERY PLAN is the step's detail text. Multi-step plans are
            // joined with " | ".
            while (explain.executeStep())
                plan += std::string(plan.empty() ? "" : " | ") + explain.getColumn(3).getText();
            return plan;
        };
        const std::string plan = onDb(std::move(work));
        std::fprintf(stderr, "   %-20s %s\n", what, plan.c_str());
    }
}

// For each of the three main index states, registers baseline, empty save and refresh save for
// each kind, then the queries. The stream index gets only the lives and recent-mark benchmarks,
// followed by one idle control.
void registerAll()
{
    const auto ms = benchmark::kMillisecond;
    for (Indexes mode : {Indexes::CategoryFirst, Indexes::AccountFirst, Indexes::None}) {
        const std::string suffix = std::string("/") + indexLabel(mode);
        for (Kind kind : {Kind::Movies, Kind::Lives, Kind::Series}) {
            const std::string name = info(kind).name;
            // Registered before the saves of the same kind and mode so that baselineFor finds the
            // mean already measured.
            benchmark::RegisterBenchmark(("Baseline/" + name + suffix).c_str(), BM_Baseline, kind, mode)
                ->Unit(ms)
                ->Iterations(3)
                ->UseManualTime();
            benchmark::RegisterBenchmark(("Save/" + name + "/empty" + suffix).c_str(), BM_Save, kind, Start::Empty,
                                         mode)
                ->Unit(ms)
                ->Iterations(3)
                ->UseManualTime();
            benchmark::RegisterBenchmark(("Save/" + name + "/refresh" + suffix).c_str(), BM_Save, kind, Start::Refresh,
                                         mode)
                ->Unit(ms)
                ->Iterations(3)
                ->UseManualTime();
        }
        // Searches for "abc", which per the words table appears only in the " Abcde" marker on
        // 0.2% of the titles.
        benchmark::RegisterBenchmark(("Query/MoviesByName_abc" + suffix).c_str(), BM_MoviesByName, mode,
                                     QStringLiteral("abc"))
            ->Unit(ms)
            ->Iterations(10)
            ->UseManualTime();
        // Searches for "kestrel", which appears only in the " Kestrel" marker on 1% of the titles.
        benchmark::RegisterBenchmark(("Query/MoviesByName_1pct" + suffix).c_str(), BM_MoviesByName, mode,
                                     QStringLiteral("kestrel"))
            ->Unit(ms)
            ->Iterations(10)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("Query/MovieSearchTyped" + suffix).c_str(), BM_MovieSearchTyped, mode,
                                     QStringLiteral("kestrel"))
            ->Unit(ms)
            ->Iterations(5)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("Query/MoviesByCaty" + suffix).c_str(), BM_MoviesByCaty, mode)
            ->Unit(ms)
            ->Iterations(10)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("Query/LiveById" + suffix).c_str(), BM_LiveById, mode)
            ->Unit(ms)
            ->Iterations(10)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("Query/MovieCount" + suffix).c_str(), BM_MovieCount, mode)
            ->Unit(ms)
            ->Iterations(10)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("Query/LiveCount" + suffix).c_str(), BM_LiveCount, mode)
            ->Unit(ms)
            ->Iterations(10)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("Query/SeriesCount" + suffix).c_str(), BM_SeriesCount, mode)
            ->Unit(ms)
            ->Iterations(10)
            ->UseManualTime();
        // Fewer iterations, since this reads all 150,000 movies.
        benchmark::RegisterBenchmark(("Query/AllMovies" + suffix).c_str(), BM_AllMovies, mode)
            ->Unit(ms)
            ->Iterations(3)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("Recent/UpdateLiveRecent" + suffix).c_str(), BM_UpdateLiveRecent, mode)
            ->Unit(ms)
            ->Iterations(20)
            ->UseManualTime();
    }
    // The candidate index on lives (account_name, stream_id): what the recent mark gains,
    // what the live saves pay.
    const Indexes stream = Indexes::WithStream;
    // Run after the main loop, so the stream index is only created here and dropped by the next
    // applyIndexes() of another mode.
    benchmark::RegisterBenchmark("Recent/UpdateLiveRecent/cat_acc+stream", BM_UpdateLiveRecent, stream)
        ->Unit(ms)
        ->Iterations(20)
        ->UseManualTime();
    benchmark::RegisterBenchmark("Baseline/lives/cat_acc+stream", BM_Baseline, Kind::Lives, stream)
        ->Unit(ms)
        ->Iterations(3)
        ->UseManualTime();
    benchmark::RegisterBenchmark("Save/lives/empty/cat_acc+stream", BM_Save, Kind::Lives, Start::Empty, stream)
        ->Unit(ms)
        ->Iterations(3)
        ->UseManualTime();
    benchmark::RegisterBenchmark("Save/lives/refresh/cat_acc+stream", BM_Save, Kind::Lives, Start::Refresh, stream)
        ->Unit(ms)
        ->Iterations(3)
        ->UseManualTime();
    benchmark::RegisterBenchmark("Stall/idle_control", BM_StallIdle)->Unit(ms)->Iterations(2)->UseManualTime();
}

} // namespace

int main(int argc, char **argv)
{
    // Static so the folder outlives everything else in main and is removed at exit.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zentrova-bench-XXXXXX"));
    // Set before the first database call below, so the database is placed in the temporary folder
    // too.
    qputenv("ZENTROVA_DATA_DIR", dir.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + QStringLiteral("/config"));
    // Both formats are redirected, so settings in either format stay inside the temporary folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + QStringLiteral("/config"));

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZentrovaBench"));
    QCoreApplication::setApplicationName(QStringLiteral("ZentrovaBench"));
    QLoggingCategory::setFilterRules(QStringLiteral("zentrova.*.debug=false"));
    // Credentials stay in memory, so no system keychain is touched.
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());

    // An active user row for kAccount, pointing at the loopback address, so the stores' reads and
    // writes have an account to belong to.
    RowMap user{{QStringLiteral("account_name"), kAccount},
                {QStringLiteral("domain"), QStringLiteral("http://127.0.0.1")},
                {QStringLiteral("active"), 1},
                {QStringLiteral("user_info"), QStringLiteral(R"({"username":"bench","auth":1,"status":"Active"})")},
                {QStringLiteral("server_info"), QStringLiteral(R"({"url":"127.0.0.1","port":"8080"})")}};
    QCoro::waitFor(sqlDb().insertMapData(QStringLiteral("users"), user));

    // Removes the benchmark library's own flags from argv, so any argument left over is reported
    // as unrecognised.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Printed to stderr before any benchmark runs, against whatever rows exist at that point. On a
    // fresh folder the tables are still empty.
    for (Indexes mode : {Indexes::CategoryFirst, Indexes::AccountFirst, Indexes::None, Indexes::WithStream})
        printPlans(mode);
    // Registration happens after the plans are printed, and each benchmark applies its own index
    // state, so the state printPlans leaves behind does not matter.
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
