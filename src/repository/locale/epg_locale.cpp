/*
 * Reads the active account's stored guide for display. Each public coroutine wraps its work in a
 * lambda that sqlDb().run() executes with the connection. For each account and guide channel key,
 * epg_versions names the generation of epg_programmes rows that readers use, and every read goes
 * through it, so rows of an import not yet swapped in stay unseen. A channel is matched to its
 * guide key as EpgMatch does. Every time that leaves is stored UTC plus (global minutes + the
 * channel's own from epg_offsets) × 60.
 */
#include "repository/locale/epg_locale.h"

#include "repository/db/shared_pref.h"
#include "repository/locale/epg_match.h"
#include "repository/locale/store_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <SQLiteCpp/Statement.h>

#include <algorithm>

namespace {

// How far back a programme running now may have started: no channel's programme is longer.
constexpr qint64 kLongestProgramme = 24 * 3600;

// Expects the first eight columns in this order: start, stop, title, sub title, description,
// category, episode, icon, as both programme queries select them. `shift` is added to start and
// stop; a NULL stop leaves the programme without one.
XmltvProgramme programmeOf(SQLite::Statement &row, const QString &key, qint64 shift)
{
    XmltvProgramme programme;
    programme.channel = key;
    programme.start = row.getColumn(0).getInt64() + shift;
    if (!row.getColumn(1).isNull())
        programme.stop = row.getColumn(1).getInt64() + shift;
    const auto text = [&row](int column) { return QString::fromUtf8(row.getColumn(column).getText()); };
    programme.title = text(2);
    programme.subTitle = text(3);
    programme.description = text(4);
    programme.category = text(5);
    programme.episode = text(6);
    programme.icon = text(7);
    return programme;
}

// A channel without a row in epg_offsets has offset 0.
int channelMinutes(SQLite::Database &db, const std::string &account, const QString &key)
{
    SQLite::Statement offset(db, "SELECT minutes FROM main.epg_offsets WHERE account_name = ? AND channel_key = ?");
    offset.bind(1, account);
    offset.bind(2, key.toStdString());
    return offset.executeStep() ? offset.getColumn(0).getInt() : 0;
}

} // namespace

