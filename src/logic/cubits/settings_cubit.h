#pragma once

#include "logic/state_holder.h"
#include "repository/api/auth.h"
#include "repository/db/shared_pref.h"
#include "repository/models/settings.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

struct SettingsState
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool isTV MEMBER isTV)
    Q_PROPERTY(QString streamFormat MEMBER streamFormat)
    Q_PROPERTY(bool is12H MEMBER is12H)
    Q_PROPERTY(int subtitleSize READ subtitleSize)
    Q_PROPERTY(QColor subtitleColor READ subtitleColor)
    Q_PROPERTY(bool showOffers READ showOffers)

public:
    bool isTV = false;
    QString streamFormat; // "", ".mpegts", ".hls", ".m3u8" or ".ts"
    bool is12H = true;
    SubSettModel subtitle;
    std::optional<SettingsModel> settingsModel;

    int subtitleSize() const { return subtitle.size; }
    QColor subtitleColor() const { return subtitle.color; }
    // Whether the big-screen introduction is offered: false without server settings.
    bool showOffers() const { return settingsModel && settingsModel->show_offers.value_or(false); }

    bool operator==(const SettingsState &) const = default;
};

// The presentation settings of the running application. Only the device type is stored;
// everything else starts from its default at each start.
class SettingsCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(SettingsState state READ state NOTIFY stateChanged)

public:
    // No default constructor: QML must take the shared instance from create(), which Qt 6.4
    // bypasses for default-constructible singletons. Tests build their own with a parent.
    explicit SettingsCubit(QObject *parent);
    static SettingsCubit *instance();
    static SettingsCubit *create(QQmlEngine *, QJSEngine *);

    const SettingsState &state() const { return m_state.get(); }

    QCoro::Task<> getSettings();
    // The stored device type; an installation without one becomes a big-screen one.
    Q_INVOKABLE void checkDevice();
    Q_INVOKABLE void updateDevice(bool isTv);
    Q_INVOKABLE void updateStreamFormat(const QString &format);
    void updateSubtitleColor(SubSettModel subtitle);
    Q_INVOKABLE void updateTimeShifting(bool is12H);
    Q_INVOKABLE void statusAccount();

Q_SIGNALS:
    void stateChanged();

private:
    void publish(SettingsState state) { m_state.publish(this, std::move(state)); }

    // Publishes a copy of the current state with one field replaced: operations that run
    // concurrently keep each other's fields.
    template<typename Field>
    void publishWith(Field SettingsState::*field, Field value)
    {
        SettingsState next = state();
        next.*field = std::move(value);
        publish(std::move(next));
    }

    AuthApi m_api;
    SharedPreferService m_prefs;
    StateSlot<SettingsState> m_state;
};
