#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>

// Where the main window opens: where the last session left it (its size and position, and
// whether it was maximised or full screen), or on a first start centred at about 80% of the
// screen, never smaller than the design. It keeps following the window while it lives, so
// that whatever way the program ends, the last placement is the one stored.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Places the window and shows it; the placement lives as long as the window.
    static void restore(QWindow *window);

    // The first start's size and position on a screen with that free area.
    static QRect firstPlacement(const QRect &available, const QSize &minimum);

private:
    explicit WindowPlacement(QWindow *window);
    void show();
    void remember();

    QPointer<QWindow> m_window;
};
