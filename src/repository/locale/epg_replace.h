#pragma once

#include "repository/models/xmltv_records.h"

#include <QList>
#include <QString>

#include <SQLiteCpp/Database.h>

#include <memory>

// Replaces an account's stored guide with a newly read one, on the database thread, the way
// CatalogueReplace does for the catalogue: the programmes and channels go first to staging
// tables of the connection, each piece in a short transaction of its own, and finish() swaps
// them in with one transaction. Until then the stored guide stays whole and readable, and a
// replacement that never finishes (a cut download, a broken file) changes nothing.
//
// The swap replaces the programmes of each channel the new guide covers, and only those:
// duplicates (same channel and start) keep the last one read; a missing stop becomes the
// channel's next start, and a stop past the next start is cut there, so that a channel's
// programmes never overlap; the channel's last programme without a stop stays open-ended.
// Then programmes that ended longer ago than the archive depth go: two days, or the
// channel's `tv_archive_duration` when it is longer.
class EpgReplace
{
public:
    static constexpr qint64 kMinimumDepthSeconds = 2 * 86400;

    struct Result
    {
        int channels = 0; // guide channels covered by the new guide
        int programmes = 0; // programmes stored for them
    };

    EpgReplace(SQLite::Database &db, QString account);
    ~EpgReplace(); // drops the staging tables
    EpgReplace(const EpgReplace &) = delete;
    EpgReplace &operator=(const EpgReplace &) = delete;

    // Stages what a piece of the guide held, in one transaction.
    void stage(const QList<XmltvChannel> &channels, const QList<XmltvProgramme> &programmes);
    // `now`: UTC epoch seconds, for the archive depth.
    Result finish(qint64 now);

private:
    struct Statements;

    SQLite::Database &m_db;
    QString m_account;
    QString m_programmes; // the staging tables
    QString m_channels;
    std::unique_ptr<Statements> m_statements;
};
