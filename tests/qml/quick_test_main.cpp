// Runs the Qt Quick Test files of one folder against the real App module: the screens
// import Zentrova and see the real state holders, stores and a fresh data folder.
#include "support/test_support.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { useFreshDataDirectory(); }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

QUICK_TEST_MAIN_WITH_SETUP(zentrova, QuickTestSetup)

#include "quick_test_main.moc"
