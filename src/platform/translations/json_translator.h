#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

#include <optional>

// Serves the interface texts from the flat JSON files (key -> text) under
// ":/assets/translations". The source text handed to qsTr() is the key; the context is
// ignored, so a key reads the same on every screen. Keys missing from a language fall back
// to English; a key unknown to English too gives an empty text, which makes Qt show the
// key itself.
class JsonTranslator : public QTranslator
{
    Q_OBJECT

public:
    static inline const QString kDefaultDirectory = QStringLiteral(":/assets/translations");
    static inline const QString kFallbackLanguage = QStringLiteral("en");

    explicit JsonTranslator(QObject *parent = nullptr);

    // Reads "<directory>/<language>.json" over "<directory>/en.json". False when the
    // language's own file is missing or unreadable; the English texts are loaded anyway.
    bool loadLanguage(const QString &language, const QString &directory = kDefaultDirectory);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_texts.isEmpty(); }
    // The language whose texts are loaded (QTranslator::language() is not virtual in Qt 6.4).
    QString languageCode() const { return m_language; }

    // The file's texts, or nothing when it cannot be read as one JSON object.
    static std::optional<QHash<QString, QString>> readFile(const QString &path);

private:
    QHash<QString, QString> m_texts;
    QString m_language;
};
