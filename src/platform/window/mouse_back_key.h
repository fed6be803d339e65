#pragma once

#include <QObject>

// The mouse's back button goes back as the Escape key does: its press reaches the window's
// focused item as an Escape key press and release, so every page, dialog and sheet that
// closes on Escape closes on it as well (and nothing else needs to know about the mouse).
class MouseBackKey : public QObject
{
    Q_OBJECT

public:
    // Installed once on the application for the life of the process.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
