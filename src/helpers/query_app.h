#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

// What every screen asks about the device and the window: the device type, whether the
// window is short, whether the interface is in Arabic, and its size; plus the two device
// operations for full screen and orientation. The device type and the stored scale setting
// are handed in by start-up (connectQueryApp in main/app_start.h), which also stores the
// setting when it changes: this class sits below the settings and the preferences.
class QueryApp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isTV READ isTV NOTIFY isTVChanged)
    Q_PROPERTY(bool isWebMobile READ isWebMobile NOTIFY sizeChanged)
    Q_PROPERTY(bool isArabic READ isArabic NOTIFY isArabicChanged)
    Q_PROPERTY(qreal width READ width NOTIFY sizeChanged)
    Q_PROPERTY(qreal height READ height NOTIFY sizeChanged)
    Q_PROPERTY(bool landscape READ landscape NOTIFY landscapeChanged)
    // Design units to logical pixels: every length and font size of the screens is
    // multiplied by it (MyThemApp.dp). The screens are designed for a 1000 x 600 window.
    Q_PROPERTY(qreal scale READ scale NOTIFY scaleChanged)
    // The desktop's scale setting: 0 is automatic, any other value is used as the scale.
    Q_PROPERTY(qreal scaleSetting READ scaleSetting WRITE setScaleSetting NOTIFY scaleChanged)

public:
    static QueryApp *instance();
    static QueryApp *create(QQmlEngine *, QJSEngine *);

    // The window whose size the screens lay out in; start-up hands it over.
    void setWindow(QWindow *window);
    QWindow *window() const { return m_window; }

    bool isTV() const { return m_isTV; }
    void setTV(bool isTV);
    bool isWebMobile() const { return isShortScreen(height()); }
    bool isArabic() const;
    qreal width() const;
    qreal height() const;
    bool landscape() const { return m_landscape; }
    qreal scale() const;
    qreal scaleSetting() const { return m_scaleSetting; }
    // Values outside 0.5 to 4 count as automatic.
    void setScaleSetting(qreal setting);

    // The design's size in its own units.
    static constexpr qreal kDesignWidth = 1000;
    static constexpr qreal kDesignHeight = 600;
    // Automatic on the big-screen profile: the window's height against the design height,
    // limited by its width against the design width so that the design always fits, and
    // never below 1. The mobile profile keeps its own sizes. A setting overrides both.
    static qreal scaleFor(bool isTV, qreal width, qreal height, qreal setting);

    // A screen below 600 logical pixels is short; a height that is not a number is not.
    static bool isShortScreen(qreal height);

    // Enters or leaves full-screen playback of the window. Leaving it gives the window back
    // the state it had before (maximised, normal, or full screen by the user's own choice).
    Q_INVOKABLE void goFullScreen(bool full);
    // The preferred orientations: landscape (true) or portrait. Desktop windows have no
    // orientation to lock, so only the preference is kept.
    Q_INVOKABLE void changeDeviceOrientTV(bool landscape);

Q_SIGNALS:
    void isTVChanged();
    void isArabicChanged();
    void sizeChanged();
    void landscapeChanged();
    void scaleChanged();
    // The setting itself changed (to be stored).
    void scaleSettingChanged();

private:
    QueryApp();

    QPointer<QWindow> m_window;
    // The window's state before playback took the whole screen; none while it has not.
    std::optional<Qt::WindowStates> m_stateBeforeFullScreen;
    bool m_landscape = true;
    bool m_isTV = false;
    qreal m_scaleSetting = 0;
};
