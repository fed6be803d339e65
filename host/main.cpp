#include "main/app_start.h"
#include "platform/media/mpv_player.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    // Video renders through OpenGL; it must be chosen before any window exists.
    MpvPlayer::prepareGraphics();
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Zentrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Zentrova"));
    // The launcher's name: desktops match the window (and the MPRIS service) to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zentrova.Zentrova"));

    QQmlApplicationEngine engine;
    if (!startApp(engine))
        return 1;
    return app.exec();
}
