#include "helpers/query_app.h"

#include "logic/cubits/settings_cubit.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QWindow>

#include <cmath>

Q_LOGGING_CATEGORY(lcQueryApp, "zentrova.device")

QueryApp::QueryApp()
{
    connect(SettingsCubit::instance(), &SettingsCubit::stateChanged, this, &QueryApp::isTVChanged);
    // The interface language sets the layout direction; Arabic is the one right-to-left language.
    connect(qGuiApp, &QGuiApplication::layoutDirectionChanged, this, &QueryApp::isArabicChanged);
}

QueryApp *QueryApp::instance()
{
    static QueryApp *query = new QueryApp;
    return query;
}

QueryApp *QueryApp::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void QueryApp::setWindow(QWindow *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (window) {
        connect(window, &QWindow::widthChanged, this, &QueryApp::sizeChanged);
        connect(window, &QWindow::heightChanged, this, &QueryApp::sizeChanged);
    }
    Q_EMIT sizeChanged();
}

bool QueryApp::isTV() const
{
    return SettingsCubit::instance()->state().isTV;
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
    // A full-screen window has no title bar; leaving it brings the normal one back.
    if (full)
        m_window->showFullScreen();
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
