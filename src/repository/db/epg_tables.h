#pragma once

#include <QString>

#include <SQLiteCpp/Database.h>

// The stored programme guide, in tables of its own beside the file format's:
// `epg_programmes` (one row per programme of an account's guide channel, times in UTC epoch
// seconds, `stop_utc` NULL for a channel's last programme when the guide gave no end), keyed
// by (account_name, generation, channel_key, start_utc); `epg_versions` names the generation
// of each guide channel that readers see, so "programmes of these channels between t0 and t1"
// is one range read per channel; `epg_imports` holds the generations being written (rows of
// an import that never finished are removed by the next one); `epg_channels` (one row per
// display name of a guide channel, with its normalised form for matching by name, and its
// icon). `epg_offsets` keeps the per-channel time offsets the user set.
namespace EpgTables {
// Makes what is missing; every call from the database thread.
void prepare(SQLite::Database &db);
// Deletes an account's guide.
void forget(SQLite::Database &db, const QString &account);
} // namespace EpgTables
