/*
 * Keeps one process-wide object that reports the device type, window size, layout direction and
 * derived scale to QML, and drives the window's full-screen state. Setters and the window's own
 * size signals feed the change signals, and a change to the TV flag, the size or the setting also
 * announces scaleChanged. Until setWindow is called, width and height report 0, so the automatic
 * scale is 1. goFullScreen remembers the state to restore between entering and leaving.
 */
#include "helpers/query_app.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QWindow>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcQueryApp, "zentrova.device")

namespace {
constexpr qreal kMinScaleSetting = 0.5;
constexpr qreal kMaxScaleSetting = 4;

bool isScaleSetting(qreal setting)
{
    return setting >= kMinScaleSetting && setting <= kMaxScaleSetting;
}
} // namespace

QueryApp::QueryApp()
{
    // The scale follows the device type and the window size.
    connect(this, &QueryApp::isTVChanged, this, &QueryApp::scaleChanged);
    connect(this, &QueryApp::sizeChanged, this, &QueryApp::scaleChanged);
    // The interface language sets the layout direction; Arabic is the one right-to-left language.
    // Logic tests run under a plain QCoreApplication, which qGuiApp would downcast blindly.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::layoutDirectionChanged, this, &QueryApp::isArabicChanged);
}

QueryApp *QueryApp::instance()
{
    // Created on first use and never deleted, so QML and C++ share the one object.
    static QueryApp *query = new QueryApp;
    return query;
}

QueryApp *QueryApp::create(QQmlEngine *, QJSEngine *)
{
    // CppOwnership keeps the QML engine from deleting the shared instance.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void QueryApp::setWindow(QWindow *window)
{
    // Removes every connection from the old window to this object, so its size changes no longer
    // reach sizeChanged.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    // A remembered state belongs to the old window, so it is dropped.
    m_stateBeforeFullScreen.reset();
    if (window) {
        connect(window, &QWindow::widthChanged, this, &QueryApp::sizeChanged);
        connect(window, &QWindow::heightChanged, this, &QueryApp::sizeChanged);
    }
    Q_EMIT sizeChanged();
}

void QueryApp::setTV(bool isTV)
{
    if (isTV == m_isTV)
        return;
    m_isTV = isTV;
    Q_EMIT isTVChanged();
}

bool QueryApp::isArabic() const
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

qreal QueryApp::width() const
{
    return m_window ? m_window->width() : 0;
}

qreal QueryApp::height() const
{
    return m_window ? m_window->height() : 0;
}

qreal QueryApp::scale() const
{
    return scaleFor(isTV(), width(), height(), m_scaleSetting);
}

void QueryApp::setScaleSetting(qreal setting)
{
    if (!isScaleSetting(setting))
        setting = 0;
    // Adding 1 to both sides keeps qFuzzyCompare usable when a value is 0, where it cannot compare
    // directly; going from 0 to 0 returns early.
    if (qFuzzyCompare(1 + setting, 1 + m_scaleSetting))
        return;
    m_scaleSetting = setting;
    Q_EMIT scaleSettingChanged();
    Q_EMIT scaleChanged();
}

qreal QueryApp::scaleFor(bool isTV, qreal width, qreal height, qreal setting)
{
    if (isScaleSetting(setting))
        return setting;
    if (!isTV || !(width > 0) || !(height > 0))
        return 1;
    // A 1920 x 1080 TV window gives min(1080/600 = 1.8, 1920/1000 = 1.92) = 1.8; an 800 x 480
    // window gives 0.8, which is raised to 1.
    return std::max<qreal>(1, std::min(height / kDesignHeight, width / kDesignWidth));
}

bool QueryApp::isShortScreen(qreal height)
{
    return !std::isnan(height) && height < 600;
}

void QueryApp::goFullScreen(bool full)
{
    qCDebug(lcQueryApp).noquote() << QStringLiteral("OPEN FULL SCREEN ")
            + (full ? QStringLiteral("true") : QStringLiteral("false"));
    if (!m_window)
        return;
    if (full) {
        // A page over a page keeps the state from before the first.
        if (!m_stateBeforeFullScreen)
            m_stateBeforeFullScreen = m_window->windowStates();
        m_window->showFullScreen();
        return;
    }
    if (!m_stateBeforeFullScreen)
        return;
    const Qt::WindowStates before = *m_stateBeforeFullScreen;
    m_stateBeforeFullScreen.reset();
    if (before & Qt::WindowFullScreen)
        return; // the user had chosen full screen: it stays
    if (before & Qt::WindowMaximized)
        m_window->showMaximized();
    else
        m_window->showNormal();
}

void QueryApp::changeDeviceOrientTV(bool landscape)
{
    if (m_landscape == landscape)
        return;
    m_landscape = landscape;
    Q_EMIT landscapeChanged();
}
