// The player pages' and overlays' logic without pixels or a stream: labels, ratios, skips,
// resume records, episode offers, volume steps, key rules and track lists.
#include "full_video_live_controller.h"
#include "full_video_movie_controller.h"
#include "full_video_serie_controller.h"
#include "orvi_time.h"
#include "player_overlay_controller.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Builds a live channel with only an id and an optional name set, so each test controls exactly
// which of the two is missing.
ChannelLive channel(const QString &id, const OptText &name)
{
    ChannelLive live;
    live.stream_id = id;
    live.name = name;
    return live;
}

// Every episode gets the "mkv" extension that the record URLs end with; without withInfo there is
// no InfoEpisode, so no image, and the record test then expects "NULL".
Episode episode(const QString &id, const OptText &title, bool withInfo)
{
    Episode e;
    e.id = id;
    e.title = title;
    e.container_extension = QStringLiteral("mkv");
    if (withInfo) {
        InfoEpisode info;
        info.movie_image = QStringLiteral("http://img/") + id + QStringLiteral(".png");
        e.info = info;
    }
    return e;
}

// Season 2 holds count episodes with ids 500, 501, ..., so index 2 is "502"; the third one has
// neither title nor info. Season 1 holds a single decoy episode, so a page that read the wrong
// season would report one episode instead of count.
VideoSerieModel season(int count, int index)
{
    QList<Episode> episodes;
    for (int i = 0; i < count; ++i)
        episodes << episode(QString::number(500 + i), i == 2 ? OptText{} : OptText(QStringLiteral("Ep %1").arg(i + 1)),
                            i != 2);
    VideoSerieModel model;
    model.episodeIndex = index;
    model.season = 2;
    EpisodesBySeason bySeason;
    bySeason.insert(QStringLiteral("1"), {episode(QStringLiteral("1"), QStringLiteral("other season"), true)});
    bySeason.insert(QStringLiteral("2"), episodes);
    model.details.episodes = bySeason;
    return model;
}

UserModel account()
{
    UserModel user;
    user.accountName = QStringLiteral("acc");
    user.domain = QStringLiteral("http://panel.example");
    user.userInfo = UserInfo{};
    user.userInfo->username = QStringLiteral("u");
    user.userInfo->password = QStringLiteral("p");
    user.serverInfo = ServerInfo{};
    user.serverInfo->port = QStringLiteral("80");
    return user;
}

} // namespace

