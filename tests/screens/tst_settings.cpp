/*
 * Tests the settings screen and the helpers it drives: the on-screen keyboard's text sheet and
 * layouts, the lists that lock or hide categories, clearing the cache, logging out, subtitle steps
 * and the support address. The category tests store categories with ChannelsLocale, have CatyBloc
 * read them again, and then read what CategoryMarks and the catalogue controllers list. CatyBloc,
 * AuthBloc, AppRouter, SettingsCubit and Toast are singletons shared by every test. init clears
 * the stored data and resets the router before each test, so each test starts from an empty store
 * and a fresh route stack.
 */
#include "helpers/toast.h"
#include "logic/blocs/auth_bloc.h"
#include "logic/blocs/caty_bloc.h"
#include "logic/cubits/settings_cubit.h"
#include "main/routes.h"
#include "orvi_virtual_keyboard/src/rows.h"
#include "platform/images/poster_cache.h"
#include "presentation/screens/live/lives_controller.h"
#include "presentation/screens/movies/movies_controller.h"
#include "presentation/screens/settings/category_marks.h"
#include "presentation/screens/settings/settings_controller.h"
#include "presentation/widgets/keyboard/input_sheet_text.h"
#include "repository/api/api.h"
#include "repository/db/shared_pref.h"
#include "repository/db/sql_db.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/channels_locale.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

using Key = VirtualKeyboardKey;
using Action = VirtualKeyboardKeyAction::Value;

// Keys written as words: "q" types q, "<bs>", "<shift>", "<space>", "<return>".
QList<Key> keysOf(const QStringList &words)
{
    // Each word becomes one key. Anything other than the four tags becomes a string key that types
    // the word as written, so "@" types "@".
    QList<Key> keys;
    for (const QString &word : words) {
        if (word == QLatin1String("<bs>"))
            keys.append(Key::actionKey(Action::Backspace));
        else if (word == QLatin1String("<shift>"))
            keys.append(Key::actionKey(Action::Shift));
        else if (word == QLatin1String("<space>"))
            keys.append(Key::actionKey(Action::Space));
        else if (word == QLatin1String("<return>"))
            keys.append(Key::actionKey(Action::Return));
        else
            keys.append(Key::string(word));
    }
    return keys;
}

CategoryModel category(const QString &id, const QString &name, const QString &locked = QStringLiteral("0"),
                       const QString &hidden = QStringLiteral("0"))
{
    return CategoryModel::fromJson({{QStringLiteral("category_id"), id},
                                    {QStringLiteral("category_name"), name},
                                    {QStringLiteral("parental_control"), locked},
                                    {QStringLiteral("is_hide"), hidden}});
}

// Stores the categories of a kind and has the category state read them again.
void storeCategories(const QList<CategoryModel> &categories, const QString &type)
{
    // QVERIFY inside a helper returns only from the helper. The test is marked failed, but the
    // caller goes on running.
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels(categories, type)));
    // The spy is made before the event is added so that no published state is missed.
    QSignalSpy published(CatyBloc::instance(), &CatyBloc::stateChanged);
    CatyBloc::instance()->add(InitialCatyEvent{});
    // This waits for at least three published states and does not look at their contents. If fewer
    // arrive, qWaitFor gives up after its default five seconds and the QVERIFY fails.
    QVERIFY(QTest::qWaitFor([&] { return published.size() >= 3; }));
}

// Each row reads as its number role, a space, then its name, e.g. "1 World News".
QStringList shownNames(const CategoryMarks &marks)
{
    QStringList names;
    for (int row = 0; row < marks.rowCount(); ++row)
        names.append(marks.data(marks.index(row), CategoryMarks::NumberRole).toString() + QLatin1Char(' ')
                     + marks.data(marks.index(row), CategoryMarks::NameRole).toString());
    return names;
}

