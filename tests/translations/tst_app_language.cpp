/*
 * Tests the app's language choice: the fixed list of language codes and their display names, how
 * the starting language is picked from a stored choice and the device locale, and what a switch
 * does to the translator, the stored setting, the layout direction and live QML bindings. The
 * AppLanguage singleton keeps its state across test functions, so each test that depends on the
 * current language installs it on an engine and sets a known language first. Stored choices live
 * in QSettings, which init() empties before every function. One test reruns this same binary as a
 * child process so that the real device locale is read.
 */
#include "platform/translations/app_language.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestAppLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Child processes started below run initTestCase too, so each of them also gets its own empty
    // data folder.
    void initTestCase() { useFreshDataDirectory(); }
    // Clearing here makes every function start with no stored language, as at a first start.
    void init() { QSettings().clear(); }

    void namesFollowTheLanguageOrder()
    {
        QCOMPARE(AppLanguage::languages(), QStringList({"en", "fr", "tr", "es", "ar"}));
        const QStringList names = AppLanguage::languageNames();
        QCOMPARE(names.size(), 5);
        // Only the start of each name is checked, so anything after the English name is left free.
        QVERIFY(names.at(0).startsWith(QStringLiteral("English")));
        QVERIFY(names.at(2).startsWith(QStringLiteral("Turkish")));
        QVERIFY(names.at(4).startsWith(QStringLiteral("Arabic")));
    }

    void startLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("expected");
        // Rows with an empty stored value pick from the device locale. A supported language
        // matches by language alone, whatever the country (fr_CA gives fr, ar_EG gives ar). An
        // unsupported one, German or the C locale, falls back to English.
        QTest::newRow("German device") << ""
                                       << "de_DE"
                                       << "en";
        QTest::newRow("Turkish device") << ""
                                        << "tr_TR"
                                        << "tr";
        QTest::newRow("Canadian French device") << ""
                                                << "fr_CA"
                                                << "fr";
        QTest::newRow("Mexican Spanish device") << ""
                                                << "es_MX"
                                                << "es";
        QTest::newRow("Egyptian Arabic device") << ""
                                                << "ar_EG"
                                                << "ar";
        QTest::newRow("British English device") << ""
                                                << "en_GB"
                                                << "en";
        QTest::newRow("C locale") << ""
                                  << "C"
                                  << "en";
        // A stored supported code wins over the device. A stored code outside the list, like de,
        // is ignored and the device decides, so fr_FR gives fr.
        QTest::newRow("stored choice wins") << "es"
                                            << "tr_TR"
                                            << "es";
        QTest::newRow("stored English wins") << "en"
                                             << "ar_AE"
                                             << "en";
        QTest::newRow("unknown stored value") << "de"
                                              << "fr_FR"
                                              << "fr";
    }

    void startLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, device);
        QFETCH(QString, expected);
        // The stored text and the locale are passed in directly, with no settings or environment
        // involved.
        QCOMPARE(AppLanguage::startLanguage(stored, QLocale(device)), expected);
    }

    // The whole start with the device's real language settings: a child process of this
    // test with a German or Turkish environment and nothing stored.
    void deviceLanguageAtFirstStart_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("expected");
        // German is unsupported, so the child must end up in English; Turkish is supported and
        // must be picked from the environment alone.
        QTest::newRow("German") << "de_DE.UTF-8"
                                << "en";
        QTest::newRow("Turkish") << "tr_TR.UTF-8"
                                 << "tr";
    }

    void deviceLanguageAtFirstStart()
    {
        // The expectation variable is set only in the child's environment, so its presence tells
        // this run that it is the child.
        const QString expectedHere = qEnvironmentVariable("ZENTROVA_EXPECT_LANGUAGE");
        if (!expectedHere.isEmpty()) {
            // Inside the child, started for one row.
            QQmlEngine engine;
            // install picks the start language from settings, which are empty here, and from the
            // device locale. The translated "settings" key then shows that the translator is in
            // effect, not just the language code.
            AppLanguage::instance()->install(&engine);
            QCOMPARE(AppLanguage::instance()->language(), expectedHere);
            QCOMPARE(QCoreApplication::translate("", "settings"),
                     expectedHere == QStringLiteral("tr") ? QStringLiteral("Ayarlar") : QStringLiteral("Settings"));
            return;
        }
        QFETCH(QString, environment);
        QFETCH(QString, expected);
        // All four locale variables are set so that none inherited from the parent can decide the
        // child's locale.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.insert(QString::fromLatin1(name), environment);
        env.insert(QStringLiteral("ZENTROVA_EXPECT_LANGUAGE"), expected);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The "function:tag" argument makes QTest in the child run only this function with this
        // row, e.g. deviceLanguageAtFirstStart:Turkish.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("deviceLanguageAtFirstStart:") + QString::fromLatin1(QTest::currentDataTag())});
        // Waits up to 60000 ms, one minute. The merged output becomes the failure message, so a
        // failed QCOMPARE inside the child shows up here.
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
    }

    void storedChoiceIsUsedAtStart()
    {
        // The choice is stored before install, so install reads it as the stored choice and the
        // "language" key then comes back in Spanish.
        QSettings().setValue(AppLanguage::kLocaleKey, QStringLiteral("es"));
        QQmlEngine engine;
        AppLanguage::instance()->install(&engine);
        QCOMPARE(AppLanguage::instance()->language(), QStringLiteral("es"));
        QCOMPARE(QCoreApplication::translate("", "language"), QStringLiteral("Idioma"));
    }

    void setLanguagePersistsAndSetsDirection()
    {
        AppLanguage *language = AppLanguage::instance();
        QQmlEngine engine;
        language->install(&engine);
        // Setting English first gives a known start, whatever an earlier function left in the
        // singleton. The spy is made after it, so it counts only the later switches.
        QVERIFY(language->setLanguage(QStringLiteral("en")));
        QSignalSpy changed(language, &AppLanguage::languageChanged);

        // One switch to Arabic must emit exactly one change. It must also update the stored
        // setting, the application's layout direction, the installed translator and the locale.
        QVERIFY(language->setLanguage(QStringLiteral("ar")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(language->language(), QStringLiteral("ar"));
        QVERIFY(language->isArabic());
        QCOMPARE(language->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(QSettings().value(AppLanguage::kLocaleKey).toString(), QStringLiteral("ar"));
        QCOMPARE(QCoreApplication::translate("", "settings"), QStringLiteral("الإعدادات"));
        QCOMPARE(language->locale().language(), QLocale::Arabic);

        QVERIFY(language->setLanguage(QStringLiteral("tr")));
        QCOMPARE(changed.count(), 2);
        QVERIFY(!language->isArabic());
        // Switching to a left-to-right language must reset the application's direction too, not
        // only the property.
        QCOMPARE(language->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(QSettings().value(AppLanguage::kLocaleKey).toString(), QStringLiteral("tr"));

        // An unknown code changes neither the language nor the stored choice.
        QVERIFY(!language->setLanguage(QStringLiteral("de")));
        // An empty string is rejected like any unknown code: it returns false and emits nothing.
        QVERIFY(!language->setLanguage(QString()));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(language->language(), QStringLiteral("tr"));
        QCOMPARE(QSettings().value(AppLanguage::kLocaleKey).toString(), QStringLiteral("tr"));

        // What was stored is what the next start picks.
        language->install(&engine);
        QCOMPARE(language->language(), QStringLiteral("tr"));
    }

    // Bindings of a loaded screen follow a language change without reloading it, and the
    // singleton reads the same from QML.
    void qmlFollowsLanguageChange()
    {
        QQmlEngine engine;
        // This import path lets the inline component import the app's QML module, which exposes
        // the AppLanguage singleton.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        AppLanguage *language = AppLanguage::instance();
        language->install(&engine);
        QVERIFY(language->setLanguage(QStringLiteral("en")));

        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Zentrova
            QtObject {
                property string title: qsTr("Live TV")
                property string unknown: qsTr("Logged In: ")
                property bool rightToLeft: AppLanguage.layoutDirection === Qt.RightToLeft
                property bool arabic: AppLanguage.isArabic
                property string code: AppLanguage.language
                property int count: AppLanguage.languageNames.length
            }
        )",
                          QUrl(QStringLiteral("qrc:/test/Screen.qml")));
        // The caller owns what create() returns, so unique_ptr deletes it at the end. A null
        // result means a load error, which errorString reports.
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        QCOMPARE(screen->property("title").toString(), QStringLiteral("Live TV"));
        QCOMPARE(screen->property("count").toInt(), 5);

        QVERIFY(language->setLanguage(QStringLiteral("fr")));
        // The same object is read after the switch, so the qsTr binding must have been
        // re-evaluated in place.
        QCOMPARE(screen->property("title").toString(), QStringLiteral("TV en direct"));
        // This text is not a key in the language files, so it stays as written in any language.
        QCOMPARE(screen->property("unknown").toString(), QStringLiteral("Logged In: "));
        QCOMPARE(screen->property("code").toString(), QStringLiteral("fr"));

        QVERIFY(language->setLanguage(QStringLiteral("ar")));
        QCOMPARE(screen->property("title").toString(), QStringLiteral("البث المباشر"));
        // Both values are read through the QML singleton, so they must notify QML when the
        // language changes.
        QVERIFY(screen->property("rightToLeft").toBool());
        QVERIFY(screen->property("arabic").toBool());

        QVERIFY(language->setLanguage(QStringLiteral("en")));
        // Back in English, the direction binding must turn false again.
        QVERIFY(!screen->property("rightToLeft").toBool());
    }
};

QTEST_MAIN(TestAppLanguage)
#include "tst_app_language.moc"
