#include "main/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <optional>

namespace {

const QString kGeometry = QStringLiteral("window/geometry");
const QString kState = QStringLiteral("window/state");
const QString kMaximised = QStringLiteral("maximised");
const QString kFullScreen = QStringLiteral("full-screen");
const QString kNormal = QStringLiteral("normal");

// The stored geometry, when some screen still shows its middle (a monitor may have gone).
std::optional<QRect> storedGeometry(const QSize &minimum)
{
    const QRect stored = QSettings().value(kGeometry).toRect();
    if (!stored.isValid())
        return std::nullopt;
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(stored.center()))
            return QRect(stored.topLeft(), stored.size().expandedTo(minimum));
    }
    return std::nullopt;
}

} // namespace

void WindowPlacement::restore(QWindow *window)
{
    auto *placement = new WindowPlacement(window);
    placement->show();
}

QRect WindowPlacement::firstPlacement(const QRect &available, const QSize &minimum)
{
    const QSize size = (available.size() * 0.8).expandedTo(minimum);
    QRect placed(QPoint(), size);
    placed.moveCenter(available.center());
    // A screen smaller than the design: the window starts at its top left corner.
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    return placed;
}

WindowPlacement::WindowPlacement(QWindow *window)
    : QObject(window)
    , m_window(window)
{}

void WindowPlacement::show()
{
    const QSize minimum = m_window->minimumSize();
    const QRect available = m_window->screen() ? m_window->screen()->availableGeometry() : QRect(0, 0, 1000, 600);
    m_window->setGeometry(storedGeometry(minimum).value_or(firstPlacement(available, minimum)));
    const QString state = QSettings().value(kState).toString();
    if (state == kFullScreen)
        m_window->showFullScreen();
    else if (state == kMaximised)
        m_window->showMaximized();
    else
        m_window->showNormal();
    remember();
    for (auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(m_window, signal, this, &WindowPlacement::remember);
    connect(m_window, &QWindow::windowStateChanged, this, &WindowPlacement::remember);
}

void WindowPlacement::remember()
{
    if (!m_window || !m_window->isVisible())
        return;
    QSettings settings;
    const Qt::WindowStates states = m_window->windowStates();
    // Maximised or full screen, the window's geometry is the screen's: the size to come
    // back to is the last one it had as a normal window.
    if (states.testFlag(Qt::WindowFullScreen))
        settings.setValue(kState, kFullScreen);
    else if (states.testFlag(Qt::WindowMaximized))
        settings.setValue(kState, kMaximised);
    else if (!states.testFlag(Qt::WindowMinimized)) {
        settings.setValue(kState, kNormal);
        settings.setValue(kGeometry, m_window->geometry());
    }
}
