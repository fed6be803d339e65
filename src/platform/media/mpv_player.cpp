#include "platform/media/mpv_player.h"

#include "helpers/stream_redaction.h"
#include "platform/media/mpv_command_queue.h"
#include "platform/media/stream_recovery.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickWindow>
#include <QThread>

#include <mpv/client.h>

#include <clocale>

Q_LOGGING_CATEGORY(lcMedia, "zentrova.media")

namespace {

// Reply ids of the observed properties.
enum Observed : quint64 {
    Pause = 1,
    IdleActive,
    PausedForCache,
    Seeking,
    TimePos,
    Duration,
    CacheTime,
    EofReached,
    Seekable,
    Volume,
    TrackList,
    VoConfigured,
    Hwdec,
};

struct Observation
{
    Observed id;
    const char *name;
    mpv_format format;
};

constexpr Observation observations[] = {
    {Pause, "pause", MPV_FORMAT_FLAG},
    {IdleActive, "idle-active", MPV_FORMAT_FLAG},
    {PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG},
    {Seeking, "seeking", MPV_FORMAT_FLAG},
    {TimePos, "time-pos", MPV_FORMAT_DOUBLE},
    {Duration, "duration", MPV_FORMAT_DOUBLE},
    {CacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE},
    {EofReached, "eof-reached", MPV_FORMAT_FLAG},
    {Seekable, "seekable", MPV_FORMAT_FLAG},
    {Volume, "volume", MPV_FORMAT_DOUBLE},
    {TrackList, "track-list", MPV_FORMAT_NODE},
    {VoConfigured, "vo-configured", MPV_FORMAT_FLAG},
    {Hwdec, "hwdec", MPV_FORMAT_STRING},
};

// How many of mpv's warning and error lines are kept to explain the next failed item.
constexpr int kRecentLogLines = 8;
// How long after a failed end mpv's last lines about it are still awaited.
constexpr int kLogSettleMs = 150;
// A movie or episode that stops this close to its end has ended; earlier, it broke off.
constexpr double kEndSlackSeconds = 2.0;
// What a new player decodes with: the user's setting, read at start and changed in settings.
bool hardwareDecodingByDefault = true;

// Distinct credential sets remembered for cleaning log lines.
constexpr int kRememberedAddresses = 16;

bool flag(const void *data, int format)
{
    return format == MPV_FORMAT_FLAG && *static_cast<const int *>(data) != 0;
}

double number(const void *data, int format)
{
    return format == MPV_FORMAT_DOUBLE ? *static_cast<const double *>(data) : 0.0;
}

template<typename T>
void assign(T &member, T value, MpvPlayer *player, void (MpvPlayer::*changed)())
{
    if (member == value)
        return;
    member = value;
    emit(player->*changed)();
}

const mpv_node *mapValue(const mpv_node &map, const char *key)
{
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], key) == 0)
            return &map.u.list->values[i];
    }
    return nullptr;
}

QString nodeText(const mpv_node *node)
{
    return node && node->format == MPV_FORMAT_STRING ? QString::fromUtf8(node->u.string) : QString();
}

} // namespace

void MpvPlayer::prepareGraphics()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

