/*
 * Loads flat JSON translation files into a key-to-text hash and serves them through
 * QTranslator::translate. loadLanguage reads the English file first and then lays the requested
 * language's file over it, so any key the language lacks keeps its English text. readFile does the
 * parsing and drops empty values. The hash is replaced as a whole: a failed read of the language's
 * file leaves only the English texts, or none when English itself fails.
 */
#include "platform/translations/json_translator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTranslations, "zentrova.translations")

JsonTranslator::JsonTranslator(QObject *parent)
    : QTranslator(parent)
{}

std::optional<QHash<QString, QString>> JsonTranslator::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTranslations).noquote()
            << QStringLiteral("Error reading translations %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qCWarning(lcTranslations).noquote()
            << QStringLiteral("Error reading translations %1: %2")
                   .arg(path,
                        error.error != QJsonParseError::NoError ? error.errorString()
                                                                : QStringLiteral("not an object"));
        return std::nullopt;
    }
    QHash<QString, QString> texts;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // An empty or non-text entry would blank a label; leaving it out lets the
        // fallback (or the key) show instead.
        const QString text = it.value().toString();
        if (!text.isEmpty())
            texts.insert(it.key(), text);
    }
    return texts;
}

bool JsonTranslator::loadLanguage(const QString &language, const QString &directory)
{
    const QString path = directory + QLatin1Char('/') + language + QStringLiteral(".json");
    QHash<QString, QString> texts;
    // For English the fallback is not read separately, because the language's own file is the
    // English one.
    if (language != kFallbackLanguage) {
        if (auto fallback = readFile(directory + QLatin1Char('/') + kFallbackLanguage + QStringLiteral(".json")))
            texts = std::move(*fallback);
    }
    const auto own = readFile(path);
    if (own) {
        for (auto it = own->begin(); it != own->end(); ++it)
            texts.insert(it.key(), it.value());
    }
    m_texts = std::move(texts);
    m_language = language;
    // m_texts and m_language are set even when the own file failed, so the result only says
    // whether that file was read.
    return own.has_value();
}

QString JsonTranslator::translate(const char *, const char *sourceText, const char *, int) const
{
    if (!sourceText)
        return {};
    // QHash::value gives an empty QString for an absent key, which is the "no translation" answer.
    return m_texts.value(QString::fromUtf8(sourceText));
}
