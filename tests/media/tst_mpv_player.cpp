#include "platform/media/mpv_player.h"
#include "platform/media/stream_recovery.h"
#include "platform/media/video_output.h"
#include "repository/api/stream_address.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <mpv/client.h>

#include <chrono>
#include <clocale>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Ids of the panel's generated catalogue (tools/README.md): live channels are 1..L and
// show pattern A, B or C by id % 3; movies start at 100,001 below 100,000 channels.
constexpr int kMovieId = 100001;
constexpr int kFirstFrameTimeout = 20000;

// A window showing one player, as a page would: the output is made before anything is
// opened, but the player may be given commands before the window is on screen.
struct Stage
{
    Stage()
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(640, 360);
        output = new VideoOutput(window->contentItem());
        output->setSize(QSizeF(640, 360));
        player = std::make_unique<MpvPlayer>();
        output->setPlayer(player.get());
    }
    void show()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    std::unique_ptr<QQuickWindow> window;
    VideoOutput *output = nullptr;
    std::unique_ptr<MpvPlayer> player;
};

// Stream faults of a table row: the first meets the first request, the second is set once
// the picture is up and meets the tries that follow.
using Fault = PanelFixture::StreamFault;

bool nearlyBlack(QRgb pixel)
{
    return qRed(pixel) < 24 && qGreen(pixel) < 24 && qBlue(pixel) < 24;
}

} // namespace

Q_DECLARE_METATYPE(PanelFixture::StreamFault)

class TestMpvPlayer : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelFixture> m_panel;
    UserModel m_account;

    QString movieAddress(int id = kMovieId) const
    {
        ChannelMovie film;
        film.stream_id = QString::number(id);
        film.container_extension = QStringLiteral("mkv");
        return *StreamAddress::movie(m_account, film);
    }
    QStringList liveAddresses(const QStringList &ids) const
    {
        QList<ChannelLive> channels;
        for (const QString &id : ids) {
            ChannelLive channel;
            if (!id.isEmpty()) // an empty id: a channel the panel listed without one
                channel.stream_id = id;
            channels << channel;
        }
        return StreamAddress::liveList(m_account, channels, 0, {}, StreamAddress::Clock::now())->addresses;
    }

    // The endless MPEG-TS form of a channel's address: one connection for as long as it
    // plays, which is what a panel counts.
    QString liveTsAddress(const QString &id) const
    {
        static const QRegularExpression hlsTail(QStringLiteral("\\.m3u8\\?.*$"));
        return liveAddresses({id}).first().replace(hlsTail, QStringLiteral(".ts"));
    }
    // The times of the stream requests whose path ends with `tail`.
    QList<double> requestTimes(const QString &tail)
    {
        QList<double> times;
        for (const QJsonValue &request : m_panel->requests()) {
            const QJsonObject entry = request.toObject();
            if (entry.value(QStringLiteral("path")).toString().endsWith(tail))
                times << entry.value(QStringLiteral("time")).toDouble();
        }
        return times;
    }

    // Opens the movie on a shown stage and waits until its first picture is drawn.
    void playMovie(Stage &stage)
    {
        QSignalSpy firstFrame(stage.output, &VideoOutput::firstFrame);
        stage.player->open(movieAddress());
        stage.show();
        QVERIFY(firstFrame.wait(kFirstFrameTimeout));
        QTRY_VERIFY(stage.player->duration() > 59);
    }