MpvPlayer::MpvPlayer(QObject *parent)
    : QObject(parent)
    , m_giveUpAfter(StreamRecovery::kGiveUpAfter)
{
    m_stallWatch.setSingleShot(true);
    m_stallWatch.setInterval(StreamRecovery::kStallTime);
    connect(&m_stallWatch, &QTimer::timeout, this, [this] {
        if (!m_paused && !m_playlist.isEmpty() && m_failure.isEmpty() && !m_retryTimer.isActive())
            brokeOff();
    });
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &MpvPlayer::retry);
    m_judgeEnd.setSingleShot(true);
    m_judgeEnd.setInterval(kLogSettleMs);
    connect(&m_judgeEnd, &QTimer::timeout, this, &MpvPlayer::judgeFailedEnd);

    // mpv parses numbers with the C library and refuses to start under a locale whose
    // decimal separator is not ".". QGuiApplication sets the user's locale, so restore it.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *handle = mpv_create();
    if (!handle) {
        qCWarning(lcMedia) << "MPV ERROR: the player could not be created";
        return;
    }
    const std::pair<const char *, const char *> options[] = {
        {"vo", "libmpv"},
        // "auto-safe" decodes in software where no known-good device is found, and mpv
        // falls back to software when a hardware decoder fails on a stream.
        {"hwdec", hardwareDecodingByDefault ? "auto-safe" : "no"},
        {"idle", "yes"},
        // The player decides what follows the end of an entry (see reachedEnd): mpv keeps
        // it open, also when the playlist would have a next one.
        {"keep-open", "always"},
        // FFmpeg picks up a cut connection by itself where it can (a file read with byte
        // ranges, a stream reopened at once), briefly: what it does not mend comes back as
        // an end or an error, and the player's own tries take over (StreamRecovery).
        {"stream-lavf-o", "reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,reconnect_delay_max=1"},
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"osc", "no"},
        // Without an audio device mpv would drop the audio track (and its selection);
        // a null output keeps tracks selectable and the clock running.
        {"audio-fallback-to-null", "yes"},
        // The yt-dlp hook would also run on every stream that fails to open, spawning a
        // process and delaying the error by seconds. A trailer player may turn it on.
        {"ytdl", "no"},
    };
    for (const auto &[name, value] : options)
        mpv_set_option_string(handle, name, value);
    // Warnings carry the panel's HTTP answer ("HTTP error 404 Not Found").
    mpv_request_log_messages(handle, "warn");
    if (mpv_initialize(handle) < 0) {
        qCWarning(lcMedia) << "MPV ERROR: the player could not be initialised";
        mpv_destroy(handle);
        return;
    }
    m_core = std::make_shared<MpvCore>(handle);
    m_commands = MpvCommandQueue::create(m_core);
    for (const Observation &observed : observations)
        mpv_observe_property(handle, observed.id, observed.name, observed.format);
    mpv_set_wakeup_callback(
        handle,
        [](void *context) {
            // Runs on one of mpv's threads: only ask the interface thread to drain, once.
            auto *player = static_cast<MpvPlayer *>(context);
            if (!player->m_drainQueued.exchange(true))
                QMetaObject::invokeMethod(player, &MpvPlayer::drainEvents, Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer()
{
    if (!m_core)
        return;
    mpv_set_wakeup_callback(m_core->handle, nullptr, nullptr);
    // The last steps run after the queued commands, off the interface thread; the queue
    // keeps the core until then, and the renderer may hold it longer: it frees its render
    // context before the core.
    m_commands->post(waitForVideoToClose);
}

void MpvPlayer::waitForVideoToClose(mpv_handle *handle)
{
    // Destroying the core while the video output is up stalls for about 200 ms; stopping
    // first and letting the output close is quicker.
    const char *stopCommand[] = {"stop", nullptr};
    mpv_command(handle, stopCommand);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000) {
        int configured = 0;
        if (mpv_get_property(handle, "vo-configured", MPV_FORMAT_FLAG, &configured) < 0 || !configured)
            return;
        QThread::msleep(5);
    }
    qCWarning(lcMedia) << "MPV: the video output did not close in time";
}

void MpvPlayer::drainEvents()
{
    m_drainQueued = false;
    if (!m_core)
        return;
    while (true) {
        const mpv_event *event = mpv_wait_event(m_core->handle, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *property = static_cast<const mpv_event_property *>(event.data);
        handleProperty(event.reply_userdata, property->data, property->format);
        break;
    }
    case MPV_EVENT_START_FILE:
        m_recentLog.clear();
        m_loadsPending = std::max(0, m_loadsPending - 1);
        m_loading = true;
        updateBuffering();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (m_loading) {
            m_loading = false;
            m_entryPlayed = true;
            m_core->awaitingFirstFrame = true;
            updateBuffering();
            if (m_reconnecting) {
                setReconnecting(false);
                m_recoveredAt.start();
            }
            restartStallWatch();
            applyPendingSeek();
        }
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        // The end of an entry that another replaced: the new one still loads.
        const bool replaced = m_loadsPending > 0;
        m_loading = replaced;
        updateBuffering();
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            m_endError = QString::fromUtf8(mpv_error_string(end->error));
            m_endReplaced = replaced;
            // FFmpeg's lines that name the panel's answer may come after the end: read
            // them a moment later.
            m_judgeEnd.start();
        }
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *log = static_cast<const mpv_event_log_message *>(event.data);
        const QString line = StreamAddress::redacted(QString::fromUtf8(log->prefix) + QStringLiteral(": ")
                                                         + QString::fromUtf8(log->text).trimmed(),
                                                     m_addresses);
        qCDebug(lcMedia).noquote() << "mpv" << line;
        m_recentLog << line;
        while (m_recentLog.size() > kRecentLogLines)
            m_recentLog.removeFirst();
        break;
    }
    default:
        break;
    }
}