QCoro::Task<QList<EpgLocale::NowNext>> EpgLocale::nowNext(QList<ChannelRef> channels, qint64 now,
                                                          int globalOffsetMinutes)
{
    // The page goes to SQLite as one JSON array of [guide id, name key]: one statement finds
    // every channel's guide, its offset and its running and next programme (two index reads
    // each), where a statement per channel and step spent most of the time preparing.
    auto work = [channels = std::move(channels), now, globalOffsetMinutes](SQLite::Database &db) {
        // One [guide id, name key] pair per channel, in page order. An empty id or key goes as
        // JSON null, so its equality lookup matches nothing. json_each's key is the pair's
        // position; it comes back as column 8 and places each row in `answers`.
        QJsonArray page;
        for (const ChannelRef &channel : std::as_const(channels)) {
            const QString nameKey = EpgMatch::nameKey(channel.name);
            page.append(QJsonArray{channel.epgChannelId.isEmpty() ? QJsonValue() : QJsonValue(channel.epgChannelId),
                                   nameKey.isEmpty() ? QJsonValue() : QJsonValue(nameKey)});
        }
        const QByteArray pageText = QJsonDocument(page).toJson(QJsonDocument::Compact);
        // Both steps materialised: the page's channels drive every lookup (else the planner
        // may walk the account's channels and evaluate the match for each).
        static const std::string nowNextOfPage
            = std::string("WITH page AS (SELECT key AS i, json_extract(value, '$[0]') AS id, json_extract(value, "
                          "'$[1]') AS name_key"
                          "  FROM json_each(?2)),"
                          " keyed AS MATERIALIZED (SELECT i, coalesce("
                          "  (SELECT v.channel_key FROM main.epg_versions AS v WHERE v.account_name = ?1 AND "
                          "v.channel_key = page.id),"
                          "  (SELECT n.channel_key FROM main.epg_channels AS n WHERE n.account_name = ?1"
                          "   AND n.name_key = page.name_key AND ")
            + EpgMatch::kNameHasGuide
            + " ORDER BY n.channel_key LIMIT 1))"
              "  AS channel_key FROM page),"
              " shifted AS (SELECT k.i, k.channel_key, v.generation, (?3 + coalesce(o.minutes, 0)) * 60 AS shift"
              "  FROM keyed AS k JOIN main.epg_versions AS v ON v.account_name = ?1 AND v.channel_key = k.channel_key"
              "  LEFT JOIN main.epg_offsets AS o ON o.account_name = ?1 AND o.channel_key = k.channel_key),"
              " starts AS MATERIALIZED (SELECT s.*,"
              "  (SELECT p.start_utc FROM main.epg_programmes AS p WHERE p.account_name = ?1 AND p.generation = "
              "s.generation"
              "   AND p.channel_key = s.channel_key AND p.start_utc <= ?4 - s.shift AND p.start_utc > ?4 - s.shift - ?5"
              "   ORDER BY p.start_utc DESC LIMIT 1) AS now_start,"
              "  (SELECT p.start_utc FROM main.epg_programmes AS p WHERE p.account_name = ?1 AND p.generation = "
              "s.generation"
              "   AND p.channel_key = s.channel_key AND p.start_utc > ?4 - s.shift ORDER BY p.start_utc LIMIT 1) AS "
              "next_start"
              "  FROM shifted AS s)"
              " SELECT p.start_utc, p.stop_utc, p.title, p.sub_title, p.description, p.category, p.episode, p.icon,"
              "  st.i, st.channel_key, st.shift, p.start_utc = st.next_start"
              " FROM starts AS st LEFT JOIN main.epg_programmes AS p ON p.account_name = ?1"
              "  AND p.generation = st.generation AND p.channel_key = st.channel_key"
              "  AND p.start_utc IN (st.now_start, st.next_start)";
        // keyed prefers the guide id when epg_versions has it, else the first guide channel by key
        // whose name key matches, the same choice EpgMatch::guideKey makes. The inner join in
        // shifted drops channels without a guide. Comparing stored starts with ?4 minus the shift
        // is the same as comparing shifted starts with now. With now 10,000 and shift 3,600, the
        // running programme is the latest stored start at or before 6,400 and after 6,400 −
        // 86,400. The next one is the first start after 6,400.
        SQLite::Statement read(db, nowNextOfPage);
        read.bind(1, activeAccountNameIn(db).toStdString());
        // Not copied: pageText lives until the lambda returns, past every step of `read`.
        read.bindNoCopy(2, pageText.constData());
        read.bind(3, static_cast<int64_t>(globalOffsetMinutes));
        read.bind(4, static_cast<int64_t>(now));
        read.bind(5, static_cast<int64_t>(kLongestProgramme));
        // A channel that gets no row keeps a default answer with an empty guideKey.
        QList<NowNext> answers(channels.size());
        while (read.executeStep()) {
            const qsizetype index = read.getColumn(8).getInt();
            if (index < 0 || index >= answers.size())
                continue;
            NowNext &answer = answers[index];
            // Set before the programme check: a channel whose guide has neither a running nor a
            // next programme still comes back as one row with NULL programme columns, and keeps
            // its key.
            answer.guideKey = QString::fromUtf8(read.getColumn(9).getText());
            if (read.getColumn(0).isNull())
                continue;
            XmltvProgramme programme = programmeOf(read, answer.guideKey, read.getColumn(10).getInt64());
            // Column 11 is 1 for the row whose start is next_start. The other row is the latest
            // programme to start, which may already have ended: with a shifted stop at 9:30 and
            // now at 9:45, `now` stays empty.
            if (read.getColumn(11).getInt() != 0)
                answer.next = std::move(programme);
            else if (!programme.stop || *programme.stop > now)
                answer.now = std::move(programme);
        }
        return answers;
    };
    co_return co_await sqlDb().run(std::move(work));
}

namespace {
// Finds the guide key, then reads the programmes of the generation epg_versions names for it. The
// stored window is widened back by the longest programme and the shift taken off. A programme is
// then kept only if its shifted stop lies after `from`; one without a stop counts as ending a
// second after its start. Example: with `from` 1,000 and shift 0, a programme from 900 to 1,100
// starts before the window yet is fetched and kept.
QList<XmltvProgramme> programmesIn(SQLite::Database &db, const EpgLocale::ChannelRef &channel, qint64 from, qint64 to,
                                   int globalOffsetMinutes)
{
    const QString account = activeAccountNameIn(db);
    QList<XmltvProgramme> found;
    const std::optional<QString> key = EpgMatch::guideKey(db, account, channel.epgChannelId, channel.name);
    if (!key)
        return found;
    const std::string accountName = account.toStdString();
    // The minutes are added as int, then widened before the multiplication by 60.
    const qint64 shift = qint64(globalOffsetMinutes + channelMinutes(db, accountName, *key)) * 60;
    SQLite::Statement window(db,
                             "SELECT p.start_utc, p.stop_utc, p.title, p.sub_title, p.description, p.category,"
                             " p.episode, p.icon FROM main.epg_versions AS v JOIN main.epg_programmes AS p"
                             " ON p.account_name = v.account_name AND p.generation = v.generation"
                             " AND p.channel_key = v.channel_key WHERE v.account_name = ? AND v.channel_key = ?"
                             " AND p.start_utc >= ? AND p.start_utc < ? ORDER BY p.start_utc");
    window.bind(1, accountName);
    window.bind(2, key->toStdString());
    window.bind(3, static_cast<int64_t>(from - shift - kLongestProgramme));
    window.bind(4, static_cast<int64_t>(to - shift));
    while (window.executeStep()) {
        XmltvProgramme programme = programmeOf(window, *key, shift);
        if (programme.stop.value_or(programme.start + 1) > from)
            found.append(std::move(programme));
    }
    return found;
}
} // namespace

