/*
 * Scans the app's QML sources for literal translation keys and checks each one against the English
 * language file. literalKeys finds qsTr and QT_TR_NOOP calls with a regular expression. unescape
 * then turns each quoted literal into the key text, which is tagged with its file and line. The
 * first test pins down what the scanner does and does not pick up. The second walks every .qml
 * file under the source folder and lists every key English lacks.
 */
#include "platform/translations/json_translator.h"
#include "support/test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Every text a screen asks for by a literal qsTr("key") must be in the English file, or
// the screen shows the bare key. Calls with a computed argument cannot be checked here and
// are left alone.
class TestTranslationKeys : public QObject
{
    Q_OBJECT

public:
    // One key found, with the file and line where it appears, for the failure message.
    struct Use
    {
        QString key;
        QString where;
    };

    // For backslash escapes, \n and \t become a newline and a tab, and any other escaped character
    // stands for itself, so say \"hi\" reads say "hi". A backslash as the last character is kept.
    static QString unescape(const QString &literal)
    {
        QString text;
        for (qsizetype i = 0; i < literal.size(); ++i) {
            QChar c = literal.at(i);
            if (c == QLatin1Char('\\') && i + 1 < literal.size()) {
                const QChar next = literal.at(++i);
                c = next == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                    : next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                               : next;
            }
            text.append(c);
        }
        return text;
    }

    // The literal keys of qsTr / QT_TR_NOOP calls: a quoted string (single or double)
    // that is the whole first argument.
    static QList<Use> literalKeys(const QString &source, const QString &file)
    {
        // Group 1 takes a double-quoted literal and group 2 a single-quoted one; neither may hold
        // an unescaped quote of its own kind or a newline. Requiring a comma or a closing
        // parenthesis after the literal drops calls like qsTr("movie_" + index), whose argument
        // only starts with a literal.
        static const QRegularExpression call(
            QString::fromLatin1("(?:\\bqsTr|\\bQT_TR_NOOP)\\s*\\(\\s*(?:\"((?:[^\"\\\\\\n]|\\\\.)*)\"|'((?:[^'\\\\\\n]|"
                                "\\\\.)*)')\\s*[,)]"));
        QList<Use> uses;
        auto matches = call.globalMatch(source);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            // Only one group matches and the other comes back null, which tells which quote style
            // was used.
            const QString literal = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
            // Lines count from 1 by the newlines before the match, so a match on the third source
            // line gives x.qml:3.
            const int line = source.left(match.capturedStart()).count(QLatin1Char('\n')) + 1;
            uses.append({unescape(literal), QStringLiteral("%1:%2").arg(file).arg(line)});
        }
        return uses;
    }

private Q_SLOTS:
    void scannerReadsLiteralKeysOnly()
    {
        const QString source = QStringLiteral("Text { text: qsTr(\"Live TV\") }\n"
                                              "Text { text: qsTr('search') + \": \" + value }\n"
                                              "Text { text: qsTr( \"login_7\" , \"hint\") }\n"
                                              "Text { text: qsTr(model.title) }\n"
                                              "Text { text: qsTr(\"movie_\" + index) }\n"
                                              "Text { text: qsTr(\"say \\\"hi\\\"\") }\n"
                                              "property var keys: [QT_TR_NOOP(\"lives\")]\n");
        QStringList keys;
        for (const Use &use : literalKeys(source, QStringLiteral("x.qml")))
            keys.append(use.key);
        QCOMPARE(keys, QStringList({"Live TV", "search", "login_7", "say \"hi\"", "lives"}));
        QCOMPARE(literalKeys(source, QStringLiteral("x.qml")).at(2).where, QStringLiteral("x.qml:3"));
    }

    void everyScreenKeyIsInEnglish()
    {
        const auto texts = JsonTranslator::readFile(QStringLiteral(":/assets/translations/en.json"));
        // A failed read, or an empty set of texts, would otherwise flag every key as missing.
        QVERIFY(texts && !texts->isEmpty());

        // The source folder comes from a compile-time definition, so the scan reads the source
        // tree, not the resources.
        const QString root = QStringLiteral(ZENTROVA_SOURCE_DIR "/src");
        QStringList missing;
        int scanned = 0;
        QDirIterator files(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++scanned;
            // Paths in the failure message are relative to src, with the root and its separator
            // dropped.
            const QString relative = path.mid(root.size() + 1);
            for (const Use &use : literalKeys(QString::fromUtf8(file.readAll()), relative)) {
                if (!texts->contains(use.key))
                    missing.append(QStringLiteral("\"%1\" (%2)").arg(use.key, use.where));
            }
        }
        // Guards against a wrong root, which would find no files and pass with nothing checked.
        QVERIFY(scanned > 0);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("keys missing from assets/translations/en.json: ")
                            + missing.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestTranslationKeys)
#include "tst_translation_keys.moc"