namespace {

// Closes a question about a stream's status without its answer reaching `receiver`.
void dropStatusQuestion(QNetworkReply *reply, QObject *receiver)
{
    reply->disconnect(receiver);
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
}

} // namespace

void MpvPlayer::judgeFailedEnd()
{
    QString message = m_endError;
    if (!m_recentLog.isEmpty())
        message += QStringLiteral(" (") + m_recentLog.join(QStringLiteral("; ")) + u')';
    const StreamRecovery::Refusal refusal = StreamRecovery::refusalIn(m_recentLog);
    m_recentLog.clear();
    emit error(StreamAddress::redacted(message, m_addresses));
    if (m_endReplaced || m_loadsPending > 0)
        return;
    // FFmpeg names the panel's refusals in its log, all but a 401 without a challenge: for a
    // stream that never opened and no named answer, the player asks once itself.
    if (refusal == StreamRecovery::Refusal::None && !m_entryPlayed && m_playlistIndex >= 0
        && m_playlistIndex < m_playlist.size() && m_playlist.at(m_playlistIndex).startsWith(QLatin1String("http"))) {
        askStatusOf(m_playlistIndex);
        return;
    }
    judgeRefusal(refusal);
}

void MpvPlayer::judgeRefusal(StreamRecovery::Refusal refusal)
{
    if (StreamRecovery::worthRetrying(refusal))
        brokeOff();
    else
        fail(StreamRecovery::messageKey(refusal));
}

void MpvPlayer::askStatusOf(int entry)
{
    if (!m_statusAsker)
        m_statusAsker = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(m_playlist.at(entry))};
    request.setTransferTimeout(5000);
    QNetworkReply *reply = m_statusAsker->get(request);
    const quint64 load = m_loads;
    // Only the status line is read; the connection closes as soon as it is known.
    auto judge = [this, reply, load] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        dropStatusQuestion(reply, this);
        if (load == m_loads)
            judgeRefusal(StreamRecovery::refusalOfStatus(status, QString::fromLatin1(reason)));
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, judge);
    connect(reply, &QNetworkReply::finished, this, judge);
}

