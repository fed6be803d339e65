/*
 * Tests the translator that serves texts from per-language JSON files. The shipped resource files
 * must share English's key set and hold real text. Loading a language layers it over English.
 * Behaviour tests write small files into a temporary folder and pass that path to loadLanguage,
 * while the file checks read the Qt resources directly. The last test installs the translator on
 * the application to see how Qt's own translate call handles unknown keys and plural counts
 * through it.
 */
#include "platform/translations/app_language.h"
#include "platform/translations/json_translator.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestJsonTranslator : public QObject
{
    Q_OBJECT

private:
    // An unreadable file, or text that is not a JSON object, gives an empty object, which the
    // callers' isEmpty checks turn into a failure.
    static QJsonObject readObject(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Opening for writing truncates any file already at the path, and the content is written as
    // given, with no JSON check.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private Q_SLOTS:
    void initTestCase() { useFreshDataDirectory(); }

    // Every language file is one JSON object of non-empty texts, with the very keys of
    // English: a key added to one file only would show as the bare key in the others.
    void filesShareOneKeySet()
    {
        // English is the reference key set; every file, English included through the loop, is
        // compared with it.
        const QJsonObject english = readObject(QStringLiteral(":/assets/translations/en.json"));
        QVERIFY(!english.isEmpty());
        const QStringList englishKeys = english.keys();
        const QSet<QString> expected(englishKeys.begin(), englishKeys.end());
        for (const QString &language : AppLanguage::languages()) {
            const QString path = QStringLiteral(":/assets/translations/%1.json").arg(language);
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            // The parse error is kept so a broken file reports the parser's own message next to
            // its path.
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            QVERIFY2(error.error == QJsonParseError::NoError,
                     qPrintable(path + QStringLiteral(": ") + error.errorString()));
            QVERIFY2(document.isObject(), qPrintable(path));
            const QJsonObject object = document.object();
            const QStringList keys = object.keys();
            const QSet<QString> actual(keys.begin(), keys.end());
            // Set differences are turned into lists so a failure prints the keys themselves: first
            // the keys English lacks, then the keys this language lacks.
            QCOMPARE(QStringList((actual - expected).values()), QStringList());
            QCOMPARE(QStringList((expected - actual).values()), QStringList());
            for (auto it = object.begin(); it != object.end(); ++it) {
                QVERIFY2(it.value().isString(), qPrintable(language + QStringLiteral(": ") + it.key()));
                QVERIFY2(!it.value().toString().trimmed().isEmpty(),
                         qPrintable(language + QStringLiteral(": ") + it.key()));
            }
        }
    }

    // A copy of the English file in place of the Arabic one would pass the key check.
    void arabicTextsAreInArabicScript()
    {
        const QJsonObject arabic = readObject(QStringLiteral(":/assets/translations/ar.json"));
        // This check catches a missing or broken file, for which the loop below would otherwise
        // pass with nothing to check.
        QVERIFY(!arabic.isEmpty());
        for (auto it = arabic.begin(); it != arabic.end(); ++it) {
            const QString text = it.value().toString();
            // A text passes if any one character is in Arabic script, so texts that mix in Latin
            // names or digits still pass.
            const bool hasArabic = std::any_of(text.begin(), text.end(),
                                               [](QChar c) { return c.script() == QChar::Script_Arabic; });
            QVERIFY2(hasArabic, qPrintable(it.key()));
        }
    }

    void translatesEveryLanguageFromResources_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("liveTv");
        QTest::addColumn<QString>("channels");
        QTest::newRow("en") << "en"
                            << "Live TV"
                            << "Channels";
        QTest::newRow("fr") << "fr"
                            << "TV en direct"
                            << "Chaînes";
        QTest::newRow("tr") << "tr"
                            << "Canlı TV"
                            << "Kanal";
        QTest::newRow("es") << "es"
                            << "TV en directo"
                            << "Canales";
        QTest::newRow("ar") << "ar"
                            << "البث المباشر"
                            << "قنوات";
    }

    void translatesEveryLanguageFromResources()
    {
        QFETCH(QString, language);
        QFETCH(QString, liveTv);
        QFETCH(QString, channels);
        JsonTranslator translator;
        // With no folder given, loadLanguage reads the file from the application resources.
        QVERIFY(translator.loadLanguage(language));
        QCOMPARE(translator.languageCode(), language);
        // The context does not matter: a key reads the same on every screen.
        QCOMPARE(translator.translate("LivesScreen", "Live TV"), liveTv);
        QCOMPARE(translator.translate("", "Live TV"), liveTv);
        // A null context pointer reads the same as an empty one.
        QCOMPARE(translator.translate(nullptr, "Channels"), channels);
    }

    void missingKeysFallBackToEnglish()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("en.json")),
                  R"({"title": "Settings", "only_en": "English only", "blank": "Blank"})");
        writeFile(dir.filePath(QStringLiteral("fr.json")),
                  R"({"title": "Paramètres", "blank": "", "only_fr": "Français"})");
        JsonTranslator translator;
        QVERIFY(translator.loadLanguage(QStringLiteral("fr"), dir.path()));
        QCOMPARE(translator.translate("", "title"), QStringLiteral("Paramètres"));
        QCOMPARE(translator.translate("", "only_en"), QStringLiteral("English only"));
        // A key found only in the chosen language is still served; English only fills gaps and
        // does not filter keys.
        QCOMPARE(translator.translate("", "only_fr"), QStringLiteral("Français"));
        // An empty text in a language counts as missing, not as a blank label.
        QCOMPARE(translator.translate("", "blank"), QStringLiteral("Blank"));
        // An unknown key gives a null string, not the key. The installed-translator test below
        // shows Qt then falling back to the source text.
        QCOMPARE(translator.translate("", "unknown"), QString());
    }

    void unreadableLanguageFileKeepsEnglish_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The rows cover malformed JSON, valid JSON that is not an object, and no file at all,
        // since the empty row skips the write below.
        QTest::newRow("broken JSON") << QByteArray(R"({"title": )");
        QTest::newRow("array") << QByteArray(R"(["title"])");
        QTest::newRow("absent") << QByteArray();
    }

    void unreadableLanguageFileKeepsEnglish()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("en.json")), R"({"title": "Settings"})");
        if (!content.isEmpty())
            writeFile(dir.filePath(QStringLiteral("tr.json")), content);
        JsonTranslator translator;
        // Loading reports false for the requested language, yet English from the same folder still
        // answers.
        QVERIFY(!translator.loadLanguage(QStringLiteral("tr"), dir.path()));
        QCOMPARE(translator.translate("", "title"), QStringLiteral("Settings"));
    }

    // Installed on the application, an unknown key shows as itself and plural counts are
    // filled in by Qt.
    void installedTranslatorServesQtTranslate()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("en.json")), R"({"title": "Settings", "count": "%n channels"})");
        writeFile(dir.filePath(QStringLiteral("es.json")), R"({"title": "Ajustes", "count": "%n canales"})");
        JsonTranslator translator;
        QVERIFY(translator.loadLanguage(QStringLiteral("es"), dir.path()));
        // QCoreApplication::translate asks the installed translators, so the calls below go
        // through this translator's translate.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QCOMPARE(QCoreApplication::translate("Any", "title"), QStringLiteral("Ajustes"));
        // The translator returns an empty string for this unknown key, so Qt falls back to the
        // source text.
        QCOMPARE(QCoreApplication::translate("Any", "Logged In: "), QStringLiteral("Logged In: "));
        // The translator returns "%n canales" and Qt replaces %n with the count, 12, giving "12
        // canales".
        QCOMPARE(QCoreApplication::translate("Any", "count", nullptr, 12), QStringLiteral("12 canales"));
        QCoreApplication::removeTranslator(&translator);
        // With this translator removed, nothing answers the key, so Qt returns the key itself.
        QCOMPARE(QCoreApplication::translate("Any", "title"), QStringLiteral("title"));
    }
};

QTEST_MAIN(TestJsonTranslator)
#include "tst_json_translator.moc"
