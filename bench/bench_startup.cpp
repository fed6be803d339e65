// Start-up with a big catalogue stored (60,000 channels, 150,000 movies, 30,000 series): from
// launch to the window's first frame, to the end of the splash (the home screen), and to the
// home screen's counts. Each run is a fresh process (this program again, with --child, doing
// what the Zentrova program does), timed on the system's monotonic clock from just before it
// is started. Needs X and, as a desktop has one, a D-Bus session (without one, the first
// connection to it starts a bus of its own, ~100 ms that no desktop start pays):
//
//   dbus-run-session -- xvfb-run -a build/bench/bench_startup [runs]

#include "logic/cubits/download_cubit.h"
#include "main/app_start.h"
#include "main/routes.h"
#include "memory_credential_store.h"
#include "platform/credentials/credential_store.h"
#include "platform/media/mpv_player.h"
#include "repository/locale/auth_locale.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void mark(const char *moment)
{
    std::printf("%s %lld\n", moment, static_cast<long long>(nowNs()));
    std::fflush(stdout);
}

// The started program: the data folder the parent filled (in the environment), the account's
// password in memory, then what the Zentrova program does.
int child(int argc, char **argv)
{
    MpvPlayer::prepareGraphics();
    QGuiApplication app(argc, argv);
    const QString dir = qEnvironmentVariable("ZENTROVA_DATA_DIR");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir + QStringLiteral("/config"));
    QCoreApplication::setOrganizationName(QStringLiteral("ZentrovaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("ZentrovaTest"));
    // The password is put in memory, as a keychain would give it, for the account the parent
    // stored (its id comes in the environment: reading it here would open the database before
    // the program does, which is not part of a start).
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    QCoro::waitFor(CredentialStore::instance().writePassword(qEnvironmentVariableIntValue("ZENTROVA_BENCH_ACCOUNT"),
                                                             QStringLiteral("demo")));

    QQmlApplicationEngine engine;
    if (!startApp(engine))
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    static std::atomic_bool framed = false;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            if (!framed.exchange(true))
                mark("first_frame");
        },
        Qt::DirectConnection);
    QObject::connect(AppRouter::instance(), &AppRouter::depthChanged, &app, [] {
        static bool ended = false;
        if (!ended && AppRouter::instance()->currentRoute() == QStringLiteral("welcome")) {
            ended = true;
            mark("splash_end");
        }
    });
    QObject::connect(DownloadCubit::instance(), &DownloadCubit::stateChanged, &app, [&app] {
        const DownloadState &state = DownloadCubit::instance()->state();
        if (state.allDone() && state.movies > 0 && AppRouter::instance()->currentRoute() == QStringLiteral("welcome")) {
            mark("counts");
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
    });
    QTimer::singleShot(60000, &app, [] { std::exit(3); });
    return app.exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : 5;
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    useFreshDataDirectory();
    {
        PanelFixture panel(PanelFixture::Options{60000, 150000, 30000, false, {}});
        saveActiveAccountFor(panel, QStringLiteral("bench"));
        if (!storeWholeCatalogue()) {
            std::fprintf(stderr, "the catalogue could not be stored\n");
            return 1;
        }
        const std::optional<UserModel> user = QCoro::waitFor(AuthLocale::getUser());
        if (!user || !user->id)
            return 1;
        qputenv("ZENTROVA_BENCH_ACCOUNT", QByteArray::number(*user->id));
    }

    std::map<std::string, std::vector<double>> times;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 launch = nowNs();
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        if (!process.waitForFinished(90000) || process.exitCode() != 0) {
            std::fprintf(stderr, "run %d: the program did not reach its counts (exit %d)\n", run + 1,
                         process.exitCode());
            return 1;
        }
        std::map<std::string, double> run_ms;
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2)
                run_ms[parts[0].toStdString()] = (parts[1].toLongLong() - launch) / 1e6;
        }
        const double splashToCounts = run_ms["counts"] - run_ms["splash_end"];
        std::printf("run %d: first frame %.0f ms, splash ends %.0f ms, counts %.0f ms (%.0f ms after the splash)\n",
                    run + 1, run_ms["first_frame"], run_ms["splash_end"], run_ms["counts"], splashToCounts);
        times["first_frame"].push_back(run_ms["first_frame"]);
        times["splash_end"].push_back(run_ms["splash_end"]);
        times["counts"].push_back(run_ms["counts"]);
        times["after_splash"].push_back(splashToCounts);
    }
    std::printf("median of %d: first frame %.0f ms (target 500), splash ends %.0f ms, counts %.0f ms, "
                "counts after the splash %.0f ms (target 800)\n",
                runs, median(times["first_frame"]), median(times["splash_end"]), median(times["counts"]),
                median(times["after_splash"]));
    return 0;
}
