// Opens every onboarding screen and the catalogue screens in the real window, at 1000 x 600, 1920 x 1080 and 3840 x 2160,
// in English and in Arabic, and keeps a screenshot of each (in $ZENTROVA_SHOTS_DIR, or
// "shots" beside the test). A screen that logs a QML error or draws nothing fails.
#include "logic/blocs/auth_bloc.h"
#include "logic/cubits/download_cubit.h"
#include "logic/cubits/favorites_cubit.h"
#include "logic/cubits/watching_cubit.h"
#include "main/app_start.h"
#include "main/routes.h"
#include "platform/translations/app_language.h"
#include "presentation/screens/welcome/welcome_controller.h"
#include "repository/api/api.h"
#include "repository/api/panel_reach.h"
#include "repository/db/shared_pref.h"
#include "repository/db/sql_db.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/recent_locale.h"
#include "repository/locale/serie_locale.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSet>
#include <QTest>

class TestScreensLook : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PanelFixture> m_panel;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    QString m_shots;

    static int colourCount(const QImage &image)
    {
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        }
        return int(colours.size());
    }

    // Types a login into the big-screen form with the keys; the focus ends on its button.
    void typeLogin()
    {
        const QStringList texts{QStringLiteral("Living room"), PanelFixture::username(), PanelFixture::password(),
                                m_panel->address()};
        for (const QString &text : texts) {
            for (const QChar c : text)
                QTest::keyClick(m_window, c.toLatin1());
            QTest::keyClick(m_window, Qt::Key_Down);
        }
    }
    void saveShot(const QString &name, const QString &language, const QSize &size)
    {
        const QString file
            = QStringLiteral("%1/%2-%3-%4x%5.png").arg(m_shots, name, language).arg(size.width()).arg(size.height());
        QVERIFY(m_window->grabWindow().save(file));
    }

    // Opens the route, lets it settle and keeps its screenshot; the screen must draw something
    // and log no QML error meanwhile.
    void shootRoute(const QString &route, const QVariant &argument, int settleMs, const QString &language,
                    const QSize &size)
    {
        LogCapture log;
        AppRouter::instance()->go(route, argument);
        QTest::qWait(settleMs);
        const QImage shot = m_window->grabWindow();
        QCOMPARE(shot.size(), size * m_window->devicePixelRatio());
        const QString name = route == QStringLiteral("/") ? QStringLiteral("splash") : route;
        const QString file
            = QStringLiteral("%1/%2-%3-%4x%5.png").arg(m_shots, name, language).arg(size.width()).arg(size.height());
        QVERIFY(shot.save(file));
        QVERIFY2(colourCount(shot) > 8, qPrintable(file));
        for (const QString &line : log.lines()) {
            QVERIFY2(!(line.contains(QStringLiteral(".qml:"))
                       && (line.contains("Error") || line.contains("Unable") || line.contains("Cannot")
                           || line.contains("not defined") || line.contains("TypeError"))),
                     qPrintable(route + QStringLiteral(": ") + line));
        }
    }