void MpvPlayer::handleProperty(quint64 id, const void *data, int format)
{
    switch (static_cast<Observed>(id)) {
    case Pause:
        m_paused = flag(data, format);
        updatePlaying();
        break;
    case IdleActive:
        m_idle = flag(data, format);
        updatePlaying();
        break;
    case PausedForCache:
        m_pausedForCache = flag(data, format);
        updateBuffering();
        break;
    case Seeking:
        m_seeking = flag(data, format);
        updateBuffering();
        break;
    case TimePos: {
        const double position = number(data, format);
        if (position != m_position && !m_loading && !m_paused)
            restartStallWatch();
        assign(m_position, position, this, &MpvPlayer::positionChanged);
        break;
    }
    case Duration:
        assign(m_duration, number(data, format), this, &MpvPlayer::durationChanged);
        if (!m_loading)
            applyPendingSeek();
        break;
    case CacheTime:
        assign(m_bufferedPosition, number(data, format), this, &MpvPlayer::bufferedPositionChanged);
        break;
    case EofReached:
        assign(m_completed, flag(data, format), this, &MpvPlayer::completedChanged);
        if (m_completed)
            reachedEnd();
        break;
    case Seekable:
        assign(m_seekable, flag(data, format), this, &MpvPlayer::seekableChanged);
        break;
    case Volume:
        if (format == MPV_FORMAT_DOUBLE)
            assign(m_volume, int(std::lround(number(data, format))), this, &MpvPlayer::volumeChanged);
        break;
    case TrackList:
        readTracks(format == MPV_FORMAT_NODE ? data : nullptr);
        break;
    case VoConfigured:
        assign(m_videoConfigured, flag(data, format), this, &MpvPlayer::videoConfiguredChanged);
        break;
    case Hwdec:
        if (format == MPV_FORMAT_STRING) {
            const bool on = qstrcmp(*static_cast<char *const *>(data), "no") != 0;
            assign(m_hardwareDecoding, on, this, &MpvPlayer::hardwareDecodingChanged);
        }
        break;
    }
}

void MpvPlayer::updatePlaying()
{
    // Time spent paused by the user is no stall; the watch starts over when play resumes.
    if (m_paused)
        m_stallWatch.stop();
    else if (!m_stallWatch.isActive() && !m_idle && !m_playlist.isEmpty())
        restartStallWatch();
    assign(m_playing, !m_paused && !m_idle, this, &MpvPlayer::playingChanged);
}

void MpvPlayer::updateBuffering()
{
    assign(m_buffering, m_loading || m_pausedForCache || m_seeking, this, &MpvPlayer::bufferingChanged);
}

void MpvPlayer::readTracks(const void *data)
{
    QVariantList audio;
    QVariantList subtitles;
    int currentAudio = NoTrack;
    int currentSubtitle = NoTrack;
    const auto *list = static_cast<const mpv_node *>(data);
    if (list && list->format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < list->u.list->num; ++i) {
            const mpv_node &track = list->u.list->values[i];
            const QString type = nodeText(mapValue(track, "type"));
            const mpv_node *idNode = mapValue(track, "id");
            const mpv_node *selected = mapValue(track, "selected");
            if (!idNode || idNode->format != MPV_FORMAT_INT64)
                continue;
            const int id = int(idNode->u.int64);
            const bool isSelected = selected && selected->format == MPV_FORMAT_FLAG && selected->u.flag;
            const QVariantMap entry{{QStringLiteral("id"), id},
                                    {QStringLiteral("title"), nodeText(mapValue(track, "title"))},
                                    {QStringLiteral("lang"), nodeText(mapValue(track, "lang"))}};
            if (type == QLatin1String("audio")) {
                audio << entry;
                if (isSelected)
                    currentAudio = id;
            } else if (type == QLatin1String("sub")) {
                subtitles << entry;
                if (isSelected)
                    currentSubtitle = id;
            }
        }
    }
    if (audio == m_audioTracks && subtitles == m_subtitleTracks && currentAudio == m_currentAudioTrack
        && currentSubtitle == m_currentSubtitleTrack)
        return;
    m_audioTracks = audio;
    m_subtitleTracks = subtitles;
    m_currentAudioTrack = currentAudio;
    m_currentSubtitleTrack = currentSubtitle;
    emit tracksChanged();
}

namespace {
void run(mpv_handle *handle, const QStringList &arguments)
{
    std::vector<QByteArray> bytes;
    bytes.reserve(arguments.size());
    std::vector<const char *> pointers;
    for (const QString &argument : arguments) {
        bytes.push_back(argument.toUtf8());
        pointers.push_back(bytes.back().constData());
    }
    pointers.push_back(nullptr);
    const int result = mpv_command(handle, pointers.data());
    if (result < 0)
        qCDebug(lcMedia) << "MPV: command" << arguments.first() << "failed:" << mpv_error_string(result);
}
} // namespace

