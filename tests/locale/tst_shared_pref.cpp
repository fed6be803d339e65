#include "helpers/toast.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/auth_locale.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

class TestSharedPref : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useFreshDataDirectory(); }
    void init() { clearStoredData(); }

    void deviceType();
    void firstCodeBecomesTheCode();
    void codesArePerAccount();
    void codeIsStoredAsSaltedDigest();
    void plainStoredCodeMigratesOnMatch();
    void noActiveAccountRefusesSilently();
    void firstDownloadMark();
};

void TestSharedPref::deviceType()
{
    SharedPreferService prefs;
    QVERIFY(!prefs.getDevice());
    prefs.saveDevice(false);
    QCOMPARE(prefs.getDevice(), false);
    prefs.saveDevice(true);
    QCOMPARE(SharedPreferService().getDevice(), true);
}

void TestSharedPref::firstCodeBecomesTheCode()
{
    saveActiveAccount(QStringLiteral("home"));
    SharedPreferService prefs;
    QSignalSpy toasts(Toast::instance(), &Toast::toastRequested);
    LogCapture log;

    QVERIFY(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("1234"))));
    QVERIFY(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("1234"))));
    QVERIFY(log.contains(QStringLiteral("Code is Correct")));
    QVERIFY(toasts.isEmpty());

    QVERIFY(!QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("4321"))));
    QVERIFY(log.contains(QStringLiteral("Code is Not Correct!!")));
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("Wrong Code!!"));
    for (const QString &line : log.lines())
        QVERIFY2(!line.contains(QStringLiteral("1234")) && !line.contains(QStringLiteral("4321")), qPrintable(line));
}

void TestSharedPref::codesArePerAccount()
{
    SharedPreferService prefs;
    saveActiveAccount(QStringLiteral("first"));
    QVERIFY(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("1111"))));
    saveActiveAccount(QStringLiteral("second"));
    QVERIFY(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("2222"))));
    QVERIFY(!QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("1111"))));
    saveActiveAccount(QStringLiteral("first"));
    QVERIFY(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("1111"))));
}

void TestSharedPref::codeIsStoredAsSaltedDigest()
{
    saveActiveAccount(QStringLiteral("home"));
    QVERIFY(QCoro::waitFor(SharedPreferService().checkParentalCode(QStringLiteral("0000"))));
    const QString stored = QSettings().value(QStringLiteral("parental_control-home")).toString();
    const QStringList parts = stored.split(QLatin1Char(':'));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].size(), 32);
    QCOMPARE(parts[1].size(), 64);
    QCOMPARE(parts[1], parts[1].toLower());
    QCOMPARE(SharedPreferService::digestOf(QStringLiteral("0000"), QByteArray::fromHex(parts[0].toLatin1())), stored);
    // Two stores of one code use different salts.
    QVERIFY(SharedPreferService::digestOf(QStringLiteral("0000"), QByteArray(16, 'a'))
            != SharedPreferService::digestOf(QStringLiteral("0000"), QByteArray(16, 'b')));
}

void TestSharedPref::plainStoredCodeMigratesOnMatch()
{
    saveActiveAccount(QStringLiteral("home"));
    QSettings().setValue(QStringLiteral("parental_control-home"), QStringLiteral("9876"));
    SharedPreferService prefs;
    QVERIFY(!QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("1234"))));
    QCOMPARE(QSettings().value(QStringLiteral("parental_control-home")).toString(), QStringLiteral("9876"));
    QVERIFY(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("9876"))));
    const QString migrated = QSettings().value(QStringLiteral("parental_control-home")).toString();
    QVERIFY(migrated.contains(QLatin1Char(':')));
    QVERIFY(!migrated.contains(QStringLiteral("9876")));
    QVERIFY(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("9876"))));
}

void TestSharedPref::noActiveAccountRefusesSilently()
{
    QSignalSpy toasts(Toast::instance(), &Toast::toastRequested);
    QVERIFY(!QCoro::waitFor(SharedPreferService().checkParentalCode(QStringLiteral("1234"))));
    QVERIFY(toasts.isEmpty());
    QVERIFY(QSettings().allKeys().filter(QStringLiteral("parental_control-")).isEmpty());
}

void TestSharedPref::firstDownloadMark()
{
    QVERIFY(!SharedPreferService::firstTimeDownload());
    SharedPreferService::setFirstTimeDownload(true);
    QVERIFY(SharedPreferService::firstTimeDownload());
    QVERIFY(QCoro::waitFor(AuthLocale::logOut()));
    QVERIFY(!QSettings().contains(QStringLiteral("first_time_download")));
    QVERIFY(!SharedPreferService::firstTimeDownload());
}

QTEST_GUILESS_MAIN(TestSharedPref)
#include "tst_shared_pref.moc"
