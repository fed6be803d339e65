#include "repository/api/api.h"
#include "repository/api/catalogue_download.h"
#include "repository/api/http_client.h"
#include "repository/api/iptv.h"
#include "repository/db/sql_db.h"
#include "repository/locale/favorite_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/recent_locale.h"
#include "repository/locale/serie_locale.h"
#include "repository/locale/watching_locale.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QTest>

#include <functional>

namespace {
struct Kind
{
    QString action;
    QString failure; // the download's failure line
    QString table;
    QString keyColumn; // what identifies an item across downloads
    std::function<QCoro::Task<PanelFailure>(CatalogueDownload::Progress)> start;
    std::function<int()> count;

    PanelFailure download() const { return QCoro::waitFor(start({})); }
};

Kind kindNamed(const QString &name)
{
    if (name == QLatin1String("lives"))
        return {QStringLiteral("get_live_streams"),
                QStringLiteral("Error All Channels: "),
                QStringLiteral("lives"),
                QStringLiteral("stream_id"),
                &CatalogueDownload::lives,
                [] { return QCoro::waitFor(LiveLocale().getLiveCount()); }};
    if (name == QLatin1String("movies"))
        return {QStringLiteral("get_vod_streams"), QStringLiteral("Error ALlMovies: "),
                QStringLiteral("channels"),        QStringLiteral("stream_id"),
                &CatalogueDownload::movies,        [] { return QCoro::waitFor(MoviesLocale().getMovieCount()); }};
    return {QStringLiteral("get_series"), QStringLiteral("Error ALL Channel Series : "),
            QStringLiteral("channels"),   QStringLiteral("series_id"),
            &CatalogueDownload::series,   [] { return QCoro::waitFor(SerieLocale().getSeriesCount()); }};
}

// The key of the kind's n-th item (from 1): movies are numbered from 100,001.
QString keyOf(const QString &kind, int n)
{
    return QString::number(kind == QLatin1String("movies") ? 100000 + n : n);
}

int sizeOf(const QString &kind)
{
    return kind == QLatin1String("lives") ? 120 : kind == QLatin1String("movies") ? 300 : 60;
}

void execute(const QString &statement, const QVariantList &args = {})
{
    QCoro::waitFor(sqlDb().updateData(statement, args));
}

QStringList markedKeys(const Kind &kind, const QString &mark = QStringLiteral("is_favourite"))
{
    const QString sql
        = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '1' ORDER BY %1").arg(kind.keyColumn, kind.table, mark);
    auto work = [sql](SQLite::Database &db) {
        SQLite::Statement statement(db, sql.toStdString());
        QStringList keys;
        while (statement.executeStep())
            keys.append(QString::fromUtf8(statement.getColumn(0).getText()));
        return keys;
    };
    return QCoro::waitFor(sqlDb().run(std::move(work)));
}

template<typename Record>
Record itemOf(const QList<Record> &records, const QString &key)
{
    for (const Record &record : records) {
        if (record.stream_id == key)
            return record;
    }
    qFatal("no item with that key");
}

template<>
ChannelSerie itemOf(const QList<ChannelSerie> &records, const QString &key)
{
    for (const ChannelSerie &record : records) {
        if (record.series_id == key)
            return record;
    }
    qFatal("no item with that key");
}

// Sets the favourite or the recently-viewed mark of the kind's n-th item through the
// stores, as the screens do.
bool markItem(const QString &kind, int n, bool favourite)
{
    const QString key = keyOf(kind, n);
    if (kind == QLatin1String("lives")) {
        const ChannelLive live = itemOf(QCoro::waitFor(LiveLocale().getAllLives()), key);
        return favourite ? QCoro::waitFor(FavoriteLocale().updateLiveFav(live, true))
                         : QCoro::waitFor(RecentLocale().updateLiveRecent(live.stream_id));
    }
    if (kind == QLatin1String("movies")) {
        const ChannelMovie movie = itemOf(QCoro::waitFor(MoviesLocale().getAllMovies()), key);
        return favourite ? QCoro::waitFor(FavoriteLocale().updateMovieFav(movie, true))
                         : QCoro::waitFor(RecentLocale().updateVodRecent(movie.id));
    }
    const ChannelSerie serie = itemOf(QCoro::waitFor(SerieLocale().getAllSeries()), key);
    return favourite ? QCoro::waitFor(FavoriteLocale().updateSerieFav(serie, true))
                     : QCoro::waitFor(RecentLocale().updateVodRecent(serie.id));
}

// The size of the kind's list body as the panel sends it.
qsizetype bodySize(const PanelFixture &panel, const QString &action)
{
    const QUrl url(panel.address() + QStringLiteral("/player_api.php?username=demo&password=demo&action=") + action);
    const HttpReply reply = QCoro::waitFor(HttpClient::get(url));
    return reply.body.size();
}

template<typename Record>
QList<Record> withoutIds(QList<Record> records)
{
    for (Record &record : records)
        record.id.reset();
    return records;
}
} // namespace