void MpvPlayer::command(const QStringList &arguments)
{
    if (m_commands)
        m_commands->post([arguments](mpv_handle *handle) { run(handle, arguments); });
}

void MpvPlayer::setProperty(const char *name, const QString &value)
{
    if (!m_commands)
        return;
    m_commands->post([name, value = value.toUtf8()](mpv_handle *handle) {
        const int result = mpv_set_property_string(handle, name, value.constData());
        if (result < 0)
            qCDebug(lcMedia) << "MPV: setting" << name << "failed:" << mpv_error_string(result);
    });
}

void MpvPlayer::whenReady(std::function<void()> step)
{
    if (m_renderReady)
        step();
    else
        m_pending.push_back(std::move(step));
}

void MpvPlayer::renderContextReady()
{
    if (m_renderReady)
        return;
    m_renderReady = true;
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto &step : pending)
        step();
}

void MpvPlayer::rememberAddresses(const QStringList &urls)
{
    // The addresses of one list are made from one account and carry the same credentials:
    // the first that carries any stands for the list (a list of 60,000 is not parsed whole).
    const auto carrying = std::find_if(urls.begin(), urls.end(),
                                       [](const QString &url) { return !StreamAddress::credentialsOf(url).isEmpty(); });
    if (carrying == urls.end())
        return;
    const QStringList credentials = StreamAddress::credentialsOf(*carrying);
    for (const QString &address : std::as_const(m_addresses)) {
        if (StreamAddress::credentialsOf(address) == credentials)
            return;
    }
    m_addresses << *carrying;
    while (m_addresses.size() > kRememberedAddresses)
        m_addresses.removeFirst();
}

void MpvPlayer::open(const QString &url)
{
    setPlaylist({url});
    chooseEntry(0);
}

void MpvPlayer::useWebPages(const QString &format)
{
    setProperty("ytdl-format", format);
    setProperty("ytdl", QStringLiteral("yes"));
}

void MpvPlayer::openPlaylist(const QStringList &urls, int startIndex)
{
    if (urls.isEmpty())
        return;
    setPlaylist(urls);
    chooseEntry(std::clamp(startIndex, 0, int(urls.size()) - 1));
}

void MpvPlayer::setPlaylist(const QStringList &urls)
{
    rememberAddresses(urls);
    m_playlist = urls;
    assign(m_playlistCount, int(urls.size()), this, &MpvPlayer::playlistCountChanged);
}

void MpvPlayer::chooseEntry(int index)
{
    if (index < 0 || index >= m_playlist.size())
        return;
    endRecovery();
    m_resumeAt = -1;
    m_pendingSeek = -1;
    loadEntry(index, -1);
}

void MpvPlayer::loadEntry(int index, double startAt)
{
    assign(m_playlistIndex, index, this, &MpvPlayer::playlistIndexChanged);
    // "replace" ends the entry that plays, and closes its stream, before the new one opens.
    QStringList options;
    // A reload after a break plays whatever the end left: an end kept open pauses mpv, and
    // the play asked before the reload can be overtaken by the end of the entry it replaces.
    // (A user's choice keeps the pause the user sets while it loads.)
    if (m_reconnecting)
        options << QStringLiteral("pause=no");
    if (startAt > 0)
        options << QStringLiteral("start=") + QString::number(startAt, 'f', 3);
    QStringList arguments{QStringLiteral("loadfile"), m_playlist.at(index), QStringLiteral("replace")};
    if (!options.isEmpty())
        arguments << options.join(u',');
    ++m_loadsPending;
    ++m_loads;
    m_entryPlayed = false;
    m_loading = true;
    updateBuffering();
    // The last item's length must not clamp a seek meant for this one.
    assign(m_duration, 0.0, this, &MpvPlayer::durationChanged);
    restartStallWatch();
    whenReady([this, arguments] { command(arguments); });
}

