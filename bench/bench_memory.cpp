// Memory at rest: the resident size of the program on its home screen with a 100,000-item
// catalogue stored (40,000 channels, 50,000 movies, 10,000 series) beside that of an empty Qt
// Quick window (one text), all drawn the way the program draws (OpenGL, Mesa's software
// renderer under Xvfb). The empty window is measured twice: as a program linked to Qt alone
// (bench_memory_window) and inside this program, with our library and its dependencies (mpv,
// FFmpeg, SQLite...) loaded. Each figure is a fresh process, read once the window has drawn
// and then sat still for a few seconds. Needs X: run under xvfb-run.
//
//   xvfb-run -a build/bench/bench_memory [runs]

#include "logic/cubits/download_cubit.h"
#include "main/app_start.h"
#include "main/routes.h"
#include "memory_at_rest.h"
#include "memory_credential_store.h"
#include "platform/credentials/credential_store.h"
#include "platform/media/mpv_player.h"
#include "repository/locale/auth_locale.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QProcess>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

// What the Zentrova program does, with the account's password in memory (no keyring here),
// measured once the home screen shows its counts.
int homeScreen(int argc, char **argv)
{
    MpvPlayer::prepareGraphics();
    QGuiApplication app(argc, argv);
    const QString dir = qEnvironmentVariable("ZENTROVA_DATA_DIR");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir + QStringLiteral("/config"));
    QCoreApplication::setOrganizationName(QStringLiteral("ZentrovaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("ZentrovaTest"));
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    const std::optional<UserModel> user = QCoro::waitFor(AuthLocale::getUser());
    if (!user || !user->id)
        return 2;
    QCoro::waitFor(CredentialStore::instance().writePassword(*user->id, QStringLiteral("demo")));

    QQmlApplicationEngine engine;
    if (!startApp(engine))
        return 1;
    QObject::connect(DownloadCubit::instance(), &DownloadCubit::stateChanged, &app, [&app] {
        static bool measured = false;
        const DownloadState &state = DownloadCubit::instance()->state();
        if (state.allDone() && state.movies > 0 && AppRouter::instance()->currentRoute() == QStringLiteral("welcome")
            && !std::exchange(measured, true))
            measureAfterSettling(app);
    });
    return app.exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The three measured windows: the program and its arguments.
struct Measured
{
    const char *label;
    QString program;
    QStringList arguments;
    std::vector<Resident> runs;
};

std::optional<Resident> measure(const Measured &window)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(window.program, window.arguments);
    if (!process.waitForFinished(90000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 3)
        return std::nullopt;
    return Resident{figures[0].toDouble(), figures[1].toDouble(), figures[2].toDouble()};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0)
        return qstrcmp(argv[2], "empty") == 0 ? showEmptyWindow(argc, argv) : homeScreen(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : 3;
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    useFreshDataDirectory();
    {
        PanelFixture panel(PanelFixture::Options{40000, 50000, 10000, false, {}});
        saveActiveAccountFor(panel, QStringLiteral("bench"));
        if (!storeWholeCatalogue()) {
            std::fprintf(stderr, "the catalogue could not be stored\n");
            return 1;
        }
    }

    const QString self = QCoreApplication::applicationFilePath();
    std::vector<Measured> windows{
        {"empty window, Qt alone",
         QCoreApplication::applicationDirPath() + QStringLiteral("/bench_memory_window"),
         {},
         {}},
        {"empty window, our libraries loaded", self, {QStringLiteral("--child"), QStringLiteral("empty")}, {}},
        {"home screen, 100,000 items", self, {QStringLiteral("--child"), QStringLiteral("home")}, {}}};
    for (int run = 0; run < runs; ++run) {
        std::printf("run %d:", run + 1);
        for (Measured &window : windows) {
            const std::optional<Resident> resident = measure(window);
            if (!resident) {
                std::fprintf(stderr, "\nrun %d: the %s was not measured\n", run + 1, window.label);
                return 1;
            }
            window.runs.push_back(*resident);
            std::printf(" %s %.1f MB;", window.label, resident->total);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    const auto medianOf = [](const Measured &window, double Resident::*figure) {
        std::vector<double> values;
        for (const Resident &resident : window.runs)
            values.push_back(resident.*figure);
        return median(values);
    };
    std::printf("median of %d (MB)               resident  anonymous  files\n", runs);
    for (const Measured &window : windows)
        std::printf("%-36s %8.1f %10.1f %6.1f\n", window.label, medianOf(window, &Resident::total),
                    medianOf(window, &Resident::anonymous), medianOf(window, &Resident::files));
    const double bare = medianOf(windows[0], &Resident::total);
    const double loaded = medianOf(windows[1], &Resident::total);
    const double home = medianOf(windows[2], &Resident::total);
    std::printf("home screen over the empty window: %.1f MB (target 50), of which our libraries loaded %.1f MB, "
                "screens and data %.1f MB\n",
                home - bare, loaded - bare, home - loaded);
    return 0;
}
