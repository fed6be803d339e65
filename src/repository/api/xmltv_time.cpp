/*
 * Turns an XMLTV time into UTC epoch seconds without reading the device's zone. Fixed-width digit
 * fields give the date and clock, daysFromCivil turns the date into a day count, and zoneOffset
 * turns the trailing zone text into seconds, which are then subtracted.
 */
#include "repository/api/xmltv_time.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (the civil-date
// algorithm of Howard Hinnant's "chrono-compatible low-level date algorithms"): no zone data,
// no C library call that reads the device's zone.
qint64 daysFromCivil(qint64 year, unsigned month, unsigned day)
{
    // Years are counted from March, so February's leap day ends a year. Traced for 1970-01-01:
    // year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4 × 146097 + 135080 −
    // 719468 gives 0.
    year -= month <= 2;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + qint64(dayOfEra) - 719468;
}

std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count)
{
    // This is checked before any character is read, so a field past the end of a short text gives
    // none instead of reading out of range.
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Zone names that guides write instead of an offset, in minutes east of UTC.
constexpr std::array<std::pair<std::string_view, int>, 18> kZoneNames{{
    {"UTC", 0},
    {"GMT", 0},
    {"UT", 0},
    {"Z", 0},
    {"WET", 0},
    {"WEST", 60},
    {"BST", 60},
    {"CET", 60},
    {"CEST", 120},
    {"EET", 120},
    {"EEST", 180},
    {"MSK", 180},
    {"EST", -300},
    {"EDT", -240},
    {"CST", -360},
    {"CDT", -300},
    {"PST", -480},
    {"PDT", -420},
}};

// The zone's offset in seconds east of UTC; none when the text is not a zone.
std::optional<int> zoneOffset(std::string_view zone)
{
    // No zone text means UTC.
    if (zone.empty())
        return 0;
    if (zone[0] == '+' || zone[0] == '-') {
        const int sign = zone[0] == '-' ? -1 : 1;
        std::string_view rest = zone.substr(1);
        std::optional<int> hours = digits(rest, 0, 2);
        std::optional<int> minutes = 0;
        // Accepts +HH, +HHMM and +HH:MM. For example, "-0530" gives −(5 × 3600 + 30 × 60) =
        // −19800; any other length is not a zone.
        if (rest.size() == 4)
            minutes = digits(rest, 2, 2);
        else if (rest.size() == 5 && rest[2] == ':')
            minutes = digits(rest, 3, 2);
        else if (rest.size() != 2)
            return std::nullopt;
        if (!hours || !minutes || *hours > 14 || *minutes > 59)
            return std::nullopt;
        return sign * (*hours * 3600 + *minutes * 60);
    }
    // Table entries are in minutes, hence the × 60.
    for (const auto &[name, minutes] : kZoneNames) {
        if (name == zone)
            return minutes * 60;
    }
    // A word made only of letters that the table lacks is read as UTC; anything else, such as text
    // with a slash, is not a zone.
    for (char c : zone) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return std::nullopt;
    }
    return 0;
}

} // namespace

std::optional<qint64> xmltvTime(std::string_view text)
{
    const std::optional<int> year = digits(text, 0, 4);
    const std::optional<int> month = digits(text, 4, 2);
    const std::optional<int> day = digits(text, 6, 2);
    const std::optional<int> hour = digits(text, 8, 2);
    const std::optional<int> minute = digits(text, 10, 2);
    if (!year || !month || !day || !hour || !minute)
        return std::nullopt;
    std::size_t at = 12;
    int second = 0;
    // In "202502030915 +0100" the character at 12 is a space, so seconds stay 0 and the zone text
    // starts at 12.
    if (const std::optional<int> seconds = digits(text, 12, 2)) {
        second = *seconds;
        at = 14;
    }
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || second > 60)
        return std::nullopt;
    std::string_view zone = text.substr(at);
    while (!zone.empty() && zone.front() == ' ')
        zone.remove_prefix(1);
    while (!zone.empty() && (zone.back() == ' ' || zone.back() == '\r' || zone.back() == '\n'))
        zone.remove_suffix(1);
    const std::optional<int> offset = zoneOffset(zone);
    if (!offset)
        return std::nullopt;
    const qint64 days = daysFromCivil(*year, unsigned(*month), unsigned(*day));
    // For "20250203091500 +0100", the offset is 3600, so 09:15 local becomes 08:15 UTC of the same
    // day.
    return days * 86400 + *hour * 3600 + *minute * 60 + second - *offset;
}
