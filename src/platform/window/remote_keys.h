#pragma once

#include <QObject>

// The remote control's keys become the keyboard's, once for the whole program: select (OK)
// reaches the focused item as Return and Back as Escape. Every card and button that handles
// Return, and every page, dialog and sheet that closes on Escape, answers the remote as
// well, and no screen needs to know where a key came from.
class RemoteKeys : public QObject
{
    Q_OBJECT

public:
    // Installed once on the application for the life of the process.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
