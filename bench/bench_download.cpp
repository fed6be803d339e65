// The first download of a big catalogue (60,000 channels, 150,000 movies, 30,000 series)
// against the local panel: wall time beside a plain baseline (the same bytes fetched whole,
// the same rows inserted with one prepared statement in one transaction), the memory the
// download adds, and the longest the interface thread went without running its events.

#include "download_meters.h"
#include "memory_credential_store.h"
#include "platform/credentials/credential_store.h"
#include "repository/api/api.h"
#include "repository/api/catalogue_download.h"
#include "repository/api/http_client.h"
#include "repository/db/sql_db.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/serie_locale.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>

#include <SQLiteCpp/Transaction.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Set by main before any benchmark runs and pointing at a panel that lives on the stack of main,
// so it stays valid for every iteration.
PanelFixture *s_panel = nullptr;

// Builds the list request for one action: "get_vod_streams" gives the panel address followed by
// /player_api.php?username=demo&password=demo&action=get_vod_streams.
QUrl listAddress(const char *action)
{
    return QUrl(s_panel->address() + QStringLiteral("/player_api.php?username=demo&password=demo&action=")
                + QLatin1String(action));
}

// One table read back as the baseline needs it: the INSERT that puts its rows into a table of the
// same schema, and each row as one optional text per inserted column.
struct StoredTable
{
    std::string insert; // the single-row prepared INSERT
    std::vector<Row> rows;
};

// The rows the download stored, as the baseline inserts them again.
StoredTable storedRows(const QString &table, const QString &where)
{
    // The lambda captures table and where by value because it runs on the database thread through
    // sqlDb().run, while waitFor blocks here until it returns.
    auto work = [table, where](SQLite::Database &db) {
        SQLite::Statement select(
            db, QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY id").arg(table, where).toStdString());
        StoredTable stored;
        std::string columns, marks;
        for (int i = 1; i < select.getColumnCount(); ++i) { // all but the row id
            columns += std::string(i > 1 ? ", " : "") + select.getColumnName(i);
            marks += i > 1 ? ", ?" : "?";
        }
        // With columns id, name and stream_id the statement becomes "INSERT INTO lives (name,
        // stream_id) VALUES (?, ?)", so the scratch table assigns its own row ids.
        stored.insert = "INSERT INTO " + table.toStdString() + " (" + columns + ") VALUES (" + marks + ")";
        while (select.executeStep()) {
            Row row;
            for (int i = 1; i < select.getColumnCount(); ++i) {
                const SQLite::Column column = select.getColumn(i);
                // Every value is read as text, and a null column is kept as nullopt so it stays
                // apart from an empty string.
                row.push_back(column.isNull() ? std::nullopt : std::optional(column.getString()));
            }
            stored.rows.push_back(std::move(row));
        }
        return stored;
    };
    return QCoro::waitFor(sqlDb().run(std::move(work)));
}

// Reads the CREATE statement SQLite keeps for the named table, so the scratch database gets the
// same columns, types and constraints as the real one.
std::string tableSchema(const char *table)
{
    auto work = [table](SQLite::Database &db) {
        SQLite::Statement select(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
        select.bind(1, table);
        select.executeStep();
        return select.getColumn(0).getString();
    };
    return QCoro::waitFor(sqlDb().run(std::move(work)));
}

// All three downloads are awaited before the results are combined, so each one runs even when an
// earlier one failed; the result is true only when all three report PanelFailure::None.
bool downloadAll()
{
    const bool lives = QCoro::waitFor(CatalogueDownload::lives()) == PanelFailure::None;
    const bool movies = QCoro::waitFor(CatalogueDownload::movies()) == PanelFailure::None;
    const bool series = QCoro::waitFor(CatalogueDownload::series()) == PanelFailure::None;
    return lives && movies && series;
}

// Marks 1% of the stored rows as favourites (half) and recently viewed (half); returns how
// many rows are marked.
int markOnePercent()
{
    // Ids divisible by 200 become favourites and ids with remainder 100 become recently viewed, so
    // ids 100, 200, 300 and 400 give r, f, r, f: two rows in every 200, or 1%. The total is
    // counted afterwards rather than computed, since it depends on which ids exist.
    return QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
        for (const char *table : {"lives", "channels"}) {
            db.exec(std::string("UPDATE ") + table + " SET is_favourite = '1' WHERE id % 200 = 0");
            db.exec(std::string("UPDATE ") + table + " SET recent_viewed = '1' WHERE id % 200 = 100");
        }
        return db
            .execAndGet("SELECT (SELECT COUNT(*) FROM lives WHERE is_favourite = '1' OR recent_viewed = '1')"
                        " + (SELECT COUNT(*) FROM channels WHERE is_favourite = '1' OR recent_viewed = '1')")
            .getInt();
    }));
}

