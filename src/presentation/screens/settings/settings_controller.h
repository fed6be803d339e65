#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The settings screen without its pixels: the title bar's texts, the entries' actions that
// reach beyond the settings state (recently viewed, clear cache, support page, log out) and
// the subtitle choices.
class SettingsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The date and time when the bar was drawn (it does not tick) and the account's expiry.
    Q_PROPERTY(QString dateText READ dateText NOTIFY textsChanged)
    Q_PROPERTY(QString expiryText READ expiryText NOTIFY textsChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY textsChanged)
    // The subtitle colours offered, in order: white, grey, yellow, orange, red.
    Q_PROPERTY(QVariantList subtitleColors READ subtitleColors CONSTANT)
    // Empty when the product has no support page: the entry then says so.
    Q_PROPERTY(QUrl supportAddress READ supportAddress CONSTANT)
    // Whether players decode on the graphics hardware (from the next one opened); kept.
    Q_PROPERTY(bool hardwareDecoding READ hardwareDecoding WRITE setHardwareDecoding NOTIFY hardwareDecodingChanged)

public:
    explicit SettingsController(QObject *parent = nullptr);

    QString dateText() const;
    QString expiryText() const;
    bool loggedIn() const;
    static QVariantList subtitleColors();
    // The product's support page (ZENTROVA_SUPPORT_URL): web addresses only.
    static QUrl supportAddress();
    static bool hardwareDecoding();
    void setHardwareDecoding(bool on);

    Q_INVOKABLE void clearAllRecent();
    // Deletes the active account's catalogue and the posters kept on disk, then reloads the
    // (empty) lists and counts and says so. The first-download mark stays: the home screen
    // does not download again.
    Q_INVOKABLE void clearCache();
    // Logs out, drops the first-download mark and starts over at the splash screen.
    Q_INVOKABLE void logOut();
    // Opens the support page in the external browser; without one, says that there is none.
    Q_INVOKABLE void openSupport();
    Q_INVOKABLE void setSubtitleColor(const QColor &color);
    // One step up (+1) or down (-1); no bounds.
    Q_INVOKABLE void changeSubtitleSize(int step);

Q_SIGNALS:
    void textsChanged();
    void recentCleared(bool ok);
    void cacheCleared();
    void hardwareDecodingChanged();

private:
    QCoro::Task<> clearRecentMarks();
};
