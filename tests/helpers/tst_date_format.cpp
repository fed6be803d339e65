/*
 * Checks the DateFormat text helpers against fixed inputs: release and expiry dates, clock and
 * guide times in a chosen locale, on-air checks, programme start moments, movie durations, digit
 * localisation and account-name dates. Most slots pair a _data table with a slot that fetches one
 * row and compares one helper's output with the expected text. Where a helper logs on failure,
 * both the returned fallback and, through LogCapture, an "Error: " line are checked.
 */
#include "helpers/date_format.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

using namespace DateFormat;

class TestDateFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void releaseAndExpiryDates_data();
    void releaseAndExpiryDates();
    void clockTexts();
    void clockTextsInTheInterfaceLanguage_data();
    void clockTextsInTheInterfaceLanguage();
    void guideTimes();
    void programmeMoments_data();
    void programmeMoments();
    void durations_data();
    void durations();
    void localDigits_data();
    void localDigits();
    void accountDates();
};

void TestDateFormat::releaseAndExpiryDates_data()
{
    QTest::addColumn<bool>("expiry"); // expirationDate, else dateMovie
    QTest::addColumn<std::optional<QString>>("input");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");

    // Seconds since the epoch for local noon on 30 May 2019, so reading it back in the machine's
    // own zone cannot land on another day.
    const QString may2019 = QString::number(QDateTime(QDate(2019, 5, 30), QTime(12, 0)).toSecsSinceEpoch());
    // Release dates are read from the leading yyyy-MM-dd: a trailing clock time is ignored, and in
    // French the day keeps its leading zero while the month takes the locale's abbreviation.
    QTest::newRow("release") << false << std::optional<QString>(QStringLiteral("2019-05-30")) << "en"
                             << "30 May, 2019";
    QTest::newRow("release with time") << false << std::optional<QString>(QStringLiteral("2019-05-30 10:00:00")) << "en"
                                       << "30 May, 2019";
    QTest::newRow("release in French") << false << std::optional<QString>(QStringLiteral("2019-02-03")) << "fr"
                                       << "03 févr., 2019";
    // An absent release date still yields a date text, unlike an absent expiry, which gives
    // "NULL".
    QTest::newRow("release absent") << false << std::optional<QString>() << "en"
                                    << "27 Feb, 2024";
    // Text that is present but not a date gives the literal "NULL".
    QTest::newRow("release unreadable") << false << std::optional<QString>(QStringLiteral("soon")) << "en"
                                        << "NULL";
    QTest::newRow("expiry") << true << std::optional<QString>(may2019) << "en"
                            << "30 May, 2019";
    QTest::newRow("expiry absent") << true << std::optional<QString>() << "en"
                                   << "NULL";
    // An expiry is accepted only as a whole number of seconds in range: empty, fractional and
    // too-large values all give "NULL", as absence does.
    QTest::newRow("expiry empty") << true << std::optional<QString>(QString()) << "en"
                                  << "NULL";
    QTest::newRow("expiry decimal") << true << std::optional<QString>(QStringLiteral("1559217600.5")) << "en"
                                    << "NULL";
    QTest::newRow("expiry out of range") << true << std::optional<QString>(QStringLiteral("999999999999999")) << "en"
                                         << "NULL";
}

void TestDateFormat::releaseAndExpiryDates()
{
    QFETCH(bool, expiry);
    QFETCH(std::optional<QString>, input);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    const QLocale locale(language);
    // The expiry column picks which helper gets the row's input; both take the row's locale.
    QCOMPARE(expiry ? expirationDate(input, locale) : dateMovie(input, locale), expected);
}

void TestDateFormat::clockTexts()
{
    const QDateTime afternoon(QDate(2024, 2, 27), QTime(15, 5));
    // In 12-hour form 15:05 shows as 03:05 PM with a leading zero; the date part is month-first
    // with a comma before the year.
    QCOMPARE(dateNowWelcome(true, afternoon), QStringLiteral("Feb 27, 2024 - 03:05 PM"));
    QCOMPARE(dateNowWelcome(false, afternoon), QStringLiteral("Feb 27, 2024 - 15:05"));
    // getTimeFromDate returns only the clock in 12-hour mode but the whole date-and-time text in
    // 24-hour mode, the same text dateNowWelcome gives.
    QCOMPARE(getTimeFromDate(QStringLiteral("2024-02-27 15:05:00"), true), QStringLiteral("03:05 PM"));
    QCOMPARE(getTimeFromDate(QStringLiteral("2024-02-27 15:05:00"), false), QStringLiteral("Feb 27, 2024 - 15:05"));
    // An unreadable input returns an empty string and logs an error line.
    LogCapture log;
    QCOMPARE(getTimeFromDate(QStringLiteral("later"), true), QString());
    QVERIFY(log.contains(QStringLiteral("Error: ")));
}

