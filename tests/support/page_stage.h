#pragma once

#include "platform/media/mpv_player.h"
#include "presentation/screens/player/player_overlay_controller.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QVariant>

// How long a stream of the local panel may take to show its first picture.
constexpr int kPlayTimeout = 20000;

// One player page in its own window, as the router would show it: real libmpv, real
// OpenGL (Xvfb and Mesa under QT_QPA_PLATFORM=xcb).
class PageStage
{
public:
    // `file` names a page under presentation/screens/player, e.g. "FullVideoMoviePage.qml".
    PageStage(const QString &file, const QVariant &argument, QSize size);
    ~PageStage();

    bool show();
    QQuickWindow *window() { return &m_window; }
    // The item of that object name on the page or in the window's popup layer.
    QQuickItem *item(const QString &name);
    // Popups are not items: found by their object name among the page's objects.
    bool dialogOpen(const QString &name);
    template<typename T>
    T *controller()
    {
        return page->property("controller").value<T *>();
    }
    PlayerOverlayController *overlay(const QString &name);
    QQuickItem *focused() { return m_window.activeFocusItem(); }
    void key(int key);
    // A key that types no character (the media keys), which QTest::keyClick cannot spell.
    void silentKey(int key);
    void click(const QString &name);
    // Saves the window to $ZENTROVA_TEST_TMP/player-<name>.png.
    void screenshot(const QString &name);

    QQuickItem *page = nullptr;
    MpvPlayer *player = nullptr;

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
};

// Waits for the player's next first picture.
bool waitFrame(MpvPlayer *player);
