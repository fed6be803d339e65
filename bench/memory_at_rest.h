#pragma once

// What bench_memory and bench_memory_window share: reading the resident size, and the empty
// Qt Quick window it is compared with.

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <utility>

// How long a window sits still before it is measured: what start-up leaves behind settles
// (the splash's timers, the first page's pictures, the counts).
inline constexpr int kSettleMs = 4000;

// The resident size in MB: in all, anonymous memory (the heap, the JavaScript heap, the
// software renderer's textures) and file-backed pages (libraries, fonts).
struct Resident
{
    double total = 0;
    double anonymous = 0;
    double files = 0;
};

inline Resident residentNow()
{
    QFile status(QStringLiteral("/proc/self/status"));
    Resident resident;
    if (!status.open(QIODevice::ReadOnly))
        return resident;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        const double mb = parts[1].toDouble() / 1024.0;
        if (parts[0] == "VmRSS:")
            resident.total = mb;
        else if (parts[0] == "RssAnon:")
            resident.anonymous = mb;
        else if (parts[0] == "RssFile:")
            resident.files = mb;
    }
    return resident;
}

// Prints "total anonymous files" once the window has sat still, and ends the program.
inline void measureAfterSettling(QCoreApplication &app)
{
    QTimer::singleShot(kSettleMs, &app, [&app] {
        const Resident resident = residentNow();
        std::printf("%.1f %.1f %.1f\n", resident.total, resident.anonymous, resident.files);
        std::fflush(stdout);
        app.quit();
    });
}

// A window of the program's size with one text, drawn through OpenGL as the program draws.
inline int showEmptyWindow(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Window
Window {
    width: 1000
    height: 600
    visible: true
    Text { anchors.centerIn: parent; text: "Zentrova" }
})");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&app] {
        static bool measured = false;
        if (!std::exchange(measured, true))
            measureAfterSettling(app);
    });
    return app.exec();
}