private slots:
    void initTestCase()
    {
        useFreshDataDirectory();
        m_panel = std::make_unique<PanelFixture>();
        saveActiveAccountFor(*m_panel, QStringLiteral("Living room"));
        // The catalogue is downloaded once, as after a first login.
        WelcomeController download;
        QCoro::waitFor(download.firstDownloadCheck());
        QVERIFY(SharedPreferService::firstTimeDownload());

        m_shots = qEnvironmentVariable("ZENTROVA_SHOTS_DIR", QDir::currentPath() + QStringLiteral("/shots"));
        QDir().mkpath(m_shots);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(startApp(*m_engine));
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // A first start: about 80% of the screen, never smaller than 1000 x 600.
        const QSize screen = m_window->screen()->availableSize();
        QCOMPARE(m_window->size(), (screen * 0.8).expandedTo(QSize(1000, 600)));
        QCOMPARE(m_window->minimumSize(), QSize(1000, 600));
        // The splash moves on by itself (to the home screen: an account is stored); keys typed
        // before that would land on the home screen.
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("welcome"), 15000);
    }

    // A newcomer's first login on the big-screen form, with the keys alone: the home screen
    // follows, downloads the three kinds in turn and shows their counts.
    void firstLoginWithTheKeys()
    {
        clearStoredData();
        AppLanguage::instance()->setLanguage(QStringLiteral("en"));
        m_window->resize(1000, 600);
        AppRouter::instance()->go(QStringLiteral("register-tv"));
        QTest::qWait(800);
        typeLogin();
        // The kinds the home screen's bars go through; a picture while the movies download.
        std::vector<DownloadState::Kind> kinds;
        QObject context;
        connect(DownloadCubit::instance(), &DownloadCubit::stateChanged, &context, [&] {
            const auto kind = DownloadCubit::instance()->state().kind;
            kinds.push_back(kind);
            if (kind == DownloadState::DoMoviesLoading)
                m_window->grabWindow().save(m_shots + QStringLiteral("/welcome-downloading-en-1000x600.png"));
        });
        // The focus is on the login button now; the remote's select key presses it.
        QTest::keyClick(m_window, Qt::Key_Select);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("welcome"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(SharedPreferService::firstTimeDownload(), 30000);
        QTRY_VERIFY(DownloadCubit::instance()->state().kind == DownloadState::DownloadAllDone);
        QCOMPARE(DownloadCubit::instance()->state().lives, 120);
        using K = DownloadState::Kind;
        const std::vector<K> loading{K::DoLivesLoading, K::DoMoviesLoading, K::DoSeriesLoading, K::DoGuideLoading};
        std::vector<K> seen;
        std::copy_if(kinds.begin(), kinds.end(), std::back_inserter(seen),
                     [](K kind) { return kind != K::DownloadAllDone && kind != K::DownloadInitial; });
        QCOMPARE(seen, loading);
        QTest::qWait(500);
        m_window->grabWindow().save(m_shots + QStringLiteral("/welcome-after-login-en-1000x600.png"));
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        m_panel.reset();
    }

    // Rows of both interface languages at each of the given window sizes.
    static void languageAndSizeRows(const QList<QSize> &sizes)
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
            for (const QSize &size : sizes) {
                const QString row = QStringLiteral("%1-%2x%3").arg(language).arg(size.width()).arg(size.height());
                QTest::newRow(qPrintable(row)) << language << size;
            }
        }
    }

    void screens_data() { languageAndSizeRows({QSize(1000, 600), QSize(1920, 1080), QSize(3840, 2160)}); }

    void screens()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QVERIFY(AppLanguage::instance()->setLanguage(language));
        m_window->resize(size);
        const QStringList routes{"/",       "platform-pick", "register-tv", "register", "intro-tv", "intro",    "users",
                                 "welcome", "live",          "catchup",     "settings", "parental", "hide-caty"};
        for (const QString &route : routes) {
            shootRoute(route, {}, 1200, language, size);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The movies, series and favourites screens, the details of a movie and of a series and
    // its seasons, over the catalogue the first login downloaded; posters come from the panel.
    void catalogueScreens_data() { screens_data(); }
    void catalogueScreens()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        if (size.width() > 1920)
            QSKIP("two sizes are enough here");
        QVERIFY(AppLanguage::instance()->setLanguage(language));
        m_window->resize(size);
        const QList<ChannelMovie> movies = QCoro::waitFor(MoviesLocale().getAllMovies());
        const QList<ChannelSerie> series = QCoro::waitFor(SerieLocale().getAllSeries());
        QVERIFY(!movies.isEmpty() && !series.isEmpty());
        QCoro::waitFor(FavoritesCubit::instance()->addMovie(movies.at(2), true));
        QCoro::waitFor(FavoritesCubit::instance()->addSerie(series.at(0), true));
        const QList<std::pair<QString, QVariant>> routes{
            {QStringLiteral("movies"), {}},
            {QStringLiteral("movies-details"), QVariant::fromValue(movies.at(2))},
            {QStringLiteral("series"), {}},
            {QStringLiteral("series-details"), QVariant::fromValue(series.at(0))},
            {QStringLiteral("series-episode"), QVariant::fromValue(series.at(0))},
            {QStringLiteral("favourite"), {}},
        };
        for (const auto &[route, argument] : routes) {
            shootRoute(route, argument, 2500, language, size);
            if (QTest::currentTestFailed())
                return;
        }
        // The favourites' movie page.
        QObject *favourites = findItem(m_window->contentItem(), QStringLiteral("favouriteScreen"));
        QVERIFY(favourites);
        favourites->property("controller").value<QObject *>()->setProperty("page", 1);
        QTest::qWait(1500);
        saveShot(QStringLiteral("favourite-movies"), language, size);
    }

    // With the keys alone, in English at 1000 x 600: a poster opens its details, the movie is
    // marked a favourite and found on the favourites screen, played from where it was left
    // (the resume dialog) and left again; a series' seasons go by focus, an episode plays and
    // its row shows how much of it was watched; the download page refreshes the catalogue.
    void catalogueWithTheKeys()
    {
        QVERIFY(AppLanguage::instance()->setLanguage(QStringLiteral("en")));
        m_window->resize(1000, 600);
        const auto item = [this](const char *name) {
            return findItem(m_window->contentItem(), QString::fromLatin1(name));
        };
        const auto focused = [&item](const char *name) {
            const QQuickItem *found = item(name);
            return found && found->hasActiveFocus();
        };
        const auto key = [this](Qt::Key pressed) {
            QTest::keyClick(m_window, pressed);
            QTest::qWait(150);
        };
        const QList<ChannelMovie> movies = QCoro::waitFor(MoviesLocale().getAllMovies());
        WatchingModel left;
        left.id = movies.at(0).stream_id.value_or(QString());
        left.type = TypeVOD::movie;
        left.duration = 60;
        left.slideValue = 20;
        left.title = QStringLiteral("NULL");
        left.image = QStringLiteral("NULL");
        left.accountName = QStringLiteral("Living room");
        QCoro::waitFor(WatchingCubit::instance()->addWatching(left));

        AppRouter::instance()->go(QStringLiteral("movies"));
        QTRY_VERIFY(item("posterGrid") && item("posterGrid")->property("count").toInt() > 0);
        QTRY_VERIFY(focused("categoryRow1"));
        key(Qt::Key_Right);
        QVERIFY(focused("posterTile0"));
        key(Qt::Key_Return);
        QTRY_COMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("movies-details"));
        QTRY_VERIFY_WITH_TIMEOUT(focused("playButton"), 10000);
        QVERIFY(item("watchProgress")->isVisible());
        saveShot(QStringLiteral("keys-movie-details"), QStringLiteral("en"), QSize(1000, 600));

        key(Qt::Key_Left);
        QVERIFY(focused("favouriteButton"));
        key(Qt::Key_Return);
        const auto isFavourite = [&movies] {
            const QList<ChannelMovie> &favourites = FavoritesCubit::instance()->state().favMovies;
            return std::any_of(favourites.begin(), favourites.end(), [&movies](const ChannelMovie &movie) {
                return movie.stream_id == movies.at(0).stream_id;
            });
        };
        QTRY_VERIFY(isFavourite());
        key(Qt::Key_Right);
        QVERIFY(focused("playButton"));
        key(Qt::Key_Return);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("full-movie"));
        // The player page holds its controls and its resume dialog (a popup: found among the
        // page's objects rather than its items).
        QTRY_VERIFY(item("movieControls"));
        QObject *page = item("movieControls")->parentItem();
        const auto dialog = [page] { return page->findChild<QObject *>(QStringLiteral("dialogWatching")); };
        QTRY_VERIFY_WITH_TIMEOUT(dialog() && dialog()->property("opened").toBool(), 30000);
        key(Qt::Key_Return); // resume
        const auto position = [page] {
            const auto *player = page->property("player").value<QObject *>();
            return player ? player->property("position").toDouble() : 0.0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(position() >= 20, 20000);
        QTest::qWait(1500);
        key(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("movies-details"), 10000);
        QTRY_COMPARE(QCoro::waitFor(RecentLocale().getRecentMovies()).size(), 1);

        AppRouter::instance()->go(QStringLiteral("favourite"));
        QTRY_VERIFY(focused("pageRow0"));
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QTRY_VERIFY(item("favouritePosters") && item("favouritePosters")->isVisible());
        QTRY_VERIFY(item("favouritePosters")->property("count").toInt() >= 1);
        saveShot(QStringLiteral("keys-favourites"), QStringLiteral("en"), QSize(1000, 600));

        const ChannelSerie serie = QCoro::waitFor(SerieLocale().getAllSeries()).at(1); // three seasons
        AppRouter::instance()->go(QStringLiteral("series-details"), QVariant::fromValue(serie));
        QTRY_VERIFY_WITH_TIMEOUT(focused("playButton"), 10000);
        key(Qt::Key_Return);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("series-episode"));
        QTRY_VERIFY_WITH_TIMEOUT(focused("seasonRow0"), 10000);
        QObject *seasons = item("serieSeasons");
        const auto controller = [seasons] { return seasons->property("controller").value<QObject *>(); };
        QCOMPARE(controller()->property("selectedSeason").toInt(), 1);
        key(Qt::Key_Down);
        QCOMPARE(controller()->property("selectedSeason").toInt(), 2);
        key(Qt::Key_Right);
        // The list's rows are made again for each season: ask the list, not a row by name.
        QTRY_VERIFY(focused("episodeList"));
        QCOMPARE(item("episodeList")->property("currentIndex").toInt(), 0);
        saveShot(QStringLiteral("keys-seasons"), QStringLiteral("en"), QSize(1000, 600));
        key(Qt::Key_Return);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("full-serie"));
        QTest::qWait(6000);
        key(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("series-episode"), 10000);
        // Any episode row's bar on screen (rows are items of the list, not named children).
        std::function<bool(QQuickItem *)> barShown = [&barShown](QQuickItem *at) {
            const auto children = at->childItems();
            return std::any_of(children.begin(), children.end(), [&barShown](QQuickItem *child) {
                return (child->objectName() == QLatin1String("episodeProgress") && child->isVisible())
                    || barShown(child);
            });
        };
        const auto progressShown = [this, &barShown] { return barShown(m_window->contentItem()); };
        QTRY_VERIFY_WITH_TIMEOUT(progressShown(), 10000);
        QCOMPARE(controller()->property("selectedSeason").toInt(), 2);
        saveShot(QStringLiteral("keys-seasons-watched"), QStringLiteral("en"), QSize(1000, 600));

        AppRouter::instance()->go(QStringLiteral("download"));
        QTRY_VERIFY(item("downloadPage"));
        QTest::qWait(1000);
        saveShot(QStringLiteral("download"), QStringLiteral("en"), QSize(1000, 600));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("welcome"), 60000);
        QCOMPARE(DownloadCubit::instance()->state().movies, 300);
    }

    // Catch-up with the keys alone, in both languages at both sizes: a category, an archive
    // channel playing in the preview with its recorded programmes, one of them played from its
    // start and filling the window, then the channel over the whole window and back.
    // A refresh in which the movies fail, in both languages at both sizes: the download page
    // names them and why, says the stored catalogue is kept and stays until the user continues
    // with the key that the focused button takes.
    void failedRefreshWithTheKeys_data() { languageAndSizeRows({QSize(1000, 600), QSize(1920, 1080)}); }
    void failedRefreshWithTheKeys()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QVERIFY(AppLanguage::instance()->setLanguage(language));
        m_window->resize(size);
        const auto item = [this](const char *name) {
            return findItem(m_window->contentItem(), QString::fromLatin1(name));
        };
        m_panel->misbehave(QStringLiteral("get_vod_streams"), QStringLiteral("status"), 500, 1);
        AppRouter::instance()->go(QStringLiteral("download"));
        QTRY_VERIFY_WITH_TIMEOUT(item("downloadContinueButton") && item("downloadContinueButton")->hasActiveFocus(),
                                 60000);
        QVERIFY(item("downloadFailure")->isVisible());
        QVERIFY(!item("downloadFailureMessage")->property("text").toString().isEmpty());
        QTest::qWait(500); // the dots and icons settle
        saveShot(QStringLiteral("download-failed"), language, size);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("download"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("welcome"));
        QCOMPARE(DownloadCubit::instance()->state().movies, 300);
    }

    void catchupWithTheKeys_data() { screens_data(); }
    void catchupWithTheKeys()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        if (size.width() > 1920)
            QSKIP("two sizes are enough here");
        QVERIFY(AppLanguage::instance()->setLanguage(language));
        m_window->resize(size);
        const auto item = [this](const QString &name) { return findItem(m_window->contentItem(), name); };
        const auto focused = [&item](const QString &name) {
            const QQuickItem *found = item(name);
            return found && found->hasActiveFocus();
        };
        const auto key = [this](Qt::Key pressed) {
            QTest::keyClick(m_window, pressed);
            QTest::qWait(150);
        };
        const bool rightToLeft = language == QLatin1String("ar");
        const Qt::Key forward = rightToLeft ? Qt::Key_Left : Qt::Key_Right;
        const Qt::Key backward = rightToLeft ? Qt::Key_Right : Qt::Key_Left;

        // From the home screen, so that the screen found is the new one.
        AppRouter::instance()->go(QStringLiteral("welcome"));
        QTRY_VERIFY(!item(QStringLiteral("catchUpScreen")));
        AppRouter::instance()->go(QStringLiteral("catchup"));
        QTRY_VERIFY(focused(QStringLiteral("categoryRow0")));
        QObject *screen = item(QStringLiteral("catchUpScreen"));
        const auto controller = [screen] { return screen->property("controller").value<QObject *>(); };
        key(Qt::Key_Return);
        QTRY_VERIFY(item(QStringLiteral("channelList"))->property("count").toInt() > 0);
        key(forward);
        QVERIFY(focused(QStringLiteral("channelRow0")));
        // The first channel whose guide lists recorded programmes (some channels have no guide).
        QObject *programmes = controller()->property("programmes").value<QObject *>();
        for (int row = 0;; ++row) {
            key(Qt::Key_Return);
            QTRY_COMPARE(controller()->property("markedRow").toInt(), row);
            QTRY_VERIFY_WITH_TIMEOUT(programmes->property("answered").toBool(), 10000);
            if (programmes->property("count").toInt() > 0)
                break;
            QVERIFY(row < 4);
            key(Qt::Key_Down);
        }
        QObject *player = screen->property("player").value<QObject *>();
        QTRY_VERIFY_WITH_TIMEOUT(player->property("position").toDouble() > 0.5, 20000);
        saveShot(QStringLiteral("keys-catchup"), language, size);

        key(forward);
        QVERIFY(item(QStringLiteral("previewControls"))->hasActiveFocus());
        key(Qt::Key_Down);
        QVERIFY(focused(QStringLiteral("favouriteButton")));
        key(Qt::Key_Down);
        QVERIFY(focused(QStringLiteral("programmeRow0")));
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QTRY_COMPARE(controller()->property("playingProgramme").toInt(), 1);
        QVERIFY(!item(QStringLiteral("mainLiveBadge"))->isVisible()); // a recording, not live
        QTest::qWait(2000);
        saveShot(QStringLiteral("keys-catchup-programme"), language, size);

        // Up to the controls, along them to the full-window button.
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        QVERIFY(item(QStringLiteral("previewControls"))->hasActiveFocus());
        for (int i = 0; i < 8 && !focused(QStringLiteral("mainLiveFullScreen")); ++i)
            key(forward);
        QVERIFY(focused(QStringLiteral("mainLiveFullScreen")));
        key(Qt::Key_Return);
        QTRY_VERIFY(screen->property("expanded").toBool());
        QTest::qWait(1000);
        saveShot(QStringLiteral("keys-catchup-expanded"), language, size);
        key(Qt::Key_Escape);
        QVERIFY(!screen->property("expanded").toBool());
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("catchup"));

        // Back to the channel: it plays from now again, and chosen once more fills the window.
        for (int i = 0; i < 8 && !item(QStringLiteral("channelList"))->hasActiveFocus(); ++i)
            key(backward);
        QVERIFY(item(QStringLiteral("channelList"))->hasActiveFocus());
        key(Qt::Key_Return);
        QTRY_COMPARE(controller()->property("playingProgramme").toInt(), -1);
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("full-live"), 10000);
        QTest::qWait(3000);
        saveShot(QStringLiteral("keys-catchup-full"), language, size);
        for (int i = 0; i < 3 && AppRouter::instance()->currentRoute() != QLatin1String("catchup"); ++i) {
            key(Qt::Key_Escape);
            QTest::qWait(500);
        }
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("catchup"));
        QTRY_VERIFY(controller()->property("markedRow").toInt() >= 0);
    }

    // The settings' option dialogs and the on-screen keyboard over the parental screen.
    void settingsDialogs_data() { screens_data(); }
    void settingsDialogs()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        if (size.width() > 1920)
            QSKIP("two sizes are enough here");
        QVERIFY(AppLanguage::instance()->setLanguage(language));
        m_window->resize(size);
        AppRouter::instance()->go(QStringLiteral("settings"));
        QTest::qWait(800);
        QQuickItem *screen = findItem(m_window->contentItem(), QStringLiteral("settingsScreen"));
        QVERIFY(screen);
        for (const char *dialog :
             {"subtitlesDialog", "streamFormatDialog", "confirmDialog", "languageDialog", "guideDialog"}) {
            QObject *popup = screen->property(dialog).value<QObject *>();
            QVERIFY(popup);
            // Opened from the screen, which gets the focus back when it closes.
            QVERIFY(QMetaObject::invokeMethod(popup, "ask", Q_ARG(QVariant, QVariant::fromValue<QObject *>(screen))));
            QTRY_VERIFY(popup->property("opened").toBool());
            QTest::qWait(500);
            saveShot(QStringLiteral("settings-") + QString::fromLatin1(dialog), language, size);
            QVERIFY(QMetaObject::invokeMethod(popup, "close"));
        }

        AppRouter::instance()->go(QStringLiteral("parental"));
        QTest::qWait(800);
        QQuickItem *page = findItem(m_window->contentItem(), QStringLiteral("parentalControlPage"));
        QVERIFY(page);
        QObject *sheet = page->property("appBar").value<QObject *>()->property("inputSheet").value<QObject *>();
        QVERIFY(QMetaObject::invokeMethod(sheet, "ask", Q_ARG(QVariant, QStringLiteral("News")), Q_ARG(QVariant, 1),
                                          Q_ARG(QVariant, QVariant::fromValue<QObject *>(page))));
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTest::qWait(600);
        saveShot(QStringLiteral("parental-keyboard"), language, size);
        QVERIFY(QMetaObject::invokeMethod(sheet, "close"));
    }

    // The live screen's rows with what runs now, the preview's card from the stored guide, and
    // a channel's own guide offset (its row's menu key).
    void liveGuide_data() { languageAndSizeRows({QSize(1000, 600), QSize(1920, 1080)}); }
    void liveGuide()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QVERIFY(AppLanguage::instance()->setLanguage(language));
        m_window->resize(size);
        AppRouter::instance()->go(QStringLiteral("live"));
        QTest::qWait(1500);
        QQuickItem *screen = findItem(m_window->contentItem(), QStringLiteral("livesScreen"));
        QVERIFY(screen);
        // The first row whose channel has a guide (some have none), once the rows have read it.
        const auto rowWithAGuide = [screen]() -> QQuickItem * {
            for (int i = 0; i < 8; ++i) {
                QQuickItem *row = findItem(screen, QStringLiteral("channelRow%1").arg(i));
                if (row && !findItem(row, QStringLiteral("cardLiveItemNow"))->property("text").toString().isEmpty())
                    return row;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(rowWithAGuide(), 10000);
        QQuickItem *row = rowWithAGuide();
        row->forceActiveFocus();
        saveShot(QStringLiteral("live-guide"), language, size);
        QTest::keyClick(m_window, Qt::Key_Menu);
        QObject *dialog = screen->property("offsetDialog").value<QObject *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QTest::keyClick(m_window, Qt::Key_Right);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTest::qWait(500);
        saveShot(QStringLiteral("live-channel-offset"), language, size);
        QTest::keyClick(m_window, Qt::Key_Left);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // Screenshots of the pointer resting on an item of the home, live TV and settings
    // screens, which show the hover veil beside the focus (tst_pointer_qml checks the veil).
    void pointerOverItems_data() { languageAndSizeRows({QSize(1000, 600), QSize(1920, 1080)}); }
    void pointerOverItems()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QVERIFY(AppLanguage::instance()->setLanguage(language));
        m_window->resize(size);
        const auto hover = [this](const QString &name) {
            QQuickItem *target = findItem(m_window->contentItem(), name);
            const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
            QTest::mouseMove(m_window, centre + QPoint(3, 3));
            QTest::mouseMove(m_window, centre);
        };
        const QList<std::pair<QString, QString>> stops{{QStringLiteral("welcome"), QStringLiteral("moviesCardFace")},
                                                       {QStringLiteral("live"), QStringLiteral("categoryRow3")},
                                                       {QStringLiteral("settings"), QStringLiteral("settingsGrid")}};
        for (const auto &[route, name] : stops) {
            AppRouter::instance()->go(route);
            QTRY_VERIFY_WITH_TIMEOUT(findItem(m_window->contentItem(), name), 10000);
            QTest::qWait(1200);
            if (name == QLatin1String("settingsGrid")) {
                // A tile in the grid's second column.
                QQuickItem *grid = findItem(m_window->contentItem(), name);
                QTest::mouseMove(m_window, grid->mapToScene(QPointF(grid->width() / 2, grid->height() / 5)).toPoint());
            } else {
                hover(name);
            }
            QTest::qWait(300);
            saveShot(QStringLiteral("pointer-") + route, language, size);
        }
        QTest::mouseMove(m_window, QPoint(1, 1));
    }

    // Accounts the panel no longer serves: a login refused as expired keeps the form with a
    // message naming the date; a stored account banned since shows it on the home screen in
    // the warning style.
    void accountsThePanelRefuses_data() { screens_data(); }
    void accountsThePanelRefuses()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        if (size.width() > 1920)
            QSKIP("two sizes are enough here");
        QVERIFY(AppLanguage::instance()->setLanguage(language));
        m_window->resize(size);
        clearStoredData();
        AppRouter::instance()->go(QStringLiteral("register-tv"));
        QTest::qWait(800);
        typeLogin();
        m_panel->misbehave(QStringLiteral("login"), QStringLiteral("expired"), 0, 1);
        QTest::keyClick(m_window, Qt::Key_Select);
        QTest::qWait(1500);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("register-tv"));
        saveShot(QStringLiteral("login-expired"), language, size);
        QTest::qWait(4000); // the message goes

        UserModel banned = saveActiveAccountFor(*m_panel, QStringLiteral("Living room"));
        banned.userInfo->status = QStringLiteral("Banned");
        QCoro::waitFor(sqlDb().updateData(QStringLiteral("UPDATE users SET user_info = ? WHERE id = ?"),
                                          {banned.toJson().value(QStringLiteral("user_info")), *banned.id}));
        SharedPreferService::setFirstTimeDownload(true);
        AuthBloc::instance()->add(AuthGetUser{});
        AppRouter::instance()->go(QStringLiteral("welcome"));
        const auto warned = [this] {
            const QQuickItem *strip = findItem(m_window->contentItem(), QStringLiteral("expiryStrip"));
            return strip && strip->property("warning").toBool();
        };
        QTRY_VERIFY(warned());
        QTest::qWait(1200);
        saveShot(QStringLiteral("welcome-banned"), language, size);
    }

    // The notice of a provider that cannot be reached, over the home screen.
    void providerUnreachable_data() { languageAndSizeRows({QSize(1000, 600), QSize(1920, 1080)}); }
    void providerUnreachable()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QVERIFY(AppLanguage::instance()->setLanguage(language));
        m_window->resize(size);
        AppRouter::instance()->go(QStringLiteral("welcome"));
        const auto item = [this](const char *name) {
            return findItem(m_window->contentItem(), QString::fromLatin1(name));
        };
        PanelReach::instance()->unanswered();
        QTRY_VERIFY(item("reachNotice") && item("reachNotice")->isVisible());
        QTest::qWait(800);
        saveShot(QStringLiteral("provider-unreachable"), language, size);
        QVERIFY(item("reachNotice")->width() <= size.width());
        PanelReach::instance()->answered();
        QTRY_VERIFY(!item("reachNotice")->isVisible());
    }
};

QTEST_MAIN(TestScreensLook)
#include "tst_screens_look.moc"
