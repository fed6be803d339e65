#include "repository/locale/epg_locale.h"

#include "repository/db/shared_pref.h"
#include "repository/locale/epg_match.h"
#include "repository/locale/store_support.h"

#include <QSet>

#include <SQLiteCpp/Statement.h>

#include <algorithm>

namespace {

// How far back a programme running now may have started: no channel's programme is longer.
constexpr qint64 kLongestProgramme = 24 * 3600;

constexpr const char *kColumns = "start_utc, stop_utc, title, sub_title, description, category, episode, icon";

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
    auto work = [channels = std::move(channels), now, globalOffsetMinutes](SQLite::Database &db) {
        const QString account = activeAccountNameIn(db);
        const std::string accountName = account.toStdString();
        SQLite::Statement running(db,
                                  std::string("SELECT ") + kColumns
                                      + " FROM main.epg_programmes WHERE account_name = ? AND channel_key = ?"
                                        " AND start_utc <= ? AND start_utc > ? ORDER BY start_utc DESC LIMIT 1");
        SQLite::Statement following(db,
                                    std::string("SELECT ") + kColumns
                                        + " FROM main.epg_programmes WHERE account_name = ? AND channel_key = ?"
                                          " AND start_utc > ? ORDER BY start_utc LIMIT 1");
        QList<NowNext> answers;
        answers.reserve(channels.size());
        for (const ChannelRef &channel : channels) {
            NowNext answer;
            const std::optional<QString> key = EpgMatch::guideKey(db, account, channel.epgChannelId, channel.name);
            if (key) {
                answer.guideKey = *key;
                const qint64 shift = qint64(globalOffsetMinutes + channelMinutes(db, accountName, *key)) * 60;
                const qint64 at = now - shift;
                const std::string keyText = key->toStdString();
                running.bind(1, accountName);
                running.bind(2, keyText);
                running.bind(3, static_cast<int64_t>(at));
                running.bind(4, static_cast<int64_t>(at - kLongestProgramme));
                if (running.executeStep()) {
                    XmltvProgramme programme = programmeOf(running, *key, shift);
                    if (!programme.stop || *programme.stop > now)
                        answer.now = std::move(programme);
                }
                running.reset();
                following.bind(1, accountName);
                following.bind(2, keyText);
                following.bind(3, static_cast<int64_t>(at));
                if (following.executeStep())
                    answer.next = programmeOf(following, *key, shift);
                following.reset();
            }
            answers.append(std::move(answer));
        }
        return answers;
    };
    co_return co_await sqlDb().run(std::move(work));
}

namespace {
QList<XmltvProgramme> programmesIn(SQLite::Database &db, const EpgLocale::ChannelRef &channel, qint64 from, qint64 to,
                                   int globalOffsetMinutes)
{
    const QString account = activeAccountNameIn(db);
    QList<XmltvProgramme> found;
    const std::optional<QString> key = EpgMatch::guideKey(db, account, channel.epgChannelId, channel.name);
    if (!key)
        return found;
    const std::string accountName = account.toStdString();
    const qint64 shift = qint64(globalOffsetMinutes + channelMinutes(db, accountName, *key)) * 60;
    SQLite::Statement window(db,
                             std::string("SELECT ") + kColumns
                                 + " FROM main.epg_programmes WHERE account_name = ? AND channel_key = ?"
                                   " AND start_utc >= ? AND start_utc < ? ORDER BY start_utc");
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
        live.reset();
        return programmesIn(db, channel, from, to, globalOffsetMinutes);
    };
    co_return co_await sqlDb().run(std::move(work));
}

QCoro::Task<EpgLocale::Coverage> EpgLocale::coverage()
{
    auto work = [](SQLite::Database &db) {
        const QString account = activeAccountNameIn(db);
        const std::string accountName = account.toStdString();
        // Both sides are read once: a lookup per channel would be 60,000 trips into the index.
        QSet<QString> keys;
        SQLite::Statement guideKeys(db, "SELECT DISTINCT channel_key FROM main.epg_programmes WHERE account_name = ?");
        guideKeys.bind(1, accountName);
        while (guideKeys.executeStep())
            keys.insert(QString::fromUtf8(guideKeys.getColumn(0).getText()));
        QSet<QString> names;
        SQLite::Statement nameKeys(db, "SELECT DISTINCT name_key FROM main.epg_channels WHERE account_name = ?");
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
