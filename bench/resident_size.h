#pragma once

// The process's resident memory as /proc/self/status gives it. Header only: the empty window
// of bench_memory_window links Qt alone.

#include <QFile>
#include <QList>

#include <malloc.h>

// One field of /proc/self/status in kB ("VmRSS", "VmHWM", "RssAnon", ...), -1 when it cannot
// be read.
inline long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field) && line.size() > qsizetype(qstrlen(field)) && line.at(qstrlen(field)) == ':')
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').constFirst().toLong();
    }
    return -1;
}

// The resident size in MB: in all, anonymous memory (the heap, the JavaScript heap, the
// software renderer's textures) and file-backed pages (libraries, drivers, fonts).
struct Resident
{
    double total = 0;
    double anonymous = 0;
    double files = 0;
};

inline Resident residentNow()
{
    return {statusKb("VmRSS") / 1024.0, statusKb("RssAnon") / 1024.0, statusKb("RssFile") / 1024.0};
}

// Gives the heap's free memory back to the system, then makes VmHWM start again from the
// resident size. Without the first step a peak says little: a warm-up leaves freed but
// resident heap that the measured work reuses without growing (0 MB in one run, 27 MB in the
// next). Returns false when VmHWM could not be reset.
inline bool resetPeakMemory()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return false;
    clear.close();
    return statusKb("VmHWM") <= statusKb("VmRSS") + 1024;
}
