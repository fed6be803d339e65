#pragma once

// What the screen benchmarks measure in the running program's window: resident memory, the
// longest the interface thread was held, the frame drawn after something happened, and a
// 95th percentile.

#include "resident_size.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class QQuickWindow;

// The resident size (MB) after malloc_trim, so that freed heap given back counts as given back.
Resident trimmedResident();

// The longest gap between two ticks of a 1 ms timer on the interface thread since reset().
class StallWatch : public QObject
{
public:
    StallWatch();
    void reset();
    qint64 longest() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Stops the benchmark when a step never happened.
void require(bool happened, const char *step);

double percentile95(QList<double> values);

// Waits until the window has drawn a frame after `condition` became true; the time of that
// frame on `clock`, or -1.
qint64 frameAfter(QQuickWindow *window, const QElapsedTimer &clock, const std::function<bool()> &condition,
                  int timeoutMs = 30000);
