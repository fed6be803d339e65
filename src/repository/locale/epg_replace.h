#pragma once

#include "repository/models/xmltv_records.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <SQLiteCpp/Database.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Replaces an account's stored guide with a newly read one, on the database thread. Each
// programme is written once: straight into epg_programmes under a generation of this import's
// own, which no reader looks at, each piece in a short transaction of its own. The swap then
// points each covered channel at the new generation and deletes its old rows, a range of
// channels per short transaction, so reads go on between them and always see a channel's
// programmes whole, old or new. A replacement that never swaps (a cut download, a broken file)
// changes nothing readers see; discardSome() removes what it wrote, and an import that died
// with the process is cleared by the next one.
//
// The swap replaces the programmes of each channel the new guide covers, and only those:
// duplicates (same channel and start) keep the last one read; a missing stop becomes the
// channel's next start, and a stop past the next start is cut there, so that a channel's
// programmes never overlap; the channel's last programme without a stop stays open-ended.
// Programmes that ended longer ago than the archive depth go: two days, or the channel's
// `tv_archive_duration` when it is longer. Guides list a channel's programmes in order, so
// stops are settled as rows arrive; a channel whose programmes come out of order is settled
// once more by settle().
class EpgReplace
{
public:
    static constexpr qint64 kMinimumDepthSeconds = 2 * 86400;
    // Rows of new programmes per swap transaction (old ones of the same channels go with
    // them). Measured with 560,000 programmes: 5 to 10 ms each over an empty guide, ~75 ms
    // over a stored one (its rows are deleted in the same transaction).
    static constexpr int kSwapRows = 20000;

    struct Result
    {
        int channels = 0; // guide channels covered by the new guide
        int programmes = 0; // programmes stored for them
    };

    // `now`: UTC epoch seconds, for the archive depth.
    EpgReplace(SQLite::Database &db, QString account, qint64 now);
    ~EpgReplace(); // removes what was written when the swap did not finish
    EpgReplace(const EpgReplace &) = delete;
    EpgReplace &operator=(const EpgReplace &) = delete;

    // Writes what a piece of the guide held, in one transaction.
    void stage(const QList<XmltvChannel> &channels, const QList<XmltvProgramme> &programmes);
    // Settles the channels that came out of order and the open-ended programmes that are
    // past the archive depth; once, after the last stage().
    void settle();
    // Swaps in the next covered channels, about kSwapRows programmes, in one transaction;
    // true when every covered channel is in (the account's other channels are then cut to
    // the archive depth).
    bool swapSome();
    // settle(), every swapSome() and result() at once, for a guide that is read whole (a
    // fixture) and has no reads to let in between.
    Result finish();
    // Removes the next part of what an unfinished import wrote; true when nothing is left.
    bool discardSome();
    Result result() const;

private:
    struct Statements;
    // What the rows written so far say about one channel of the new guide.
    struct ChannelState
    {
        std::string key; // the channel's UTF-8, bound to every row
        qint64 cutoff = 0; // programmes that ended before this are past the archive depth
        qint64 lastStart = 0; // the latest start written
        std::optional<qint64> lastStop; // that programme's stop as written
        bool lastStored = false; // false when it was past the archive depth
        bool seen = false;
        bool ordered = true; // starts came in order so far
        int stored = 0; // rows stored (counted again by settle() for a channel out of order)
    };
    struct Covered
    {
        std::string key; // UTF-8, as the table orders it
        int rows = 0;
    };

    qint64 cutoffOf(const QString &channel) const;
    void write(const XmltvProgramme &programme);
    void insertRow(const std::string &key, const XmltvProgramme &programme);
    void forgetRow(const std::string &key, qint64 start);
    void setStop(const std::string &key, qint64 start, qint64 stop);
    void cover(const QString &channel);
    void clearAbandonedImports();
    void rankCovered();
    qsizetype nextRange() const; // the end of the next range of m_order to swap or discard
    void pruneUncovered();
    void dropMark();

    SQLite::Database &m_db;
    QString m_account;
    std::string m_accountText;
    qint64 m_now;
    qint64 m_generation = 0;
    QString m_channels; // the staging table of the guide's channels
    QString m_covered; // the staging table of the covered channel keys
    QHash<QString, qint64> m_depths; // longer archive depths, by guide channel
    QHash<QString, ChannelState> m_states; // channels with programmes
    // The channel written last and its state: a guide lists a channel's programmes together,
    // so most rows find their channel here without hashing its id.
    QString m_lastChannel;
    ChannelState *m_lastState = nullptr;
    QSet<QString> m_declared; // channels the guide declared
    std::vector<Covered> m_order; // both, sorted, once settled
    qsizetype m_swapped = 0; // how many of m_order are swapped in (or discarded)
    bool m_settled = false;
    bool m_finished = false;
    std::unique_ptr<Statements> m_statements;
};