int MpvPlayer::playableNeighbour(int step) const
{
    // An entry that cannot be played stands in the list only to keep its positions.
    for (int index = m_playlistIndex + step; index >= 0 && index < m_playlist.size(); index += step) {
        if (m_playlist.at(index) != StreamAddress::kUnplayableEntry)
            return index;
    }
    return -1;
}

void MpvPlayer::reachedEnd()
{
    if (m_playlist.isEmpty() || m_retryTimer.isActive() || m_loadsPending > 0)
        return;
    // A live stream has no end: the panel closed it. A movie that stops short of its
    // length lost its connection.
    if (!m_seekable || m_duration <= 0 || m_position < m_duration - kEndSlackSeconds) {
        brokeOff();
        return;
    }
    m_stallWatch.stop();
    const int next = playableNeighbour(1);
    if (next >= 0) {
        // mpv paused at the end it kept open; the next episode plays.
        play();
        chooseEntry(next);
    }
}

void MpvPlayer::brokeOff()
{
    if (m_playlistIndex < 0 || m_playlistIndex >= m_playlist.size())
        return;
    m_stallWatch.stop();
    // A break soon after the last recovery continues its sequence: a stream that comes
    // back for a moment each time still gives up in time.
    const bool steady = !m_recoveredAt.isValid() || m_recoveredAt.hasExpired(StreamRecovery::kSteadyAfter.count());
    if (!m_reconnecting && (steady || !m_brokenSince.isValid())) {
        m_attempt = 0;
        m_brokenSince.start();
    }
    if (m_seekable && m_duration > 0 && !m_loading && m_position > 0)
        m_resumeAt = m_position;
    setReconnecting(true);
    if (m_brokenSince.hasExpired(m_giveUpAfter.count())) {
        fail(StreamRecovery::kNotAnswering);
        return;
    }
    qCInfo(lcMedia) << "MPV: the stream broke off; try" << m_attempt + 1;
    m_retryTimer.start(StreamRecovery::delayBefore(m_attempt++));
}

void MpvPlayer::retry()
{
    if (m_playlistIndex < 0 || m_playlistIndex >= m_playlist.size())
        return;
    // An end kept open leaves mpv paused, and the pause would carry over to the new load.
    play();
    loadEntry(m_playlistIndex, m_resumeAt);
}

void MpvPlayer::fail(const QString &key)
{
    endRecovery();
    setFailure(key);
    // Nothing more is asked of the panel for this entry.
    whenReady([this] { command({QStringLiteral("stop")}); });
}

void MpvPlayer::endRecovery()
{
    m_judgeEnd.stop();
    // A status still asked about belongs to the recovery that ends.
    if (m_statusAsker) {
        for (QNetworkReply *reply : m_statusAsker->findChildren<QNetworkReply *>())
            dropStatusQuestion(reply, this);
    }
    m_retryTimer.stop();
    m_stallWatch.stop();
    m_brokenSince.invalidate();
    m_recoveredAt.invalidate();
    m_attempt = 0;
    setReconnecting(false);
    setFailure({});
}

void MpvPlayer::setReconnecting(bool on)
{
    assign(m_reconnecting, on, this, &MpvPlayer::reconnectingChanged);
}

void MpvPlayer::setFailure(const QString &key)
{
    assign(m_failure, key, this, &MpvPlayer::failureChanged);
}

void MpvPlayer::restartStallWatch()
{
    if (!m_playlist.isEmpty())
        m_stallWatch.start();
}

void MpvPlayer::setRecoveryTimes(std::chrono::milliseconds stall, std::chrono::milliseconds giveUp)
{
    m_stallWatch.setInterval(stall);
    m_giveUpAfter = giveUp;
}

void MpvPlayer::play()
{
    whenReady([this] { setProperty("pause", QStringLiteral("no")); });
    askAgainAfterFailure();
}

