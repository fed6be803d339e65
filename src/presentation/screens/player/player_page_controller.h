#pragma once

#include "platform/media/mpv_player.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the three full-window player pages share: the player they drive, the aspect-ratio
// cycle and the full-screen flag with the back rule that goes with it.
class PlayerPageController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(int aspectIndex READ aspectIndex NOTIFY aspectChanged)
    Q_PROPERTY(QString ratioLabel READ ratioLabel NOTIFY aspectChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)

public:
    // "16:9", "4:3", "2.35:1", "Fit"; "Fit" follows the window.
    static constexpr int kAspectCount = 4;
    static QString aspectLabel(int index);
    // The ratio of an entry; "Fit" is the window's width over its height.
    static double aspectRatioFor(int index, double windowWidth, double windowHeight);

    explicit PlayerPageController(QObject *parent = nullptr);

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);

    int aspectIndex() const { return m_aspectIndex; }
    QString ratioLabel() const { return aspectLabel(m_aspectIndex); }
    Q_INVOKABLE double aspectRatio(double windowWidth, double windowHeight) const
    {
        return aspectRatioFor(m_aspectIndex, windowWidth, windowHeight);
    }
    // Moves to the next entry and logs its ratio for this window.
    Q_INVOKABLE void toggleAspectRatio(double windowWidth, double windowHeight);

    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);

    // A back action: leaves full screen when the window is in it (and answers false: the
    // page stays); otherwise answers true (the page closes).
    Q_INVOKABLE bool backClosesPage();

Q_SIGNALS:
    void playerChanged();
    void aspectChanged();
    void fullScreenChanged();
    // The chosen item cannot be played (it has no id, or the account no address): nothing
    // was opened, and the page says so.
    void unplayable();

protected:
    virtual void playerAttached() {}
    // The movie page writes each full-screen change to the log.
    virtual bool logsFullScreen() const { return false; }

    QPointer<MpvPlayer> m_player;

private:
    int m_aspectIndex = 0;
    bool m_fullScreen = false;
};