// The settings clock and the guide's times in the interface language: its month names,
// digits and AM/PM marks (Arabic-Indic digits in Arabic, no Latin digit left).
void TestDateFormat::clockTextsInTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("is12H");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("guide");
    QTest::newRow("en 12") << "en" << true << "Feb 27, 2024 - 03:05 PM"
                           << "03:05 PM";
    QTest::newRow("en 24") << "en" << false << "Feb 27, 2024 - 15:05"
                           << "Feb 27, 2024 - 15:05";
    // Arabic changes the month name, the digits and the PM mark but keeps the comma, hyphen and
    // colon of the English pattern.
    QTest::newRow("ar 12") << "ar" << true << "فبراير ٢٧, ٢٠٢٤ - ٠٣:٠٥ م"
                           << "٠٣:٠٥ م";
    QTest::newRow("ar 24") << "ar" << false << "فبراير ٢٧, ٢٠٢٤ - ١٥:٠٥"
                           << "فبراير ٢٧, ٢٠٢٤ - ١٥:٠٥";
}

void TestDateFormat::clockTextsInTheInterfaceLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, is12H);
    QFETCH(QString, clock);
    QFETCH(QString, guide);
    const QLocale locale(language);
    const QDateTime afternoon(QDate(2024, 2, 27), QTime(15, 5));
    QCOMPARE(dateNowWelcome(is12H, afternoon, locale), clock);
    // The guide time follows the same split as getTimeFromDate: time only in 12-hour mode, the
    // full date-and-time in 24-hour mode.
    QCOMPARE(programmeTime(afternoon, is12H, locale), guide);
    // The digit check reads the expected text, but the QCOMPARE above already required the result
    // to equal it; the regular expression is static, so it is built once for all rows.
    if (language == QLatin1String("ar")) {
        static const QRegularExpression latinDigit(QStringLiteral("[0-9]"));
        QVERIFY(!clock.contains(latinDigit));
    }
}

void TestDateFormat::guideTimes()
{
    const QString start = QStringLiteral("2024-02-27 15:00:00");
    const QString end = QStringLiteral("2024-02-27 16:00:00");
    // Both ends are exclusive: 15:30 is on air, but exactly 15:00 and exactly 16:00 are not.
    QVERIFY(checkEpgTimeIsNow(start, end, QDateTime(QDate(2024, 2, 27), QTime(15, 30))));
    QVERIFY(!checkEpgTimeIsNow(start, end, QDateTime(QDate(2024, 2, 27), QTime(15, 0))));
    QVERIFY(!checkEpgTimeIsNow(start, end, QDateTime(QDate(2024, 2, 27), QTime(16, 0))));
    LogCapture log;
    // An unreadable start gives false and logs an error.
    QVERIFY(!checkEpgTimeIsNow(QStringLiteral("?"), end, QDateTime(QDate(2024, 2, 27), QTime(15, 30))));
    QVERIFY(log.contains(QStringLiteral("Error: ")));
}

// The panel's texts are its local time; its Unix times come first.
void TestDateFormat::programmeMoments_data()
{
    QTest::addColumn<QString>("timestamp");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDateTime>("moment"); // invalid: unreadable
    const QDateTime nineUtc(QDate(2025, 2, 3), QTime(9, 0), QTimeZone::utc());
    // The Unix time is used and the text, naming another year, is ignored; the row equates
    // 1738573200 with nineUtc.
    QTest::newRow("Unix time wins") << QStringLiteral("1738573200") << QStringLiteral("1999-01-01 00:00:00")
                                    << QStringLiteral("Europe/Paris") << nineUtc;
    // With no Unix time the text is read in the given zone: 10:00 in Paris in February, one hour
    // ahead of UTC, is 09:00 UTC.
    QTest::newRow("text in the panel's zone")
        << QString() << QStringLiteral("2025-02-03 10:00:00") << QStringLiteral("Europe/Paris") << nineUtc;
    // The string "null" counts as no Unix time; 04:00 in New York in February, five hours behind
    // UTC, is again 09:00 UTC.
    QTest::newRow("text in New York") << QStringLiteral("null") << QStringLiteral("2025-02-03 04:00:00")
                                      << QStringLiteral("America/New_York") << nineUtc;
    // An unresolvable zone name falls back to device local time, so the expected value is a local
    // 10:00.
    QTest::newRow("unknown zone: the device's")
        << QString() << QStringLiteral("2025-02-03 10:00:00") << QStringLiteral("Mars/Olympus")
        << QDateTime(QDate(2025, 2, 3), QTime(10, 0));
    QTest::newRow("unreadable") << QString() << QStringLiteral("soon") << QStringLiteral("Europe/Paris") << QDateTime();
}

