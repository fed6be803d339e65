/*
 * Tests the preferences service: the device flag, the first-download mark, and the parental code.
 * The parental code is kept per account under "parental_control-<account>" as a salted digest, and
 * a plain stored code is migrated once it matches. Most checks call checkParentalCode directly.
 * dialogAnswer also drives the parental dialog, with signal spies on its answer and on Toast
 * requests. Log capture checks that neither code appears in any log line.
 */
#include "helpers/toast.h"
#include "presentation/widgets/dialog/parental_code_check.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/auth_locale.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

using CodeAnswer = SharedPreferService::CodeAnswer;

// The parental dialog's answer to a code; absent when none came.
std::optional<bool> dialogAnswer(const QString &code)
{
    // The spy exists before check() runs, so an answer emitted at once is caught. Otherwise it
    // waits up to five seconds, and the first argument of the first answer is read as a bool.
    ParentalCodeCheck check;
    QSignalSpy answers(&check, &ParentalCodeCheck::answered);
    check.check(code);
    if (answers.isEmpty() && !answers.wait(5000))
        return std::nullopt;
    return answers.first().first().toBool();
}

} // namespace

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
    // Before any save the device flag is an empty optional.
    QVERIFY(!prefs.getDevice());
    prefs.saveDevice(false);
    QCOMPARE(prefs.getDevice(), false);
    prefs.saveDevice(true);
    // A fresh instance reads the saved value, so the flag is stored outside the object.
    QCOMPARE(SharedPreferService().getDevice(), true);
}

// As the parental dialog asks: the first code becomes the code; a wrong one is refused
// and toasted.
void TestSharedPref::firstCodeBecomesTheCode()
{
    saveActiveAccount(QStringLiteral("home"));
    QSignalSpy toasts(Toast::instance(), &Toast::toastRequested);
    LogCapture log;

    // With no code stored, the first one is accepted and kept; repeating it is accepted again, and
    // neither answer raises a toast.
    QCOMPARE(dialogAnswer(QStringLiteral("1234")), std::optional(true));
    QCOMPARE(dialogAnswer(QStringLiteral("1234")), std::optional(true));
    QVERIFY(log.contains(QStringLiteral("Code is Correct")));
    QVERIFY(toasts.isEmpty());

    QCOMPARE(dialogAnswer(QStringLiteral("4321")), std::optional(false));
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
    QCOMPARE(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("1111"))), CodeAnswer::Accepted);
    saveActiveAccount(QStringLiteral("second"));
    QCOMPARE(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("2222"))), CodeAnswer::Accepted);
    // The code set under "first" is wrong under "second", which has its own.
    QCOMPARE(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("1111"))), CodeAnswer::Wrong);
    saveActiveAccount(QStringLiteral("first"));
    QCOMPARE(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("1111"))), CodeAnswer::Accepted);
}

void TestSharedPref::codeIsStoredAsSaltedDigest()
{
    saveActiveAccount(QStringLiteral("home"));
    QCOMPARE(QCoro::waitFor(SharedPreferService().checkParentalCode(QStringLiteral("0000"))), CodeAnswer::Accepted);
    // The stored value is "salt:digest": 32 hex characters for a 16-byte salt, then a 64-character
    // lowercase hex digest. digestOf recomputes exactly this string from the code and the decoded
    // salt.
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
    // A wrong code leaves the plain value as it was; only a match rewrites it as a salted digest
    // without the plain code.
    QCOMPARE(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("1234"))), CodeAnswer::Wrong);
    QCOMPARE(QSettings().value(QStringLiteral("parental_control-home")).toString(), QStringLiteral("9876"));
    QCOMPARE(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("9876"))), CodeAnswer::Accepted);
    const QString migrated = QSettings().value(QStringLiteral("parental_control-home")).toString();
    QVERIFY(migrated.contains(QLatin1Char(':')));
    QVERIFY(!migrated.contains(QStringLiteral("9876")));
    QCOMPARE(QCoro::waitFor(prefs.checkParentalCode(QStringLiteral("9876"))), CodeAnswer::Accepted);
}

void TestSharedPref::noActiveAccountRefusesSilently()
{
    QSignalSpy toasts(Toast::instance(), &Toast::toastRequested);
    // Without an active account the check answers NoAccount, the dialog says false without a
    // toast, and no parental key is written.
    QCOMPARE(QCoro::waitFor(SharedPreferService().checkParentalCode(QStringLiteral("1234"))), CodeAnswer::NoAccount);
    QCOMPARE(dialogAnswer(QStringLiteral("1234")), std::optional(false));
    QVERIFY(toasts.isEmpty());
    QVERIFY(QSettings().allKeys().filter(QStringLiteral("parental_control-")).isEmpty());
}

void TestSharedPref::firstDownloadMark()
{
    QVERIFY(!SharedPreferService::firstTimeDownload());
    SharedPreferService::setFirstTimeDownload(true);
    QVERIFY(SharedPreferService::firstTimeDownload());
    // logOut removes the first-download key, which then reads as false again.
    QVERIFY(QCoro::waitFor(AuthLocale::logOut()));
    QVERIFY(!QSettings().contains(QStringLiteral("first_time_download")));
    QVERIFY(!SharedPreferService::firstTimeDownload());
}

QTEST_GUILESS_MAIN(TestSharedPref)
#include "tst_shared_pref.moc"
