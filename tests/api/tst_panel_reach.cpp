// A panel that stops answering, against the local panel: details opened before still come
// back (from what was kept), the requests browsing sends are not sent meanwhile, one probe
// at a time goes out with growing waits, and the panel answering again ends it all.
#include "repository/api/iptv.h"
#include "repository/api/panel_reach.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestPanelReach : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PanelFixture> m_panel;
    IpTvApi m_api;
    QString m_movie;
    QString m_serie;

    struct Sent
    {
        QString action;
        double time;
    };
    // Requests to player_api.php since the last clear, by action ("" for the probes, which
    // ask the login address).
    QList<Sent> sent()
    {
        QList<Sent> list;
        for (const QJsonValue &value : m_panel->requests()) {
            const QJsonObject request = value.toObject();
            if (!request.value(QStringLiteral("path")).toString().endsWith(QStringLiteral("player_api.php")))
                continue;
            const QString query = request.value(QStringLiteral("query")).toString();
            const qsizetype at = query.indexOf(QStringLiteral("action="));
            const QString action = at < 0 ? QString() : query.mid(at + 7).section(u'&', 0, 0);
            list.append({action, request.value(QStringLiteral("time")).toDouble()});
        }
        return list;
    }

private slots:
    void initTestCase()
    {
        qputenv("ZENTROVA_HTTP_TIMEOUT_MS", "800");
        useFreshDataDirectory();
        m_panel = std::make_unique<PanelFixture>();
        saveActiveAccountFor(*m_panel);
        PanelReach::instance()->setProbeWaits(300ms, 1200ms);
        const QList<ChannelMovie> movies = QCoro::waitFor(m_api.getMovieChannelsAll());
        const QList<ChannelSerie> series = QCoro::waitFor(m_api.getSeriesChannelsAll());
        QVERIFY(movies.size() > 2 && !series.isEmpty());
        m_movie = *movies.at(0).stream_id;
        m_serie = *series.at(0).series_id;
    }
    void cleanupTestCase() { m_panel.reset(); }

    void unreachableThenBack()
    {
        PanelReach *reach = PanelReach::instance();
        QSignalSpy changed(reach, &PanelReach::reachableChanged);
        const std::optional<MovieDetail> movie = QCoro::waitFor(m_api.getMovieDetails(m_movie));
        const std::optional<SerieDetails> serie = QCoro::waitFor(m_api.getSerieDetails(m_serie));
        QVERIFY(movie && movie->info);
        QVERIFY(serie);
        QVERIFY(reach->reachable());

        // Every request now hangs past the time-out: nothing comes back.
        m_panel->misbehave(QStringLiteral("*"), QStringLiteral("hang"), 0, 0, 30);
        m_panel->clearRequests();
        QVERIFY(QCoro::waitFor(m_api.getEPGbyStreamId(QStringLiteral("1"))).isEmpty());
        QVERIFY(!reach->reachable());
        QCOMPARE(changed.count(), 1);

        // Details opened before come back as they were; others are absent; none is asked for,
        // nor is the guide, however often browsing asks.
        QVERIFY(QCoro::waitFor(m_api.getMovieDetails(m_movie)) == movie);
        QVERIFY(QCoro::waitFor(m_api.getSerieDetails(m_serie)) == serie);
        QVERIFY(!QCoro::waitFor(m_api.getMovieDetails(QStringLiteral("999999"))));
        for (int i = 0; i < 20; ++i)
            QVERIFY(QCoro::waitFor(m_api.getEPGbyStreamId(QString::number(i))).isEmpty());

        // Probes, one at a time, further and further apart.
        QTest::qWait(6000);
        QVERIFY(!reach->reachable());
        QList<double> probes;
        for (const Sent &request : sent()) {
            QVERIFY2(request.action == QLatin1String("get_short_epg") || request.action.isEmpty(),
                     qPrintable(request.action));
            if (request.action.isEmpty())
                probes << request.time;
        }
        QVERIFY2(probes.size() >= 3 && probes.size() <= 6, qPrintable(QString::number(probes.size())));
        for (qsizetype i = 1; i < probes.size(); ++i) {
            // A probe hangs for the time-out before the wait for the next begins.
            QVERIFY(probes.at(i) - probes.at(i - 1) >= 0.8 + 0.3);
            if (i >= 2)
                QVERIFY(probes.at(i) - probes.at(i - 1) >= probes.at(i - 1) - probes.at(i - 2) - 0.2);
        }

        // The panel answers again: the next probe finds it, and details are asked for again.
        m_panel->reset();
        QTRY_VERIFY_WITH_TIMEOUT(reach->reachable(), 5000);
        QCOMPARE(changed.count(), 2);
        m_panel->clearRequests();
        QVERIFY(QCoro::waitFor(m_api.getMovieDetails(m_movie)) == movie);
        QCOMPARE(sent().size(), 1);
        QCOMPARE(sent().constFirst().action, QStringLiteral("get_vod_info"));
    }

    // An answer, whatever its status, is an answer: a refusal keeps the panel reachable.
    void refusalsAreAnswers()
    {
        m_panel->reset();
        m_panel->misbehave(QStringLiteral("get_vod_info"), QStringLiteral("status"), 503);
        QVERIFY(!QCoro::waitFor(m_api.getMovieDetails(m_movie)));
        QVERIFY(PanelReach::instance()->reachable());
        m_panel->reset();
    }
};

QTEST_MAIN(TestPanelReach)
#include "tst_panel_reach.moc"
