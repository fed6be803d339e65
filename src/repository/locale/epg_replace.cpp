/*
 * Imports one account's new guide as a fresh generation beside the one readers use. The
 * constructor clears leftovers of unfinished imports, reserves the generation, marks it in
 * epg_imports and creates two TEMP tables: channel names and covered channel keys. stage() writes
 * programmes straight into epg_programmes under the new generation, trimming stops and archive
 * depth as they stream in. finish() settles channels that came out of order, then swaps channels
 * in by ranges of their key, each range in its own transaction. The destructor deletes the new
 * rows of any range not swapped in.
 */
#include "repository/locale/epg_replace.h"

#include "repository/locale/epg_match.h"

#include <QStringEncoder>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <array>

namespace {
// Numbers the staging tables so that each import's TEMP tables get their own names.
int s_lastStaging = 0;

std::string sql(const QString &text)
{
    return text.toStdString();
}

// Texts are bound without a copy: `held` keeps their UTF-8 alive until the statement ran.
// Binds the text's UTF-8 as `held`, a buffer kept from row to row (no allocation per text
// once it is large enough).
void bindText(SQLite::Statement &statement, int index, const QString &text, std::string &held)
{
    if (text.isEmpty()) {
        statement.bind(index);
        return;
    }
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    held.resize(std::size_t(utf8.requiredSpace(text.size())));
    char *end = utf8.appendToBuffer(held.data(), text);
    held.resize(std::size_t(end - held.data()));
    statement.bindNoCopy(index, held);
}

// `first` and `last` are bound without a copy; the callers pass entries of m_order, which outlive
// each statement's run.
void bindRange(SQLite::Statement &statement, const std::string &account, qint64 generation, const std::string &first,
               const std::string &last)
{
    statement.bind(1, account);
    statement.bind(2, static_cast<int64_t>(generation));
    statement.bindNoCopy(3, first);
    statement.bindNoCopy(4, last);
}
} // namespace

// Prepared once per import and reset after each use; held[i] backs parameter 6 + i of `insert`.
struct EpgReplace::Statements
{
    SQLite::Statement insert;
    SQLite::Statement remove;
    SQLite::Statement stop;
    SQLite::Statement channel;
    SQLite::Statement covered;
    std::array<std::string, 6> held; // the texts bound to `insert`
};