class TestCatalogueDownload : public QObject
{
    Q_OBJECT

    PanelFixture *m_panel = nullptr;
    PanelFixture &panel() { return *m_panel; }

    void addKindRows()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"lives", "movies", "series"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

private slots:
    void initTestCase()
    {
        qputenv("ZENTROVA_HTTP_TIMEOUT_MS", "1500");
        useFreshDataDirectory();
        m_panel = new PanelFixture;
    }
    void cleanupTestCase() { delete m_panel; }

    void init()
    {
        clearStoredData();
        panel().reset();
        saveActiveAccountFor(panel());
        panel().clearRequests();
    }

    void cleanup()
    {
        execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.refuse_rows"));
        qunsetenv("ZENTROVA_LIST_RATE_WINDOW_MS");
    }

    // A second download replaces the rows and keeps the marks the user set on them.
    void replacesAndKeepsMarks_data() { addKindRows(); }
    void replacesAndKeepsMarks()
    {
        QFETCH(QString, kind);
        const Kind k = kindNamed(kind);
        LogCapture log;
        log.clear(); // it keeps what earlier captures saw
        QCOMPARE(panelFailureKey(k.download()), QString());
        QCOMPARE(k.count(), sizeOf(kind));
        QVERIFY(log.contains(QStringLiteral(" of panel")));
        QCOMPARE(panel().requests().size(), 1);

        const QVariantList marked{keyOf(kind, 2), keyOf(kind, 5)};
        execute(QStringLiteral("UPDATE %1 SET is_favourite = '1' WHERE %2 IN (?, ?)").arg(k.table, k.keyColumn),
                marked);
        QCOMPARE(panelFailureKey(k.download()), QString());
        QCOMPARE(k.count(), sizeOf(kind));
        QCOMPARE(markedKeys(k), (QStringList{keyOf(kind, 2), keyOf(kind, 5)}));
    }

    // What is stored is exactly what the plain list request gives, in the panel's order.
    void storesWhatTheListRequestGives()
    {
        IpTvApi api;
        QVERIFY((QCoro::waitFor(CatalogueDownload::lives()) == PanelFailure::None));
        QVERIFY((QCoro::waitFor(CatalogueDownload::movies()) == PanelFailure::None));
        QVERIFY((QCoro::waitFor(CatalogueDownload::series()) == PanelFailure::None));

        QList<ChannelLive> lives = QCoro::waitFor(api.getLiveChannelsAll());
        for (ChannelLive &live : lives)
            live.account_name = QStringLiteral("panel");
        QCOMPARE(withoutIds(QCoro::waitFor(LiveLocale().getAllLives())), lives);

        QList<ChannelMovie> movies = QCoro::waitFor(api.getMovieChannelsAll());
        for (ChannelMovie &movie : movies)
            movie.account_name = QStringLiteral("panel");
        QCOMPARE(withoutIds(QCoro::waitFor(MoviesLocale().getAllMovies())), movies);

        QList<ChannelSerie> series = QCoro::waitFor(api.getSeriesChannelsAll());
        for (ChannelSerie &serie : series)
            serie.account_name = QStringLiteral("panel");
        QCOMPARE(withoutIds(QCoro::waitFor(SerieLocale().getAllSeries())), series);
    }

