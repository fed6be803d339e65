#pragma once

// What bench_memory and bench_memory_window share: the resident size read once a window has
// settled, and the empty Qt Quick window it is compared with.

#include "resident_size.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <utility>

// How long a window sits still before it is measured: what start-up leaves behind settles
// (the splash's timers, the first page's pictures, the counts).
inline constexpr int kSettleMs = 4000;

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
