#include "helpers/date_format.h"
#include "repository/api/http_client.h"
#include "repository/api/iptv.h"
#include "repository/api/panel_reach.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

#include <chrono>
#include <ctime>
#include <functional>

using namespace std::chrono_literals;

namespace {
// Ids the panel's default catalogue has.
const QString kMovieId = QStringLiteral("100001");
const QString kSeriesId = QStringLiteral("1");
const QString kLiveId = QStringLiteral("1");

struct Operation
{
    QString action;
    QString extra; // "name=value" or empty
    QString failure; // the start of the log line of a failure; empty: nothing is logged
    // Runs the operation; gives how many results came back (0: the empty result).
    std::function<int(IpTvApi &)> run;
};

QList<Operation> operations()
{
    const auto count = [](auto task) { return int(QCoro::waitFor(std::move(task)).size()); };
    const auto present = [](auto task) { return QCoro::waitFor(std::move(task)) ? 1 : 0; };
    QList<Operation> all;
    for (const char *action : {"get_live_categories", "get_vod_categories", "get_series_categories"}) {
        const QString name = QString::fromLatin1(action);
        all.append({name, {}, QStringLiteral("Error ") + name + QStringLiteral(": "), [name, count](IpTvApi &api) {
                        return count(api.getCategories(name));
                    }});
    }
    all.append({QStringLiteral("get_live_streams"), {}, QStringLiteral("Error All Channels: "), [count](IpTvApi &api) {
                    return count(api.getLiveChannelsAll());
                }});
    all.append({QStringLiteral("get_vod_streams"), {}, QStringLiteral("Error ALlMovies: "), [count](IpTvApi &api) {
                    return count(api.getMovieChannelsAll());
                }});
    all.append({QStringLiteral("get_series"), {}, QStringLiteral("Error ALL Channel Series : "), [count](IpTvApi &api) {
                    return count(api.getSeriesChannelsAll());
                }});
    all.append({QStringLiteral("get_vod_info"), QStringLiteral("vod_id=") + kMovieId,
                QStringLiteral("Error Movie ") + kMovieId + QStringLiteral(": "),
                [present](IpTvApi &api) { return present(api.getMovieDetails(kMovieId)); }});
    all.append({QStringLiteral("get_series_info"), QStringLiteral("series_id=") + kSeriesId,
                QStringLiteral("Error MovSerie ") + kSeriesId + QStringLiteral(": "),
                [present](IpTvApi &api) { return present(api.getSerieDetails(kSeriesId)); }});
    all.append({QStringLiteral("get_short_epg"), QStringLiteral("stream_id=") + kLiveId, {}, [count](IpTvApi &api) {
                    return count(api.getEPGbyStreamId(kLiveId));
                }});
    return all;
}

Operation operationFor(const QString &action)
{
    for (const Operation &operation : operations())
        if (operation.action == action)
            return operation;
    qFatal("no such operation");
}
} // namespace

class TestIpTvApi : public QObject
{
    Q_OBJECT

    PanelFixture *m_panel = nullptr;
    IpTvApi m_api;

    PanelFixture &panel() { return *m_panel; }

    void addOperationRows()
    {
        QTest::addColumn<QString>("action");
        for (const Operation &operation : operations())
            QTest::newRow(qPrintable(operation.action)) << operation.action;
    }