    // While a download's body is still arriving, the user's writes commit at once and for
    // good, and reads see the catalogue as it was; whether the download then fails or
    // succeeds, none of it is lost.
    void writesDuringADownloadAreKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("succeeds");
        for (const char *kind : {"lives", "movies", "series"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 cut").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 whole").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << true;
        }
    }
    void writesDuringADownloadAreKept()
    {
        QFETCH(QString, kind);
        QFETCH(bool, succeeds);
        const Kind k = kindNamed(kind);
        QVERIFY(k.download() == PanelFailure::None);
        QVERIFY(markItem(kind, 1, true));
        QVERIFY(markItem(kind, 2, false));

        // About three seconds of body: whole, or cut after two seconds.
        const qsizetype size = bodySize(panel(), k.action);
        if (succeeds)
            panel().misbehave(k.action, QStringLiteral("slow"), 0, 1, 60, int(size / 3));
        else
            panel().misbehave(k.action, QStringLiteral("slow"), 0, 1, 2, int(size / 3));
        panel().clearRequests();
        QCoro::Task<PanelFailure> running = k.start({});
        QVERIFY(QTest::qWaitFor([&] { return panel().requests().size() == 1; }, 5000));
        QTest::qWait(300); // some rows are in

        QVERIFY(markItem(kind, 3, true));
        QVERIFY(QCoro::waitFor(RecentLocale::clearAllRecent()));
        QVERIFY(markItem(kind, 4, false));
        WatchingModel resume;
        resume.id = keyOf(kind, 4);
        resume.slideValue = 42;
        resume.accountName = QStringLiteral("panel");
        QVERIFY(QCoro::waitFor(WatchingLocale().saveWatching(resume)));
        QCOMPARE(k.count(), sizeOf(kind));
        QCOMPARE(markedKeys(k, QStringLiteral("is_favourite")), (QStringList{keyOf(kind, 1), keyOf(kind, 3)}));
        QVERIFY(!running.isReady()); // all of it while the body was still arriving

        QCOMPARE(QCoro::waitFor(std::move(running)) == PanelFailure::None, succeeds);
        QCOMPARE(k.count(), sizeOf(kind));
        QCOMPARE(markedKeys(k, QStringLiteral("is_favourite")), (QStringList{keyOf(kind, 1), keyOf(kind, 3)}));
        QCOMPARE(markedKeys(k, QStringLiteral("recent_viewed")), QStringList{keyOf(kind, 4)});
        const std::optional<WatchingModel> kept = QCoro::waitFor(WatchingLocale::getWatchingModel(keyOf(kind, 4)));
        QVERIFY(kept);
        QCOMPARE(kept->slideValue, 42.0);
    }

    // Whatever goes wrong, the previous content stays whole and the list's line is logged.
    void failureKeepsPreviousContent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure"); // why, as the user is told
        using F = PanelFailure;
        for (const char *kind : {"lives", "movies", "series"}) {
            const auto row = [&](const char *name, const char *mode, int status, F failure) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(kind), QLatin1String(name))))
                    << QString::fromLatin1(kind) << QString::fromLatin1(mode) << status << panelFailureKey(failure);
            };
            // The login was good: a refusal now is the provider's, not a wrong password.
            row("401", "status", 401, F::Denied);
            row("403", "status", 403, F::Denied);
            row("404 html", "status", 404, F::ServerError);
            row("a lapsed account's login answer", "lapsed-list", 0, F::Expired);
            row("a byte now and then", "slow", 0, F::TooSlow);
            row("500", "status", 500, F::ServerError);
            row("empty body", "empty", 0, F::NotAPanel);
            row("hang", "hang", 0, F::TimedOut);
            row("cut mid-body", "cut", 0, F::Unreachable);
            row("malformed item", "malformed", 0, F::NotAPanel);
        }
    }
    void failureKeepsPreviousContent()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(int, status);
        const Kind k = kindNamed(kind);
        QCOMPARE(panelFailureKey(k.download()), QString());
        execute(QStringLiteral("UPDATE %1 SET is_favourite = '1' WHERE %2 = ?").arg(k.table, k.keyColumn),
                {keyOf(kind, 3)});

        // A list must keep above the floor over a window longer than the transfer time-out,
        // which still ends a panel that sends nothing at all; a drip of 10 bytes a second
        // never trips that time-out.
        qputenv("ZENTROVA_LIST_RATE_WINDOW_MS", "2500");
        panel().misbehave(k.action, mode, status, 0, 0, mode == QLatin1String("slow") ? 10 : 0);
        LogCapture log;
        log.clear(); // it keeps what earlier captures saw
        QTEST(panelFailureKey(k.download()), "failure");
        QCOMPARE(k.count(), sizeOf(kind));
        QCOMPARE(markedKeys(k), QStringList{keyOf(kind, 3)});

        const QStringList errors = log.lines().filter(QStringLiteral("Error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(k.failure), qPrintable(errors.first()));
        for (const QString &line : log.lines()) {
            QVERIFY2(!line.contains(QStringLiteral("player_api")), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("password")), qPrintable(line));
            QVERIFY2(!line.contains(QString::number(panel().reportedPort())), qPrintable(line));
        }

        // And the panel's next good answer goes through.
        panel().reset();
        QCOMPARE(panelFailureKey(k.download()), QString());
    }

    // A panel slow but steady, above the floor for several windows, gets its list stored.
    void steadyListAboveTheFloorArrives()
    {
        qputenv("ZENTROVA_LIST_RATE_WINDOW_MS", "1600");
        const Kind k = kindNamed(QStringLiteral("movies"));
        panel().misbehave(k.action, QStringLiteral("slow"), 0, 1, 60, 48 * 1024);
        QCOMPARE(panelFailureKey(k.download()), QString());
        QCOMPARE(k.count(), sizeOf(QStringLiteral("movies")));
    }

    // Rows that cannot be written: rolled back, the list's line logged, and the failure says
    // so (the state holder tells the user).
    void failedSaveKeepsPreviousContent_data() { addKindRows(); }
    void failedSaveKeepsPreviousContent()
    {
        QFETCH(QString, kind);
        const Kind k = kindNamed(kind);
        QCOMPARE(panelFailureKey(k.download()), QString());
        // Refuses a row far into the list, after several batches went in.
        const QString last = keyOf(kind, sizeOf(kind) - 10);
        execute(QStringLiteral("CREATE TEMP TRIGGER refuse_rows BEFORE INSERT ON %1 WHEN NEW.%2 = '%3' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(k.table, k.keyColumn, last));

        LogCapture log;
        log.clear(); // it keeps what earlier captures saw
        QCOMPARE(panelFailureKey(k.download()), QStringLiteral("fail_not_saved"));
        QCOMPARE(k.count(), sizeOf(kind));
        const QStringList errors = log.lines().filter(QStringLiteral("Error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(k.failure) && errors.first().contains(QStringLiteral("refused")),
                 qPrintable(errors.first()));

        // The database is usable afterwards: no transaction left open.
        execute(QStringLiteral("DROP TRIGGER temp.refuse_rows"));
        QCOMPARE(panelFailureKey(k.download()), QString());
        QCOMPARE(k.count(), sizeOf(kind));
    }

    void noActiveAccountSendsNothing_data() { addKindRows(); }
    void noActiveAccountSendsNothing()
    {
        QFETCH(QString, kind);
        clearStoredData();
        LogCapture log;
        log.clear(); // it keeps what earlier captures saw
        QVERIFY(kindNamed(kind).download() != PanelFailure::None);
        QCOMPARE(panel().requests().size(), 0);
        QVERIFY(log.contains(kindNamed(kind).failure));
    }

    // Downloads started together each stage their own rows.
    void simultaneousDownloadsAllSucceed()
    {
        QCoro::Task<PanelFailure> lives = CatalogueDownload::lives();
        QCoro::Task<PanelFailure> movies = CatalogueDownload::movies();
        QCoro::Task<PanelFailure> series = CatalogueDownload::series();
        QVERIFY(QCoro::waitFor(std::move(lives)) == PanelFailure::None);
        QVERIFY(QCoro::waitFor(std::move(movies)) == PanelFailure::None);
        QVERIFY(QCoro::waitFor(std::move(series)) == PanelFailure::None);
        QCOMPARE(QCoro::waitFor(LiveLocale().getLiveCount()), 120);
        QCOMPARE(QCoro::waitFor(MoviesLocale().getMovieCount()), 300);
        QCOMPARE(QCoro::waitFor(SerieLocale().getSeriesCount()), 60);
    }

    // Every item of the movie list is a movie, whatever its stream_type says (missing, null,
    // "", "vod", "Movies"): all are shown and counted, and a refresh leaves none behind.
    void moviesOfAnyStreamType()
    {
        panel().misbehave(QStringLiteral("get_vod_streams"), QStringLiteral("odd"), 0, 1);
        QCOMPARE(panelFailureKey(QCoro::waitFor(CatalogueDownload::movies())), QString());
        QCOMPARE(QCoro::waitFor(MoviesLocale().getMovieCount()), 300);
        QCOMPARE(QCoro::waitFor(MoviesLocale().getAllMovies()).size(), 300);
        QCOMPARE(panelFailureKey(QCoro::waitFor(CatalogueDownload::movies())), QString());
        QCOMPARE(QCoro::waitFor(MoviesLocale().getMovieCount()), 300);
        QCOMPARE(QCoro::waitFor(sqlDb().getCount(QStringLiteral("channels"), {}, {})), 300);
    }

    // A panel that really sent [] empties the stored content.
    void emptyListReplaces()
    {
        QVERIFY((QCoro::waitFor(CatalogueDownload::lives()) == PanelFailure::None));
        QVERIFY((QCoro::waitFor(CatalogueDownload::series()) == PanelFailure::None));
        PanelFixture empty(PanelFixture::Options{0, 0, 0, false, {}});
        saveActiveAccountFor(empty); // same account name: the same rows
        QVERIFY((QCoro::waitFor(CatalogueDownload::lives()) == PanelFailure::None));
        QVERIFY((QCoro::waitFor(CatalogueDownload::series()) == PanelFailure::None));
        QCOMPARE(QCoro::waitFor(LiveLocale().getLiveCount()), 0);
        QCOMPARE(QCoro::waitFor(SerieLocale().getSeriesCount()), 0);
    }

    // Many pieces and batches: every item arrives once, whole and in order.
    void bigCatalogueRoundTrip()
    {
        PanelFixture big(PanelFixture::Options{0, 20000, 0, false, {}});
        saveActiveAccountFor(big);
        QVERIFY((QCoro::waitFor(CatalogueDownload::movies()) == PanelFailure::None));
        QCOMPARE(QCoro::waitFor(MoviesLocale().getMovieCount()), 20000);
        const QList<ChannelMovie> stored = QCoro::waitFor(MoviesLocale().getAllMovies());
        QCOMPARE(stored.size(), 20000);
        QCOMPARE(stored.first().stream_id, QStringLiteral("100001"));
        QCOMPARE(stored.last().stream_id, QStringLiteral("120000"));
        IpTvApi api;
        QList<ChannelMovie> fetched = QCoro::waitFor(api.getMovieChannelsAll());
        for (ChannelMovie &movie : fetched)
            movie.account_name = QStringLiteral("panel");
        QVERIFY(withoutIds(stored) == fetched);
    }
};

QTEST_MAIN(TestCatalogueDownload)
#include "tst_catalogue_download.moc"
