#pragma once

#include <QCoroTask>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

// The small values kept outside the database, in the platform's preference store
// (QSettings): the device type, the first-download mark and the per-account parental codes.
// The interface language is kept by the translator under "locale".
class SharedPreferService
{
public:
    static inline const QString kIsTv = QStringLiteral("is_tv");
    static inline const QString kFirstTimeDownload = QStringLiteral("first_time_download");
    static inline const QString kParentalControlPrefix = QStringLiteral("parental_control-");
    static inline const QString kLocale = QStringLiteral("locale");
    static inline const QString kInterfaceScale = QStringLiteral("interface_scale");
    static inline const QString kHardwareDecoding = QStringLiteral("hardware_decoding");
    static constexpr int kMinGuideOffsetMinutes = -12 * 60;
    static constexpr int kMaxGuideOffsetMinutes = 14 * 60;
    static inline const QString kGuideOffset = QStringLiteral("guide_offset_minutes");
    static inline const QString kGuideAddressPrefix = QStringLiteral("guide_address-");

    void saveDevice(bool isTv);
    std::optional<bool> getDevice();

    // Accepted when the code is the active account's parental code, or becomes it because
    // the account had none yet. A wrong code is logged and refused (the dialog tells the
    // user). Without an active account every code is refused, and nothing is logged.
    enum class CodeAnswer { Accepted, Wrong, NoAccount };
    QCoro::Task<CodeAnswer> checkParentalCode(QString code);

    // The first-download mark is global, read and written by the home and settings screens
    // and removed by a log-out; absent counts as false.
    static bool firstTimeDownload();
    static void setFirstTimeDownload(bool done);
    static void removeFirstTimeDownload();

    // The desktop's interface scale: 0 (or absent) means automatic, else the factor chosen.
    static qreal interfaceScale();
    static void setInterfaceScale(qreal scale);

    // Whether the player may decode on the graphics hardware; absent counts as true.
    static bool hardwareDecoding();
    static void setHardwareDecoding(bool on);

    // The guide's time offset for every channel, in minutes (-12 h to +14 h; 0 when absent).
    static int guideOffsetMinutes();
    static void setGuideOffsetMinutes(int minutes);
    // The XMLTV address an account takes its guide from instead of its panel's xmltv.php
    // (http, https or a local file); empty for the panel's own.
    static QString guideAddress(const QString &accountName);
    static void setGuideAddress(const QString &accountName, const QString &address);

    // The stored form of a parental code: hex salt, ":", hex SHA-256 of salt + code.
    static QString digestOf(const QString &code, const QByteArray &salt);
    static bool codeMatches(const QString &stored, const QString &code);

private:
    void _initial();
    void _saveParentalControl(const QString &accountName, const QString &code);
    std::optional<QString> _getParentalControl(const QString &accountName);

    std::unique_ptr<QSettings> m_settings;
};