void TestDateFormat::programmeMoments()
{
    QFETCH(QString, timestamp);
    QFETCH(QString, text);
    QFETCH(QString, zone);
    QFETCH(QDateTime, moment);
    // Instants are compared as milliseconds since the epoch, so a zoned moment equals the same
    // instant in UTC or local time.
    const QDateTime read = programmeMoment(timestamp, text, zone);
    QCOMPARE(read.isValid(), moment.isValid());
    if (moment.isValid())
        QCOMPARE(read.toMSecsSinceEpoch(), moment.toMSecsSinceEpoch());
    // A point one minute into a half-hour programme is on air for every readable moment; from an
    // invalid start all three times are invalid and the check gives false.
    QCOMPARE(programmeOnAir(read, read.addSecs(1800), read.addSecs(60)), moment.isValid());
}

void TestDateFormat::durations_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Each part is two digits plus its letter, joined by single spaces; a zero part is dropped but
    // its spaces stay, so 00:45:00 gives " 45m " and 00:00:00 gives two spaces.
    QTest::newRow("all parts") << "01:35:20"
                               << "01h 35m 20s";
    QTest::newRow("minutes only") << "00:45:00"
                                  << " 45m ";
    QTest::newRow("nothing") << "00:00:00"
                             << "  ";
    // Text that is not a clock time, and a 25-hour value, give the literal "error".
    QTest::newRow("no time") << "ninety minutes"
                             << "error";
    QTest::newRow("a day or more") << "25:00:00"
                                   << "error";
}

void TestDateFormat::durations()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(getDurationMovie(input), expected);
}

// Durations and dates shown as the panel writes them, in the interface language's digits.
void TestDateFormat::localDigits_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    // The first rows feed getDurationMovie's own output into localDigits; in Arabic only the
    // digits change and the h, m and s letters stay.
    QTest::newRow("duration, English") << getDurationMovie(QStringLiteral("01:35:20")) << "en"
                                       << "01h 35m 20s";
    QTest::newRow("duration, Arabic") << getDurationMovie(QStringLiteral("01:35:20")) << "ar"
                                      << QStringLiteral("٠١h ٣٥m ٢٠s");
    // Panel text is converted too: Arabic-Indic digits replace 0 to 9, while colons and hyphens
    // stay.
    QTest::newRow("panel's duration, Arabic") << "00:45:09"
                                              << "ar" << QStringLiteral("٠٠:٤٥:٠٩");
    QTest::newRow("panel's date, Arabic") << "2019-05-30"
                                          << "ar" << QStringLiteral("٢٠١٩-٠٥-٣٠");
    // Input without Latin digits comes back unchanged, including an empty string and digits
    // already Arabic-Indic.
    QTest::newRow("no digits, Arabic") << "error"
                                       << "ar"
                                       << "error";
    QTest::newRow("empty, Arabic") << QString() << "ar" << QString();
    QTest::newRow("Arabic digits stay") << QStringLiteral("٣٥m") << "ar" << QStringLiteral("٣٥m");
}

void TestDateFormat::localDigits()
{
    QFETCH(QString, input);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QCOMPARE(DateFormat::localDigits(input, QLocale(language)), expected);
}

void TestDateFormat::accountDates()
{
    // Day, abbreviated month and year joined by hyphens, with the clock time dropped; no date
    // gives "NO DATE".
    QCOMPARE(accountNameDate(QStringLiteral("2024-02-27 08:00:00")), QStringLiteral("27-Feb-2024"));
    QCOMPARE(accountNameDate(std::nullopt), QStringLiteral("NO DATE"));
}

QTEST_GUILESS_MAIN(TestDateFormat)
#include "tst_date_format.moc"
