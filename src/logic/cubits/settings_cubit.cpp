/*
 * Holds the settings state and changes it one field at a time through publishWith, so concurrent
 * operations keep each other's fields. Only the device type goes to and from SharedPreferService.
 * Server settings come from AuthApi.
 */
#include "logic/cubits/settings_cubit.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcSettings, "zentrova.settings")

SettingsCubit::SettingsCubit(QObject *parent)
    : QObject(parent)
{}

SettingsCubit *SettingsCubit::instance()
{
    static SettingsCubit *cubit = new SettingsCubit(nullptr);
    return cubit;
}

SettingsCubit *SettingsCubit::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QCoro::Task<> SettingsCubit::getSettings()
{
    QPointer self(this);
    // A missing is_demo is logged as false.
    const SettingsModel settings = co_await m_api.getServerSettings();
    qCDebug(lcSettings).noquote() << QStringLiteral("SETTINGS: SERVER IS DEMO :")
            + (settings.is_demo.value_or(false) ? QStringLiteral("true") : QStringLiteral("false"));
    if (!self)
        co_return;
    // A copy of the state as it is now: a concurrent checkDevice keeps its field.
    publishWith(&SettingsState::settingsModel, std::optional<SettingsModel>(settings));
}

void SettingsCubit::checkDevice()
{
    try {
        // Three outcomes: without a stored value, true is published and saved; a stored value is
        // published as it is; an exception publishes false and saves nothing.
        const std::optional<bool> stored = m_prefs.getDevice();
        if (!stored) {
            qCDebug(lcSettings).noquote() << "IS DESK OR WEB true";
            updateDevice(true);
        } else {
            publishWith(&SettingsState::isTV, *stored);
        }
    } catch (const std::exception &error) {
        qCDebug(lcSettings).noquote()
            << QStringLiteral("Failed to get TV status: '%1'.").arg(QString::fromUtf8(error.what()));
        publishWith(&SettingsState::isTV, false);
    }
}

void SettingsCubit::updateDevice(bool isTv)
{
    // The state changes before the preference is written.
    publishWith(&SettingsState::isTV, isTv);
    m_prefs.saveDevice(isTv);
}

void SettingsCubit::updateStreamFormat(const QString &format)
{
    publishWith(&SettingsState::streamFormat, format);
}

void SettingsCubit::updateSubtitleColor(SubSettModel subtitle)
{
    publishWith(&SettingsState::subtitle, subtitle);
}

void SettingsCubit::updateTimeShifting(bool is12H)
{
    publishWith(&SettingsState::is12H, is12H);
}

void SettingsCubit::statusAccount()
{
    // Publishes the current state again with no field changed.
    publish(state());
}
