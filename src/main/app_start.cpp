#include "main/app_start.h"

#include <QQmlApplicationEngine>
#include <QUrl>

bool startApp(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Zentrova/main/Main.qml")));
    return !engine.rootObjects().isEmpty();
}
