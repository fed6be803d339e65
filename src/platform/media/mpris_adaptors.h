/*
 * Declares the two D-Bus adaptors exported on the MPRIS object path. Both are children of the
 * MprisService, whose registration with ExportAdaptors publishes them. Their Qt properties become
 * D-Bus properties and their public slots become methods. The root adaptor gives fixed answers,
 * while the player adaptor keeps no state apart from the service pointer and asks the service for
 * its values and actions.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

class MprisService;

// org.mpris.MediaPlayer2: who we are. The window is neither raised nor closed from outside.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    explicit MprisRootAdaptor(MprisService *service);

    // These false answers match the empty Raise and Quit slots, so clients are told not to offer
    // those actions.
    bool canQuit() const { return false; }
    bool canRaise() const { return false; }
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    // Empty lists tell clients that no URI or media type can be opened, which fits OpenUri doing
    // nothing.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public Q_SLOTS:
    void Raise() {}
    void Quit() {}
};

// org.mpris.MediaPlayer2.Player: what plays and its controls, answered by the session of
// the page on top (see MprisService).
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    explicit MprisPlayerAdaptor(MprisService *service);

    // Each getter reads one key of the service's property map. The key's spelling must match
    // playerProperties() exactly, or the read quietly yields an empty value.
    QString playbackStatus() const { return value("PlaybackStatus").toString(); }
    // Playback always runs at normal speed.
    double rate() const { return 1.0; }
    // Rate writes are accepted and dropped, since the current, minimum and maximum rates all read
    // 1.0.
    void setRate(double) {}
    QVariantMap metadata() const { return value("Metadata").toMap(); }
    double volume() const { return value("Volume").toDouble(); }
    void setVolume(double volume);
    qlonglong position() const;
    bool canGoNext() const { return value("CanGoNext").toBool(); }
    bool canGoPrevious() const { return value("CanGoPrevious").toBool(); }
    bool canPlay() const { return value("CanPlay").toBool(); }
    bool canPause() const { return value("CanPause").toBool(); }
    bool canSeek() const { return value("CanSeek").toBool(); }
    // Always true, while each capability above still depends on the current session.
    bool canControl() const { return true; }

public Q_SLOTS:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath &TrackId, qlonglong Position);
    // Nothing outside the catalogue is played.
    void OpenUri(const QString &) {}

Q_SIGNALS:
    // Emitted by the service when the position jumps, with the new position in microseconds.
    void Seeked(qlonglong Position);

private:
    QVariant value(const char *name) const;

    MprisService *m_service;
};
