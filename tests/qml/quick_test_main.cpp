// Runs the Qt Quick Test files of one folder against the real App module: the screens
// import Zentrova and see the real state holders, stores and a fresh data folder.
#include "logic/cubits/settings_cubit.h"
#include "platform/window/remote_keys.h"
#include "support/test_support.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Stored data for QML tests, as "TestData": each test case stores what it needs.
class QuickTestData : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Empties the tables and the preferences.
    Q_INVOKABLE void clearStoredData() { ::clearStoredData(); }
    // Stores an account (password in the credential store) as the only active one.
    Q_INVOKABLE void saveActiveAccount(const QString &accountName, const QString &password)
    {
        ::saveActiveAccount(accountName, password);
    }
    // The device type of the settings state that QueryApp and the C++ controllers read.
    Q_INVOKABLE void setDeviceType(bool isTv) { SettingsCubit::instance()->updateDevice(isTv); }
};

class QuickTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        useFreshDataDirectory();
        RemoteKeys::install();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("TestData"), new QuickTestData(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(zentrova, QuickTestSetup)

#include "quick_test_main.moc"