// The marked rows whose key carries the mark it was given, as markOnePercent() set them.
int marksOnTheirKeys(const QHash<QString, QString> &markOfKey)
{
    // Keys use stream and series ids rather than row ids ('l42', 'c17', or 'cs9' when a channel
    // row has no stream_id), so a mark is matched to its stream wherever the refresh put its row.
    // A row counts only if its current mark equals the recorded one; favourite wins over recent
    // when both are set.
    return QCoro::waitFor(sqlDb().run([markOfKey](SQLite::Database &db) {
        int kept = 0;
        SQLite::Statement marked(db,
                                 "SELECT 'l' || stream_id, is_favourite, recent_viewed FROM lives"
                                 " UNION ALL SELECT 'c' || COALESCE(stream_id, 's' || series_id), is_favourite,"
                                 " recent_viewed FROM channels");
        while (marked.executeStep()) {
            const QString key = QString::fromStdString(marked.getColumn(0).getString());
            const QString mark = marked.getColumn(1).getString() == "1" ? QStringLiteral("f")
                : marked.getColumn(2).getString() == "1"                ? QStringLiteral("r")
                                                                        : QString();
            if (!mark.isEmpty() && markOfKey.value(key) == mark)
                ++kept;
        }
        return kept;
    }));
}

// The mark of every marked row, by its key.
QHash<QString, QString> marksByKey()
{
    // Built with the same keys as marksOnTheirKeys, with "f" for a favourite and "r" otherwise. A
    // repeated key replaces the earlier entry, so the map can hold fewer entries than
    // markOnePercent reported; the check after the refresh compares the two counts.
    return QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
        QHash<QString, QString> marks;
        SQLite::Statement marked(db,
                                 "SELECT 'l' || stream_id, is_favourite FROM lives WHERE is_favourite = '1'"
                                 " OR recent_viewed = '1' UNION ALL SELECT 'c' || COALESCE(stream_id, 's' ||"
                                 " series_id), is_favourite FROM channels WHERE is_favourite = '1' OR"
                                 " recent_viewed = '1'");
        while (marked.executeStep())
            marks.insert(QString::fromStdString(marked.getColumn(0).getString()),
                         marked.getColumn(1).getString() == "1" ? QStringLiteral("f") : QStringLiteral("r"));
        return marks;
    }));
}

