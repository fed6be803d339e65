#pragma once

// What the download benchmarks measure besides time and memory: how long the interface
// thread went without running its events; and their baseline's plain insert of stored rows.

#include "resident_size.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// A stored row as text, NULL as nothing.
using Row = std::vector<std::optional<std::string>>;

// Every row through one prepared single-row INSERT.
inline void insertRows(SQLite::Statement &insert, const std::vector<Row> &rows)
{
    for (const Row &row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i])
                insert.bindNoCopy(int(i) + 1, *row[i]);
            else
                insert.bind(int(i) + 1);
        }
        insert.exec();
        insert.reset();
    }
}

// The longest gap between two runs of a 1 ms timer on the interface thread.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceLast.restart()); });
        m_sinceLast.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longest = 0;
};
