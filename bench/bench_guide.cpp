// The whole programme guide of a big panel, served gzipped by the local panel (from memory,
// after a first request that makes it), downloaded and stored (GuideDownload), beside a
// baseline: the same body through the same decompressor and the fastest parser (libxml2's SAX
// push parser, see bench_xml_parsers) with empty handlers, plus one plain prepared insert of the rows that
// were stored, in one transaction. Also the processor time of both (this process's, so the
// panel's is not counted), the time of a second import over the first (a refresh, which also
// removes what it replaces), the memory the import adds, the longest the interface thread went
// without running its events, and the now/next read of a page of 50 channels.

#include "download_meters.h"
#include "memory_credential_store.h"
#include "platform/credentials/credential_store.h"
#include "repository/api/api.h"
#include "repository/api/catalogue_download.h"
#include "repository/api/guide_download.h"
#include "repository/api/http_client.h"
#include "repository/api/xmltv_decompress.h"
#include "repository/db/sql_db.h"
#include "repository/locale/epg_locale.h"
#include "repository/locale/live_locale.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <SQLiteCpp/Transaction.h>

#include <libxml/parser.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// User and system time of this process (every thread; the panel is another process): on a
// machine shared with a build, wall times swing with its load, this much less.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Scenario
{
    int lives;
    int days;
    int perDay;
};

std::vector<Row> storedProgrammes()
{
    return QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
        SQLite::Statement select(db,
                                 "SELECT account_name, channel_key, start_utc, stop_utc, title, sub_title,"
                                 " description, category, episode, icon FROM epg_programmes");
        std::vector<Row> rows;
        while (select.executeStep()) {
            Row row;
            for (int i = 0; i < select.getColumnCount(); ++i) {
                const SQLite::Column column = select.getColumn(i);
                row.push_back(column.isNull() ? std::nullopt : std::optional(column.getString()));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }));
}

// The body fetched again through the decompressor into libxml2's push parser with no handlers.
double parseOnlySeconds(const QUrl &address, qint64 *bytes)
{
    XmltvDecompress decompress;
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
    qint64 plain = 0;
    const auto intoParser = [parser, &plain](const char *data, std::size_t size) {
        plain += qint64(size);
        xmlParseChunk(parser, data, int(size), 0);
    };
    const std::function<QCoro::Task<void>(QByteArray)> onPiece = [&](QByteArray piece) -> QCoro::Task<void> {
        decompress.feed(piece.constData(), std::size_t(piece.size()), intoParser);
        co_return;
    };
    QElapsedTimer clock;
    clock.start();
    QCoro::waitFor(HttpClient::streamPaced(address, onPiece, 1024 * 1024, qint64(4) * 1024 * 1024 * 1024));
    decompress.finish(intoParser);
    xmlParseChunk(parser, nullptr, 0, 1);
    const double seconds = clock.nsecsElapsed() / 1e9;
    xmlFreeParserCtxt(parser);
    *bytes = plain;
    return seconds;
}

