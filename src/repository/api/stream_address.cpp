/*
 * Forms the playback addresses of live channels, catch-up, movies and episodes from the account's
 * server base and credentials, either one at a time or as whole playlists. Each public function
 * first checks that the account has user and server information and that the wanted item has a
 * usable id, and returns nothing otherwise; the helpers in the inner namespace then build the
 * address without further checks. Lists put kUnplayableEntry in place of entries that cannot be
 * played, so indexes stay aligned with the channels, and a list's time text is formatted once for
 * all its entries.
 */
#include "repository/api/stream_address.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUrl>

namespace StreamAddress {
namespace {

// An absent value is written as the text "null".
QString piece(const OptText &value)
{
    return value.value_or(QStringLiteral("null"));
}

// Letters, digits and "-._~" stay; everything else is encoded. The panel decodes before it
// compares, so this only matters for credentials that would otherwise end the segment.
QString credential(const OptText &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(piece(value)));
}

bool formable(const UserModel &account)
{
    // pathAddress and catchupAddress dereference userInfo, so every public entry point checks this
    // first.
    return account.userInfo.has_value() && account.serverInfo.has_value();
}

// A piece that the panel can serve: a text that is neither empty nor the "null" an absent
// value reads as.
bool usable(const OptText &value)
{
    // Example: "  null " trims to "null" and is not usable, while "12" is.
    return value && !value->trimmed().isEmpty() && value->trimmed() != QLatin1String("null");
}

// The file extension of a movie or episode: its own, else the one its details give, else
// "mp4", which panels serve most.
QString extensionOf(const OptText &own, const OptText &fromDetails = std::nullopt)
{
    if (usable(own))
        return *own;
    if (usable(fromDetails))
        return *fromDetails;
    return QStringLiteral("mp4");
}

// The catch-up duration in minutes: the archive depth, which panels give in days, whole.
std::optional<qlonglong> archiveMinutes(const OptText &depthDays)
{
    bool number = false;
    // Example: "3" gives 4320 minutes; "0", "-1", an empty text or "2.5" give nothing, because
    // toLongLong rejects a fraction.
    const qlonglong days = depthDays.value_or(QString()).trimmed().toLongLong(&number);
    if (!number || days <= 0)
        return std::nullopt;
    return days * 24 * 60;
}

QString base(const UserModel &account)
{
    // Without a server base the address still forms: the domain followed by ":null".
    return account.serverBase().value_or(account.domain + QStringLiteral(":null"));
}

QString pathAddress(const UserModel &account, QLatin1String kind, const QString &rest)
{
    return base(account) + u'/' + kind + u'/' + credential(account.userInfo->username) + u'/'
        + credential(account.userInfo->password) + u'/' + rest;
}

QDateTime at(Clock::time_point now, const QTimeZone &zone)
{
    const qint64 msecs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // A default-constructed zone is invalid, and the time then falls back to local time.
    return zone.isValid() ? QDateTime::fromMSecsSinceEpoch(msecs, zone) : QDateTime::fromMSecsSinceEpoch(msecs);
}

QString liveAddress(const UserModel &account, const ChannelLive &channel, const QString &streamFormat,
                    const QString &timeText)
{
    // The format text is appended straight to the stream id, before the ".m3u8" ending.
    return pathAddress(account, QLatin1String("live"),
                       piece(channel.stream_id) + streamFormat + QStringLiteral(".m3u8?t=") + timeText);
}

// The live addresses of a list, formed from one prefix (scheme, host, credentials): a list
// of 60,000 channels encodes the credentials once, not 60,000 times.
Playlist liveAddresses(const UserModel &account, const QStringList &streamIds, int startIndex,
                       const QString &streamFormat, const QString &timeText)
{
    const QString prefix = pathAddress(account, QLatin1String("live"), QString());
    const QString suffix = streamFormat + QStringLiteral(".m3u8?t=") + timeText;
    Playlist list{{}, startIndex};
    list.addresses.reserve(streamIds.size());
    for (const QString &id : streamIds)
        list.addresses << (usable(id) ? prefix + id + suffix : kUnplayableEntry);
    return list;
}

QString catchupAddress(const UserModel &account, const ChannelLive &channel, const QString &startText,
                       qlonglong minutes)
{
    // The credentials are encoded, but the stream id and start text go in as they are; the
    // duration is in whole minutes.
    return base(account) + QStringLiteral("/streaming/timeshift.php?username=") + credential(account.userInfo->username)
        + QStringLiteral("&password=") + credential(account.userInfo->password) + QStringLiteral("&stream=")
        + piece(channel.stream_id) + QStringLiteral("&start=") + startText + QStringLiteral("&duration=")
        + QString::number(minutes);
}

QString episodeAddress(const UserModel &account, const Episode &episode)
{
    return pathAddress(account, QLatin1String("series"), episode.id + u'.' + extensionOf(episode.container_extension));
}

} // namespace