QCoro::Task<QList<XmltvProgramme>> EpgLocale::programmes(ChannelRef channel, qint64 from, qint64 to,
                                                         int globalOffsetMinutes)
{
    auto work = [channel = std::move(channel), from, to, globalOffsetMinutes](SQLite::Database &db) {
        return programmesIn(db, channel, from, to, globalOffsetMinutes);
    };
    co_return co_await sqlDb().run(std::move(work));
}

QCoro::Task<QList<XmltvProgramme>> EpgLocale::programmesOfStream(QString streamId, qint64 from, qint64 to,
                                                                 int globalOffsetMinutes)
{
    auto work = [streamId = std::move(streamId), from, to, globalOffsetMinutes](SQLite::Database &db) {
        SQLite::Statement live(db,
                               "SELECT epg_channel_id, name FROM main.lives WHERE account_name = ?"
                               " AND stream_id = ? LIMIT 1");
        live.bind(1, activeAccountNameIn(db).toStdString());
        live.bind(2, streamId.toStdString());
        if (!live.executeStep())
            return QList<XmltvProgramme>();
        const ChannelRef channel{QString::fromUtf8(live.getColumn(0).getText()),
                                 QString::fromUtf8(live.getColumn(1).getText())};
        // The guide id and name are already copied out; the row is released before programmesIn
        // runs its own statements on the connection.
        live.reset();
        return programmesIn(db, channel, from, to, globalOffsetMinutes);
    };
    co_return co_await sqlDb().run(std::move(work));
}

// Reads the account's guide keys, and the name keys that have a guide, into two sets, then walks
// the live channels once. A channel counts as having a guide when its non-empty epg_channel_id is
// a guide key or its name key is among those names. These are the tests EpgMatch::guideKey makes
// for one channel at a time.
QCoro::Task<EpgLocale::Coverage> EpgLocale::coverage()
{
    auto work = [](SQLite::Database &db) {
        const QString account = activeAccountNameIn(db);
        const std::string accountName = account.toStdString();
        // Both sides are read once: a lookup per channel would be 60,000 trips into the index.
        QSet<QString> keys;
        SQLite::Statement guideKeys(db, "SELECT channel_key FROM main.epg_versions WHERE account_name = ?");
        guideKeys.bind(1, accountName);
        while (guideKeys.executeStep())
            keys.insert(QString::fromUtf8(guideKeys.getColumn(0).getText()));
        QSet<QString> names;
        SQLite::Statement nameKeys(db,
                                   std::string("SELECT DISTINCT name_key FROM main.epg_channels AS n"
                                               " WHERE n.account_name = ? AND ")
                                       + EpgMatch::kNameHasGuide);
        nameKeys.bind(1, accountName);
        while (nameKeys.executeStep())
            names.insert(QString::fromUtf8(nameKeys.getColumn(0).getText()));
        Coverage coverage;
        SQLite::Statement lives(db, "SELECT epg_channel_id, name FROM main.lives WHERE account_name = ?");
        lives.bind(1, accountName);
        while (lives.executeStep()) {
            ++coverage.channels;
            const QString id = QString::fromUtf8(lives.getColumn(0).getText());
            if ((!id.isEmpty() && keys.contains(id))
                || names.contains(EpgMatch::nameKey(QString::fromUtf8(lives.getColumn(1).getText()))))
                ++coverage.withGuide;
        }
        return coverage;
    };
    co_return co_await sqlDb().run(std::move(work));
}

// No guide key gives none; a guide without a stored offset gives 0.
QCoro::Task<std::optional<int>> EpgLocale::channelOffset(ChannelRef channel)
{
    auto work = [channel = std::move(channel)](SQLite::Database &db) -> std::optional<int> {
        const QString account = activeAccountNameIn(db);
        const std::optional<QString> key = EpgMatch::guideKey(db, account, channel.epgChannelId, channel.name);
        if (!key)
            return std::nullopt;
        return channelMinutes(db, account.toStdString(), *key);
    };
    co_return co_await sqlDb().run(std::move(work));
}

QCoro::Task<void> EpgLocale::setChannelOffset(ChannelRef channel, int minutes)
{
    auto work = [channel = std::move(channel), minutes](SQLite::Database &db) {
        const QString account = activeAccountNameIn(db);
        const std::optional<QString> key = EpgMatch::guideKey(db, account, channel.epgChannelId, channel.name);
        if (!key)
            return;
        // The offset is stored under the guide key, not the stream, so live channels matched to
        // the same guide share it.
        SQLite::Statement write(db,
                                "INSERT OR REPLACE INTO main.epg_offsets (account_name, channel_key, minutes)"
                                " VALUES (?, ?, ?)");
        write.bind(1, account.toStdString());
        write.bind(2, key->toStdString());
        write.bind(3,
                   std::clamp(minutes, SharedPreferService::kMinGuideOffsetMinutes,
                              SharedPreferService::kMaxGuideOffsetMinutes));
        write.exec();
    };
    co_await sqlDb().run(std::move(work));
}
