// Opens every onboarding screen and the live TV screen in the real window, at 1000 x 600, 1920 x 1080 and 3840 x 2160,
// in English and in Arabic, and keeps a screenshot of each (in $ZENTROVA_SHOTS_DIR, or
// "shots" beside the test). A screen that logs a QML error or draws nothing fails.
#include "helpers/routes.h"
#include "logic/blocs/auth_bloc.h"
#include "logic/cubits/download_cubit.h"
#include "main/app_start.h"
#include "platform/translations/app_language.h"
#include "presentation/screens/welcome/welcome_controller.h"
#include "repository/api/api.h"
#include "repository/db/shared_pref.h"
#include "repository/db/sql_db.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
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
        // 1000 x 600 at start, never smaller.
        QCOMPARE(m_window->size(), QSize(1000, 600));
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
        const std::vector<K> loading{K::DoLivesLoading, K::DoMoviesLoading, K::DoSeriesLoading};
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

    void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
            for (const QSize &size : {QSize(1000, 600), QSize(1920, 1080), QSize(3840, 2160)}) {
                const QString row = QStringLiteral("%1-%2x%3").arg(language).arg(size.width()).arg(size.height());
                QTest::newRow(qPrintable(row)) << language << size;
            }
        }
    }

    void screens()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QVERIFY(AppLanguage::instance()->setLanguage(language));
        m_window->resize(size);
        const QStringList routes{"/",     "platform-pick", "register-tv", "register", "intro-tv", "intro",
                                 "users", "welcome",       "live",        "settings", "parental", "hide-caty"};
        for (const QString &route : routes) {
            LogCapture log;
            AppRouter::instance()->go(route);
            QTest::qWait(1200);
            const QImage shot = m_window->grabWindow();
            QCOMPARE(shot.size(), size * m_window->devicePixelRatio());
            QString name = route == QStringLiteral("/") ? QStringLiteral("splash") : route;
            const QString file = QStringLiteral("%1/%2-%3-%4x%5.png")
                                     .arg(m_shots, name, language)
                                     .arg(size.width())
                                     .arg(size.height());
            QVERIFY(shot.save(file));
            QVERIFY2(colourCount(shot) > 8, qPrintable(file));
            for (const QString &line : log.lines()) {
                QVERIFY2(!(line.contains(QStringLiteral(".qml:"))
                           && (line.contains("Error") || line.contains("Unable") || line.contains("Cannot")
                               || line.contains("not defined") || line.contains("Cannot assign"))),
                         qPrintable(route + QStringLiteral(": ") + line));
            }
        }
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
        for (const char *dialog : {"subtitlesDialog", "streamFormatDialog", "confirmDialog"}) {
            QObject *popup = screen->property(dialog).value<QObject *>();
            QVERIFY(popup);
            QVERIFY(QMetaObject::invokeMethod(popup, "ask", Q_ARG(QVariant, QVariant())));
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
                                          Q_ARG(QVariant, QVariant())));
        QTest::qWait(600);
        saveShot(QStringLiteral("parental-keyboard"), language, size);
        QVERIFY(QMetaObject::invokeMethod(sheet, "close"));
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
};

QTEST_MAIN(TestScreensLook)
#include "tst_screens_look.moc"