QString liveTimeText(Clock::time_point now)
{
    // The microseconds within the current millisecond. Example: 23.456789 seconds prints "23.456"
    // and then "789", and a remainder of zero adds nothing; adding 1000 keeps a time before the
    // epoch in the range 0 to 999.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000;
    QString text = at(now, QTimeZone()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (micros != 0)
        text += QStringLiteral("%1").arg(micros < 0 ? micros + 1000 : micros, 3, 10, QLatin1Char('0'));
    return text;
}

QString catchupStartText(const UserModel &account, Clock::time_point now)
{
    // The panel's reported time zone when Qt knows its id, else local time; the text is the date,
    // a colon, then hour and minute joined by a dash.
    QTimeZone zone;
    if (account.serverInfo && account.serverInfo->timezone) {
        const QByteArray id = account.serverInfo->timezone->toUtf8();
        if (QTimeZone::isTimeZoneIdAvailable(id))
            zone = QTimeZone(id);
    }
    return at(now, zone).toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
}

bool playable(const ChannelLive &channel, bool catchup)
{
    // With catchup, the channel also needs a whole, positive archive depth.
    return usable(channel.stream_id) && (!catchup || archiveMinutes(channel.tv_archive_duration).has_value());
}

std::optional<QString> live(const UserModel &account, const ChannelLive &channel, const QString &streamFormat,
                            Clock::time_point now)
{
    if (!formable(account) || !usable(channel.stream_id))
        return std::nullopt;
    return liveAddress(account, channel, streamFormat, liveTimeText(now));
}

std::optional<QString> catchup(const UserModel &account, const ChannelLive &channel, Clock::time_point now)
{
    if (!formable(account) || !playable(channel, true))
        return std::nullopt;
    // The dereference holds because playable() has just confirmed that an archive depth exists.
    return catchupAddress(account, channel, catchupStartText(account, now),
                          *archiveMinutes(channel.tv_archive_duration));
}

std::optional<QString> catchupProgramme(const UserModel &account, const ChannelLive &channel, Clock::time_point start,
                                        std::chrono::seconds length)
{
    if (!formable(account) || !usable(channel.stream_id) || length <= std::chrono::seconds::zero())
        return std::nullopt;
    // Rounds the length up to whole minutes: 90 seconds gives 2 and 60 seconds gives 1. Unlike
    // catchup(), the archive depth is not checked.
    const qlonglong minutes = (length.count() + 59) / 60;
    return catchupAddress(account, channel, catchupStartText(account, start), minutes);
}

std::optional<QString> movie(const UserModel &account, const ChannelMovie &movie, const OptText &detailsExtension)
{
    if (!formable(account) || !usable(movie.stream_id))
        return std::nullopt;
    // The extension comes from the movie itself, then from its details, then "mp4".
    return pathAddress(account, QLatin1String("movie"),
                       *movie.stream_id + u'.' + extensionOf(movie.container_extension, detailsExtension));
}

std::optional<QString> episode(const UserModel &account, const Episode &episode)
{
    if (!formable(account) || !usable(episode.id))
        return std::nullopt;
    return episodeAddress(account, episode);
}

std::optional<Playlist> liveList(const UserModel &account, const QList<ChannelLive> &channels, int startIndex,
                                 const QString &streamFormat, Clock::time_point now)
{
    QStringList ids;
    ids.reserve(channels.size());
    for (const ChannelLive &channel : channels)
        ids << channel.stream_id.value_or(QString());
    return liveListOf(account, ids, startIndex, streamFormat, now);
}

std::optional<Playlist> liveListOf(const UserModel &account, const QStringList &streamIds, int startIndex,
                                   const QString &streamFormat, Clock::time_point now)
{
    // QStringList::value returns an empty string for an index out of range, so a bad startIndex
    // gives nothing.
    if (!formable(account) || !usable(streamIds.value(startIndex)))
        return std::nullopt;
    return liveAddresses(account, streamIds, startIndex, streamFormat, liveTimeText(now));
}

std::optional<Playlist> catchupList(const UserModel &account, const QList<ChannelLive> &channels, int startIndex,
                                    Clock::time_point now)
{
    // The channel being started must itself be playable; an index out of range yields a
    // default-constructed channel, which is checked like any other.
    if (!formable(account) || !playable(channels.value(startIndex), true))
        return std::nullopt;
    // One start text serves the whole list, so every entry starts from the same moment.
    const QString startText = catchupStartText(account, now);
    Playlist list{{}, startIndex};
    list.addresses.reserve(channels.size());
    for (const ChannelLive &channel : channels)
        list.addresses << (playable(channel, true) ? catchupAddress(account, channel, startText,
                                                                    *archiveMinutes(channel.tv_archive_duration))
                                                   : kUnplayableEntry);
    return list;
}

std::optional<Playlist> episodeList(const UserModel &account, const QList<Episode> &episodes, int startIndex)
{
    // An index out of range yields a default Episode, which is checked the same way as any other.
    if (!formable(account) || !usable(episodes.value(startIndex).id))
        return std::nullopt;
    Playlist list{{}, startIndex};
    list.addresses.reserve(episodes.size());
    for (const Episode &item : episodes)
        list.addresses << (usable(item.id) ? episodeAddress(account, item) : kUnplayableEntry);
    return list;
}

} // namespace StreamAddress
