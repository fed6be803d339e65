// Player timings against the mpv command-line player, both on the same addresses of the
// local panel in the same run:
//   - time to the first frame of a movie, both from the load command: ours from open() on
//     a player whose video output is already on screen until the video item drew the
//     item's first frame; mpv's from sending "loadfile" on its IPC socket (to an idle mpv
//     whose window is already open) until it logs "first video frame after restart shown"
//     (its log file is polled every 2 ms). Both draw with OpenGL on the same Xvfb/Mesa,
//     with the same options (no config, hwdec=no, ytdl=no, audio falling back to a null
//     output; mpv needs --gpu-sw=yes to accept Mesa's software renderer);
//   - channel switch in the live page's playlist: the real FullVideoLivePage opened on 12
//     channels of the panel, from choosing a channel in its panel (selectChannel) to the
//     first frame of that channel; mpv's from sending "playlist-play-index" on its IPC
//     socket to the same log line;
//   - CPU time (user + system, /proc) used while playing the 720p movie for 10 s, ours for
//     the whole process (render thread included), mpv's for its process;
//   - the picture's gap when the live screen's preview opens the full-window page: the
//     longest time between two position updates from the page's creation until 3 s later,
//     once with the page taking the preview's player and picture over and once the way it
//     was done before (the preview stopped, the page opening the channel anew);
//   - the picture's gap when the panel cuts a live stream (the endless MPEG-TS form): the
//     longest time between two position updates from the first picture until 3 s after the
//     stream was asked for again, once for a plain cut (FFmpeg reconnects by itself) and once
//     for a cut whose reconnect is refused for 1 s (the player's own tries). The player has
//     the burst of video the panel sends first in hand, so the gap is the time to get a
//     new stream going, not the time since the connection closed.
// Medians of 5 runs. Run under X (the test session uses xvfb-run):
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench/bench_player
// Not Google Benchmark: half of each figure is another process's.

#include "full_video_live_controller.h"
#include "live_preview_handover.h"
#include "memory_credential_store.h"
#include "platform/media/mpv_player.h"
#include "platform/media/video_output.h"
#include "repository/api/stream_address.h"
#include "repository/models/video_player.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kRuns = 5;
constexpr int kTimeout = 30000;

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// utime + stime of a process, in seconds.
double cpuSeconds(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // Fields 14 and 15 of stat; the list starts at field 3.
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

struct Stage
{
    Stage()
    {
        window.resize(1280, 720);
        output = new VideoOutput(window.contentItem());
        output->setSize(QSizeF(1280, 720));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the benchmark window was never shown");
    }
    QQuickWindow window;
    VideoOutput *output = nullptr;
};

// The mpv command-line player, watched through its log file.
class MpvCli
{
public:
    explicit MpvCli(const QStringList &addresses)
    {
        m_log = m_dir.filePath(QStringLiteral("mpv.log"));
        m_socket = m_dir.filePath(QStringLiteral("mpv.sock"));
        QStringList arguments{QStringLiteral("--no-config"),
                              QStringLiteral("--vo=gpu"),
                              QStringLiteral("--gpu-context=x11egl"),
                              QStringLiteral("--gpu-sw=yes"),
                              QStringLiteral("--hwdec=no"),
                              QStringLiteral("--ytdl=no"),
                              QStringLiteral("--audio-fallback-to-null=yes"),
                              QStringLiteral("--keep-open=yes"),
                              QStringLiteral("--idle=yes"),
                              QStringLiteral("--geometry=1280x720"),
                              QStringLiteral("--really-quiet"),
                              QStringLiteral("--log-file=") + m_log,
                              QStringLiteral("--input-ipc-server=") + m_socket};
        if (addresses.isEmpty())
            arguments << QStringLiteral("--force-window=yes");
        arguments << addresses;
        m_clock.start();
        m_process.start(QStringLiteral("mpv"), arguments);
    }
    ~MpvCli()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    // Milliseconds since `since` (ms on this object's clock) until the count-th first frame.
    double waitForFrame(int count, qint64 since)
    {
        while (m_clock.elapsed() - since < kTimeout) {
            QFile file(m_log);
            if (file.open(QIODevice::ReadOnly)
                && file.readAll().count("first video frame after restart shown") >= count)
                return double(m_clock.elapsed() - since);
            QTest::qWait(2);
        }
        return -1;
    }
    qint64 now() const { return m_clock.elapsed(); }

    void send(const QByteArray &json)
    {
        if (m_ipc.state() != QLocalSocket::ConnectedState) {
            m_ipc.connectToServer(m_socket);
            m_ipc.waitForConnected(2000);
        }
        m_ipc.write(json + '\n');
        m_ipc.flush();
    }
    // Waits until the IPC socket answers (an idle mpv is then up, its window open).
    bool waitReady()
    {
        while (m_clock.elapsed() < kTimeout) {
            m_ipc.connectToServer(m_socket);
            if (m_ipc.waitForConnected(50))
                return true;
            QTest::qWait(20);
        }
        return false;
    }
    QString pid() const { return QString::number(m_process.processId()); }

private:
    QTemporaryDir m_dir;
    QString m_log;
    QString m_socket;
    QProcess m_process;
    QLocalSocket m_ipc;
    QElapsedTimer m_clock;
};

} // namespace