EpgReplace::EpgReplace(SQLite::Database &db, QString account, qint64 now)
    : m_db(db)
    , m_account(std::move(account))
    , m_accountText(m_account.toStdString())
    , m_now(now)
{
    // Runs before the new generation is picked, so the rows of the account's unfinished imports
    // are gone first.
    clearAbandonedImports();

    // The archive depth of each guide channel that is longer than the minimum, from the
    // account's live channels that name it.
    SQLite::Statement depths(m_db,
                             "SELECT epg_channel_id, max(CAST(tv_archive_duration AS INTEGER)) * 86400"
                             " FROM main.lives WHERE account_name = ? AND epg_channel_id IS NOT NULL"
                             " AND epg_channel_id != '' GROUP BY epg_channel_id"
                             " HAVING max(CAST(tv_archive_duration AS INTEGER)) * 86400 > ?");
    // tv_archive_duration is taken as days: a guide channel whose live channels keep 7 days gets a
    // depth of 604,800 seconds. Only depths above kMinimumDepthSeconds are kept, and cutoffOf()
    // uses the minimum for every other channel. Text that does not cast to a number counts as 0.
    depths.bind(1, m_accountText);
    depths.bind(2, static_cast<int64_t>(kMinimumDepthSeconds));
    while (depths.executeStep())
        m_depths.insert(QString::fromUtf8(depths.getColumn(0).getText()), depths.getColumn(1).getInt64());

    {
        SQLite::Transaction transaction(m_db);
        // One past the highest generation in epg_versions and epg_imports over all accounts: with
        // 7 and 9 it is 10. Reading the number and marking it share one transaction, so the mark
        // exists before any programme row uses the generation.
        m_generation = m_db.execAndGet("SELECT coalesce(max(g), 0) + 1 FROM (SELECT max(generation) AS g FROM"
                                       " main.epg_versions UNION ALL SELECT max(generation) FROM main.epg_imports)")
                           .getInt64();
        SQLite::Statement mark(m_db, "INSERT INTO main.epg_imports (account_name, generation) VALUES (?, ?)");
        mark.bind(1, m_accountText);
        mark.bind(2, static_cast<int64_t>(m_generation));
        mark.exec();
        transaction.commit();
    }

    const int staging = ++s_lastStaging;
    m_channels = QStringLiteral("epg_staging_channels_%1").arg(staging);
    m_covered = QStringLiteral("epg_staging_covered_%1").arg(staging);
    // The primary key keeps one row per channel and display name; the channel statement replaces a
    // repeated pair.
    m_db.exec(sql(QStringLiteral("CREATE TEMP TABLE %1 (channel_key TEXT NOT NULL, display_name TEXT NOT NULL,"
                                 " name_key TEXT NOT NULL, icon TEXT, PRIMARY KEY (channel_key, display_name))"
                                 " WITHOUT ROWID")
                      .arg(m_channels)));
    m_db.exec(sql(QStringLiteral("CREATE TEMP TABLE %1 (channel_key TEXT PRIMARY KEY) WITHOUT ROWID").arg(m_covered)));
    // Shared by the remove and stop statements, which address one row of this generation by
    // channel and start; the stop statement's new value is ?5.
    const std::string key = "account_name = ?1 AND generation = ?2 AND channel_key = ?3 AND start_utc = ?4";
    // The insert replaces a row with the same key, so a programme read twice with one start keeps
    // the last one read.
    m_statements.reset(new Statements{
        SQLite::Statement(m_db,
                          "INSERT OR REPLACE INTO main.epg_programmes (account_name, generation, channel_key,"
                          " start_utc, stop_utc, title, sub_title, description, category, episode, icon)"
                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"),
        SQLite::Statement(m_db, "DELETE FROM main.epg_programmes WHERE " + key),
        SQLite::Statement(m_db, "UPDATE main.epg_programmes SET stop_utc = ?5 WHERE " + key),
        SQLite::Statement(m_db,
                          sql(QStringLiteral("INSERT OR REPLACE INTO temp.%1 VALUES (?, ?, ?, ?)").arg(m_channels))),
        SQLite::Statement(m_db, sql(QStringLiteral("INSERT OR IGNORE INTO temp.%1 VALUES (?)").arg(m_covered))),
        {},
    });
}

EpgReplace::~EpgReplace()
{
    try {
        // Discards range by range until done; a finished import discards nothing. The statements
        // are finalised before their TEMP tables are dropped, and tryExec returns its error rather
        // than throwing from the destructor.
        while (!m_finished && !discardSome()) {}
    } catch (const std::exception &) {
        // What is left is cleared by the next import of the account.
    }
    m_statements.reset();
    m_db.tryExec(sql(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(m_channels)));
    m_db.tryExec(sql(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(m_covered)));
}

// Each marked generation is cleared in its own transaction. Its programme rows go, except those of
// channels whose epg_versions row already names that generation, and then the mark goes.
void EpgReplace::clearAbandonedImports()
{
    // Rows of an import that stopped with the process, except those of channels it had
    // already swapped in.
    SQLite::Statement abandoned(m_db, "SELECT generation FROM main.epg_imports WHERE account_name = ?");
    abandoned.bind(1, m_accountText);
    QList<qint64> generations;
    while (abandoned.executeStep())
        generations.append(abandoned.getColumn(0).getInt64());
    for (const qint64 generation : std::as_const(generations)) {
        SQLite::Transaction transaction(m_db);
        SQLite::Statement rows(m_db,
                               "DELETE FROM main.epg_programmes WHERE account_name = ?1 AND generation = ?2"
                               " AND channel_key NOT IN (SELECT channel_key FROM main.epg_versions"
                               " WHERE account_name = ?1 AND generation = ?2)");
        rows.bind(1, m_accountText);
        rows.bind(2, static_cast<int64_t>(generation));
        rows.exec();
        SQLite::Statement mark(m_db, "DELETE FROM main.epg_imports WHERE account_name = ? AND generation = ?");
        mark.bind(1, m_accountText);
        mark.bind(2, static_cast<int64_t>(generation));
        mark.exec();
        transaction.commit();
    }
}

// Example: with m_now at 1,000,000 and a 7-day depth above the minimum, the cutoff is 1,000,000 −
// 604,800 = 395,200. Programmes ending before it are not stored.
qint64 EpgReplace::cutoffOf(const QString &channel) const
{
    return m_now - std::max(kMinimumDepthSeconds, m_depths.value(channel, 0));
}

void EpgReplace::forgetRow(const std::string &key, qint64 start)
{
    SQLite::Statement &remove = m_statements->remove;
    remove.bind(1, m_accountText);
    remove.bind(2, static_cast<int64_t>(m_generation));
    remove.bindNoCopy(3, key);
    remove.bind(4, static_cast<int64_t>(start));
    remove.exec();
    remove.reset();
}

void EpgReplace::setStop(const std::string &key, qint64 start, qint64 stop)
{
    SQLite::Statement &update = m_statements->stop;
    update.bind(1, m_accountText);
    update.bind(2, static_cast<int64_t>(m_generation));
    update.bindNoCopy(3, key);
    update.bind(4, static_cast<int64_t>(start));
    update.bind(5, static_cast<int64_t>(stop));
    update.exec();
    update.reset();
}

// INSERT OR IGNORE, so covering a channel again changes nothing. `key` is bound without a copy and
// lives until the statement is reset.
void EpgReplace::cover(const QString &channel)
{
    SQLite::Statement &covered = m_statements->covered;
    const std::string key = channel.toStdString();
    covered.bindNoCopy(1, key);
    covered.exec();
    covered.reset();
}

void EpgReplace::insertRow(const std::string &key, const XmltvProgramme &programme)
{
    SQLite::Statement &insert = m_statements->insert;
    insert.bind(1, m_accountText);
    insert.bind(2, static_cast<int64_t>(m_generation));
    insert.bindNoCopy(3, key);
    insert.bind(4, static_cast<int64_t>(programme.start));
    if (programme.stop)
        insert.bind(5, static_cast<int64_t>(*programme.stop));
    else
        insert.bind(5);
    auto &held = m_statements->held;
    bindText(insert, 6, programme.title, held[0]);
    bindText(insert, 7, programme.subTitle, held[1]);
    bindText(insert, 8, programme.description, held[2]);
    bindText(insert, 9, programme.category, held[3]);
    bindText(insert, 10, programme.episode, held[4]);
    bindText(insert, 11, programme.icon, held[5]);
    insert.exec();
    insert.reset();
}

void EpgReplace::write(const XmltvProgramme &programme)
{
    // Programmes usually come grouped by channel, so the state is looked up only when the channel
    // changes. A channel seen for the first time is covered and gets its cutoff here.
    if (!m_lastState || programme.channel != m_lastChannel) {
        auto found = m_states.find(programme.channel);
        if (found == m_states.end()) {
            cover(programme.channel);
            ChannelState fresh;
            fresh.key = programme.channel.toStdString();
            fresh.cutoff = cutoffOf(programme.channel);
            // An insertion may move the other states: only the new one is kept.
            found = m_states.insert(programme.channel, std::move(fresh));
        }
        m_lastChannel = programme.channel;
        m_lastState = &*found;
    }
    ChannelState &state = *m_lastState;
    // Once a start goes back, the channel stays unordered: every programme is then stored, and
    // settle() trims the whole channel in SQL.
    if (state.ordered && state.seen && programme.start < state.lastStart)
        state.ordered = false;
    const qint64 cutoff = state.cutoff;
    // A stop known to be past the depth stays past it: settling only brings stops earlier.
    // Out of order, settle() goes over the whole channel, every programme in place (one past
    // the depth still ends the one before it).
    const bool keep = !state.ordered || !programme.stop || *programme.stop >= cutoff;

    if (state.ordered) {
        // The insert below replaces the earlier row. If that row was stored and this one is not
        // kept, the row is deleted instead. `stored` moves by the difference: stored before and
        // not kept now gives −1.
        if (state.seen && programme.start == state.lastStart) {
            // Read twice: the last one read stays.
            if (state.lastStored && !keep)
                forgetRow(state.key, programme.start);
            state.stored += int(keep) - int(state.lastStored);
        } else {
            // The previous programme ends at this start at the latest.
            if (state.seen && state.lastStored && (!state.lastStop || *state.lastStop > programme.start)) {
                if (programme.start < cutoff) {
                    forgetRow(state.key, state.lastStart);
                    --state.stored;
                } else {
                    setStop(state.key, state.lastStart, programme.start);
                }
            }
            state.stored += int(keep);
        }
        state.seen = true;
        state.lastStart = programme.start;
        state.lastStop = programme.stop;
        state.lastStored = keep;
    }
    if (keep)
        insertRow(state.key, programme);
}

void EpgReplace::stage(const QList<XmltvChannel> &channels, const QList<XmltvProgramme> &programmes)
{
    // All of a call's rows share one transaction. Each declared channel is covered even if none of
    // its programmes comes, so the swap still replaces its names and removes its older guide.
    SQLite::Transaction transaction(m_db);
    SQLite::Statement &channel = m_statements->channel;
    for (const XmltvChannel &item : channels) {
        cover(item.id);
        m_declared.insert(item.id);
        const std::string key = item.id.toStdString();
        // A channel without a name is still a channel: its id is a name too.
        QStringList names = item.displayNames;
        if (!names.contains(item.id))
            names.append(item.id);
        for (const QString &name : std::as_const(names)) {
            channel.bind(1, key);
            channel.bind(2, name.toStdString());
            channel.bind(3, EpgMatch::nameKey(name).toStdString());
            if (item.icon.isEmpty())
                channel.bind(4);
            else
                channel.bind(4, item.icon.toStdString());
            channel.exec();
            channel.reset();
        }
    }
    for (const XmltvProgramme &item : programmes)
        write(item);
    transaction.commit();
}

// Ordered channels were trimmed while written, all but their last programme. Unordered ones are
// redone in SQL: each stop is clipped to the next start, and rows ending before the cutoff are
// deleted, an open-ended row judged by its start. Then `stored` is recounted, and the covered
// channels are ranked for the swap.
void EpgReplace::settle()
{
    SQLite::Transaction transaction(m_db);
    const std::string where = " account_name = ?1 AND generation = ?2 AND channel_key = ?3";
    // lead() gives each row the channel's next start. Example: starts 100 (no stop), 200 (stop
    // 350) and 300. The row at 100 gets stop 200, the row at 200 gets stop 300, and the last keeps
    // its own stop.
    SQLite::Statement stops(m_db,
                            "UPDATE main.epg_programmes SET stop_utc = s.next_start FROM (SELECT start_utc AS"
                            " start, stop_utc AS stop, lead(start_utc) OVER (ORDER BY start_utc) AS next_start"
                            " FROM main.epg_programmes WHERE"
                                + where + ") AS s WHERE" + where
                                + " AND start_utc = s.start AND s.next_start IS NOT NULL"
                                  " AND (s.stop IS NULL OR s.stop > s.next_start)");
    SQLite::Statement prune(
        m_db, "DELETE FROM main.epg_programmes WHERE" + where + " AND coalesce(stop_utc, start_utc) < ?4");
    SQLite::Statement count(m_db, "SELECT count(*) FROM main.epg_programmes WHERE" + where);
    for (auto state = m_states.begin(); state != m_states.end(); ++state) {
        if (state->ordered) {
            // The last programme, open-ended, is past the depth when its start is.
            if (state->lastStored && !state->lastStop && state->lastStart < state->cutoff) {
                forgetRow(state->key, state->lastStart);
                --state->stored;
            }
            continue;
        }
        for (SQLite::Statement *statement : {&stops, &prune, &count}) {
            statement->bind(1, m_accountText);
            statement->bind(2, static_cast<int64_t>(m_generation));
            statement->bindNoCopy(3, state->key);
        }
        stops.exec();
        stops.reset();
        prune.bind(4, static_cast<int64_t>(state->cutoff));
        prune.exec();
        prune.reset();
        // count(*) always yields one row.
        count.executeStep();
        state->stored = count.getColumn(0).getInt();
        count.reset();
    }
    transaction.commit();
    rankCovered();
    m_settled = true;
}

void EpgReplace::rankCovered()
{
    // The covered channels in the order of the table's key (bytes of UTF-8), with the rows
    // each holds, so that the swap takes them in ranges of about kSwapRows.
    QSet<QString> keys = m_declared;
    // Declared channels join those that have programmes.
    for (auto state = m_states.cbegin(); state != m_states.cend(); ++state)
        keys.insert(state.key());
    m_order.clear();
    m_order.reserve(keys.size());
    for (const QString &channel : std::as_const(keys))
        m_order.push_back({channel.toStdString(), std::max(1, m_states.value(channel).stored)});
    // std::string compares bytes as unsigned char, the order SQLite's BINARY comparison gives
    // UTF-8 text. So BETWEEN the first and last key of a range takes exactly that range's
    // channels.
    std::sort(m_order.begin(), m_order.end(), [](const Covered &a, const Covered &b) { return a.key < b.key; });
}

// A range always holds at least one channel, then grows until it holds kSwapRows rows or more, so
// a channel with more rows than that forms a range alone. When every channel has been taken, the
// result equals m_swapped.
qsizetype EpgReplace::nextRange() const
{
    qsizetype end = m_swapped;
    int rows = 0;
    while (end < qsizetype(m_order.size()) && (end == m_swapped || rows < kSwapRows))
        rows += m_order[std::size_t(end++)].rows;
    return end;
}

bool EpgReplace::swapSome()
{
    if (!m_settled)
        settle();
    // Once nothing is left, the range is empty and only the final steps below run.
    const qsizetype end = nextRange();
    SQLite::Transaction transaction(m_db);
    if (end > m_swapped) {
        const std::string &first = m_order[std::size_t(m_swapped)].key;
        const std::string &last = m_order[std::size_t(end - 1)].key;
        const QString covered
            = QStringLiteral("SELECT channel_key FROM temp.%1 WHERE channel_key BETWEEN ?3 AND ?4").arg(m_covered);
        // The old rows of these channels (one generation at a time: with the generation
        // fixed, the key leads straight to each channel's rows), then their names, then the
        // generation readers see.
        SQLite::Statement generations(
            m_db,
            sql(QStringLiteral("SELECT DISTINCT generation FROM main.epg_versions WHERE account_name = ?1"
                               " AND generation != ?2 AND channel_key IN (%1)")
                    .arg(covered)));
        bindRange(generations, m_accountText, m_generation, first, last);
        QList<qint64> old;
        while (generations.executeStep())
            old.append(generations.getColumn(0).getInt64());
        SQLite::Statement oldRows(
            m_db,
            sql(QStringLiteral("DELETE FROM main.epg_programmes WHERE account_name = ?1 AND generation = ?2"
                               " AND channel_key IN (SELECT channel_key FROM main.epg_versions"
                               " WHERE account_name = ?1 AND generation = ?2 AND channel_key IN (%1))")
                    .arg(covered)));
        // The old rows go one old generation at a time, each through the epg_versions rows that
        // still name it, before those rows are repointed.
        for (const qint64 generation : std::as_const(old)) {
            bindRange(oldRows, m_accountText, generation, first, last);
            oldRows.exec();
            oldRows.reset();
        }
        SQLite::Statement oldNames(
            m_db,
            sql(QStringLiteral("DELETE FROM main.epg_channels WHERE account_name = ?1 AND channel_key IN (%1)")
                    .arg(covered)));
        SQLite::Statement newNames(
            m_db,
            sql(QStringLiteral("INSERT INTO main.epg_channels (account_name, channel_key, display_name, name_key,"
                               " icon) SELECT ?1, * FROM temp.%1 WHERE channel_key BETWEEN ?3 AND ?4")
                    .arg(m_channels)));
        // A channel the guide declared without a programme has no guide to show.
        SQLite::Statement versions(
            m_db,
            sql(QStringLiteral("INSERT OR REPLACE INTO main.epg_versions (account_name, channel_key,"
                               " generation) SELECT ?1, c.channel_key, ?2 FROM temp.%1 AS c WHERE"
                               " c.channel_key BETWEEN ?3 AND ?4 AND EXISTS (SELECT 1 FROM main.epg_programmes"
                               " AS p WHERE p.account_name = ?1 AND p.generation = ?2"
                               " AND p.channel_key = c.channel_key)")
                    .arg(m_covered)));
        SQLite::Statement emptied(
            m_db,
            sql(QStringLiteral("DELETE FROM main.epg_versions WHERE account_name = ?1 AND generation != ?2"
                               " AND channel_key IN (%1)")
                    .arg(covered)));
        // Order matters. Old names are deleted before the new ones are copied in. Versions are
        // repointed to the new generation before `emptied` removes any row of the range still
        // naming an older one, which is a covered channel whose new guide has no programme.
        for (SQLite::Statement *statement : {&oldNames, &newNames, &versions, &emptied}) {
            bindRange(*statement, m_accountText, m_generation, first, last);
            statement->exec();
        }
    }
    // On the last range, the uncovered channels are pruned and the mark dropped within the same
    // transaction as that range's swap.
    const bool done = end == qsizetype(m_order.size());
    if (done) {
        pruneUncovered();
        dropMark();
    }
    transaction.commit();
    // Advanced only after the commit: if a step throws, the next swap or discard takes the same
    // range again.
    m_swapped = end;
    m_finished = done;
    return done;
}

// The cutoff uses this import's depths; a key no live channel names as its guide id gets the
// minimum depth.
void EpgReplace::pruneUncovered()
{
    // The account's channels that the new guide does not cover keep their programmes, to
    // the archive depth.
    SQLite::Statement uncovered(
        m_db,
        sql(QStringLiteral("SELECT channel_key, generation FROM main.epg_versions WHERE account_name = ?"
                           " AND channel_key NOT IN (SELECT channel_key FROM temp.%1)")
                .arg(m_covered)));
    uncovered.bind(1, m_accountText);
    SQLite::Statement prune(m_db,
                            "DELETE FROM main.epg_programmes WHERE account_name = ?1 AND generation = ?2"
                            " AND channel_key = ?3 AND start_utc < ?4 AND coalesce(stop_utc, start_utc) < ?4");
    while (uncovered.executeStep()) {
        const std::string key = uncovered.getColumn(0).getString();
        prune.bind(1, m_accountText);
        prune.bind(2, uncovered.getColumn(1).getInt64());
        prune.bindNoCopy(3, key);
        prune.bind(4, static_cast<int64_t>(cutoffOf(QString::fromStdString(key))));
        prune.exec();
        prune.reset();
    }
}

// Without its mark, a later clearAbandonedImports() no longer treats this generation as abandoned.
void EpgReplace::dropMark()
{
    SQLite::Statement mark(m_db, "DELETE FROM main.epg_imports WHERE account_name = ? AND generation = ?");
    mark.bind(1, m_accountText);
    mark.bind(2, static_cast<int64_t>(m_generation));
    mark.exec();
}

// Deletes only this generation's rows, by key range; epg_versions and epg_channels are untouched,
// so readers keep the previous guide. With nothing staged, m_order stays empty and the first call
// finishes at once.
bool EpgReplace::discardSome()
{
    // A guide that is thrown away is not settled: only its ranges are needed.
    if (m_order.empty() && !m_states.isEmpty())
        rankCovered();
    const qsizetype end = nextRange();
    SQLite::Transaction transaction(m_db);
    if (end > m_swapped) {
        SQLite::Statement rows(m_db,
                               "DELETE FROM main.epg_programmes WHERE account_name = ?1 AND generation = ?2"
                               " AND channel_key BETWEEN ?3 AND ?4");
        bindRange(rows, m_accountText, m_generation, m_order[std::size_t(m_swapped)].key,
                  m_order[std::size_t(end - 1)].key);
        rows.exec();
    }
    const bool done = end == qsizetype(m_order.size());
    if (done)
        dropMark();
    transaction.commit();
    m_swapped = end;
    m_finished = done;
    return done;
}

// Each range commits on its own, so between commits readers see some channels on the new guide and
// the rest still on the old one.
EpgReplace::Result EpgReplace::finish()
{
    settle();
    while (!swapSome()) {}
    return result();
}

// `channels` includes declared channels without programmes; `programmes` sums the rows stored per
// channel.
EpgReplace::Result EpgReplace::result() const
{
    Result result;
    result.channels = int(m_order.size());
    for (const Covered &channel : m_order)
        result.programmes += m_states.value(QString::fromStdString(channel.key)).stored;
    return result;
}