// This reads whichever flag the model currently marks: the lock by default, or the hidden flag
// after setMark("hide").
bool markedAt(const CategoryMarks &marks, int row)
{
    return marks.data(marks.index(row), CategoryMarks::MarkedRole).toBool();
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // This runs once for the whole test case, while init runs before every test function and every
    // data row.
    void initTestCase() { useFreshDataDirectory(); }
    void init()
    {
        clearStoredData();
        // The reset keeps routes pushed by an earlier test, such as the log-out route, from
        // changing the route and depth checks of the next one.
        AppRouter::instance()->reset();
    }

    // What each key of the on-screen keyboard does to the sheet's text.
    void inputSheetKeys_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        // The number of returnPressed signals expected. It is 0 unless a row passes it.
        QTest::addColumn<int>("returns");
        const auto row = [](const char *name, const char *initial, const QStringList &keys, const QString &text,
                            int returns = 0) {
            QTest::newRow(name) << QString::fromUtf8(initial) << keys << text << returns;
        };
        row("letters and digits", "", {"n", "e", "w", "s", "2"}, QStringLiteral("news2"));
        // Shift stays on for every following letter until it is pressed again: shift, n, e gives
        // "NE", and the second shift turns it off, so w stays lower case.
        row("shift once makes capitals", "", {"<shift>", "n", "e", "<shift>", "w"}, QStringLiteral("NEw"));
        row("shift leaves signs and digits", "", {"<shift>", "1", "@", "-", ".", "/"}, QStringLiteral("1@-./"));
        row("space", "world", {"<space>", "n"}, QStringLiteral("world n"));
        row("backspace", "news", {"<bs>", "<bs>"}, QStringLiteral("ne"));
        // The text stays empty, but the key still reports it through changed (see the count
        // below).
        row("backspace on empty", "", {"<bs>"}, QString());
        row("return adds no line", "news", {"<return>"}, QStringLiteral("news"), 1);
        // Backspace removes the last character of the string, not the leftmost one on screen:
        // "أخبار" loses its final letter, then a space and "1" are appended after it.
        row("right-to-left text", "أخبار", {"<bs>", "<space>", "1"}, QStringLiteral("أخبا 1"));
        // The final letter and its combining mark go in one press, so backspace works on whole
        // characters as displayed rather than on single code units.
        row("a letter with its mark goes whole", "قنواتُ", {"<bs>"}, QStringLiteral("قنوا"));
        // The emoji takes two UTF-16 code units and is still removed by one press.
        row("an emoji goes whole", "tv📺", {"<bs>"}, QStringLiteral("tv"));
    }
    void inputSheetKeys()
    {
        QFETCH(QString, initial);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(int, returns);
        InputSheetText sheet;
        sheet.reset(initial);
        // The spies are made after reset, so only the key presses are counted.
        QSignalSpy changed(&sheet, &InputSheetText::changed);
        QSignalSpy returned(&sheet, &InputSheetText::returnPressed);
        for (const Key &key : keysOf(keys))
            sheet.onKeyboardPressed(key);
        QCOMPARE(sheet.text(), text);
        // Every key reports the whole text, also a key that changed nothing.
        QCOMPARE(changed.size(), keys.size());
        QCOMPARE(changed.last().first().toString(), text);
        QCOMPARE(returned.size(), returns);
    }

    void keyboardLayouts()
    {
        // Lists how many keys each row of a layout holds.
        const auto sizes = [](VirtualKeyboardType::Value type) {
            QList<qsizetype> lengths;
            for (const QList<Key> &row : VirtualKeyboardRows::of(type))
                lengths.append(row.size());
            return lengths;
        };
        // The alphanumeric layout has 50 keys in five rows; the numeric one has four rows of
        // three.
        QCOMPARE(sizes(VirtualKeyboardType::Alphanumeric), (QList<qsizetype>{10, 11, 13, 12, 4}));
        QCOMPARE(sizes(VirtualKeyboardType::Numeric), (QList<qsizetype>{3, 3, 3, 3}));
        // The numeric layout has no Shift, Space or Return: its last row is ".", "0", Backspace.
        const QList<Key> last = VirtualKeyboardRows::of(VirtualKeyboardType::Numeric).last();
        QCOMPARE(last,
                 (QList<Key>{Key::string(QStringLiteral(".")), Key::string(QStringLiteral("0")),
                             Key::actionKey(Action::Backspace)}));
        const QList<QList<Key>> rows = VirtualKeyboardRows::of(VirtualKeyboardType::Alphanumeric);
        // label(true) is the shifted label: the letter becomes a capital, while the sign at row 2,
        // column 10 stays ";".
        QCOMPARE(rows[1][0].label(true), QStringLiteral("Q"));
        QCOMPARE(rows[2][10].label(true), QStringLiteral(";"));
        QCOMPARE(rows[3].first(), Key::actionKey(Action::Shift));
        QCOMPARE(rows[3].last(), Key::actionKey(Action::Shift));
        QCOMPARE(rows[4][1], Key::actionKey(Action::Space));
        // The space key's text is one blank, the character the sheet appends.
        QCOMPARE(rows[4][1].text, QStringLiteral(" "));
    }

    // Locks and hidden flags: every category listed with its own flag, flipped through the
    // category state into the store; the search ignores case.
    void categoryMarks()
    {
        // Categories are stored per account (the count below filters on account_name), so an
        // active account is needed first.
        saveActiveAccount(QStringLiteral("marks"));
        // World News has neither flag, Sports is locked, and Kids is hidden.
        storeCategories(
            {category(QStringLiteral("1"), QStringLiteral("World News")),
             category(QStringLiteral("2"), QStringLiteral("Sports"), QStringLiteral("1")),
             category(QStringLiteral("3"), QStringLiteral("Kids"), QStringLiteral("0"), QStringLiteral("1"))},
            QStringLiteral("lives"));
        storeCategories({category(QStringLiteral("7"), QStringLiteral("Drama"))}, QStringLiteral("movies"));

        // A default CategoryMarks lists the live categories and marks their locks.
        CategoryMarks locks;
        // The tester checks that the model stays consistent through the resets caused by filtering
        // and toggling.
        QAbstractItemModelTester tester(&locks, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shownNames(locks), (QStringList{"1 World News", "2 Sports", "3 Kids"}));
        QCOMPARE(markedAt(locks, 1), true);
        // A hidden category is listed for its lock like any other.
        QCOMPARE(markedAt(locks, 2), false);

        // The filter ignores case, so "NEWS" keeps only "World News", which becomes row 0.
        locks.setQuery(QStringLiteral("NEWS"));
        QCOMPARE(shownNames(locks), QStringList{"1 World News"});
        // A toggle travels through the category state into the store and back, so the mark is
        // awaited rather than checked at once.
        locks.toggle(0);
        QTRY_VERIFY(markedAt(locks, 0));
        locks.setQuery(QString());
        QCOMPARE(shownNames(locks).size(), 3);
        // With the filter cleared, row 1 is Sports again, so this toggle removes its lock.
        locks.toggle(1);
        QTRY_VERIFY(!markedAt(locks, 1));

        CategoryMarks hidden;
        hidden.setMark(QStringLiteral("hide"));
        QCOMPARE(markedAt(hidden, 2), true);
        hidden.toggle(0);
        QTRY_VERIFY(markedAt(hidden, 0));
        // Kind 1 switches the list to the movie categories, whose only entry is Drama.
        hidden.setKind(1);
        QCOMPARE(shownNames(hidden), QStringList{"1 Drama"});
        hidden.toggle(0);
        QTRY_VERIFY(markedAt(hidden, 0));

        // Each flag changed only its own column, in the store.
        const QList<CategoryModel> lives = QCoro::waitFor(ChannelsLocale::getCategoriesByType(QStringLiteral("lives")));
        QStringList stored;
        for (const CategoryModel &c : lives)
            stored.append(c.category_name + QLatin1Char(':') + c.parental_control + c.is_hide);
        // Each entry is the name, then the lock flag, then the hidden flag. World News gained both
        // flags while Sports only lost its lock and Kids kept only its hidden flag, so the two
        // columns are set independently.
        QCOMPARE(stored, (QStringList{"World News:11", "Sports:00", "Kids:01"}));
        const QList<CategoryModel> movies = QCoro::waitFor(
            ChannelsLocale::getCategoriesByType(QStringLiteral("movies")));
        QCOMPARE(movies.first().is_hide, QStringLiteral("1"));
    }

    // A category hidden here is gone from the live TV screen at once; a movie category locked
    // here asks for the code on the movies screen.
    void marksReachTheCatalogueScreens()
    {
        saveActiveAccount(QStringLiteral("screens"));
        storeCategories({category(QStringLiteral("1"), QStringLiteral("News")),
                         category(QStringLiteral("2"), QStringLiteral("Kids"))},
                        QStringLiteral("lives"));
        storeCategories({category(QStringLiteral("7"), QStringLiteral("Drama"))}, QStringLiteral("movies"));
        LivesController lives;
        // Counting from fixedRows keeps the test independent of how many fixed rows the live
        // screen has.
        const int fixed = lives.categories()->fixedRows();
        QCOMPARE(lives.categories()->rowCount(), fixed + 2);

        CategoryMarks hidden;
        hidden.setMark(QStringLiteral("hide"));
        // Row 1 is Kids. Hiding it drops one row from a controller that already exists, and
        // unhiding brings the row back.
        hidden.toggle(1);
        QTRY_COMPARE(lives.categories()->rowCount(), fixed + 1);
        hidden.toggle(1);
        QTRY_COMPARE(lives.categories()->rowCount(), fixed + 2);

        CategoryMarks locks;
        // Row 0 of the movie kind is Drama, id "7".
        locks.setKind(1);
        locks.toggle(0);
        QTRY_VERIFY(markedAt(locks, 0));
        MoviesController movies;
        QSignalSpy asked(&movies, &PosterGridController::parentalCodeNeeded);
        // The first row after the fixed ones is Drama, which is now locked, so choosing it asks
        // for the code with its id.
        movies.chooseCategoryRow(movies.categories()->fixedRows());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toString(), QStringLiteral("7"));
    }

    // Clear cache: the catalogue and the posters kept on disk go, the counts are read again
    // (empty), the first-download mark stays so the home screen does not download again.
    void clearCacheKeepsTheDownloadMark()
    {
        const UserModel user = saveActiveAccount(QStringLiteral("cached"));
        storeCategories({category(QStringLiteral("1"), QStringLiteral("News"), QStringLiteral("1"))},
                        QStringLiteral("lives"));
        // The mark is set before the cache is cleared, so the test can check that clearing keeps
        // it.
        SharedPreferService::setFirstTimeDownload(true);
        CatyBloc::instance()->add(InitialCatyEvent{});
        QTRY_COMPARE(CatyBloc::instance()->state().lives.size(), 1);

        // A file placed in the poster directory shows whether clearing removes posters on disk;
        // its three bytes are only content.
        QVERIFY(QDir().mkpath(PosterCache::directory()));
        QFile poster(PosterCache::directory() + QStringLiteral("/poster"));
        QVERIFY(poster.open(QIODevice::WriteOnly) && poster.write("png") == 3);
        poster.close();

        SettingsController controller;
        QSignalSpy cleared(&controller, &SettingsController::cacheCleared);
        QSignalSpy cards(Toast::instance(), &Toast::messageCardRequested);
        controller.clearCache();
        // wait returns false if cacheCleared is not emitted within its default five seconds.
        QVERIFY(cleared.wait());
        QCOMPARE(cards.size(), 1);
        // The message card's second argument is the text shown to the user.
        QCOMPARE(cards.first().at(1).toString(), QStringLiteral("Cache Clear Successful"));
        QCOMPARE(QCoro::waitFor(sqlDb().getCount(QStringLiteral("categories"), QStringLiteral("account_name = ?"),
                                                 {user.accountName})),
                 0);
        // After the store is emptied, the category state is read again and publishes no live
        // categories.
        QTRY_VERIFY(CatyBloc::instance()->state().lives.isEmpty());
        QVERIFY(SharedPreferService::firstTimeDownload());
        QVERIFY(!QFile::exists(poster.fileName()));
    }

    // Log out: the account is no longer active, the next login downloads again, and the app
    // starts over at the splash screen once the store has logged out.
    void logOutStartsOver()
    {
        saveActiveAccount(QStringLiteral("leaving"));
        // Logging in through AuthBloc first means the log-out starts from a real AuthSuccess
        // state.
        AuthBloc::instance()->add(AuthGetUser{});
        QTRY_VERIFY(AuthBloc::instance()->state().kind == AuthState::AuthSuccess);
        SharedPreferService::setFirstTimeDownload(true);
        AppRouter::instance()->go(QStringLiteral("settings"));

        SettingsController controller;
        controller.logOut();
        // Logging out finishes asynchronously, so the route is awaited.
        QTRY_COMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("/"));
        QCOMPARE(AppRouter::instance()->depth(), 2);
        QCOMPARE(AuthBloc::instance()->state().kind, AuthState::AuthFailed);
        // The first-time mark is cleared, so the next login downloads the catalogue again.
        QVERIFY(!SharedPreferService::firstTimeDownload());
        QVERIFY(!QCoro::waitFor(AuthLocale::getUser()).has_value());
    }

    void subtitleSteps()
    {
        SettingsController controller;
        SettingsCubit *settings = SettingsCubit::instance();
        // SettingsCubit is shared and may keep a size from earlier tests, so each check is
        // relative: a start of 20 gives 17 after three steps down, then 18.
        const int size = settings->state().subtitle.size;
        for (int i = 0; i < 3; ++i)
            controller.changeSubtitleSize(-1);
        QCOMPARE(settings->state().subtitle.size, size - 3);
        controller.changeSubtitleSize(1);
        QCOMPARE(settings->state().subtitle.size, size - 2);
        // The third colour offered, held in a QVariant as a QColor.
        const QColor yellow = controller.subtitleColors().at(2).value<QColor>();
        controller.setSubtitleColor(yellow);
        QCOMPARE(settings->state().subtitle.color, yellow);
        // The colour kept the size and the other way round.
        QCOMPARE(settings->state().subtitle.size, size - 2);
    }

    // The support page is a product setting: web addresses only, none by default.
    void supportAddress_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QUrl>("address");
        // Only http and https addresses with a host are accepted; a file path, a script or an
        // address without a host gives an empty QUrl.
        QTest::newRow("none") << QString() << QUrl();
        QTest::newRow("https") << QStringLiteral("https://help.example.org/tv") << QUrl("https://help.example.org/tv");
        QTest::newRow("http") << QStringLiteral("http://example.org") << QUrl("http://example.org");
        QTest::newRow("a file") << QStringLiteral("file:///etc/passwd") << QUrl();
        QTest::newRow("a script") << QStringLiteral("javascript:alert(1)") << QUrl();
        QTest::newRow("no host") << QStringLiteral("https://") << QUrl();
    }
    void supportAddress()
    {
        QFETCH(QString, setting);
        QFETCH(QUrl, address);
        // The address is taken from this environment variable when supportAddress is called, and
        // the variable is unset afterwards so later rows and tests see no setting.
        qputenv("ZENTROVA_SUPPORT_URL", setting.toUtf8());
        QCOMPARE(SettingsController::supportAddress(), address);
        qunsetenv("ZENTROVA_SUPPORT_URL");
    }
    void noSupportPageSaysSo()
    {
        SettingsController controller;
        QSignalSpy toasts(Toast::instance(), &Toast::toastRequested);
        // With no support address set, opening support shows exactly one toast instead.
        controller.openSupport();
        QCOMPARE(toasts.size(), 1);
    }
};

// QTEST_MAIN creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