int main(int argc, char **argv)
{
    MpvPlayer::prepareGraphics();
    // The same options as the command-line player below (hwdec=no).
    MpvPlayer::setHardwareDecodingDefault(false);
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("zentrova.media.debug=false\nzentrova.player.debug=false"));
    // The page reads the active account like the application does; the keychain needs a
    // D-Bus session, so passwords stay in memory here.
    useFreshDataDirectory();
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());

    PanelFixture::Options options;
    options.media = true;
    PanelFixture panel(options);
    UserModel account;
    account.domain = QStringLiteral("http://127.0.0.1");
    account.userInfo = UserInfo{};
    account.userInfo->username = PanelFixture::username();
    account.userInfo->password = PanelFixture::password();
    account.serverInfo = ServerInfo{};
    account.serverInfo->port = QString::number(panel.reportedPort());
    ChannelMovie film;
    film.stream_id = QStringLiteral("100001");
    film.container_extension = QStringLiteral("mkv");
    const QString movie = *StreamAddress::movie(account, film);
    QList<ChannelLive> channels;
    for (int id = 1; id <= 12; ++id) {
        ChannelLive channel;
        channel.stream_id = QString::number(id);
        channels << channel;
    }
    const QStringList lives = StreamAddress::liveList(account, channels, 0, {}, StreamAddress::Clock::now())->addresses;
    saveActiveAccountFor(panel);

    Stage stage;
    QList<double> oursFirst, cliFirst, oursSwitch, cliSwitch;
    double oursCpu = -1;
    double cliCpu = -1;

    for (int run = 0; run < kRuns; ++run) {
        {
            MpvPlayer player;
            stage.output->setPlayer(&player);
            for (int waited = 0; !player.renderReady() && waited < kTimeout; waited += 5)
                QTest::qWait(5);
            QSignalSpy frame(stage.output, &VideoOutput::firstFrame);
            QElapsedTimer clock;
            clock.start();
            player.open(movie);
            if (frame.wait(kTimeout))
                oursFirst << double(clock.elapsed());
            if (run == 0) {
                const QString self = QString::number(QCoreApplication::applicationPid());
                const double before = cpuSeconds(self);
                QTest::qWait(10000);
                oursCpu = (cpuSeconds(self) - before) / 10.0;
            }
            stage.output->setPlayer(nullptr);
        }
        {
            MpvCli cli({});
            if (cli.waitReady()) {
                QTest::qWait(300); // its window is mapped and idle
                const qint64 sent = cli.now();
                cli.send(QByteArray(R"({"command":["loadfile",")") + movie.toUtf8() + R"("]})");
                const double ms = cli.waitForFrame(1, sent);
                if (ms >= 0)
                    cliFirst << ms;
                if (run == 0 && ms >= 0) {
                    const double before = cpuSeconds(cli.pid());
                    QTest::qWait(10000);
                    cliCpu = (cpuSeconds(cli.pid()) - before) / 10.0;
                }
            }
        }
    }

    {
        // The live page itself, as a user opens it from the live TV screen.
        stage.window.hide();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickWindow window;
        window.resize(1280, 720);
        VideoLiveModel model;
        model.channels = channels;
        QQmlComponent component(
            &engine, QUrl(QStringLiteral("qrc:/qt/qml/Zentrova/presentation/screens/player/FullVideoLivePage.qml")));
        auto *page = qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("argument"), QVariant::fromValue(model)}}));
        if (!page)
            qFatal("%s", qPrintable(component.errorString()));
        page->setParentItem(window.contentItem());
        page->setSize(QSizeF(1280, 720));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the live page window was never shown");
        auto *player = page->property("player").value<MpvPlayer *>();
        auto *controller = page->property("controller").value<FullVideoLiveController *>();
        QSignalSpy frame(player, &MpvPlayer::firstFrame);
        frame.wait(kTimeout);
        for (int run = 0; run < kRuns; ++run) {
            QTest::qWait(1500); // let the channel settle, as a viewer would
            frame.clear();
            QElapsedTimer clock;
            clock.start();
            controller->selectChannel(run + 1);
            if (frame.wait(kTimeout))
                oursSwitch << double(clock.elapsed());
        }
        delete page;
    }
    {
        MpvCli cli(lives);
        cli.waitForFrame(1, 0);
        cli.waitReady();
        for (int run = 0; run < kRuns; ++run) {
            QTest::qWait(1500);
            const qint64 sent = cli.now();
            cli.send(QByteArray(R"({"command":["playlist-play-index",)") + QByteArray::number(run + 1) + "]}");
            const double ms = cli.waitForFrame(run + 2, sent);
            if (ms >= 0)
                cliSwitch << ms;
        }
    }

    QList<double> handoverGap, anewGap, handoverLost, anewLost, pageMade, anewMade;
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(
            &engine, QUrl(QStringLiteral("qrc:/qt/qml/Zentrova/presentation/screens/player/FullVideoLivePage.qml")));
        QQuickWindow window;
        window.resize(1280, 720);
        auto *preview = new VideoOutput(window.contentItem());
        preview->setSize(QSizeF(640, 360));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the preview window was never shown");
        for (int run = 0; run < 2 * kRuns; ++run) {
            const bool takeOver = run % 2 == 0;
            MpvPlayer player;
            preview->setPlayer(&player);
            QSignalSpy frame(&player, &MpvPlayer::firstFrame);
            player.openPlaylist(lives, 0);
            frame.wait(kTimeout);
            QTest::qWait(1500);
            // (wall-clock ms, stream position s) of each position update.
            QList<std::pair<qint64, double>> updates;
            QElapsedTimer clock;
            clock.start();
            const auto moved = [&updates, &clock](MpvPlayer *from) {
                updates.append({clock.elapsed(), from->position()});
            };
            QObject::connect(&player, &MpvPlayer::positionChanged, &player, [&moved, &player] { moved(&player); });
            const VideoLiveModel live{0, false, channels};
            QVariant argument = QVariant::fromValue(live);
            if (takeOver)
                argument = QVariant::fromValue(LivePreviewHandover{live, preview});
            else
                player.stop(); // what the live screen did before the page opened its own
            auto *page = qobject_cast<QQuickItem *>(
                component.createWithInitialProperties({{QStringLiteral("argument"), argument}}));
            if (!page)
                qFatal("%s", qPrintable(component.errorString()));
            page->setParentItem(window.contentItem());
            page->setSize(QSizeF(1280, 720));
            auto *pagePlayer = page->property("player").value<MpvPlayer *>();
            if (pagePlayer != &player)
                QObject::connect(pagePlayer, &MpvPlayer::positionChanged, &player,
                                 [&moved, pagePlayer] { moved(pagePlayer); });
            const qint64 created = clock.elapsed();
            QTest::qWait(3000);
            // The longest wall-clock gap, and the stream time it did not make up for: a gap
            // in which the stream went on (the interface thread was busy making the page)
            // loses nothing; one in which it started again loses the whole gap.
            qint64 gap = updates.isEmpty() ? 3000 : updates.constFirst().first;
            double lost = gap;
            for (int i = 1; i < updates.size(); ++i) {
                const qint64 wall = updates.at(i).first - updates.at(i - 1).first;
                const double stream = 1000 * (updates.at(i).second - updates.at(i - 1).second);
                gap = std::max(gap, wall);
                lost = std::max(lost, stream < 0 ? double(wall) : wall - stream);
            }
            (takeOver ? handoverGap : anewGap) << double(gap);
            (takeOver ? handoverLost : anewLost) << lost;
            (takeOver ? pageMade : anewMade) << double(created);
            delete page;
            preview->setPlayer(nullptr);
        }
    }

    QList<double> cutGap, refusedGap;
    {
        QList<ChannelLive> one{channels.first()};
        static const QRegularExpression hlsTail(QStringLiteral("\\.m3u8\\?.*$"));
        const QString ts = StreamAddress::liveList(account, one, 0, {}, StreamAddress::Clock::now())
                               ->addresses.first()
                               .replace(hlsTail, QStringLiteral(".ts"));
        const auto asked = [&panel] {
            int count = 0;
            for (const QJsonValue &request : panel.requests())
                count += request.toObject().value(QStringLiteral("path")).toString().endsWith(QStringLiteral("/1.ts"));
            return count;
        };
        stage.window.show();
        for (int run = 0; run < 2 * kRuns; ++run) {
            const bool refused = run % 2 == 1;
            panel.reset();
            panel.clearRequests();
            panel.streamFault({QStringLiteral("cut-after"), QStringLiteral("live"), 1, 2});
            if (refused)
                panel.streamFault({QStringLiteral("error"), QStringLiteral("live"), 0, 1, 0, 503, true});
            MpvPlayer player;
            stage.output->setPlayer(&player);
            QSignalSpy frame(stage.output, &VideoOutput::firstFrame);
            QList<qint64> updates;
            QElapsedTimer clock;
            clock.start();
            QObject::connect(&player, &MpvPlayer::positionChanged, &player, [&] { updates << clock.elapsed(); });
            player.open(ts);
            frame.wait(kTimeout);
            updates.clear();
            while (asked() < 2 && clock.elapsed() < kTimeout)
                QTest::qWait(50);
            while (player.reconnecting() && clock.elapsed() < 2 * kTimeout)
                QTest::qWait(50);
            QTest::qWait(3000);
            qint64 gap = 0;
            for (int i = 1; i < updates.size(); ++i)
                gap = std::max(gap, updates.at(i) - updates.at(i - 1));
            (refused ? refusedGap : cutGap) << double(gap);
            stage.output->setPlayer(nullptr);
        }
        panel.reset();
    }

    const auto list = [](const QList<double> &values) {
        QStringList texts;
        for (double value : values)
            texts << QString::number(value, 'f', 0);
        return texts.join(u' ');
    };
    std::printf("movie first frame from load (ms)  ours median %6.0f  [%s]\n", median(oursFirst),
                qPrintable(list(oursFirst)));
    std::printf("                                  mpv  median %6.0f  [%s]\n", median(cliFirst),
                qPrintable(list(cliFirst)));
    std::printf("live page channel switch (ms)     ours median %6.0f  [%s]\n", median(oursSwitch),
                qPrintable(list(oursSwitch)));
    std::printf("                                  mpv  median %6.0f  [%s]\n", median(cliSwitch),
                qPrintable(list(cliSwitch)));
    std::printf("ratios: first frame %.2f (target 1.15), switch %.2f (target 1.25)\n",
                median(oursFirst) / median(cliFirst), median(oursSwitch) / median(cliSwitch));
    std::printf("CPU playing 720p (cores)          ours %.2f   mpv %.2f\n", oursCpu, cliCpu);
    std::printf("preview to full window (ms)       taken over: picture gap median %6.0f  [%s], stream time lost "
                "median %6.0f  [%s] (goal: one frame, 40), page made in %6.0f\n",
                median(handoverGap), qPrintable(list(handoverGap)), median(handoverLost),
                qPrintable(list(handoverLost)), median(pageMade));
    std::printf("                                  opened anew: picture gap median %6.0f  [%s], stream time lost "
                "median %6.0f  [%s], page made in %6.0f\n",
                median(anewGap), qPrintable(list(anewGap)), median(anewLost), qPrintable(list(anewLost)),
                median(anewMade));
    std::printf("live cut, picture gap (ms)        FFmpeg's reconnect median %6.0f  [%s]\n", median(cutGap),
                qPrintable(list(cutGap)));
    std::printf("                                  the player's tries median %6.0f  [%s] (goal 1500)\n",
                median(refusedGap), qPrintable(list(refusedGap)));
    return 0;
}