bool MpvPlayer::askAgainAfterFailure()
{
    // Play, pressed under the message that the stream did not come back, asks for it again.
    if (m_failure.isEmpty() || m_playlistIndex < 0 || m_playlistIndex >= m_playlist.size())
        return false;
    const double at = m_resumeAt;
    endRecovery();
    loadEntry(m_playlistIndex, at);
    return true;
}

void MpvPlayer::pause()
{
    whenReady([this] { setProperty("pause", QStringLiteral("yes")); });
}

void MpvPlayer::togglePlay()
{
    if (!m_failure.isEmpty()) {
        play();
        return;
    }
    whenReady([this] { command({QStringLiteral("cycle"), QStringLiteral("pause")}); });
}

void MpvPlayer::stop()
{
    endRecovery();
    setPlaylist({});
    assign(m_playlistIndex, -1, this, &MpvPlayer::playlistIndexChanged);
    m_pendingSeek = -1;
    whenReady([this] { command({QStringLiteral("stop")}); });
}

void MpvPlayer::seek(double seconds)
{
    // mpv refuses a seek while the item opens, and the length is not known before: a
    // resume chosen early would land at 0.
    if (m_loading || m_duration <= 0) {
        m_pendingSeek = std::max(seconds, 0.0);
        return;
    }
    const double target = std::clamp(seconds, 0.0, m_duration);
    whenReady([this, target] {
        command({QStringLiteral("seek"), QString::number(target, 'f', 3), QStringLiteral("absolute")});
    });
}

void MpvPlayer::applyPendingSeek()
{
    if (m_pendingSeek < 0 || m_duration <= 0)
        return;
    const double target = std::min(std::exchange(m_pendingSeek, -1), m_duration);
    whenReady([this, target] {
        command({QStringLiteral("seek"), QString::number(target, 'f', 3), QStringLiteral("absolute")});
    });
}

void MpvPlayer::jump(int index)
{
    chooseEntry(index);
}

void MpvPlayer::next()
{
    chooseEntry(playableNeighbour(1));
}

void MpvPlayer::previous()
{
    chooseEntry(playableNeighbour(-1));
}

void MpvPlayer::setVolume(int volume)
{
    // mpv accepts volume before anything plays; no need to wait for the video output.
    setProperty("volume", QString::number(std::clamp(volume, 0, 100)));
}

void MpvPlayer::setAudioTrack(int id)
{
    whenReady([this, id] { setProperty("aid", QString::number(id)); });
}

void MpvPlayer::setSubtitleTrack(int id)
{
    whenReady([this, id] { setProperty("sid", id == NoTrack ? QStringLiteral("no") : QString::number(id)); });
}

void MpvPlayer::setHardwareDecoding(bool on)
{
    setProperty("hwdec", on ? QStringLiteral("auto-safe") : QStringLiteral("no"));
}

void MpvPlayer::setHardwareDecodingDefault(bool on)
{
    hardwareDecodingByDefault = on;
}

bool MpvPlayer::hardwareDecodingDefault()
{
    return hardwareDecodingByDefault;
}

void MpvPlayer::setAspectRatio(double ratio)
{
    // mpv's "no" keeps the video's own ratio; "-1" would also do but reads as a number.
    setProperty("video-aspect-override", ratio > 0 ? QString::number(ratio, 'f', 6) : QStringLiteral("no"));
}

void MpvPlayer::setSubtitleStyle(const QColor &color, int size, int outputHeight)
{
    // mpv measures subtitle sizes and margins in pixels of a 720-pixel-high output and scales
    // them with the real one; convert so that what the user chose is what the screen shows.
    const double scale = outputHeight > 0 ? 720.0 / outputHeight : 1.0;
    setProperty("sub-color", color.name(QColor::HexArgb));
    setProperty("sub-font-size", QString::number(std::max(1.0, size * scale), 'f', 1));
    setProperty("sub-margin-x", QString::number(std::lround(16 * scale)));
    setProperty("sub-margin-y", QString::number(std::lround(24 * scale)));
    setProperty("sub-align-x", QStringLiteral("center"));
}
