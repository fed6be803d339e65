/*
 * Formats seconds as clock text laid out by a reference length, and positionText lays out both
 * halves by the duration.
 */
#include "orvi_time.h"

#include <cmath>

namespace {

QString two(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString OrviTime::label(double seconds, double referenceSeconds)
{
    // Example: 90061 seconds with a reference over a day gives 001:01:01:01; 3700 seconds with a
    // reference under an hour gives 61:40.
    const qint64 value = qint64(std::trunc(std::abs(seconds)));
    const double reference = std::abs(referenceSeconds);
    constexpr qint64 hour = 3600;
    constexpr qint64 day = 24 * hour;
    if (reference > day) {
        return QStringLiteral("%1:%2:%3:%4")
            .arg(value / day, 3, 10, QLatin1Char('0'))
            .arg(two(value % day / hour), two(value % hour / 60), two(value % 60));
    }
    if (reference > hour)
        return two(value / hour) + u':' + two(value % hour / 60) + u':' + two(value % 60);
    return two(value / 60) + u':' + two(value % 60);
}

QString OrviTime::positionText(double position, double duration)
{
    return label(position, duration) + QStringLiteral(" / ") + label(duration, duration);
}
