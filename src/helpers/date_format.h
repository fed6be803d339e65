#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// The date and duration texts every screen shows. Date-time inputs are ISO texts
// ("2024-02-27" or "2024-02-27 15:05:00", local time). Month names follow `locale`, the
// interface language.
namespace DateFormat {

// "dd MMM, yyyy" of a release date; the fixed date 2024-02-27 when absent, "NULL" when
// unreadable.
QString dateMovie(const std::optional<QString> &date, const QLocale &locale);

// The local date "dd MMM, yyyy" of whole seconds since 1970 (UTC); "NULL" when absent,
// empty, not a whole number or out of range.
QString expirationDate(const std::optional<QString> &seconds, const QLocale &locale);

// "MMM dd, yyyy - hh:mm AP" on a 12-hour clock, else "MMM dd, yyyy - HH:mm", in the month
// names, digits and AM/PM marks of `locale` (the interface language's where one applies).
QString dateNowWelcome(bool is12H, const QDateTime &now = QDateTime::currentDateTime(),
                       const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates));

// "hh:mm AP" on a 12-hour clock; date and time "MMM dd, yyyy - HH:mm" on a 24-hour one;
// "" when unreadable.
QString getTimeFromDate(const QString &dateTime, bool is12H);

// True when `now` lies strictly between start and end; false when either is unreadable.
bool checkEpgTimeIsNow(const QString &start, const QString &end, const QDateTime &now = QDateTime::currentDateTime());

// A programme guide's start or end as a moment. `start`/`end` texts are the panel's local
// time, so the Unix time the panel gives beside them (`start_timestamp`/`stop_timestamp`)
// comes first; without it the text is read in the panel's time zone (server_info.timezone),
// the device's when that is absent or unknown. Invalid when neither can be read.
QDateTime programmeMoment(const QString &unixSeconds, const QString &panelText, const QString &panelZone);

// getTimeFromDate of a moment, shown in the device's time zone, in the month names, digits
// and AM/PM marks of `locale`; "" when invalid.
QString programmeTime(const QDateTime &moment, bool is12H,
                      const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates));

// True when `now` lies strictly between the two moments; false when either is invalid.
bool programmeOnAir(const QDateTime &start, const QDateTime &end, const QDateTime &now = QDateTime::currentDateTime());

// "01h 35m 20s" of "01:35:20"; a part whose two digits are "00" is left out, the blanks
// stay. "error" when unreadable. Durations of 24 hours or more are unreadable too.
QString getDurationMovie(const QString &duration);

// The text with its digits 0 to 9 written in the digits of `locale`, the interface language
// (Arabic-Indic in Arabic): durations and dates that come as the panel writes them.
QString localDigits(const QString &text, const QLocale &locale);

// "dd-MMM-yyyy" of an account's creation time; "NO DATE" when absent.
QString accountNameDate(const std::optional<QString> &dateTime);

// Reads an ISO date or date-time text as local time; invalid when it is neither.
QDateTime readDateTime(const QString &text);

} // namespace DateFormat
