/*
 * Implements the screen benchmarks' measures. trimmedResident returns freed heap before reading
 * resident size. StallWatch times the gaps between 1 ms ticks. frameAfter timestamps the first
 * frame swapped after a polled condition holds. percentile95 picks the 95th percentile by rank,
 * and require ends the run at a step that did not happen.
 */
#include "screen_timing.h"

#include <QQuickWindow>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Resident trimmedResident()
{
    // Without the trim, freed but still resident heap would be counted as in use.
    malloc_trim(0);
    return residentNow();
}

StallWatch::StallWatch()
{
    m_timer.setInterval(1);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { m_longest = std::max(m_longest, m_clock.restart()); });
    m_timer.start();
    m_clock.start();
}

void StallWatch::reset()
{
    // Restarting the clock drops the gap built up before reset, so only stalls after it count.
    m_clock.restart();
    m_longest = 0;
}

void require(bool happened, const char *step)
{
    if (happened)
        return;
    std::fprintf(stderr, "never happened: %s\n", step);
    // Exits with status 1 so a driving script sees the run failed.
    std::exit(1);
}

double percentile95(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    // The index is ceil(0.95 n) - 1: for 20 values (1900 + 99) / 100 - 1 = 18, the 19th smallest;
    // for one value it is 0.
    return values.at(std::min<qsizetype>(values.size() - 1, (values.size() * 95 + 99) / 100 - 1));
}

qint64 frameAfter(QQuickWindow *window, const QElapsedTimer &clock, const std::function<bool()> &condition,
                  int timeoutMs)
{
    qint64 at = -1;
    bool armed = false;
    // Frames swapped before the condition holds are ignored because `armed` is still false, and
    // only the first frame after arming sets `at`.
    const QMetaObject::Connection connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (armed && at < 0)
            at = clock.elapsed();
    });
    const bool drawn = QTest::qWaitFor(
        [&] {
            if (!armed && condition()) {
                armed = true;
                // Asks for a frame even when the condition changed nothing visible, so the wait
                // ends.
                window->update();
            }
            return at >= 0;
        },
        timeoutMs);
    // The lambda holds references to locals of this call, so it must be disconnected before they
    // go out of scope.
    QObject::disconnect(connection);
    return drawn ? at : -1;
}