double plainInsertSeconds(const std::vector<Row> &rows)
{
    QTemporaryDir folder;
    SQLite::Database scratch((folder.path() + QStringLiteral("/scratch.db")).toStdString(),
                             SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    scratch.exec("CREATE TABLE epg_programmes (account_name TEXT NOT NULL, channel_key TEXT NOT NULL,"
                 " start_utc INTEGER NOT NULL, stop_utc INTEGER, title TEXT, sub_title TEXT, description TEXT,"
                 " category TEXT, episode TEXT, icon TEXT)");
    QElapsedTimer clock;
    clock.start();
    SQLite::Transaction transaction(scratch);
    SQLite::Statement insert(scratch, "INSERT INTO epg_programmes VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insertRows(insert, rows);
    transaction.commit();
    return clock.nsecsElapsed() / 1e9;
}

void run(const Scenario &scenario)
{
    PanelFixture panel(PanelFixture::Options{scenario.lives,
                                             0,
                                             0,
                                             false,
                                             {QStringLiteral("--guide-days"), QString::number(scenario.days),
                                              QStringLiteral("--guide-per-day"), QString::number(scenario.perDay),
                                              QStringLiteral("--guide-format"), QStringLiteral("gzip")}});
    const UserModel account = saveActiveAccountFor(panel, QStringLiteral("bench"));
    if (QCoro::waitFor(CatalogueDownload::lives()) != PanelFailure::None) {
        std::printf("the live channels could not be stored\n");
        return;
    }

    // The panel compresses the guide on the first request and keeps it: neither side should
    // pay for that.
    const QUrl address = GuideDownload::panelGuideAddress(account);
    const std::function<QCoro::Task<void>(QByteArray)> drop = [](QByteArray) -> QCoro::Task<void> { co_return; };
    QCoro::waitFor(HttpClient::streamPaced(address, drop, 1024 * 1024, qint64(4) * 1024 * 1024 * 1024));

    // (a) The import as the catalogue download runs it.
    if (!resetPeakMemory()) {
        std::printf("the peak resident size (VmHWM) cannot be reset here\n");
        return;
    }
    const long residentBefore = statusKb("VmRSS");
    QElapsedTimer clock;
    std::optional<StallMeter> stalls(std::in_place);
    clock.start();
    const double importCpuBefore = cpuSeconds();
    const PanelFailure failure = QCoro::waitFor(GuideDownload::run());
    const double importSeconds = clock.nsecsElapsed() / 1e9;
    const double importCpu = cpuSeconds() - importCpuBefore;
    const qint64 longestStall = stalls->longestMs();
    stalls.reset();
    const long peakGrowthKb = statusKb("VmHWM") - residentBefore;
    if (failure != PanelFailure::None) {
        std::printf("the guide could not be stored\n");
        return;
    }
    // The same guide again, over the stored one: a refresh also removes what it replaces.
    clock.restart();
    if (QCoro::waitFor(GuideDownload::run()) != PanelFailure::None) {
        std::printf("the guide could not be refreshed\n");
        return;
    }
    const double refreshSeconds = clock.nsecsElapsed() / 1e9;

    // (b) The baseline.
    qint64 bytes = 0;
    const double parseCpuBefore = cpuSeconds();
    const double parseSeconds = parseOnlySeconds(address, &bytes);
    const double parseCpu = cpuSeconds() - parseCpuBefore;
    const std::vector<Row> rows = storedProgrammes();
    const double insertCpuBefore = cpuSeconds();
    const double insertSeconds = plainInsertSeconds(rows);
    const double baselineCpu = parseCpu + cpuSeconds() - insertCpuBefore;
    const double baselineSeconds = parseSeconds + insertSeconds;

    // (c) Now and next of a page of 50 channels, as a list asks for them.
    const QList<ChannelLive> lives = QCoro::waitFor(LiveLocale().getAllLives());
    QList<EpgLocale::ChannelRef> page;
    for (qsizetype i = 0; i < std::min<qsizetype>(50, lives.size()); ++i)
        page.append({lives[i].epg_channel_id.value_or(QString()), lives[i].name.value_or(QString())});
    std::vector<double> reads;
    for (int i = 0; i < 21; ++i) {
        clock.restart();
        QCoro::waitFor(EpgLocale::nowNext(page, QDateTime::currentSecsSinceEpoch(), 0));
        reads.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(reads.begin(), reads.end());
    const EpgLocale::Coverage coverage = QCoro::waitFor(EpgLocale::coverage());

    std::printf("\nguide of %d channels x %d days x %d a day, gzipped: %zu programmes stored, %.1f MB of XML; "
                "%d of %d channels have a guide\n"
                "import: %.2f s (a refresh over it: %.2f s)\n"
                "baseline: fetch + gunzip + libxml2 SAX with empty handlers %.2f s + plain insert of %zu rows %.2f s = "
                "%.2f s\n"
                "ratio: %.2fx (target <= 1.3x); processor time %.2f s against %.2f s, %.2fx\n"
                "peak memory growth: %.1f MB (target < 64 MB)\n"
                "longest interface-thread stall: %lld ms (target < 50 ms)\n"
                "now/next of 50 channels: median %.2f ms, slowest %.2f ms (target <= 5 ms)\n\n",
                scenario.lives, scenario.days, scenario.perDay, rows.size(), bytes / 1e6, coverage.withGuide,
                coverage.channels, importSeconds, refreshSeconds, parseSeconds, rows.size(), insertSeconds,
                baselineSeconds, importSeconds / baselineSeconds, importCpu, baselineCpu, importCpu / baselineCpu,
                peakGrowthKb / 1024.0, static_cast<long long>(longestStall), reads[reads.size() / 2], reads.back());
    std::fflush(stdout);
    clearStoredData();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    useFreshDataDirectory();
    // The panel's 2,000 channels share 908 guide channels: 44 programmes a day over 14 days make
    // the 560,000 programmes of a big panel's guide.
    // One size when an argument names its channel count ("2000" or "60000"), for a profile.
    const QStringList sizes = app.arguments().mid(1);
    for (const Scenario &scenario : {Scenario{2000, 14, 44}, Scenario{60000, 2, 20}}) {
        if (sizes.isEmpty() || sizes.contains(QString::number(scenario.lives)))
            run(scenario);
    }
    return 0;
}