private slots:
    void initTestCase()
    {
        MpvPlayer::prepareGraphics();
        PanelFixture::Options options;
        options.media = true;
        m_panel = std::make_unique<PanelFixture>(options);
        m_account.domain = QStringLiteral("http://127.0.0.1");
        m_account.userInfo = UserInfo{};
        m_account.userInfo->username = PanelFixture::username();
        m_account.userInfo->password = PanelFixture::password();
        m_account.serverInfo = ServerInfo{};
        m_account.serverInfo->port = QString::number(m_panel->reportedPort());
    }

    void cleanupTestCase() { m_panel.reset(); }

    // Commands given before the window shows wait for the render context; the movie then
    // plays with its picture, its two audio tracks and its subtitle, all selectable.
    void movieTracks()
    {
        Stage stage;
        QSignalSpy playerFirstFrame(stage.player.get(), &MpvPlayer::firstFrame);
        playMovie(stage);
        QCOMPARE(playerFirstFrame.count(), 1);
        QVERIFY(stage.player->playing());
        QVERIFY(stage.player->seekable());
        QVERIFY(stage.player->videoConfigured());
        QVERIFY(!stage.player->buffering());

        QTRY_COMPARE(stage.player->audioTracks().size(), 2);
        const QVariantMap english = stage.player->audioTracks().at(0).toMap();
        const QVariantMap french = stage.player->audioTracks().at(1).toMap();
        QCOMPARE(english.value(QStringLiteral("lang")).toString(), QStringLiteral("eng"));
        QCOMPARE(english.value(QStringLiteral("title")).toString(), QStringLiteral("English"));
        QCOMPARE(french.value(QStringLiteral("lang")).toString(), QStringLiteral("fra"));
        QCOMPARE(french.value(QStringLiteral("title")).toString(), QStringLiteral("Français"));
        QCOMPARE(stage.player->subtitleTracks().size(), 1);
        const QVariantMap subtitle = stage.player->subtitleTracks().at(0).toMap();
        QCOMPARE(subtitle.value(QStringLiteral("lang")).toString(), QStringLiteral("eng"));
        QCOMPARE(stage.player->currentAudioTrack(), english.value(QStringLiteral("id")).toInt());

        stage.player->setAudioTrack(french.value(QStringLiteral("id")).toInt());
        QTRY_COMPARE(stage.player->currentAudioTrack(), french.value(QStringLiteral("id")).toInt());
        stage.player->setSubtitleTrack(subtitle.value(QStringLiteral("id")).toInt());
        QTRY_COMPARE(stage.player->currentSubtitleTrack(), subtitle.value(QStringLiteral("id")).toInt());
        stage.player->setSubtitleTrack(MpvPlayer::NoTrack);
        QTRY_COMPARE(stage.player->currentSubtitleTrack(), int(MpvPlayer::NoTrack));
        // Selecting tracks is not a new item.
        QTest::qWait(300);
        QCOMPARE(playerFirstFrame.count(), 1);
    }

    void seekClamps_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("completed");
        QTest::newRow("before the start") << -30.0 << 0.0 << false;
        QTest::newRow("inside") << 30.0 << 30.0 << false;
        QTest::newRow("past the end") << 1000.0 << 60.0 << true;
    }
    void seekClamps()
    {
        QFETCH(double, target);
        QFETCH(double, expected);
        QFETCH(bool, completed);
        Stage stage;
        playMovie(stage);
        if (expected == 0.0) {
            // Start from the middle so that landing on 0 is a move.
            stage.player->seek(20);
            QTRY_VERIFY(stage.player->position() >= 19.5);
        }
        stage.player->seek(target);
        QTRY_VERIFY2(qAbs(stage.player->position() - expected) < 1.0,
                     qPrintable(QString::number(stage.player->position())));
        QTRY_COMPARE(stage.player->completed(), completed);
        if (completed)
            QTRY_VERIFY(!stage.player->playing());
    }

    void pauseAndPlay()
    {
        Stage stage;
        playMovie(stage);
        QSignalSpy playing(stage.player.get(), &MpvPlayer::playingChanged);
        stage.player->pause();
        QTRY_VERIFY(!stage.player->playing());
        const double pausedAt = stage.player->position();
        QTest::qWait(500);
        QCOMPARE(stage.player->position(), pausedAt);
        stage.player->togglePlay();
        QTRY_VERIFY(stage.player->playing());
        QTRY_VERIFY(stage.player->position() > pausedAt + 0.3);
        stage.player->togglePlay();
        QTRY_VERIFY(!stage.player->playing());
        stage.player->play();
        QTRY_VERIFY(stage.player->playing());
        QCOMPARE(playing.count(), 4);
    }

    void volume_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("expected");
        QTest::newRow("inside") << 40 << 40;
        QTest::newRow("below") << -10 << 0;
        QTest::newRow("above") << 130 << 100;
    }
    void volume()
    {
        QFETCH(int, requested);
        QFETCH(int, expected);
        MpvPlayer player;
        QSignalSpy changed(&player, &MpvPlayer::volumeChanged);
        player.setVolume(requested);
        QTRY_COMPARE(player.volume(), expected);
    }

    // A playing frame reaches the window upright and in colour.
    void screenshotIsNotBlack()
    {
        Stage stage;
        playMovie(stage);
        QTest::qWait(1000);
        const QImage shot = stage.window->grabWindow();
        const QString file = QDir(qEnvironmentVariable("ZENTROVA_TEST_TMP", QDir::tempPath()))
                                 .filePath(QStringLiteral("mpv_player_frame.png"));
        QDir().mkpath(QFileInfo(file).path());
        QVERIFY(shot.save(file));
        qInfo() << "screenshot:" << file;
        QCOMPARE(shot.size(), QSize(640, 360) * stage.window->devicePixelRatio());
        int lit = 0;
        int samples = 0;
        QSet<QRgb> colours;
        for (int y = 5; y < shot.height(); y += 10) {
            for (int x = 5; x < shot.width(); x += 10) {
                const QRgb pixel = shot.pixel(x, y);
                ++samples;
                lit += nearlyBlack(pixel) ? 0 : 1;
                colours.insert(pixel & 0xF0F0F0);
            }
        }
        QVERIFY2(lit > samples / 2, qPrintable(QStringLiteral("%1 of %2 lit").arg(lit).arg(samples)));
        QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    }

    // A live list opens at its start index; next and jump switch channel with a new picture.
    void livePlaylistSwitches()
    {
        Stage stage;
        stage.show();
        QSignalSpy firstFrame(stage.output, &VideoOutput::firstFrame);
        stage.player->openPlaylist(liveAddresses({QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}), 1);
        QVERIFY(firstFrame.wait(kFirstFrameTimeout));
        QCOMPARE(stage.player->playlistIndex(), 1);
        QCOMPARE(stage.player->playlistCount(), 3);
        QTRY_VERIFY(stage.player->playing());
        // Live HLS reports a window as duration but cannot seek.
        QVERIFY(!stage.player->seekable());

        const auto switchTo = [&](int index, auto command) {
            firstFrame.clear();
            command();
            QTRY_COMPARE(stage.player->playlistIndex(), index);
            QVERIFY(firstFrame.wait(kFirstFrameTimeout));
            QCOMPARE(stage.player->playlistIndex(), index);
        };
        switchTo(2, [&] { stage.player->next(); });
        switchTo(0, [&] { stage.player->jump(0); });
        switchTo(1, [&] { stage.player->next(); });
        switchTo(0, [&] { stage.player->previous(); });
    }

    // A channel without an id stands in the playlist as an entry mpv cannot open: moving
    // on from the channel before it lands on the one after it, and the panel is never asked
    // for an address ending in "null".
    void standInEntryIsPassedOver()
    {
        Stage stage;
        stage.show();
        m_panel->clearRequests();
        QSignalSpy firstFrame(stage.output, &VideoOutput::firstFrame);
        stage.player->openPlaylist(liveAddresses({QStringLiteral("4"), QString(), QStringLiteral("6")}), 0);
        QVERIFY(firstFrame.wait(kFirstFrameTimeout));
        firstFrame.clear();
        stage.player->next();
        QVERIFY(firstFrame.wait(kFirstFrameTimeout));
        QTRY_COMPARE(stage.player->playlistIndex(), 2);
        for (const QJsonValue &request : m_panel->requests()) {
            const QString path = request.toObject().value(QStringLiteral("path")).toString();
            QVERIFY2(!path.contains(QStringLiteral("null")), qPrintable(path));
        }
    }

    void openPlaylistAgainReplacesIt()
    {
        Stage stage;
        stage.show();
        QSignalSpy firstFrame(stage.output, &VideoOutput::firstFrame);
        stage.player->openPlaylist(liveAddresses({QStringLiteral("1"), QStringLiteral("2")}), 0);
        QVERIFY(firstFrame.wait(kFirstFrameTimeout));
        firstFrame.clear();
        stage.player->openPlaylist(liveAddresses({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}), 2);
        QVERIFY(firstFrame.wait(kFirstFrameTimeout));
        QCOMPARE(stage.player->playlistCount(), 3);
        QCOMPARE(stage.player->playlistIndex(), 2);
    }

    void errorsCarryNoAddress_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("movieId");
        QTest::newRow("unknown movie (404)") << PanelFixture::password() << 999;
        QTest::newRow("wrong, odd password (401)") << QStringLiteral("Wr0ng/pa?ss#w%rd") << kMovieId;
    }
    void errorsCarryNoAddress()
    {
        QFETCH(QString, password);
        QFETCH(int, movieId);
        LogCapture log;
        UserModel account = m_account;
        account.userInfo->password = password;
        ChannelMovie film;
        film.stream_id = QString::number(movieId);
        film.container_extension = QStringLiteral("mkv");
        const QString address = *StreamAddress::movie(account, film);

        Stage stage;
        QSignalSpy errors(stage.player.get(), &MpvPlayer::error);
        stage.show();
        stage.player->open(address);
        QVERIFY(errors.wait(kFirstFrameTimeout));
        const QString message = errors.first().first().toString();
        qInfo() << "error text:" << message;
        QVERIFY(!message.isEmpty());
        const QStringList secrets{password, QString::fromLatin1(QUrl::toPercentEncoding(password)), address,
                                  QStringLiteral("127.0.0.1"), QStringLiteral("/movie/")};
        QStringList checked = log.lines();
        checked << message;
        for (const QString &line : std::as_const(checked)) {
            for (const QString &secret : secrets)
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
    }

    // A live stream that the panel cuts, closes, refuses for a while or stalls comes back by
    // itself, the picture moving again. FFmpeg mends a stream cut after it played (asking
    // again through closes and 5xx answers); what it cannot mend, a stream that fails as it
    // opens or stalls, the player's tries do ("reconnecting" while they run).
    void liveStreamComesBack_data()
    {
        QTest::addColumn<bool>("hls");
        QTest::addColumn<QList<Fault>>("faults");
        QTest::addColumn<bool>("ownTries");
        const Fault cut{QStringLiteral("cut-after"), QStringLiteral("live"), 1, 2};
        QTest::newRow("cut after 2 s") << false << QList<Fault>{cut} << false;
        QTest::newRow("cut, then closed at once 4 times")
            << false << QList<Fault>{cut, {QStringLiteral("close"), QStringLiteral("live"), 4, 0, 0, 0, true}} << false;
        QTest::newRow("cut, then 503 for 3 s")
            << false << QList<Fault>{cut, {QStringLiteral("error"), QStringLiteral("live"), 0, 3, 0, 503, true}}
            << false;
        QTest::newRow("closed at once 3 times")
            << false << QList<Fault>{{QStringLiteral("close"), QStringLiteral("live"), 3}} << true;
        QTest::newRow("stalled after 2 s")
            << false << QList<Fault>{{QStringLiteral("stall"), QStringLiteral("live"), 1, 2}} << true;
        // Both parts of a live HLS stream fail together, as when the panel is down; set once
        // the picture is up.
        QTest::newRow("HLS: 503 for 4 s")
            << true
            << QList<Fault>{{QStringLiteral("error"), QStringLiteral("live"), 0, 4, 0, 503},
                            {QStringLiteral("error"), QStringLiteral("segment"), 0, 4, 0, 503}}
            << true;
    }
    void liveStreamComesBack()
    {
        QFETCH(bool, hls);
        QFETCH(QList<Fault>, faults);
        QFETCH(bool, ownTries);
        m_panel->reset();
        m_panel->clearRequests();
        if (!hls) {
            for (const Fault &fault : std::as_const(faults))
                m_panel->streamFault(fault);
        }
        Stage stage;
        stage.show();
        stage.player->setRecoveryTimes(2s, 60s);
        QSignalSpy firstFrame(stage.output, &VideoOutput::firstFrame);
        QSignalSpy reconnecting(stage.player.get(), &MpvPlayer::reconnectingChanged);
        const QString address = hls ? liveAddresses({QStringLiteral("4")}).first() : liveTsAddress(QStringLiteral("4"));
        const QString path = hls ? QStringLiteral("/4.m3u8") : QStringLiteral("/4.ts");
        stage.player->open(address);
        QVERIFY(firstFrame.wait(kFirstFrameTimeout));
        if (hls) {
            const int before = requestTimes(path).size();
            for (const Fault &fault : std::as_const(faults))
                m_panel->streamFault(fault);
            QTRY_VERIFY_WITH_TIMEOUT(stage.player->reconnecting(), 30000);
            QVERIFY(requestTimes(path).size() > before);
        }
        // The stream was asked for again, and any tries of the player's are over.
        QTRY_VERIFY_WITH_TIMEOUT(requestTimes(path).size() >= 2, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!stage.player->reconnecting(), 60000);
        QSignalSpy moving(stage.player.get(), &MpvPlayer::positionChanged);
        QTRY_VERIFY_WITH_TIMEOUT(moving.count() > 25, 15000);
        QCOMPARE(stage.player->failure(), QString());
        if (ownTries)
            QVERIFY2(reconnecting.count() >= 2, qPrintable(QString::number(reconnecting.count())));
        m_panel->reset();
    }

    // The waits between tries grow (0.5, 1, 2 s ...), and after the time allowed the player
    // stops asking and says the channel does not answer.
    void triesBackOffThenGiveUp()
    {
        m_panel->reset();
        m_panel->streamFault({QStringLiteral("error"), QStringLiteral("live"), 0, 60, 0, 503});
        m_panel->clearRequests();
        Stage stage;
        stage.show();
        stage.player->setRecoveryTimes(2s, 3s);
        QSignalSpy failed(stage.player.get(), &MpvPlayer::failureChanged);
        stage.player->open(liveTsAddress(QStringLiteral("5")));
        QVERIFY(failed.wait(30000));
        QCOMPARE(stage.player->failure(), StreamRecovery::kNotAnswering);
        QVERIFY(!stage.player->reconnecting());
        // A failed open whose status FFmpeg did not log is followed at once by the player's own
        // question about it: that is not a try.
        QList<double> times;
        for (const double at : requestTimes(QStringLiteral("/5.ts"))) {
            if (times.isEmpty() || at - times.constLast() > 0.3)
                times << at;
        }
        // The first request, then one try after 0.5, 1 and 2 s (3.5 s in all) meets the end.
        QVERIFY2(times.size() == 4, qPrintable(QString::number(times.size())));
        const double least[] = {0.5, 1.0, 2.0};
        for (int i = 1; i < times.size(); ++i) {
            const double gap = times.at(i) - times.at(i - 1);
            QVERIFY2(gap >= least[i - 1] - 0.05, qPrintable(QStringLiteral("gap %1: %2 s").arg(i).arg(gap)));
        }
        m_panel->reset();
    }

    // A refusal is said in the user's words and asked only once; a server error is asked again.
    void refusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::newRow("401") << 401 << QStringLiteral("stream_refused_login");
        QTest::newRow("403") << 403 << QStringLiteral("stream_refused_forbidden");
        QTest::newRow("404") << 404 << QStringLiteral("stream_refused_not_found");
        QTest::newRow("458, too many connections") << 458 << QStringLiteral("stream_refused_connections");
    }
    void refusals()
    {
        QFETCH(int, status);
        QFETCH(QString, key);
        m_panel->reset();
        m_panel->streamFault({QStringLiteral("error"), QStringLiteral("live"), 0, 60, 0, status});
        m_panel->clearRequests();
        Stage stage;
        stage.show();
        QSignalSpy failed(stage.player.get(), &MpvPlayer::failureChanged);
        QSignalSpy reconnecting(stage.player.get(), &MpvPlayer::reconnectingChanged);
        stage.player->open(liveTsAddress(QStringLiteral("6")));
        QVERIFY(failed.wait(kFirstFrameTimeout));
        QCOMPARE(stage.player->failure(), key);
        QCOMPARE(reconnecting.count(), 0);
        // Once by mpv; a 401 without a challenge FFmpeg does not name, so the player reads
        // that answer's status with one request of its own.
        const qsizetype asked = requestTimes(QStringLiteral("/6.ts")).size();
        QVERIFY2(asked == (status == 401 ? 2 : 1), qPrintable(QString::number(asked)));
        m_panel->reset();
    }

    // A movie whose connection is lost goes on from where it was, not from its start.
    void movieGoesOnAfterCut_data()
    {
        QTest::addColumn<QList<Fault>>("faults");
        QTest::addColumn<bool>("ownTries");
        // About 8 s of the film, then the connection ends: FFmpeg asks for the rest itself.
        const Fault cut{QStringLiteral("cut-after"), QStringLiteral("movie"), 1, 0, 1200000};
        QTest::newRow("cut") << QList<Fault>{cut} << false;
        // What FFmpeg asks for is refused: the film plays what it has, then the player opens
        // it again at the position it reached.
        QTest::newRow("cut, then 503 for 3 s")
            << QList<Fault>{cut, {QStringLiteral("error"), QStringLiteral("movie"), 0, 3, 0, 503, true}} << true;
    }
    void movieGoesOnAfterCut()
    {
        QFETCH(QList<Fault>, faults);
        QFETCH(bool, ownTries);
        m_panel->reset();
        for (const Fault &fault : std::as_const(faults))
            m_panel->streamFault(fault);
        Stage stage;
        stage.player->setRecoveryTimes(4s, 60s);
        QSignalSpy reconnecting(stage.player.get(), &MpvPlayer::reconnectingChanged);
        double furthest = 0;
        double lowestAfterFive = 1e9;
        connect(stage.player.get(), &MpvPlayer::positionChanged, stage.player.get(), [&] {
            const double at = stage.player->position();
            if (furthest >= 5 && at > 0)
                lowestAfterFive = std::min(lowestAfterFive, at);
            furthest = std::max(furthest, at);
        });
        playMovie(stage);
        QTRY_VERIFY_WITH_TIMEOUT(stage.player->position() > 14, 60000);
        if (ownTries)
            QVERIFY(reconnecting.count() >= 2);
        QVERIFY2(lowestAfterFive >= 4, qPrintable(QString::number(lowestAfterFive)));
        QCOMPARE(stage.player->failure(), QString());
        m_panel->reset();
    }

    // Moving between channels closes the stream that played before the next is asked for.
    void zappingHoldsOneConnection()
    {
        m_panel->reset();
        Stage stage;
        stage.show();
        QSignalSpy firstFrame(stage.output, &VideoOutput::firstFrame);
        stage.player->openPlaylist({liveTsAddress(QStringLiteral("7")), liveTsAddress(QStringLiteral("8")),
                                    liveTsAddress(QStringLiteral("9"))},
                                   0);
        QVERIFY(firstFrame.wait(kFirstFrameTimeout));
        QCOMPARE(m_panel->streamConnections(true).open, 1);
        const std::function<void()> moves[] = {[&] { stage.player->next(); }, [&] { stage.player->jump(0); },
                                               [&] { stage.player->jump(2); }, [&] { stage.player->previous(); }};
        for (const auto &move : moves) {
            firstFrame.clear();
            move();
            QVERIFY(firstFrame.wait(kFirstFrameTimeout));
            const PanelFixture::StreamConnections held = m_panel->streamConnections();
            QCOMPARE(held.open, 1);
            QVERIFY2(held.peak <= 1, qPrintable(QString::number(held.peak)));
        }
        stage.player->stop();
        QTRY_COMPARE(m_panel->streamConnections().open, 0);
    }

    // A position asked for while the movie still opens (the resume answer given early) is
    // reached once its length is known, not clamped to the 0 known before.
    void seekBeforeTheLengthIsKnown()
    {
        m_panel->reset();
        m_panel->misbehave(QStringLiteral("movie"), QStringLiteral("slow"), 0, 1, 0, 400000);
        Stage stage;
        stage.show();
        stage.player->open(movieAddress());
        QCOMPARE(stage.player->duration(), 0.0);
        stage.player->seek(30);
        QTRY_VERIFY_WITH_TIMEOUT(stage.player->duration() > 59, kFirstFrameTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(stage.player->position() >= 29.5, kFirstFrameTimeout);
        QVERIFY(stage.player->position() < 40);
        m_panel->reset();
    }

    // The user's setting decides how players made afterwards decode: mpv's "auto-safe"
    // (hardware where it is known to work, software otherwise) or software only.
    void hardwareDecodingFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("automatic") << true;
        QTest::newRow("off") << false;
    }
    void hardwareDecodingFollowsTheSetting()
    {
        QFETCH(bool, on);
        MpvPlayer::setHardwareDecodingDefault(on);
        MpvPlayer player;
        MpvPlayer::setHardwareDecodingDefault(true);
        QSignalSpy changed(&player, &MpvPlayer::hardwareDecodingChanged);
        QTRY_COMPARE(player.hardwareDecoding(), on);
    }

    // mpv refuses to start under a locale whose decimal separator is a comma; the player
    // must start anyway.
    void startsUnderCommaDecimalLocale()
    {
        const QString dir
            = QDir(qEnvironmentVariable("ZENTROVA_TEST_TMP", QDir::tempPath())).filePath(QStringLiteral("locales"));
        const QString name = QStringLiteral("de_DE.UTF-8");
        if (!QFileInfo::exists(dir + u'/' + name)) {
            QDir().mkpath(dir);
            // Debian ships the locale sources; a built locale is not needed elsewhere.
            const int built = QProcess::execute(QStringLiteral("localedef"),
                                                {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                                 QStringLiteral("UTF-8"), dir + u'/' + name});
            if (built != 0 && !QFileInfo::exists(dir + u'/' + name))
                QSKIP("no de_DE locale can be built here (localedef or its sources are missing)");
        }
        qputenv("LOCPATH", dir.toUtf8());
        QVERIFY(std::setlocale(LC_NUMERIC, name.toUtf8().constData()));
        QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(","));

        // The hazard is real here: a bare mpv_create fails under this locale.
        mpv_handle *bare = mpv_create();
        const bool bareFailed = bare == nullptr;
        if (bare)
            mpv_destroy(bare);
        QVERIFY(std::setlocale(LC_NUMERIC, name.toUtf8().constData()));

        MpvPlayer player;
        const QString numericAfter = QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr));
        qunsetenv("LOCPATH");
        QVERIFY(bareFailed);
        QVERIFY(player.isValid());
        QCOMPARE(numericAfter, QStringLiteral("C"));
        player.setVolume(55);
        QTRY_COMPARE(player.volume(), 55);
    }

    // Either may go first while a movie plays; neither order stalls or crashes.
    void teardown_data()
    {
        QTest::addColumn<bool>("playerFirst");
        QTest::newRow("player first") << true;
        QTest::newRow("window first") << false;
    }
    void teardown()
    {
        QFETCH(bool, playerFirst);
        Stage stage;
        playMovie(stage);
        QElapsedTimer timer;
        timer.start();
        if (playerFirst) {
            stage.player.reset();
            QTest::qWait(100); // the renderer lets go of the core at its next sync
            stage.window.reset();
        } else {
            stage.window.reset();
            stage.player.reset();
        }
        qInfo() << "teardown took" << timer.elapsed() << "ms";
        QVERIFY(timer.elapsed() < 1500);
    }
};

QTEST_MAIN(TestMpvPlayer)
#include "tst_mpv_player.moc"
