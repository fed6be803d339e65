#pragma once

#include <QString>

#include <SQLiteCpp/Database.h>

#include <optional>

// How a live channel finds its guide: by its `epg_channel_id` when the stored guide has that
// channel, else by its name against the guide's display names, both normalised by nameKey().
namespace EpgMatch {

// A name without what guides and panels spell differently: case, accents, spaces and
// punctuation, a leading country tag ("UK| "), a trailing country domain (".uk") and a trailing
// quality ("HD", "FHD", "4K"...). "UK| Melody Hits 3 HD" and "melody hits 3.uk" give the
// same key.
QString nameKey(const QString &name);

// SQL: the guide channel of the `epg_channels` row `n` has programmes (a row in epg_versions).
inline constexpr const char *kNameHasGuide = "EXISTS (SELECT 1 FROM main.epg_versions AS v WHERE"
                                             " v.account_name = n.account_name AND v.channel_key = n.channel_key)";

// The guide channel of a live channel of `account`, or none; on the database thread.
std::optional<QString> guideKey(SQLite::Database &db, const QString &account, const QString &epgChannelId,
                                const QString &name);

} // namespace EpgMatch
