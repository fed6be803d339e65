/*
 * Checks the StreamAddress builders, which turn an account (domain, credentials, reported port and
 * zone) and a catalogue item into a playable address, and the helpers that strip or redact
 * credentials in such addresses. Test data comes from small builders in the anonymous namespace
 * and one fixed moment, kMorning, set in a far-off zone that initTestCase also forces on the
 * process, so a time converted in the wrong zone gives a different text. Each builder returns an
 * optional: missing ids, archive depth or account parts must give no address. The last test starts
 * a PanelFixture server and checks over HTTP that encoded credentials are accepted and a wrong
 * password refused.
 */
#include "repository/api/stream_address.h"
#include "support/panel_fixture.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>

#include <ctime>

// Both types must be registered metatypes so they can be QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(UserModel)

using namespace StreamAddress;

namespace {

// The local time zone the tests run in: far from UTC and from the panel zones used below,
// so a conversion in the wrong zone shows.
constexpr char kLocalZone[] = "Asia/Kolkata";

// Builds an account with username "u", the given password and port, and an optional panel zone;
// the domain carries no port, so any port in an address must come from server_info.
UserModel account(const QString &password = QStringLiteral("p"), const OptText &timezone = std::nullopt,
                  const QString &port = QStringLiteral("8080"))
{
    UserModel user;
    user.domain = QStringLiteral("http://panel.example");
    user.userInfo = UserInfo{};
    user.userInfo->username = QStringLiteral("u");
    user.userInfo->password = password;
    user.serverInfo = ServerInfo{};
    user.serverInfo->port = port;
    user.serverInfo->timezone = timezone;
    return user;
}

// The archive depth defaults to "7" days so catch-up addresses can be built; the full depth then
// comes to 7 x 1440 = 10080 minutes.
ChannelLive channel(const QString &streamId, const OptText &archiveDuration = QStringLiteral("7"))
{
    ChannelLive live;
    live.stream_id = streamId;
    live.tv_archive_duration = archiveDuration;
    return live;
}

// Episodes default to the "mkv" extension, so a test that needs a missing extension must build the
// episode another way.
Episode episode(const QString &id, const QString &extension = QStringLiteral("mkv"))
{
    Episode item;
    item.id = id;
    item.container_extension = extension;
    return item;
}

// A wall-clock moment given in local time, with extra microseconds.
Clock::time_point localMoment(QDate date, QTime time, int microseconds = 0)
{
    // QDateTime is built in kLocalZone itself rather than the process zone, so the moment does not
    // depend on initTestCase; it only carries milliseconds, hence the separate microsecond term.
    const qint64 msecs = QDateTime(date, time, QTimeZone(kLocalZone)).toMSecsSinceEpoch();
    return Clock::time_point(std::chrono::milliseconds(msecs) + std::chrono::microseconds(microseconds));
}

// 09:05:07.123 in Kolkata is 03:35:07.123 UTC; most expected texts below derive from this moment.
const Clock::time_point kMorning = localMoment(QDate(2025, 2, 3), QTime(9, 5, 7, 123));

// Returns the raw, still percent-encoded value of the first "key=" item after the first '?', or an
// empty string when none matches; without a '?', indexOf gives -1 and the whole text is searched.
QString queryValue(const QString &address, const QString &key)
{
    const QStringList items = address.mid(address.indexOf(u'?') + 1).split(u'&');
    for (const QString &item : items) {
        if (item.startsWith(key + u'='))
            return item.mid(key.size() + 1);
    }
    return {};
}

} // namespace

class TestStreamAddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The process zone is set too, because the builders format times in local time when the
        // panel reports no usable zone; tzset makes the C library reread TZ.
        qputenv("TZ", kLocalZone);
        tzset();
        // Fails early if the zone is not available: Kolkata is UTC+5:30, an offset of 19800
        // seconds.
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(0).offsetFromUtc(), 5 * 3600 + 1800);
    }

    void liveForms_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("path");
        // The format goes in unchanged between the id and ".m3u8", whatever it is.
        QTest::newRow("default") << QString() << QStringLiteral("/live/u/p/12.m3u8");
        QTest::newRow(".ts") << QStringLiteral(".ts") << QStringLiteral("/live/u/p/12.ts.m3u8");
        QTest::newRow(".m3u8") << QStringLiteral(".m3u8") << QStringLiteral("/live/u/p/12.m3u8.m3u8");
        QTest::newRow(".mpegts") << QStringLiteral(".mpegts") << QStringLiteral("/live/u/p/12.mpegts.m3u8");
        QTest::newRow(".hls") << QStringLiteral(".hls") << QStringLiteral("/live/u/p/12.hls.m3u8");
    }
    void liveForms()
    {
        QFETCH(QString, format);
        QFETCH(QString, path);
        // Every row expects the same "t" value, the local time of kMorning with millisecond
        // digits, whatever the format.
        QCOMPARE(live(account(), channel(QStringLiteral("12")), format, kMorning),
                 QStringLiteral("http://panel.example:8080") + path + QStringLiteral("?t=2025-02-03T09:05:07.123"));
    }

    void liveTimeText_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("microseconds");
        QTest::addColumn<QString>("text");
        // The fraction has three digits when the extra microseconds are zero and six otherwise,
        // zero-padded: 5 ms and 7 microseconds give ".005007".
        QTest::newRow("whole milliseconds") << QTime(9, 5, 7, 123) << 0 << QStringLiteral("2025-02-03T09:05:07.123");
        QTest::newRow("microseconds") << QTime(9, 5, 7, 123) << 456 << QStringLiteral("2025-02-03T09:05:07.123456");
        QTest::newRow("leading zeros") << QTime(0, 0, 0, 5) << 7 << QStringLiteral("2025-02-03T00:00:00.005007");
        // Hours use the 24-hour clock, and a zero millisecond part still prints as ".000".
        QTest::newRow("afternoon, 24-hour") << QTime(21, 59, 59, 0) << 0 << QStringLiteral("2025-02-03T21:59:59.000");
    }
    void liveTimeText()
    {
        QFETCH(QTime, time);
        QFETCH(int, microseconds);
        QFETCH(QString, text);
        QCOMPARE(StreamAddress::liveTimeText(localMoment(QDate(2025, 2, 3), time, microseconds)), text);
    }

    void reportedPortIsUsed()
    {
        // The login went to :25461 but the panel reported 80: streams use 80.
        const UserModel user = account(QStringLiteral("p"), std::nullopt, QStringLiteral("80"));
        ChannelMovie film;
        film.stream_id = QStringLiteral("5");
        // Both movie and live addresses take the port from server_info, not from the domain.
        QVERIFY(movie(user, film)->startsWith(QStringLiteral("http://panel.example:80/movie/")));
        QVERIFY(live(user, channel(QStringLiteral("1")), {}, kMorning)
                    ->startsWith(QStringLiteral("http://panel.example:80/live/")));
    }

    void catchupStart_data()
    {
        QTest::addColumn<OptText>("panelZone");
        QTest::addColumn<QString>("start");
        // With no zone or a zone name that is not known, the start stays in the local zone: 09:05,
        // with the seconds dropped.
        QTest::newRow("no zone reported: local time") << OptText() << QStringLiteral("2025-02-03:09-05");
        QTest::newRow("unknown zone: local time")
            << OptText(QStringLiteral("Mars/Olympus")) << QStringLiteral("2025-02-03:09-05");
        // 09:05 in Kolkata is 04:35 in Paris (UTC+1 in February) and 22:35 the day before in New York.
        QTest::newRow("panel in Paris") << OptText(QStringLiteral("Europe/Paris"))
                                        << QStringLiteral("2025-02-03:04-35");
        QTest::newRow("panel in New York")
            << OptText(QStringLiteral("America/New_York")) << QStringLiteral("2025-02-02:22-35");
    }
    void catchupStart()
    {
        QFETCH(OptText, panelZone);
        QFETCH(QString, start);
        const UserModel user = account(QStringLiteral("p"), panelZone);
        // The start has the form date:HH-MM, and the duration stays the full archive depth
        // whatever the zone.
        QCOMPARE(
            catchup(user, channel(QStringLiteral("12")), kMorning),
            QStringLiteral("http://panel.example:8080/streaming/timeshift.php?username=u&password=p&stream=12&start=")
                + start + QStringLiteral("&duration=10080"));
    }

    void itemPiecesAsText_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        ChannelMovie film;
        film.stream_id = QStringLiteral("55");
        film.container_extension = QStringLiteral("mkv");
        // The addresses are built here in the data function, so each row holds the final text and
        // the test function only compares.
        QTest::newRow("movie") << *movie(account(), film)
                               << QStringLiteral("http://panel.example:8080/movie/u/p/55.mkv");
        QTest::newRow("episode") << *StreamAddress::episode(account(), episode(QStringLiteral("9")))
                                 << QStringLiteral("http://panel.example:8080/series/u/p/9.mkv");
        // Without an extension the panels' usual one is asked for, never ".null".
        QTest::newRow("episode without extension")
            << *StreamAddress::episode(account(), Episode::fromJson({{QStringLiteral("id"), QStringLiteral("9")}}))
            << QStringLiteral("http://panel.example:8080/series/u/p/9.mp4");
        ChannelMovie bare;
        bare.stream_id = QStringLiteral("55");
        QTest::newRow("movie without extension")
            << *movie(account(), bare) << QStringLiteral("http://panel.example:8080/movie/u/p/55.mp4");
        QTest::newRow("movie without extension, the details give one")
            << *movie(account(), bare, QStringLiteral("avi"))
            << QStringLiteral("http://panel.example:8080/movie/u/p/55.avi");
        // A details extension of "null" counts as no extension, so the mp4 fallback applies.
        QTest::newRow("movie without extension, details neither")
            << *movie(account(), bare, QStringLiteral("null"))
            << QStringLiteral("http://panel.example:8080/movie/u/p/55.mp4");
        // The panel takes the duration in minutes: the whole archive depth, days x 1440.
        QTest::newRow("catch-up duration in minutes")
            << *catchup(account(), channel(QStringLiteral("3"), QStringLiteral("3")), kMorning)
            << QStringLiteral("http://panel.example:8080/streaming/"
                              "timeshift.php?username=u&password=p&stream=3&start=2025-02-03:09-05&duration=4320");
        // A recorded programme plays from its own start for its own length, in whole minutes.
        using std::chrono::hours, std::chrono::seconds;
        // kMorning minus two hours is 07:05 local, and 1800 seconds is exactly 30 minutes.
        QTest::newRow("programme from its start")
            << *catchupProgramme(account(), channel(QStringLiteral("3"), QStringLiteral("3")), kMorning - hours(2),
                                 seconds(1800))
            << QStringLiteral("http://panel.example:8080/streaming/"
                              "timeshift.php?username=u&password=p&stream=3&start=2025-02-03:07-05&duration=30");
        // 1801 seconds is 30 minutes and 1 second, which rounds up to 31 so the end of the
        // programme is not cut off.
        QTest::newRow("programme length rounded up to a minute")
            << *catchupProgramme(account(), channel(QStringLiteral("3"), QStringLiteral("3")), kMorning, seconds(1801))
            << QStringLiteral("http://panel.example:8080/streaming/"
                              "timeshift.php?username=u&password=p&stream=3&start=2025-02-03:09-05&duration=31");
    }
    void itemPiecesAsText()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(address, expected);
    }

    // An item without its id (or a catch-up channel without a readable archive depth) cannot
    // be played: no address, instead of one ending in "null".
    void noAddressForItemsWithoutId()
    {
        ChannelLive noId;
        noId.tv_archive_duration = QStringLiteral("7");
        // A live address needs only the stream id and the account; catch-up also needs a numeric
        // archive depth, so a missing or "3 days" depth gives nothing.
        QCOMPARE(live(account(), noId, {}, kMorning), std::nullopt);
        QCOMPARE(catchup(account(), noId, kMorning), std::nullopt);
        QCOMPARE(catchup(account(), channel(QStringLiteral("3"), std::nullopt), kMorning), std::nullopt);
        QCOMPARE(catchup(account(), channel(QStringLiteral("3"), QStringLiteral("3 days")), kMorning), std::nullopt);
        QCOMPARE(catchupProgramme(account(), noId, kMorning, std::chrono::seconds(1800)), std::nullopt);
        // A programme of zero length gives no address.
        QCOMPARE(catchupProgramme(account(), channel(QStringLiteral("3")), kMorning, std::chrono::seconds(0)),
                 std::nullopt);
        ChannelMovie film;
        film.container_extension = QStringLiteral("mkv");
        // This movie has an extension but no id, so it still gets no address.
        QCOMPARE(movie(account(), film), std::nullopt);
        QCOMPARE(StreamAddress::episode(account(), Episode::fromJson({})), std::nullopt);
        QCOMPARE(StreamAddress::episode(account(), episode(QString())), std::nullopt);

        // In a list, the chosen entry decides; the others that cannot be played keep their
        // place as a stand-in the player passes over, never as an address ending in "null".
        const QList<ChannelLive> channels{channel(QStringLiteral("1"), QStringLiteral("2")), noId,
                                          channel(QStringLiteral("3"), std::nullopt)};
        // The id-less channel becomes kUnplayableEntry; the channel without archive depth keeps a
        // real address, since live playback does not need the depth.
        const auto lives = liveList(account(), channels, 0, {}, kMorning);
        QVERIFY(lives);
        QCOMPARE(lives->addresses.at(1), kUnplayableEntry);
        QVERIFY(lives->addresses.at(2).contains(QStringLiteral("/3.m3u8")));
        // Starting on an entry that cannot be played gives no list at all.
        QCOMPARE(liveList(account(), channels, 1, {}, kMorning), std::nullopt);
        const auto catchups = catchupList(account(), channels, 0, kMorning);
        QVERIFY(catchups);
        // For catch-up both the id-less channel and the one without archive depth cannot be
        // played, so starting at index 1 or 2 fails.
        QCOMPARE(catchups->addresses.mid(1), QStringList({kUnplayableEntry, kUnplayableEntry}));
        QCOMPARE(catchupList(account(), channels, 1, kMorning), std::nullopt);
        QCOMPARE(catchupList(account(), channels, 2, kMorning), std::nullopt);
        const QList<Episode> episodes{episode(QStringLiteral("9")), Episode::fromJson({})};
        const auto season = episodeList(account(), episodes, 0);
        QVERIFY(season);
        QCOMPARE(season->addresses.at(1), kUnplayableEntry);
        QCOMPARE(episodeList(account(), episodes, 1), std::nullopt);
        // Neither the real addresses nor the unplayable entries of any of the three lists may
        // contain "null".
        for (const QString &address : lives->addresses + catchups->addresses + season->addresses)
            QVERIFY2(!address.contains(QStringLiteral("null")), qPrintable(address));
    }

    void noAddressWithoutAccountParts_data()
    {
        QTest::addColumn<UserModel>("user");
        UserModel noUserInfo = account();
        // Each row removes one required part: without user_info there are no credentials, without
        // server_info no port.
        noUserInfo.userInfo.reset();
        UserModel noServerInfo = account();
        noServerInfo.serverInfo.reset();
        QTest::newRow("no user_info") << noUserInfo;
        QTest::newRow("no server_info") << noServerInfo;
        QTest::newRow("empty account") << UserModel{};
    }
    void noAddressWithoutAccountParts()
    {
        QFETCH(UserModel, user);
        const QList<ChannelLive> channels{channel(QStringLiteral("1"))};
        QVERIFY(!live(user, channels.first(), {}, kMorning));
        QVERIFY(!catchup(user, channels.first(), kMorning));
        ChannelMovie film;
        film.stream_id = QStringLiteral("5");
        QVERIFY(!movie(user, film));
        QVERIFY(!StreamAddress::episode(user, episode(QStringLiteral("1"))));
        QVERIFY(!liveList(user, channels, 0, {}, kMorning));
        QVERIFY(!catchupList(user, channels, 0, kMorning));
        // The list builders return no list at all rather than marking entries, since no entry
        // could be played.
        QVERIFY(!episodeList(user, {episode(QStringLiteral("1"))}, 0));
    }

    void lists()
    {
        const QList<Episode> season{episode(QStringLiteral("11")), episode(QStringLiteral("12")),
                                    episode(QStringLiteral("13")), episode(QStringLiteral("14")),
                                    episode(QStringLiteral("15"))};
        // startIndex is passed through and the list keeps every episode in order, each equal to
        // what the single-item builder gives.
        const Playlist episodes = *episodeList(account(), season, 2);
        QCOMPARE(episodes.startIndex, 2);
        QCOMPARE(episodes.addresses.size(), 5);
        for (int i = 0; i < season.size(); ++i)
            QCOMPARE(episodes.addresses.at(i), *StreamAddress::episode(account(), season.at(i)));

        const QList<ChannelLive> channels{channel(QStringLiteral("4")), channel(QStringLiteral("8")),
                                          channel(QStringLiteral("2"))};
        // The format argument reaches every live entry.
        const Playlist lives = *liveList(account(), channels, 1, QStringLiteral(".ts"), kMorning);
        QCOMPARE(lives.startIndex, 1);
        QCOMPARE(lives.addresses.size(), 3);
        for (int i = 0; i < channels.size(); ++i)
            QCOMPARE(lives.addresses.at(i), *live(account(), channels.at(i), QStringLiteral(".ts"), kMorning));

        const UserModel inParis = account(QStringLiteral("p"), QStringLiteral("Europe/Paris"));
        const Playlist catchups = *catchupList(inParis, channels, 0, kMorning);
        QCOMPARE(catchups.addresses.size(), 3);
        for (int i = 0; i < channels.size(); ++i)
            QCOMPARE(catchups.addresses.at(i), *catchup(inParis, channels.at(i), kMorning));
        // The third channel's start is 09:05 Kolkata time converted to Paris time.
        QCOMPARE(queryValue(catchups.addresses.at(2), QStringLiteral("start")), QStringLiteral("2025-02-03:04-35"));
        // An empty list with start index 0 still gives a playlist, with no addresses, rather than
        // no value.
        QVERIFY(liveList(account(), {}, 0, {}, kMorning)->addresses.isEmpty());
    }

    void credentialsCannotChangeTheAddress_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("encoded");
        // Unreserved characters pass unchanged; everything else is percent-encoded from its UTF-8
        // bytes.
        QTest::newRow("plain") << QStringLiteral("Ab9-._~") << QStringLiteral("Ab9-._~");
        QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("a%2Fb");
        QTest::newRow("query") << QStringLiteral("a?t=1") << QStringLiteral("a%3Ft%3D1");
        QTest::newRow("fragment") << QStringLiteral("a#b") << QStringLiteral("a%23b");
        // A literal "%25" is not taken as already encoded: the '%' itself becomes "%25", giving
        // "%2525", so decoding yields the password back exactly.
        QTest::newRow("percent") << QStringLiteral("100%25") << QStringLiteral("100%2525");
        QTest::newRow("ampersand, plus, space") << QStringLiteral("a&b+c d") << QStringLiteral("a%26b%2Bc%20d");
        QTest::newRow("non-ASCII") << QStringLiteral("pässwörd") << QStringLiteral("p%C3%A4ssw%C3%B6rd");
    }
    void credentialsCannotChangeTheAddress()
    {
        QFETCH(QString, password);
        QFETCH(QString, encoded);
        ChannelMovie film;
        film.stream_id = QStringLiteral("55");
        film.container_extension = QStringLiteral("mkv");
        const QString address = *movie(account(password), film);
        QCOMPARE(address, QStringLiteral("http://panel.example:8080/movie/u/") + encoded + QStringLiteral("/55.mkv"));
        const QUrl url(address);
        // A FullyEncoded path "/movie/u/<encoded>/55.mkv" splits into 5 pieces, the first empty; a
        // raw '/' in the password would add a sixth.
        QCOMPARE(url.path(QUrl::FullyEncoded).split(u'/').size(), 5);
        // A raw '?' or '#' in the password would start a query or fragment.
        QVERIFY(!url.hasQuery());
        QVERIFY(!url.hasFragment());
        QCOMPARE(QUrl::fromPercentEncoding(encoded.toUtf8()), password);
        // The catch-up query carries the password with the same encoding as the path.
        QCOMPARE(
            queryValue(*catchup(account(password), channel(QStringLiteral("1")), kMorning), QStringLiteral("password")),
            encoded);
    }

    void withoutCredentials_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("stripped");
        // Stripping removes the two segments after movie, series or live, and the username and
        // password items of the timeshift.php query, keeping everything else in order.
        QTest::newRow("movie") << QStringLiteral("http://h:80/movie/u/p/55.mkv")
                               << QStringLiteral("http://h:80/movie/55.mkv");
        // The extension is not checked, so even ".null" is stripped.
        QTest::newRow("episode") << QStringLiteral("https://h:443/series/u/p/9.null")
                                 << QStringLiteral("https://h:443/series/9.null");
        QTest::newRow("encoded password")
            << QStringLiteral("http://h:80/movie/u/a%2Fb/55.mkv") << QStringLiteral("http://h:80/movie/55.mkv");
        QTest::newRow("live") << QStringLiteral("http://h:80/live/u/p/12.ts.m3u8?t=2025-02-03T09:05:07.123")
                              << QStringLiteral("http://h:80/live/12.ts.m3u8?t=2025-02-03T09:05:07.123");
        QTest::newRow("catch-up") << QStringLiteral(
            "http://h:80/streaming/timeshift.php?username=u&password=p&stream=3&start=2025-02-03:09-05&duration=7")
                                  << QStringLiteral("http://h:80/streaming/"
                                                    "timeshift.php?stream=3&start=2025-02-03:09-05&duration=7");
        // Addresses of other shapes, and text that is not an absolute address, come back
        // unchanged.
        QTest::newRow("other shape") << QStringLiteral("http://h:80/images/a.png")
                                     << QStringLiteral("http://h:80/images/a.png");
        QTest::newRow("not an address") << QStringLiteral("movie/u/p/1.mkv") << QStringLiteral("movie/u/p/1.mkv");
    }
    void withoutCredentials()
    {
        QFETCH(QString, address);
        QFETCH(QString, stripped);
        QCOMPARE(StreamAddress::withoutCredentials(address), stripped);
    }

    void redactedLogText_data()
    {
        QTest::addColumn<QString>("text");
        ChannelMovie film;
        film.stream_id = QStringLiteral("5");
        // The password holds a slash, so it appears as "s3cr%2Fet" in addresses and as plain text
        // in the decoded row.
        const QString address = *movie(account(QStringLiteral("s3cr/et")), film);
        QTest::newRow("whole address") << QStringLiteral("Failed to open %1.").arg(address);
        QTest::newRow("quoted address") << QStringLiteral("Opening '%1'").arg(address);
        QTest::newRow("path only") << QStringLiteral("GET /movie/u/s3cr%2Fet/null.null 404");
        QTest::newRow("decoded password") << QStringLiteral("auth for u with s3cr/et refused");
        // This address has a different path from the one passed to redacted, yet its host and
        // credentials must still go.
        QTest::newRow("segment address") << QStringLiteral(
            "http error at http://panel.example:8080/hls/u/s3cr%2Fet/1/2.ts");
    }
    void redactedLogText()
    {
        QFETCH(QString, text);
        ChannelMovie film;
        film.stream_id = QStringLiteral("5");
        const QString address = *movie(account(QStringLiteral("s3cr/et")), film);
        // redacted gets the known addresses as a list; each row must lose the password in either
        // form, the host and the "/u/" username segment.
        const QString clean = redacted(text, {address});
        QVERIFY2(!clean.contains(QLatin1String("s3cr")), qPrintable(clean));
        QVERIFY2(!clean.contains(QLatin1String("panel.example")), qPrintable(clean));
        QVERIFY2(!clean.contains(QLatin1String("/u/")), qPrintable(clean));
    }

    // The real panel accepts encoded credentials: it decodes before comparing.
    void panelAcceptsEncodedCredentials()
    {
        // The password mixes characters that would break the path or query if left raw.
        const QString password = QStringLiteral("p/w?#%&x y");
        PanelFixture::Options options;
        options.movies = 3;
        options.extraArguments = {QStringLiteral("--password"), password};
        PanelFixture panel(options);
        // The fixture's reported port goes into server_info, as a login would give it, and the
        // host is the local loopback.
        UserModel user = account(password, std::nullopt, QString::number(panel.reportedPort()));
        user.domain = QStringLiteral("http://127.0.0.1");
        user.userInfo->username = PanelFixture::username();
        ChannelMovie film;
        film.stream_id = QStringLiteral("100001"); // the first movie id of a small catalogue
        film.container_extension = QStringLiteral("mkv");

        QNetworkAccessManager manager;
        const auto status = [&manager](const QString &address) {
            // StrictMode makes QUrl reject rather than correct anything not validly encoded, so
            // the request carries the address as the builder encoded it.
            QNetworkReply *reply = manager.head(QNetworkRequest(QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode)));
            QEventLoop loop;
            connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            // Bounds the wait at 60 seconds; if the reply never finishes the status attribute is
            // unset, toInt gives 0 and the comparison fails instead of hanging.
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
            const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // The reply is deleted only after its status has been read.
            delete reply;
            return code;
        };
        QCOMPARE(status(*movie(user, film)), 200);
        QCOMPARE(status(*catchup(user, channel(QStringLiteral("2")), Clock::now())), 200);
        // With the wrong password the same address must be refused with 401, showing the 200s
        // above were not given to any password.
        user.userInfo->password = QStringLiteral("p");
        QCOMPARE(status(*movie(user, film)), 401);
    }
};

QTEST_GUILESS_MAIN(TestStreamAddress)
#include "tst_stream_address.moc"
