#pragma once

#include <QObject>

// The remote control's select (OK) key presses the focused control exactly as Enter does:
// its key events reach the focused item as Return, so every card and button that handles
// Enter and Return answers the remote as well.
class RemoteKeys : public QObject
{
    Q_OBJECT

public:
    // Installed once on the application for the life of the process.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
