/*
 * Wraps QSettings for the app's preferences. Parental codes go through a lazily opened QSettings
 * held in m_settings and are stored as salted SHA-256 digests, while the static settings open a
 * fresh QSettings on each call. Guide offsets are clamped and guide addresses trimmed on write.
 */
#include "repository/db/shared_pref.h"

#include "repository/locale/auth_locale.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPrefs, "zentrova.prefs")

namespace {
// Gives a 32-character hex salt in the stored form.
constexpr int kSaltBytes = 16;

std::unique_ptr<QSettings> openSettings()
{
    auto settings = std::make_unique<QSettings>();
    if (settings->status() != QSettings::NoError)
        throw std::runtime_error("the preference file cannot be read");
    return settings;
}
} // namespace

void SharedPreferService::_initial()
{
    // Opened once; later calls reuse the same object.
    if (m_settings)
        return;
    // A failed open is logged and tried once more; a second failure throws out of _initial to the
    // caller.
    try {
        m_settings = openSettings();
    } catch (const std::exception &error) {
        qCDebug(lcPrefs).noquote() << QStringLiteral("Error initializing SharedPreferences: ")
                + QString::fromUtf8(error.what());
        m_settings = openSettings();
    }
}

void SharedPreferService::saveDevice(bool isTv)
{
    _initial();
    m_settings->setValue(kIsTv, isTv);
}

std::optional<bool> SharedPreferService::getDevice()
{
    _initial();
    const QVariant value = m_settings->value(kIsTv);
    if (!value.isValid())
        return std::nullopt;
    return value.toBool();
}

void SharedPreferService::_saveParentalControl(const QString &accountName, const QString &code)
{
    // A fresh random salt on every save, so the same code stored twice gives different strings.
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    // Relies on m_settings already set by _initial; checkParentalCode calls that before any read
    // or save.
    m_settings->setValue(kParentalControlPrefix + accountName, digestOf(code, salt));
}

std::optional<QString> SharedPreferService::_getParentalControl(const QString &accountName)
{
    const QVariant value = m_settings->value(kParentalControlPrefix + accountName);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

QCoro::Task<SharedPreferService::CodeAnswer> SharedPreferService::checkParentalCode(QString code)
{
    const std::optional<UserModel> user = co_await AuthLocale::getUser();
    if (!user)
        co_return CodeAnswer::NoAccount;
    _initial();
    const std::optional<QString> stored = _getParentalControl(user->accountName);
    // No stored code yet, so the first code given becomes the account's code.
    if (!stored) {
        _saveParentalControl(user->accountName, code);
        co_return CodeAnswer::Accepted;
    }
    if (codeMatches(*stored, code)) {
        // A code kept in the clear by an earlier version is replaced by its digest.
        if (!stored->contains(QLatin1Char(':')))
            _saveParentalControl(user->accountName, code);
        qCDebug(lcPrefs).noquote() << "Code is Correct";
        co_return CodeAnswer::Accepted;
    }
    qCDebug(lcPrefs).noquote() << "Code is Not Correct!!";
    co_return CodeAnswer::Wrong;
}

QString SharedPreferService::digestOf(const QString &code, const QByteArray &salt)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(code.toUtf8());
    // A 16-byte salt gives 32 hex characters, then ':', then the 64 hex characters of the digest:
    // 97 characters in all.
    return QString::fromLatin1(salt.toHex() + ':' + hash.result().toHex());
}

bool SharedPreferService::codeMatches(const QString &stored, const QString &code)
{
    const qsizetype colon = stored.indexOf(QLatin1Char(':'));
    // No colon means a code kept in the clear, which is compared as text.
    if (colon < 0)
        return stored == code;
    const QByteArray salt = QByteArray::fromHex(stored.left(colon).toLatin1());
    // Re-derives the digest with the stored salt and compares it with the whole stored string.
    return digestOf(code, salt) == stored;
}

bool SharedPreferService::firstTimeDownload()
{
    return QSettings().value(kFirstTimeDownload, false).toBool();
}

void SharedPreferService::setFirstTimeDownload(bool done)
{
    QSettings().setValue(kFirstTimeDownload, done);
}

void SharedPreferService::removeFirstTimeDownload()
{
    QSettings().remove(kFirstTimeDownload);
}

qreal SharedPreferService::interfaceScale()
{
    return QSettings().value(kInterfaceScale, 0.0).toReal();
}

void SharedPreferService::setInterfaceScale(qreal scale)
{
    QSettings().setValue(kInterfaceScale, scale);
}

bool SharedPreferService::hardwareDecoding()
{
    return QSettings().value(kHardwareDecoding, true).toBool();
}

void SharedPreferService::setHardwareDecoding(bool on)
{
    QSettings().setValue(kHardwareDecoding, on);
}

int SharedPreferService::guideOffsetMinutes()
{
    // Clamped on read too, so a stored value of 900 comes back as 840 (+14 h).
    return std::clamp(QSettings().value(kGuideOffset, 0).toInt(), kMinGuideOffsetMinutes, kMaxGuideOffsetMinutes);
}

void SharedPreferService::setGuideOffsetMinutes(int minutes)
{
    QSettings().setValue(kGuideOffset, std::clamp(minutes, kMinGuideOffsetMinutes, kMaxGuideOffsetMinutes));
}

QString SharedPreferService::guideAddress(const QString &accountName)
{
    return QSettings().value(kGuideAddressPrefix + accountName).toString();
}

void SharedPreferService::setGuideAddress(const QString &accountName, const QString &address)
{
    // A blank address removes the key, so guideAddress then returns an empty string.
    if (address.trimmed().isEmpty())
        QSettings().remove(kGuideAddressPrefix + accountName);
    else
        QSettings().setValue(kGuideAddressPrefix + accountName, address.trimmed());
}
