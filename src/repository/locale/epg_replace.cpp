#include "repository/locale/epg_replace.h"

#include "repository/locale/epg_match.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace {
int s_lastStaging = 0;

void bindText(SQLite::Statement &statement, int index, const QString &text)
{
    if (text.isEmpty())
        statement.bind(index);
    else
        statement.bind(index, text.toStdString());
}

std::string sql(const QString &text)
{
    return text.toStdString();
}
} // namespace

struct EpgReplace::Statements
{
    SQLite::Statement programme;
    SQLite::Statement channel;
};

EpgReplace::EpgReplace(SQLite::Database &db, QString account)
    : m_db(db)
    , m_account(std::move(account))
{
    const int staging = ++s_lastStaging;
    m_programmes = QStringLiteral("epg_staging_%1").arg(staging);
    m_channels = QStringLiteral("epg_staging_channels_%1").arg(staging);
    // No key and no index while rows come in: one plain insert each, sorted at the end.
    m_db.exec(sql(QStringLiteral("CREATE TEMP TABLE %1 (channel_key TEXT NOT NULL, start_utc INTEGER NOT NULL,"
                                 " stop_utc INTEGER, title TEXT, sub_title TEXT, description TEXT,"
                                 " category TEXT, episode TEXT, icon TEXT)")
                      .arg(m_programmes)));
    m_db.exec(sql(QStringLiteral("CREATE TEMP TABLE %1 (channel_key TEXT NOT NULL, display_name TEXT NOT NULL,"
                                 " name_key TEXT NOT NULL, icon TEXT, PRIMARY KEY (channel_key, display_name))"
                                 " WITHOUT ROWID")
                      .arg(m_channels)));
    m_statements.reset(new Statements{
        SQLite::Statement(
            m_db, sql(QStringLiteral("INSERT INTO temp.%1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(m_programmes))),
        SQLite::Statement(m_db,
                          sql(QStringLiteral("INSERT OR REPLACE INTO temp.%1 VALUES (?, ?, ?, ?)").arg(m_channels))),
    });
}

EpgReplace::~EpgReplace()
{
    m_statements.reset();
    m_db.tryExec(sql(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(m_programmes)));
    m_db.tryExec(sql(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(m_channels)));
}

void EpgReplace::stage(const QList<XmltvChannel> &channels, const QList<XmltvProgramme> &programmes)
{
    SQLite::Transaction transaction(m_db);
    SQLite::Statement &channel = m_statements->channel;
    for (const XmltvChannel &item : channels) {
        // A channel without a name is still a channel: its id is a name too.
        QStringList names = item.displayNames;
        if (!names.contains(item.id))
            names.append(item.id);
        for (const QString &name : std::as_const(names)) {
            channel.bind(1, item.id.toStdString());
            channel.bind(2, name.toStdString());
            channel.bind(3, EpgMatch::nameKey(name).toStdString());
            bindText(channel, 4, item.icon);
            channel.exec();
            channel.reset();
        }
    }
    SQLite::Statement &insert = m_statements->programme;
    for (const XmltvProgramme &item : programmes) {
        insert.bind(1, item.channel.toStdString());
        insert.bind(2, static_cast<int64_t>(item.start));
        if (item.stop)
            insert.bind(3, static_cast<int64_t>(*item.stop));
        else
            insert.bind(3);
        bindText(insert, 4, item.title);
        bindText(insert, 5, item.subTitle);
        bindText(insert, 6, item.description);
        bindText(insert, 7, item.category);
        bindText(insert, 8, item.episode);
        bindText(insert, 9, item.icon);
        insert.exec();
        insert.reset();
    }
    transaction.commit();
}

EpgReplace::Result EpgReplace::finish(qint64 now)
{
    // Sorted, without duplicates, with every stop settled, before the swap's transaction:
    // the stored guide is not held while this runs.
    const QString ready = m_programmes + QStringLiteral("_ready");
    m_db.exec(sql(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(ready)));
    m_db.exec(
        sql(QStringLiteral(
                "CREATE TEMP TABLE %1 AS SELECT channel_key, start_utc,"
                " CASE WHEN next_start IS NOT NULL AND (stop_utc IS NULL OR stop_utc > next_start)"
                " THEN next_start ELSE stop_utc END AS stop_utc,"
                " title, sub_title, description, category, episode, icon FROM ("
                "  SELECT *, lead(start_utc) OVER (PARTITION BY channel_key ORDER BY start_utc) AS next_start FROM ("
                "   SELECT *, row_number() OVER (PARTITION BY channel_key, start_utc ORDER BY rowid DESC) AS nth"
                "   FROM temp.%2) WHERE nth = 1)"
                " ORDER BY channel_key, start_utc")
                .arg(ready, m_programmes)));

    // The archive depth of each guide channel that is longer than the minimum, from the
    // account's live channels that name it.
    const QString depth = m_programmes + QStringLiteral("_depth");
    m_db.exec(sql(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(depth)));
    m_db.exec(sql(QStringLiteral("CREATE TEMP TABLE %1 (channel_key TEXT PRIMARY KEY, seconds INTEGER) WITHOUT ROWID")
                      .arg(depth)));
    SQLite::Statement depths(m_db,
                             sql(QStringLiteral("INSERT INTO temp.%1 SELECT epg_channel_id,"
                                                " max(CAST(tv_archive_duration AS INTEGER)) * 86400"
                                                " FROM main.lives WHERE account_name = ?"
                                                " AND epg_channel_id IS NOT NULL AND epg_channel_id != ''"
                                                " GROUP BY epg_channel_id HAVING max(CAST(tv_archive_duration"
                                                " AS INTEGER)) * 86400 > ?")
                                     .arg(depth)));
    depths.bind(1, m_account.toStdString());
    depths.bind(2, static_cast<int64_t>(kMinimumDepthSeconds));
    depths.exec();

    const std::string account = m_account.toStdString();
    Result result;
    // Scoped: a statement still open on the temporary tables keeps them from being dropped.
    {
        SQLite::Transaction transaction(m_db);
        SQLite::Statement removeProgrammes(
            m_db,
            sql(QStringLiteral("DELETE FROM main.epg_programmes WHERE account_name = ?1 AND channel_key IN"
                               " (SELECT channel_key FROM temp.%1 UNION SELECT channel_key FROM temp.%2)")
                    .arg(ready, m_channels)));
        removeProgrammes.bind(1, account);
        removeProgrammes.exec();
        SQLite::Statement removeChannels(
            m_db,
            sql(QStringLiteral("DELETE FROM main.epg_channels WHERE account_name = ?1 AND channel_key IN"
                               " (SELECT channel_key FROM temp.%1 UNION SELECT channel_key FROM temp.%2)")
                    .arg(ready, m_channels)));
        removeChannels.bind(1, account);
        removeChannels.exec();

        SQLite::Statement moveProgrammes(
            m_db,
            sql(QStringLiteral("INSERT INTO main.epg_programmes (account_name, channel_key, start_utc, stop_utc,"
                               " title, sub_title, description, category, episode, icon)"
                               " SELECT ?1, * FROM temp.%1 ORDER BY rowid")
                    .arg(ready)));
        moveProgrammes.bind(1, account);
        moveProgrammes.exec();
        SQLite::Statement moveChannels(
            m_db,
            sql(QStringLiteral("INSERT INTO main.epg_channels (account_name, channel_key, display_name,"
                               " name_key, icon) SELECT ?1, * FROM temp.%1")
                    .arg(m_channels)));
        moveChannels.bind(1, account);
        moveChannels.exec();

        SQLite::Statement prune(
            m_db,
            sql(QStringLiteral("DELETE FROM main.epg_programmes WHERE account_name = ?1"
                               " AND coalesce(stop_utc, start_utc) < ?2 - ?3"
                               " AND coalesce(stop_utc, start_utc) < ?2 - coalesce((SELECT seconds FROM temp.%1"
                               " AS d WHERE d.channel_key = epg_programmes.channel_key), 0)")
                    .arg(depth)));
        prune.bind(1, account);
        prune.bind(2, static_cast<int64_t>(now));
        prune.bind(3, static_cast<int64_t>(kMinimumDepthSeconds));
        prune.exec();

        SQLite::Statement counted(
            m_db,
            sql(QStringLiteral("SELECT (SELECT count(*) FROM (SELECT channel_key FROM temp.%1 UNION"
                               " SELECT channel_key FROM temp.%2)), (SELECT count(*) FROM main.epg_programmes"
                               " WHERE account_name = ?1 AND channel_key IN (SELECT channel_key FROM temp.%1))")
                    .arg(ready, m_channels)));
        counted.bind(1, account);
        if (counted.executeStep()) {
            result.channels = counted.getColumn(0).getInt();
            result.programmes = counted.getColumn(1).getInt();
        }
        transaction.commit();
    }
    m_db.exec(sql(QStringLiteral("DROP TABLE temp.%1").arg(ready)));
    m_db.exec(sql(QStringLiteral("DROP TABLE temp.%1").arg(depth)));
    return result;
}
