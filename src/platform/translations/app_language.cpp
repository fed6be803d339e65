/*
 * Chooses and applies the interface language. install() picks a start language from the stored
 * setting or the device locale, and setLanguage() checks and stores a user's choice. Both go
 * through apply(), which loads the JsonTranslator, installs it again on the application, sets the
 * layout direction and retranslates the remembered QML engine. The singleton is created on first
 * use and handed to QML with C++ ownership.
 */
#include "platform/translations/app_language.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QSettings>

Q_DECLARE_LOGGING_CATEGORY(lcTranslations)

AppLanguage::AppLanguage() = default;

AppLanguage *AppLanguage::instance()
{
    // Created on the first call and never deleted, so the same object serves C++ and QML for the
    // whole process.
    static AppLanguage *language = new AppLanguage;
    return language;
}

AppLanguage *AppLanguage::create(QQmlEngine *, QJSEngine *)
{
    // Without C++ ownership the QML engine would treat the object returned from create() as its
    // own and could delete it.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QStringList AppLanguage::languages()
{
    return {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("tr"), QStringLiteral("es"),
            QStringLiteral("ar")};
}

QStringList AppLanguage::languageNames()
{
    return {QStringLiteral("English 🇺🇸"), QStringLiteral("French 🇫🇷"), QStringLiteral("Turkish 🇹🇷"),
            QStringLiteral("Spanish 🇪🇸"), QStringLiteral("Arabic 🇦🇪")};
}

QString AppLanguage::startLanguage(const QString &stored, const QLocale &device)
{
    const QStringList known = languages();
    if (known.contains(stored))
        return stored;
    for (const QString &code : known) {
        // Only the language is compared, so a device locale such as fr_CA or fr_BE picks "fr",
        // whatever the country.
        if (QLocale(code).language() == device.language())
            return code;
    }
    return JsonTranslator::kFallbackLanguage;
}

void AppLanguage::install(QQmlEngine *engine)
{
    m_engine = engine;
    // The device's preferred interface language comes first in uiLanguages(); a plain
    // "C" or POSIX environment names none of the five.
    const QStringList preferred = QLocale::system().uiLanguages();
    const QLocale device = preferred.isEmpty() ? QLocale::system() : QLocale(preferred.first());
    const QString stored = QSettings().value(kLocaleKey).toString();
    apply(startLanguage(stored, device));
}

bool AppLanguage::setLanguage(const QString &code)
{
    if (!languages().contains(code)) {
        qCWarning(lcTranslations).noquote() << QStringLiteral("Unknown interface language: ") + code;
        return false;
    }
    QSettings().setValue(kLocaleKey, code);
    apply(code);
    return true;
}

void AppLanguage::apply(const QString &code)
{
    // Computed before m_language is overwritten. At start-up m_language is already "en", so
    // applying "en" loads and installs the texts without emitting languageChanged.
    const bool changed = code != m_language;
    m_translator.loadLanguage(code);
    m_language = code;
    // Installing (again) is what sends the LanguageChange event to windows and controls.
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    // m_installed records whether the install succeeded, so the next apply removes only a
    // translator that is actually installed.
    m_installed = QCoreApplication::installTranslator(&m_translator);
    // Logic tests run under a plain QCoreApplication, which qGuiApp would downcast blindly.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(layoutDirection());
    if (m_engine)
        m_engine->retranslate();
    if (changed)
        Q_EMIT languageChanged();
}