    // No log line may carry the password, nor the address that holds it.
    void verifyNothingSecretLogged(const LogCapture &log, const QString &password)
    {
        for (const QString &line : log.lines()) {
            QVERIFY2(!line.contains(password), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("player_api")), qPrintable(line));
            QVERIFY2(!line.contains(QString::number(panel().reportedPort())), qPrintable(line));
        }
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
        // A hanging panel of an earlier case leaves it unreachable.
        PanelReach::instance()->answered();
        saveActiveAccountFor(panel());
        panel().clearRequests();
    }

    // Every operation answers, sends its parameters in order to the port the login reported.
    void answersAndSendsParametersInOrder_data() { addOperationRows(); }
    void answersAndSendsParametersInOrder()
    {
        QFETCH(QString, action);
        const Operation operation = operationFor(action);
        QVERIFY(operation.run(m_api) > 0);

        const QJsonArray requests = panel().requests();
        QCOMPARE(requests.size(), 1);
        const QJsonObject request = requests.first().toObject();
        QCOMPARE(request.value(QStringLiteral("path")).toString(), QStringLiteral("/player_api.php"));
        QCOMPARE(request.value(QStringLiteral("port")).toInt(), panel().reportedPort());
        QString expected = QStringLiteral("password=demo&username=demo&action=") + action;
        if (!operation.extra.isEmpty())
            expected += QLatin1Char('&') + operation.extra;
        QCOMPARE(request.value(QStringLiteral("query")).toString(), expected);
    }

    void fullListsKeepThePanelsOrderAndValues()
    {
        const QList<ChannelLive> lives = QCoro::waitFor(m_api.getLiveChannelsAll());
        QCOMPARE(lives.size(), 120);
        QCOMPARE(lives.first().stream_id, QStringLiteral("1"));
        QCOMPARE(lives.at(3).stream_id, QStringLiteral("4")); // sent as a text
        QCOMPARE(lives.at(1).tv_archive, QStringLiteral("1")); // sent as a number
        QCOMPARE(lives.at(4).stream_icon, std::nullopt); // sent as ""
        QCOMPARE(lives.last().stream_id, QStringLiteral("4294967298"));

        const QList<ChannelMovie> movies = QCoro::waitFor(m_api.getMovieChannelsAll());
        QCOMPARE(movies.size(), 300);
        QCOMPARE(movies.last().stream_id, QStringLiteral("4294967301"));
        const QList<ChannelSerie> series = QCoro::waitFor(m_api.getSeriesChannelsAll());
        QCOMPARE(series.size(), 60);
        QVERIFY(series.first().backdrop_path.isEmpty());

        const QList<EpgModel> guide = QCoro::waitFor(m_api.getEPGbyStreamId(kLiveId));
        QCOMPARE(guide.size(), 4);
        QVERIFY(guide.first().start < guide.last().start);
    }

    // Each value goes as one query component: nothing in it can split or change the query.
    void encodesCredentialsAsQueryComponents()
    {
        const QString password = QStringLiteral("p&a+s s=é%/?#");
        const QString username = QStringLiteral("ü ser+1");
        saveActiveAccountFor(panel(), QStringLiteral("odd"), username, password);
        panel().clearRequests();
        QVERIFY(QCoro::waitFor(m_api.getCategories(QStringLiteral("get_live_categories"))).isEmpty()); // 401

        const QJsonArray requests = panel().requests();
        QCOMPARE(requests.size(), 1);
        const QString query = requests.first().toObject().value(QStringLiteral("query")).toString();
        QCOMPARE(query,
                 QStringLiteral("password=p%26a%2Bs%20s%3D%C3%A9%25%2F%3F%23&username=%C3%BC%20ser%2B1"
                                "&action=get_live_categories"));
        const QUrlQuery decoded(query);
        QCOMPARE(decoded.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded), password);
        QCOMPARE(decoded.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded), username);
    }

    void extraParameterIsEncodedToo()
    {
        const QString id = QStringLiteral("1&action=get_series");
        QVERIFY(!QCoro::waitFor(m_api.getMovieDetails(id)));
        const QString query = panel().requests().first().toObject().value(QStringLiteral("query")).toString();
        QCOMPARE(query,
                 QStringLiteral("password=demo&username=demo&action=get_vod_info&vod_id=1%26action%3Dget_series"));
    }

    void noActiveAccountSendsNothing_data() { addOperationRows(); }
    void noActiveAccountSendsNothing()
    {
        QFETCH(QString, action);
        clearStoredData();
        QCOMPARE(operationFor(action).run(m_api), 0);
        QCOMPARE(panel().requests().size(), 0);
    }

    // Categories go out with "null" in place of a missing credential; nothing else goes out.
    void missingCredentials_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("withUsername");
        for (const Operation &operation : operations()) {
            QTest::newRow(qPrintable(operation.action + QStringLiteral(" no password"))) << operation.action << true;
            QTest::newRow(qPrintable(operation.action + QStringLiteral(" no user name"))) << operation.action << false;
        }
    }
    void missingCredentials()
    {
        QFETCH(QString, action);
        QFETCH(bool, withUsername);
        const std::optional<QString> username = withUsername ? std::optional(QStringLiteral("demo")) : std::nullopt;
        const std::optional<QString> password = withUsername ? std::nullopt : std::optional(QStringLiteral("demo"));
        saveActiveAccountFor(panel(), QStringLiteral("partial"), username, password);
        panel().clearRequests();

        QCOMPARE(operationFor(action).run(m_api), 0); // the panel refuses "null"
        const QJsonArray requests = panel().requests();
        if (!action.endsWith(QLatin1String("_categories"))) {
            QCOMPARE(requests.size(), 0);
            return;
        }
        QCOMPARE(requests.size(), 1);
        const QString expected = withUsername ? QStringLiteral("password=null&username=demo&action=")
                                              : QStringLiteral("password=demo&username=null&action=");
        QCOMPARE(requests.first().toObject().value(QStringLiteral("query")).toString(), expected + action);
    }

    // Whatever goes wrong: the empty result, the operation's one log line (the series
    // details log "Error: null" for a refused request, the guide nothing), no secret logged.
    void misbehavingPanel_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        for (const Operation &operation : operations()) {
            const auto row = [&](const char *name, const char *mode, int status) {
                QTest::newRow(qPrintable(operation.action + QLatin1Char(' ') + QLatin1String(name)))
                    << operation.action << QString::fromLatin1(mode) << status;
            };
            row("401", "status", 401);
            row("404 html", "status", 404);
            row("500", "status", 500);
            row("empty body", "empty", 0);
            row("hang", "hang", 0);
            row("cut mid-body", "cut", 0);
            row("malformed", "malformed", 0);
            row("nested 50,000 deep", "deep", 0);
        }
    }
    void misbehavingPanel()
    {
        QFETCH(QString, action);
        QFETCH(QString, mode);
        QFETCH(int, status);
        const Operation operation = operationFor(action);
        panel().misbehave(action, mode, status);
        LogCapture log;
        log.clear(); // it keeps what earlier captures saw
        QCOMPARE(operation.run(m_api), 0);
        QCOMPARE(panel().requests().size(), 1);

        const QStringList errors = log.lines().filter(QStringLiteral("Error"));
        if (operation.failure.isEmpty()) {
            QCOMPARE(errors, QStringList());
        } else {
            QCOMPARE(errors.size(), 1);
            const bool refused = mode == QLatin1String("status");
            if (refused && action == QLatin1String("get_series_info"))
                QCOMPARE(errors.first(), QStringLiteral("Error: null"));
            else
                QVERIFY2(errors.first().startsWith(operation.failure)
                             && errors.first().size() > operation.failure.size(),
                         qPrintable(errors.first()));
        }
        verifyNothingSecretLogged(log, PanelFixture::password());
    }

    // What a panel may send is capped: a small answer past its cap or its deadline, and a
    // list past its cap, fail instead of growing or waiting without end.
    void answersPastTheirCapsFail()
    {
        const QUrl address(panel().address()
                           + QStringLiteral("/player_api.php?username=demo&password=demo&action=get_live_streams"));
        const HttpReply whole = QCoro::waitFor(HttpClient::get(address));
        QVERIFY(whole.ok());

        const HttpReply large = QCoro::waitFor(HttpClient::get(address, whole.body.size() - 1));
        QVERIFY(!large.ok());
        QVERIFY2(large.error.contains(QStringLiteral("larger than")), qPrintable(large.error));
        QVERIFY(large.body.isEmpty() && !large.timedOut && large.tooLarge);
        QVERIFY(QCoro::waitFor(HttpClient::get(address, whole.body.size())).ok());

        // Trickling in faster than the idle time-out, so only the deadline ends it.
        panel().misbehave(QStringLiteral("get_live_streams"), QStringLiteral("slow"), 0, 1, 60, 200);
        const HttpReply late = QCoro::waitFor(HttpClient::get(address, HttpClient::kMaxAnswerBytes, 1000ms));
        QVERIFY(late.timedOut);
        QVERIFY2(late.error.contains(QStringLiteral("within")), qPrintable(late.error));
        QVERIFY(late.body.isEmpty());

        qint64 handedOver = 0;
        const auto onData = [&handedOver](QByteArray piece) -> QCoro::Task<void> {
            handedOver += piece.size();
            co_return;
        };
        const HttpReply list = QCoro::waitFor(HttpClient::streamPaced(address, onData, 4096, 10000));
        QVERIFY2(list.error.contains(QStringLiteral("larger than")), qPrintable(list.error));
        QVERIFY(list.tooLarge);
        QVERIFY(handedOver <= 10000);
    }

    void unknownDetailsAreAbsent()
    {
        // The panel answers {"info":[]} and [] for ids it does not know.
        const QString movie = QStringLiteral("999");
        QVERIFY(!QCoro::waitFor(m_api.getMovieDetails(movie)));
        const QString series = QStringLiteral("999999");
        QVERIFY(!QCoro::waitFor(m_api.getSerieDetails(series)));
        const QString live = QStringLiteral("999999");
        QVERIFY(QCoro::waitFor(m_api.getEPGbyStreamId(live)).isEmpty());
    }

    // Answers shaped as some panels send them are read, not rejected over one odd field.
    void oddlyShapedDetails()
    {
        panel().misbehave(QStringLiteral("get_vod_info"), QStringLiteral("odd"));
        const std::optional<MovieDetail> movie = QCoro::waitFor(m_api.getMovieDetails(kMovieId));
        QVERIFY(movie && movie->info && movie->movie_data);
        QCOMPARE(movie->info->backdrop_path, QStringList{QStringLiteral("https://image.example/backdrop.jpg")});
        QCOMPARE(movie->info->youtube_trailer, std::nullopt);
        QCOMPARE(movie->info->genre, QStringLiteral("null"));
        QCOMPARE(movie->info->tmdb_id, QStringLiteral("false"));
        QVERIFY(!movie->info->video);
        QCOMPARE(movie->movie_data->container_extension, QStringLiteral("mkv"));

        // Episodes as one list per season: season 1 (whose episodes carry no season) first,
        // then 3 and 2, each keyed by its own number.
        panel().misbehave(QStringLiteral("get_series_info"), QStringLiteral("odd"));
        const QString seriesId = QStringLiteral("2"); // a series of three seasons
        const std::optional<SerieDetails> series = QCoro::waitFor(m_api.getSerieDetails(seriesId));
        QVERIFY(series && series->episodes);
        QCOMPARE(series->episodes->keys(), (QStringList{"1", "3", "2"}));
        for (const QString &season : {QStringLiteral("2"), QStringLiteral("3")}) {
            QVERIFY(!series->episodes->value(season).isEmpty());
            for (const Episode &episode : series->episodes->value(season))
                QCOMPARE(episode.season, season);
        }
        QVERIFY(!series->episodes->value(QStringLiteral("1")).isEmpty());

        // Episodes under keys one season too high: each goes under its own season.
        panel().misbehave(QStringLiteral("get_series_info"), QStringLiteral("misfiled-seasons"));
        const std::optional<SerieDetails> misfiled = QCoro::waitFor(m_api.getSerieDetails(seriesId));
        QVERIFY(misfiled && misfiled->episodes);
        QCOMPARE(misfiled->episodes->keys(), (QStringList{"1", "2", "3"}));
        for (const QString &season : misfiled->episodes->keys()) {
            QVERIFY(!misfiled->episodes->value(season).isEmpty());
            for (const Episode &episode : misfiled->episodes->value(season))
                QCOMPARE(episode.season, season);
        }
    }

    // The guide's texts are the panel's local time: programmes are on air by their Unix
    // times (else by the texts read in the panel's zone) and shown in the device's zone.
    void guideTimesInTheDevicesZone()
    {
        const QByteArray zoneBefore = qgetenv("TZ");
        qputenv("TZ", "Asia/Kolkata"); // the panel runs in Europe/Paris, hours away
        tzset();
        const QDateTime asked = QDateTime::currentDateTime();
        const QList<EpgModel> entries = QCoro::waitFor(m_api.getEPGbyStreamId(kLiveId));
        const QDateTime answered = QDateTime::currentDateTime();
        QVERIFY(!entries.isEmpty());
        // The panel's first programme runs when it answers: at `asked` or at `answered`,
        // whichever side of a half hour the request fell.
        const EpgModel &running = entries.first();
        const QString zone = QStringLiteral("Europe/Paris");
        using namespace DateFormat;
        const QDateTime start = programmeMoment(running.start_timestamp, running.start, zone);
        const QDateTime end = programmeMoment(running.stop_timestamp, running.end, zone);
        QVERIFY(programmeOnAir(start, end, asked) || programmeOnAir(start, end, answered));
        QCOMPARE(programmeMoment({}, running.start, zone), start);
        QCOMPARE(programmeMoment({}, running.end, zone), end);
        // Read as the device's own time, the texts would miss the programme by hours.
        QVERIFY(!checkEpgTimeIsNow(running.start, running.end, asked));
        QVERIFY(!checkEpgTimeIsNow(running.start, running.end, answered));
        const QDateTime local = QDateTime::fromSecsSinceEpoch(running.start_timestamp.toLongLong());
        QCOMPARE(programmeTime(start, true), QLocale(QLocale::English).toString(local, QStringLiteral("hh:mm AP")));
        QVERIFY(programmeTime(start, true) != getTimeFromDate(running.start, true));
        if (zoneBefore.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", zoneBefore);
        tzset();
    }

    // A fetch that fails is told apart from an empty list the panel sent.
    void fetchCategoriesTellsFailureFromEmpty()
    {
        const QString action = QStringLiteral("get_vod_categories");
        std::optional<QList<CategoryModel>> categories = QCoro::waitFor(m_api.fetchCategories(action));
        QVERIFY(categories && categories->size() == 10);
        QCOMPARE(categories->first().parental_control, QStringLiteral("null"));

        panel().misbehave(action, QStringLiteral("status"), 500);
        QVERIFY(!QCoro::waitFor(m_api.fetchCategories(action)));

        const QString unknown = QStringLiteral("get_nothing"); // the panel answers []
        categories = QCoro::waitFor(m_api.fetchCategories(unknown));
        QVERIFY(categories && categories->isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestIpTvApi)
#include "tst_iptv_api.moc"
