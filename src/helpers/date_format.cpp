/*
 * Turns the date, time and duration texts the panel sends into the texts screens show. Several
 * formatters pass their input through readDateTime and give a fixed fallback (empty, "NULL" or "NO
 * DATE") when it is invalid. Guide times are built by programmeMoment, then shown by programmeTime
 * or checked by programmeOnAir. Month names come from the locale passed in, or from a fixed US
 * English locale; some unreadable inputs are logged at debug level.
 */
#include "helpers/date_format.h"

#include <QLoggingCategory>
#include <QTimeZone>

Q_LOGGING_CATEGORY(lcDates, "zentrova.dates")

namespace DateFormat {

namespace {
// Month names in English where no interface language applies, as the clock and guide do.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

void logUnreadable(const QString &text)
{
    qCDebug(lcDates).noquote() << QStringLiteral("Error: unreadable date \"%1\"").arg(text);
}
} // namespace

// Tries the formats from most to least precise: "2024-02-27 15:05" fails the seconds format and is
// read by the minutes one, while "2024-02-27" becomes local midnight. Surrounding blanks are
// trimmed first.
QDateTime readDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDateTime dateTime = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!dateTime.isValid()) {
        const QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            dateTime = date.startOfDay();
    }
    return dateTime;
}

QString dateMovie(const std::optional<QString> &date, const QLocale &locale)
{
    const QDateTime read = readDateTime(date.value_or(QStringLiteral("2024-02-27")));
    // An unreadable date gives the text "NULL", not an empty string.
    if (!read.isValid())
        return QStringLiteral("NULL");
    return locale.toString(read.date(), QStringLiteral("dd MMM, yyyy"));
}

QString expirationDate(const std::optional<QString> &seconds, const QLocale &locale)
{
    if (!seconds)
        return QStringLiteral("NULL");
    bool whole = false;
    // An empty or non-numeric text sets `whole` to false and so gives "NULL".
    const qlonglong value = seconds->toLongLong(&whole);
    // Years 1 to 9999 are what a date can show.
    constexpr qlonglong kLimit = 253402300799LL;
    if (!whole || value < -62135596800LL || value > kLimit)
        return QStringLiteral("NULL");
    // The local day can differ from the UTC day: 0 shows 01 Jan, 1970 in zones at or east of UTC
    // but 31 Dec, 1969 west of it.
    return locale.toString(QDateTime::fromSecsSinceEpoch(value).toLocalTime().date(), QStringLiteral("dd MMM, yyyy"));
}

QString dateNowWelcome(bool is12H, const QDateTime &now, const QLocale &locale)
{
    return locale.toString(now,
                           is12H ? QStringLiteral("MMM dd, yyyy - hh:mm AP") : QStringLiteral("MMM dd, yyyy - HH:mm"));
}

QString getTimeFromDate(const QString &dateTime, bool is12H)
{
    const QDateTime read = readDateTime(dateTime);
    if (!read.isValid()) {
        logUnreadable(dateTime);
        return QString();
    }
    // Always formats in English, whatever the interface language.
    return kEnglish.toString(read, is12H ? QStringLiteral("hh:mm AP") : QStringLiteral("MMM dd, yyyy - HH:mm"));
}

bool checkEpgTimeIsNow(const QString &start, const QString &end, const QDateTime &now)
{
    const QDateTime from = readDateTime(start);
    const QDateTime to = readDateTime(end);
    if (!from.isValid() || !to.isValid()) {
        // Logs the text that failed, and the start text when both failed.
        logUnreadable(from.isValid() ? end : start);
        return false;
    }
    // The bounds are strict: at exactly the start or end moment the programme is not on air.
    return now > from && now < to;
}

QDateTime programmeMoment(const QString &unixSeconds, const QString &panelText, const QString &panelZone)
{
    bool number = false;
    const qint64 seconds = unixSeconds.trimmed().toLongLong(&number);
    // Zero, negative or non-numeric seconds fall back to the panel text.
    if (number && seconds > 0)
        return QDateTime::fromSecsSinceEpoch(seconds);
    QDateTime read = readDateTime(panelText);
    if (!read.isValid())
        return read;
    const QByteArray zoneId = panelZone.trimmed().toUtf8();
    // An empty or unknown zone id keeps the device-local reading; a known one re-reads the same
    // wall-clock time in that zone.
    if (!zoneId.isEmpty() && QTimeZone::isTimeZoneIdAvailable(zoneId))
        read = QDateTime(read.date(), read.time(), QTimeZone(zoneId));
    return read;
}

QString programmeTime(const QDateTime &moment, bool is12H, const QLocale &locale)
{
    if (!moment.isValid())
        return QString();
    return locale.toString(moment.toLocalTime(),
                           is12H ? QStringLiteral("hh:mm AP") : QStringLiteral("MMM dd, yyyy - HH:mm"));
}

bool programmeOnAir(const QDateTime &start, const QDateTime &end, const QDateTime &now)
{
    if (!start.isValid() || !end.isValid())
        return false;
    return now > start && now < end;
}

QString getDurationMovie(const QString &duration)
{
    // A fixed date is put in front so the duration can be read as a time of day, which is why 24
    // hours or more fail.
    const QDateTime read = QDateTime::fromString(QStringLiteral("2022-12-21 ") + duration.trimmed(),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!read.isValid()) {
        logUnreadable(duration);
        return QStringLiteral("error");
    }
    const auto part = [](int value, QChar unit) {
        // Values are zero-padded to two digits, so 5 minutes becomes "05m"; zero gives an empty
        // part.
        return value == 0 ? QString() : QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) + unit;
    };
    const QTime time = read.time();
    // The blanks are always added: "00:45:00" gives " 45m ".
    return part(time.hour(), QLatin1Char('h')) + QLatin1Char(' ') + part(time.minute(), QLatin1Char('m'))
        + QLatin1Char(' ') + part(time.second(), QLatin1Char('s'));
}

QString localDigits(const QString &text, const QLocale &locale)
{
    // A locale with ASCII digits gets the text back unchanged.
    if (locale.zeroDigit() == QLatin1String("0"))
        return text;
    QString written;
    written.reserve(text.size());
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            written += locale.toString(c.unicode() - '0');
        else
            written += c;
    }
    return written;
}

QString accountNameDate(const std::optional<QString> &dateTime)
{
    // Absent and unreadable times both give "NO DATE".
    if (!dateTime)
        return QStringLiteral("NO DATE");
    const QDateTime read = readDateTime(*dateTime);
    if (!read.isValid())
        return QStringLiteral("NO DATE");
    // English month abbreviations, whatever the interface language.
    return kEnglish.toString(read.date(), QStringLiteral("dd-MMM-yyyy"));
}

} // namespace DateFormat
