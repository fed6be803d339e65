#pragma once

#include "platform/media/mpv_player.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The behaviour the four player overlays share, without pixels: when the controls show and
// hide, what a key does to them, the volume steps, and the track lists they offer.
class PlayerOverlayController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(int hideDelay READ hideDelay WRITE setHideDelay NOTIFY hideDelayChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)
    Q_PROPERTY(int volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(QVariantList audioTracks READ audioTracks NOTIFY tracksChanged)
    Q_PROPERTY(QVariantList subtitleTracks READ subtitleTracks NOTIFY tracksChanged)
    Q_PROPERTY(QStringList audioLabels READ audioLabels NOTIFY tracksChanged)
    Q_PROPERTY(QStringList subtitleLabels READ subtitleLabels NOTIFY tracksChanged)
    Q_PROPERTY(QQuickItem *keyScope READ keyScope WRITE setKeyScope NOTIFY keyScopeChanged)

public:
    // Which overlay: the full-window live one, the live preview's, the movie's, the episode's.
    // Each hides a while after the last show, key, pointer move or wheel turn.
    enum class Kind { Live, MainLive, Movie, Serie };
    Q_ENUM(Kind)

    explicit PlayerOverlayController(QObject *parent = nullptr);
    ~PlayerOverlayController() override;

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    // 5 s (10 s on the preview) unless set.
    int hideDelay() const { return m_hideTimer.interval(); }
    void setHideDelay(int ms);

    bool shown() const { return m_shown; }
    // True while the pointer rests on the controls or holds one pressed: they stay, and the
    // hide delay starts again once let go.
    bool held() const { return m_held; }
    void setHeld(bool held);
    int volume() const { return m_volume; }
    QVariantList audioTracks() const { return m_audioTracks; }
    QVariantList subtitleTracks() const { return m_subtitleTracks; }
    QStringList audioLabels() const { return labels(m_audioTracks); }
    QStringList subtitleLabels() const { return labels(m_subtitleTracks); }
    // A track's title, or "Track " and its position from 1.
    static QStringList labels(const QVariantList &tracks);

    // Once the overlay is on screen: listens to the player and sets its volume.
    Q_INVOKABLE void start();

    // Shows the controls and restarts the hide delay (also what a pointer move does).
    Q_INVOKABLE void showControls();
    Q_INVOKABLE void hideControls();
    // Shows the controls without restarting a running hide delay (another item came on
    // screen); a delay that already ran out starts again, so that they still go.
    Q_INVOKABLE void reveal();
    // A key that reached the overlay; every key restarts the hide delay. Answers true when
    // the play button should take the focus: any key while hidden, Enter, Return and Select
    // while shown.
    Q_INVOKABLE bool handleKey(int key);

    // The overlay's focus scope. Every key pressed while the focus is inside it is seen here
    // before any control gets it (a control that takes Enter still restarts the delay):
    // while hidden a key shows the controls and asks for the play button's focus
    // (playFocusRequested) and goes no further, back and media keys excepted.
    QQuickItem *keyScope() const { return m_keyScope; }
    void setKeyScope(QQuickItem *scope);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The focusable control nearest to `from` in the direction of an arrow key, among the
    // visible, enabled, tab-focusable items under `root`; null when there is none.
    Q_INVOKABLE static QQuickItem *nextFocus(QQuickItem *root, QQuickItem *from, int key);
    // A tap on the picture (zone 0..2) while the controls are hidden, or on the preview.
    Q_INVOKABLE void backgroundTap(int zone);
    // A tap on the empty part of the shown controls.
    Q_INVOKABLE void controlsTap();

    Q_INVOKABLE void togglePlaying();
    Q_INVOKABLE void changeVolume(int step);
    Q_INVOKABLE void sliderVolume(int value);
    // A wheel scroll over the picture, `downDistance` positive when scrolling down. The
    // controls show, so that the slider shows the new value.
    Q_INVOKABLE void wheelVolume(double downDistance);

    // Chosen in DialogAudio / DialogSubtitle: the entry at `index` of the offered list.
    Q_INVOKABLE void selectAudio(int index);
    Q_INVOKABLE void selectSubtitle(int index);

Q_SIGNALS:
    void playerChanged();
    void kindChanged();
    void hideDelayChanged();
    void shownChanged();
    void heldChanged();
    void volumeChanged();
    void tracksChanged();
    void keyScopeChanged();
    void playFocusRequested();

private:
    void setShown(bool shown);
    void onHideTimer();
    void adoptTracks();
    void storeVolume(int volume);
    void chooseVolume(int volume);
    QString prefix() const;

    void watchWindow();

    QPointer<MpvPlayer> m_player;
    QPointer<QQuickItem> m_keyScope;
    QPointer<QQuickWindow> m_window;
    Kind m_kind = Kind::Live;
    bool m_customDelay = false;
    bool m_shown = true;
    bool m_held = false;
    bool m_started = false;
    int m_volume = 100;
    QTimer m_hideTimer;
    QVariantList m_audioTracks;
    QVariantList m_subtitleTracks;
};
