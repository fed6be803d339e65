#pragma once

#include "platform/media/mpv_core.h"

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
namespace StreamRecovery {
enum class Refusal;
}

struct mpv_event;
class MpvCommandQueue;

// One libmpv player. State comes from observed mpv properties, cached here and announced
// by signals; getters never ask mpv. Commands run in the order given, off the interface
// thread (MpvCommandQueue). Commands given before a VideoOutput has made the render context
// are kept and sent, in order, once it exists (mpv would otherwise pick another video output
// for the first file).
//
// A playlist is kept here and mpv is given one entry at a time: an entry that breaks off is
// loaded again (see StreamRecovery) instead of mpv moving on to the next, and another entry
// replaces the one playing, so that a zap never holds two streams of the panel at once.
class MpvPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double bufferedPosition READ bufferedPosition NOTIFY bufferedPositionChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY completedChanged)
    Q_PROPERTY(bool seekable READ seekable NOTIFY seekableChanged)
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(QVariantList audioTracks READ audioTracks NOTIFY tracksChanged)
    Q_PROPERTY(QVariantList subtitleTracks READ subtitleTracks NOTIFY tracksChanged)
    Q_PROPERTY(int currentAudioTrack READ currentAudioTrack WRITE setAudioTrack NOTIFY tracksChanged)
    Q_PROPERTY(int currentSubtitleTrack READ currentSubtitleTrack WRITE setSubtitleTrack NOTIFY tracksChanged)
    Q_PROPERTY(int playlistIndex READ playlistIndex NOTIFY playlistIndexChanged)
    Q_PROPERTY(int playlistCount READ playlistCount NOTIFY playlistCountChanged)
    Q_PROPERTY(bool hardwareDecoding READ hardwareDecoding WRITE setHardwareDecoding NOTIFY hardwareDecodingChanged)
    Q_PROPERTY(bool videoConfigured READ videoConfigured NOTIFY videoConfiguredChanged)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY reconnectingChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    // A track id no track has: "no subtitles" for setSubtitleTrack.
    static constexpr int NoTrack = -1;

    explicit MpvPlayer(QObject *parent = nullptr);
    ~MpvPlayer() override;

    // Qt Quick must draw with OpenGL for mpv's picture to reach the window (other backends
    // show a black item without a warning). Call before the first window exists.
    static void prepareGraphics();

    bool isValid() const { return m_core != nullptr; }
    std::shared_ptr<MpvCore> core() const { return m_core; }

    bool playing() const { return m_playing; }
    bool buffering() const { return m_buffering; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    double bufferedPosition() const { return m_bufferedPosition; }
    bool completed() const { return m_completed; }
    bool seekable() const { return m_seekable; }
    int volume() const { return m_volume; }
    // Maps with id (int), title and lang (texts, empty when mpv has none).
    QVariantList audioTracks() const { return m_audioTracks; }
    QVariantList subtitleTracks() const { return m_subtitleTracks; }
    int currentAudioTrack() const { return m_currentAudioTrack; }
    int currentSubtitleTrack() const { return m_currentSubtitleTrack; }
    int playlistIndex() const { return m_playlistIndex; }
    int playlistCount() const { return m_playlistCount; }
    bool hardwareDecoding() const { return m_hardwareDecoding; }
    bool videoConfigured() const { return m_videoConfigured; }
    bool renderReady() const { return m_renderReady; }
    // The stream broke off and is being loaded again.
    bool reconnecting() const { return m_reconnecting; }
    // Why the stream does not play, as a translation key (StreamRecovery); empty while it
    // plays or loads.
    QString failure() const { return m_failure; }
    // Tests shorten the waits of StreamRecovery.
    void setRecoveryTimes(std::chrono::milliseconds stall, std::chrono::milliseconds giveUp);

    Q_INVOKABLE void open(const QString &url);
    // Lets mpv hand web pages (YouTube's) to yt-dlp from now on, taking the first of the
    // streams that `format` names (yt-dlp's format choice). Off by default: see the options.
    Q_INVOKABLE void useWebPages(const QString &format);
    Q_INVOKABLE void openPlaylist(const QStringList &urls, int startIndex);
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void stop();
    // Clamped to [0, duration]. Before the duration is known (the item still opens), the
    // seek waits for it.
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void jump(int index);
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    // Clamped to [0, 100].
    Q_INVOKABLE void setVolume(int volume);
    Q_INVOKABLE void setAudioTrack(int id);
    // NoTrack hides subtitles.
    Q_INVOKABLE void setSubtitleTrack(int id);
    // On: mpv's "auto-safe" (hardware where it is known to work, software otherwise).
    void setHardwareDecoding(bool on);
    // What players made from now on start with (the user's setting); on by default.
    static void setHardwareDecodingDefault(bool on);
    static bool hardwareDecodingDefault();
    // The picture is shown at this width/height ratio (stretched when it differs from the
    // video's own), letterboxed inside the output; 0 or less keeps the video's ratio.
    Q_INVOKABLE void setAspectRatio(double ratio);
    // Plain-text subtitles in this colour, `size` pixels high on an output `outputHeight`
    // pixels high, inset 16 from the sides and 24 from the bottom.
    Q_INVOKABLE void setSubtitleStyle(const QColor &color, int size, int outputHeight);

    // Called by the video output's renderer, on the interface thread, once the render
    // context exists: sends the commands that waited for it.
    Q_INVOKABLE void renderContextReady();

signals:
    void playingChanged();
    void bufferingChanged();
    void positionChanged();
    void durationChanged();
    void bufferedPositionChanged();
    void completedChanged();
    void seekableChanged();
    void volumeChanged();
    void tracksChanged();
    void playlistIndexChanged();
    void playlistCountChanged();
    void hardwareDecodingChanged();
    void videoConfiguredChanged();
    void reconnectingChanged();
    void failureChanged();
    // The first picture of a new item reached the screen (sent by the video output).
    void firstFrame();
    // The item could not be opened or broke off. The text holds no address and no
    // credential, so it may be logged.
    void error(const QString &message);

private:
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handleProperty(quint64 id, const void *data, int format);
    void updatePlaying();
    void updateBuffering();
    void readTracks(const void *node);
    void command(const QStringList &arguments);
    void setProperty(const char *name, const QString &value);
    void whenReady(std::function<void()> step);
    void rememberAddresses(const QStringList &urls);
    void setPlaylist(const QStringList &urls);
    // A choice of the user's: any recovery under way stops.
    void chooseEntry(int index);
    void loadEntry(int index, double startAt);
    int playableNeighbour(int step) const;
    void reachedEnd();
    void brokeOff();
    void retry();
    void fail(const QString &key);
    void endRecovery();
    void setReconnecting(bool on);
    void setFailure(const QString &key);
    void restartStallWatch();
    void applyPendingSeek();
    void judgeFailedEnd();
    void judgeRefusal(StreamRecovery::Refusal refusal);
    bool askAgainAfterFailure();
    void askStatusOf(int entry);
    static void waitForVideoToClose(mpv_handle *handle);

    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<MpvCommandQueue> m_commands;
    std::atomic<bool> m_drainQueued{false};
    bool m_renderReady = false;
    std::vector<std::function<void()>> m_pending;
    QStringList m_addresses; // for cleaning log lines of them
    QStringList m_recentLog;

    bool m_paused = false;
    bool m_idle = true;
    bool m_pausedForCache = false;
    bool m_seeking = false;
    bool m_loading = false;
    bool m_playing = false;
    bool m_buffering = false;
    double m_position = 0;
    double m_duration = 0;
    double m_bufferedPosition = 0;
    bool m_completed = false;
    bool m_seekable = false;
    int m_volume = 100;
    QVariantList m_audioTracks;
    QVariantList m_subtitleTracks;
    int m_currentAudioTrack = NoTrack;
    int m_currentSubtitleTrack = NoTrack;
    int m_playlistIndex = -1;
    int m_playlistCount = 0;
    bool m_hardwareDecoding = false;
    bool m_videoConfigured = false;

    QStringList m_playlist;
    int m_loadsPending = 0; // loadfile commands whose START_FILE has not come yet
    double m_pendingSeek = -1; // asked for before the duration was known
    bool m_reconnecting = false;
    QString m_failure;
    QTimer m_stallWatch;
    QTimer m_retryTimer;
    QTimer m_judgeEnd;
    QString m_endError;
    bool m_endReplaced = false;
    quint64 m_loads = 0; // loads asked for so far, to tell whether an answer is still current
    bool m_entryPlayed = false; // the entry that loads last gave a picture or sound
    QNetworkAccessManager *m_statusAsker = nullptr;
    int m_attempt = 0;
    QElapsedTimer m_brokenSince; // the first break of the current sequence
    QElapsedTimer m_recoveredAt;
    double m_resumeAt = -1; // where a movie or episode that broke off goes on
    std::chrono::milliseconds m_giveUpAfter;
};