void BM_FirstDownload(benchmark::State &state)
{
    for (auto _ : state) {
        // Emptying both tables at the start of each iteration makes the timed download a first
        // download rather than a refresh.
        QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
            db.exec("DELETE FROM lives");
            db.exec("DELETE FROM channels");
        }));

        // (a) The download as the home screen runs it, with the three counts.
        if (!resetPeakMemory()) {
            state.SkipWithError("the peak resident size (VmHWM) cannot be reset here");
            return;
        }
        const long residentBefore = statusKb("VmRSS");
        QElapsedTimer clock;
        // Kept in an optional so the meter can be destroyed right after its reading, which ends
        // the stall measurement with the download and its counts.
        std::optional<StallMeter> stalls(std::in_place);
        clock.start();
        const bool downloaded = downloadAll();
        const int liveCount = QCoro::waitFor(LiveLocale().getLiveCount());
        const int movieCount = QCoro::waitFor(MoviesLocale().getMovieCount());
        const int seriesCount = QCoro::waitFor(SerieLocale().getSeriesCount());
        // The three count queries are part of the timed span, as the home screen runs them after
        // the download.
        const double downloadSeconds = clock.nsecsElapsed() / 1e9;
        const qint64 longestStall = stalls->longestMs();
        stalls.reset();
        const long peakKb = statusKb("VmHWM");
        const long residentAfter = statusKb("VmRSS");
        // Both values are in kB from the process status. For example, 300,000 kB before and a peak
        // of 350,000 kB give 50,000 kB, reported as 48.8 MB.
        const long peakGrowthKb = peakKb - residentBefore;
        // The expected counts are the catalogue sizes main gives the panel.
        if (!downloaded || liveCount != 60000 || movieCount != 150000 || seriesCount != 30000) {
            state.SkipWithError("the download did not store the whole catalogue");
            return;
        }

        // (b) A refresh: the same downloads again over the stored catalogue, 1% of it marked.
        const int marked = markOnePercent();
        // The marks are read before the refresh so the check afterwards can tell which marks
        // survived it.
        const QHash<QString, QString> marks = marksByKey();
        clock.restart();
        const bool refreshed = downloadAll();
        const double refreshSeconds = clock.nsecsElapsed() / 1e9;
        if (!refreshed || marks.size() != marked || marksOnTheirKeys(marks) != marked) {
            state.SkipWithError("the refresh failed or lost marks");
            return;
        }

        // (c) The baseline: the same bytes, fetched whole...
        clock.restart();
        qint64 bytes = 0;
        for (const char *action : {"get_live_streams", "get_vod_streams", "get_series"}) {
            // The list cap kMaxListBytes is passed, as for the downloads' lists, so the whole body
            // comes back instead of being refused for its size.
            const HttpReply reply = QCoro::waitFor(HttpClient::get(listAddress(action), HttpClient::kMaxListBytes));
            bytes += reply.body.size();
        }
        const double fetchSeconds = clock.nsecsElapsed() / 1e9;

        // ... and the same rows, inserted plainly into a scratch database of the same schema.
        const StoredTable liveRows = storedRows(QStringLiteral("lives"), QStringLiteral("1"));
        const StoredTable channelRows = storedRows(QStringLiteral("channels"), QStringLiteral("1"));
        // The temporary directory and its database are removed when scratchDir goes out of scope
        // at the end of the iteration; the database is declared after it, so it is closed first.
        QTemporaryDir scratchDir;
        SQLite::Database scratch((scratchDir.path() + QStringLiteral("/scratch.db")).toStdString(),
                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        scratch.exec(tableSchema("lives"));
        scratch.exec(tableSchema("channels"));
        clock.restart();
        {
            // A single transaction covers both tables, with one prepared statement per table,
            // which is the plain insert the download is measured against.
            SQLite::Transaction transaction(scratch);
            for (const StoredTable *table : {&liveRows, &channelRows}) {
                SQLite::Statement insert(scratch, table->insert);
                insertRows(insert, table->rows);
            }
            transaction.commit();
        }
        const double insertSeconds = clock.nsecsElapsed() / 1e9;
        // The ratio is download time over this sum: 6 s against a 5 s baseline gives 1.2, inside
        // the 1.3 target.
        const double baselineSeconds = fetchSeconds + insertSeconds;

        // ... and, for the refresh, a plain delete of those rows.
        clock.restart();
        {
            // The delete is timed on the scratch copy, so the refresh is compared with fetch,
            // insert and delete together.
            SQLite::Transaction transaction(scratch);
            scratch.exec("DELETE FROM lives");
            scratch.exec("DELETE FROM channels");
            transaction.commit();
        }
        const double deleteSeconds = clock.nsecsElapsed() / 1e9;
        const double refreshBaselineSeconds = baselineSeconds + deleteSeconds;

        // Only the download and its counts are reported as the iteration time; the refresh and
        // baseline times appear as counters.
        state.SetIterationTime(downloadSeconds);
        state.counters["download_s"] = downloadSeconds;
        state.counters["baseline_s"] = baselineSeconds;
        state.counters["ratio"] = downloadSeconds / baselineSeconds;
        state.counters["refresh_s"] = refreshSeconds;
        state.counters["refresh_ratio"] = refreshSeconds / refreshBaselineSeconds;
        state.counters["resident_before_MB"] = residentBefore / 1024.0;
        state.counters["resident_peak_MB"] = peakKb / 1024.0;
        state.counters["resident_after_MB"] = residentAfter / 1024.0;
        state.counters["peak_growth_MB"] = peakGrowthKb / 1024.0;
        state.counters["longest_stall_ms"] = double(longestStall);
        std::printf("\nfirst download (lives, movies, series + counts): %.2f s\n"
                    "baseline: fetch %.1f MB %.2f s + plain insert of %zu rows %.2f s = %.2f s\n"
                    "ratio: %.2fx (target <= 1.3x)\n"
                    "refresh (%d rows marked, all kept): %.2f s; baseline + plain delete %.2f s = %.2f s; "
                    "ratio %.2fx (target <= 1.3x)\n"
                    "resident: %.1f MB before, %.1f MB at the peak, %.1f MB after\n"
                    "peak memory growth: %.1f MB (target < 64 MB)\n"
                    "longest interface-thread stall: %lld ms (target < 50 ms)\n\n",
                    downloadSeconds, bytes / 1e6, fetchSeconds, liveRows.rows.size() + channelRows.rows.size(),
                    insertSeconds, baselineSeconds, downloadSeconds / baselineSeconds, marked, refreshSeconds,
                    deleteSeconds, refreshBaselineSeconds, refreshSeconds / refreshBaselineSeconds,
                    residentBefore / 1024.0, peakKb / 1024.0, residentAfter / 1024.0, peakGrowthKb / 1024.0,
                    static_cast<long long>(longestStall));
        std::fflush(stdout);
    }
}
// Runs a single iteration; each iteration already clears the tables, and the refresh and baseline
// make it long.
BENCHMARK(BM_FirstDownload)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    useFreshDataDirectory();
    // The panel serves 60,000 channels, 150,000 movies and 30,000 series, the counts the benchmark
    // checks after the download.
    PanelFixture panel(PanelFixture::Options{60000, 150000, 30000, false, {}});
    s_panel = &panel;
    saveActiveAccountFor(panel, QStringLiteral("bench"));

    // The panel builds its lists on the first request; neither side should pay for that.
    for (const char *action : {"get_live_streams", "get_vod_streams", "get_series"})
        QCoro::waitFor(HttpClient::get(listAddress(action), HttpClient::kMaxListBytes));

    // The benchmark library is given the same argc and argv after QCoreApplication has been built
    // from them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
