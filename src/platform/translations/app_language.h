#pragma once

#include "platform/translations/json_translator.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The interface language: which of the five it is, the texts that go with it (a
// JsonTranslator installed on the application) and the reading direction. The choice made
// in the settings persists; until one is made the device's language is used when it is one
// of the five, else English.
class AppLanguage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(bool isArabic READ isArabic NOTIFY languageChanged)
    Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection NOTIFY languageChanged)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)
    Q_PROPERTY(QStringList languageNames READ languageNames CONSTANT)

public:
    // The preference the chosen language is kept under.
    static inline const QString kLocaleKey = QStringLiteral("locale");

    static AppLanguage *instance();
    static AppLanguage *create(QQmlEngine *, QJSEngine *);

    // Picks the stored or the device's language, installs its texts and remembers the
    // engine whose bindings are re-evaluated on every later change. Start-up calls it once,
    // before the first screen is loaded.
    void install(QQmlEngine *engine);

    // Switches the interface to `code` (one of `languages`) and stores the choice. An
    // unknown code changes nothing and answers false.
    Q_INVOKABLE bool setLanguage(const QString &code);

    QString language() const { return m_language; }
    bool isArabic() const { return m_language == QStringLiteral("ar"); }
    Qt::LayoutDirection layoutDirection() const { return isArabic() ? Qt::RightToLeft : Qt::LeftToRight; }
    // Month names and other formats of the interface language.
    QLocale locale() const { return QLocale(m_language); }

    static QStringList languages();
    static QStringList languageNames();

    // The language an installation starts in: the stored choice when it is one of the
    // five; else the device's language when it is one of them; else English.
    static QString startLanguage(const QString &stored, const QLocale &device);

Q_SIGNALS:
    void languageChanged();

private:
    AppLanguage();
    void apply(const QString &code);

    JsonTranslator m_translator;
    QPointer<QQmlEngine> m_engine;
    QString m_language = JsonTranslator::kFallbackLanguage;
    bool m_installed = false;
};