class TestPlayerControllers : public QObject
{
    Q_OBJECT

private slots:
    // The duration picks the format for both halves: up to one hour (3600 s gives "60:00") is
    // mm:ss, up to 24 h is hh:mm:ss, beyond that a day field leads. For example 90062 s = 86400 +
    // 3600 + 60 + 2 gives "001:01:01:02". Negative values show their magnitude, and fractions are
    // cut, not rounded.
    void positionLabels_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QString>("text");
        QTest::newRow("45 min item") << 307.0 << 2700.0 << QStringLiteral("05:07 / 45:00");
        QTest::newRow("2 h item") << 307.0 << 7200.0 << QStringLiteral("00:05:07 / 02:00:00");
        QTest::newRow("exactly 1 h") << 0.0 << 3600.0 << QStringLiteral("00:00 / 60:00");
        QTest::newRow("exactly 24 h") << 0.0 << 86400.0 << QStringLiteral("00:00:00 / 24:00:00");
        QTest::newRow("30 h recording") << 90062.0 << 108000.0 << QStringLiteral("001:01:01:02 / 001:06:00:00");
        QTest::newRow("unknown duration") << 0.0 << 0.0 << QStringLiteral("00:00 / 00:00");
        QTest::newRow("negative values") << -65.5 << -600.0 << QStringLiteral("01:05 / 10:00");
        QTest::newRow("fraction cut") << 59.99 << 60.0 << QStringLiteral("00:59 / 01:00");
    }
    void positionLabels()
    {
        QFETCH(double, position);
        QFETCH(double, duration);
        QFETCH(QString, text);
        QCOMPARE(OrviTime::positionText(position, duration), text);
    }

    // Five toggles pass through the four modes and wrap back to "16:9"; the ratio is read before
    // each toggle, so ratios.at(3) is the Fit value for a 1600x900 window.
    void aspectCycle()
    {
        FullVideoLiveController page;
        QStringList labels;
        QList<double> ratios;
        for (int i = 0; i < 5; ++i) {
            labels << page.ratioLabel();
            ratios << page.aspectRatio(1600, 900);
            page.toggleAspectRatio(1600, 900);
        }
        QCOMPARE(labels, (QStringList{"16:9", "4:3", "2.35:1", "Fit", "16:9"}));
        QCOMPARE(ratios.at(0), 16.0 / 9.0);
        QCOMPARE(ratios.at(1), 4.0 / 3.0);
        QCOMPARE(ratios.at(2), 2.35);
        QCOMPARE(ratios.at(3), 1600.0 / 900.0);
        // "Fit" follows the window.
        QCOMPARE(PlayerPageController::aspectRatioFor(3, 1000, 500), 2.0);
    }

    // backClosesPage returns false and leaves full screen on the first call, so only the second
    // call would close the page.
    void backLeavesFullScreenFirst()
    {
        FullVideoMovieController page;
        page.setFullScreen(true);
        QVERIFY(!page.backClosesPage());
        QVERIFY(!page.fullScreen());
        QVERIFY(page.backClosesPage());
    }

    // The position is cut to whole seconds before the step: 12.9 + 10 gives 22 and 30.2 - 10 gives
    // 20. The result is clamped to [0, duration], so 7.6 - 10 gives 0, an unknown duration of 0
    // gives 0 even going forward, and a fractional end such as 60.5 is kept.
    void skipTargets_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("target");
        QTest::newRow("back at 00:07") << 7.6 << 6000.0 << -10 << 0.0;
        QTest::newRow("forward near the end") << 5995.0 << 6000.0 << 10 << 6000.0;
        QTest::newRow("forward, duration unknown") << 3.0 << 0.0 << 10 << 0.0;
        QTest::newRow("forward inside") << 12.9 << 60.0 << 10 << 22.0;
        QTest::newRow("back inside") << 30.2 << 60.0 << -10 << 20.0;
        QTest::newRow("forward to a fractional end") << 55.0 << 60.5 << 10 << 60.5;
    }
    void skipTargets()
    {
        QFETCH(double, position);
        QFETCH(double, duration);
        QFETCH(int, step);
        QFETCH(double, target);
        QCOMPARE(VodPlayerController::skipTarget(position, duration, step), target);
    }

    // Channel ids are "1" to "10"; position 6 has no name, and position 7 loses its id below.
    void liveArgument()
    {
        FullVideoLiveController page;
        VideoLiveModel model;
        model.startIndex = 2;
        for (int i = 0; i < 10; ++i)
            model.channels << channel(QString::number(i + 1),
                                      i == 6 ? OptText{} : OptText(QStringLiteral("Ch %1").arg(i + 1)));
        model.channels[7].stream_id.reset();
        page.setArgument(QVariant::fromValue(model));
        QCOMPARE(page.indexVideo(), 2);
        // startIndex 2 is the third channel, whose name is "Ch 3".
        QCOMPARE(page.title(), QStringLiteral("Ch 3"));
        QCOMPARE(page.channels()->rowCount(), 10);

        // Opening the panel first shows that a valid choice closes it.
        page.setPanelOpen(true);
        page.selectChannel(6);
        QVERIFY(!page.panelOpen());
        QCOMPARE(page.indexVideo(), 6);
        // A channel without a name is "..." over the picture and named by position in the panel.
        QCOMPARE(page.title(), QStringLiteral("..."));
        QCOMPARE(page.channels()->data(page.channels()->index(6), LiveChannelListModel::NameRole).toString(),
                 QString());

        // Index 6 holds the channel built with i = 6, whose stream id is i + 1, so "7".
        const QVariantMap result = page.result();
        QCOMPARE(result.value("index").toInt(), 6);
        QCOMPARE(result.value("channel").value<ChannelLive>(), model.channels.at(6));
        QCOMPARE(result.value("streamId").toString(), QStringLiteral("7"));

        // Out of range choices change nothing; a channel without an id is refused with a
        // word to the user, and the panel stays open on what plays.
        page.selectChannel(10);
        QCOMPARE(page.indexVideo(), 6);
        QSignalSpy refused(&page, &FullVideoLiveController::channelUnplayable);
        page.setPanelOpen(true);
        page.selectChannel(7);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(page.indexVideo(), 6);
        QVERIFY(page.panelOpen());

        // Anything but a VideoLiveModel is an empty list.
        page.setArgument(QStringLiteral("nonsense"));
        // The list is emptied rather than keeping the previous model's ten channels.
        QCOMPARE(page.channelCount(), 0);
        QCOMPARE(page.title(), QStringLiteral("..."));
        QVERIFY(!page.currentChannel().isValid());
    }

    // The movie has no name, so the title falls back to the text "NULL"; the record reuses that
    // title and the "NULL" image.
    void movieArgumentsAndRecord()
    {
        FullVideoMovieController page;
        ChannelMovie movie;
        movie.stream_id = QStringLiteral("55");
        movie.container_extension = QStringLiteral("mkv");
        page.setArgument(QVariant::fromValue(movie));
        QCOMPARE(page.title(), QStringLiteral("NULL"));
        QCOMPARE(page.itemId(), QStringLiteral("55"));

        // Stopped at 1 h 2 min 3.9 s of a 1 h 40 min film (the position is cut by the caller).
        const WatchingModel record = page.record(account(), 3723, 6000);
        QCOMPARE(record.id, QStringLiteral("55"));
        QCOMPARE(record.title, QStringLiteral("NULL"));
        QCOMPARE(record.image, QStringLiteral("NULL"));
        QCOMPARE(record.type, TypeVOD::movie);
        QCOMPARE(record.slideValue, 3723.0);
        QCOMPARE(record.duration, 6000.0);
        QCOMPARE(record.accountName, QStringLiteral("acc"));
        // The address is domain, ":", port, "/movie/", stream id, ".", extension.
        QCOMPARE(record.url, QStringLiteral("http://panel.example:80/movie/55.mkv"));

        // A key-value map is read as a movie.
        page.setArgument(QVariantMap{{"stream_id", 77}, {"name", "Film"}, {"stream_icon", "http://i/f.png"}});
        QCOMPARE(page.itemId(), QStringLiteral("77"));
        QCOMPARE(page.title(), QStringLiteral("Film"));
        // stream_icon from the map becomes the record's image.
        QCOMPARE(page.record(account(), 1, 2).image, QStringLiteral("http://i/f.png"));
        // Anything else is an empty movie.
        page.setArgument(42);
        QCOMPARE(page.itemId(), QString());
    }

    // Previous is offered only when index > 0, next only when index < count - 1, so a single
    // episode offers neither.
    void episodeOffers_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("first") << 5 << 0 << false << true;
        QTest::newRow("middle") << 5 << 3 << true << true;
        QTest::newRow("last") << 5 << 4 << true << false;
        QTest::newRow("only one") << 1 << 0 << false << false;
    }
    void episodeOffers()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        FullVideoSerieController page;
        page.setArgument(QVariant::fromValue(season(count, index)));
        QCOMPARE(page.episodeCount(), count);
        QCOMPARE(page.hasPrevious(), previous);
        QCOMPARE(page.hasNext(), next);
    }

    void episodeTitlesAndRecords()
    {
        FullVideoSerieController page;
        page.setArgument(QVariant::fromValue(season(5, 2)));
        // The third episode has neither title nor info.
        QCOMPARE(page.title(), QStringLiteral("Episode: 3"));
        const WatchingModel untitled = page.record(account(), 750, 1500);
        QCOMPARE(untitled.id, QStringLiteral("502"));
        QCOMPARE(untitled.title, QStringLiteral("Episode: 3"));
        QCOMPARE(untitled.image, QStringLiteral("NULL"));
        QCOMPARE(untitled.type, TypeVOD::serie);
        QCOMPARE(untitled.url, QStringLiteral("http://panel.example:80/series/502.mkv"));

        // Index 1 is episode id "501", titled "Ep 2", whose info image was built from its id.
        page.setArgument(QVariant::fromValue(season(5, 1)));
        const WatchingModel titled = page.record(account(), 10, 20);
        QCOMPARE(titled.title, QStringLiteral("Ep 2"));
        QCOMPARE(titled.image, QStringLiteral("http://img/501.png"));
    }

    void volumeSteps()
    {
        LogCapture log;
        // Live kind: step changes are logged with the "LIVE TAP VOLUME CHANGE" prefix and clamped
        // to 0..100.
        PlayerOverlayController overlay;
        overlay.setKind(PlayerOverlayController::Kind::Live);
        overlay.sliderVolume(5);
        // Clearing the log before each step checks only that step's message: at the bounds the
        // clamped value is unchanged and nothing is logged.
        log.clear();
        overlay.changeVolume(-10);
        QCOMPARE(overlay.volume(), 0);
        QVERIFY(log.contains(QStringLiteral("LIVE TAP VOLUME CHANGE: 0")));
        log.clear();
        overlay.changeVolume(-10);
        QCOMPARE(overlay.volume(), 0);
        QVERIFY(!log.contains(QStringLiteral("VOLUME CHANGE")));

        overlay.sliderVolume(95);
        overlay.changeVolume(10);
        QCOMPARE(overlay.volume(), 100);
        log.clear();
        overlay.changeVolume(10);
        QCOMPARE(overlay.volume(), 100);
        QVERIFY(!log.contains(QStringLiteral("VOLUME CHANGE")));

        // The preview's wheel: 40 downwards at 100 gives 80; up past 100 stays at 100.
        PlayerOverlayController preview;
        preview.setKind(PlayerOverlayController::Kind::MainLive);
        // The log is not cleared here, so this line can only come from the preview, the only
        // MainLive overlay.
        preview.wheelVolume(40);
        QCOMPARE(preview.volume(), 80);
        QVERIFY(log.contains(QStringLiteral("MAIN LIVE MOUSE WHEEL VOLUME: 80")));
        preview.wheelVolume(-100);
        QCOMPARE(preview.volume(), 100);
    }

    // handleKey returns whether the key was consumed: hidden controls take any key to show
    // themselves; shown controls let arrows through for focus moves but take Return and Enter.
    void keyRules_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shows");
        QTest::newRow("hidden, arrow") << false << int(Qt::Key_Left) << true;
        QTest::newRow("hidden, letter") << false << int(Qt::Key_A) << true;
        QTest::newRow("shown, arrow") << true << int(Qt::Key_Down) << false;
        QTest::newRow("shown, Return") << true << int(Qt::Key_Return) << true;
        QTest::newRow("shown, Enter") << true << int(Qt::Key_Enter) << true;
    }
    void keyRules()
    {
        QFETCH(bool, shown);
        QFETCH(int, key);
        QFETCH(bool, shows);
        PlayerOverlayController overlay;
        // A minute-long delay keeps the timer from hiding the controls during the check.
        overlay.setHideDelay(60000);
        if (!shown)
            overlay.hideControls();
        QCOMPARE(overlay.shown(), shown);
        QCOMPARE(overlay.handleKey(key), shows);
        // In every row the controls end up shown.
        QCOMPARE(overlay.shown(), true);
    }

    // The hide delay restarts at every show and hides only a playing player; the tests of
    // the pages check it against a real one. Without a player nothing hides.
    void nothingHidesWithoutPlayback()
    {
        PlayerOverlayController overlay;
        // The wait below is three times the delay, long enough for the timer to fire if it were
        // allowed to hide.
        overlay.setHideDelay(50);
        overlay.showControls();
        QTest::qWait(150);
        QVERIFY(overlay.shown());
    }

    // An empty title falls back to "Track " followed by the track's id, so position and id must
    // match for "Track 2" only by choice of data; an empty list gives no labels.
    void trackLabels()
    {
        const QVariantList tracks{QVariantMap{{"id", 1}, {"title", "English"}}, QVariantMap{{"id", 2}, {"title", ""}},
                                  QVariantMap{{"id", 3}, {"title", "Deutsch"}}};
        QCOMPARE(PlayerOverlayController::labels(tracks), (QStringList{"English", "Track 2", "Deutsch"}));
        QCOMPARE(PlayerOverlayController::labels({}), QStringList());
    }
};

QTEST_MAIN(TestPlayerControllers)
#include "tst_player_controllers.moc"
