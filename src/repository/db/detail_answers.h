#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

// The last answer of the panel to each movie's and series' details that was opened, per
// account, so that details opened before still show when the panel cannot be reached.
// `kind` is "movie" (get_vod_info) or "series" (get_series_info).
namespace DetailAnswers {

void prepare(SQLite::Database &db);
void keep(SQLite::Database &db, const QString &account, const QString &kind, const QString &id, const QByteArray &body);
std::optional<QByteArray> read(SQLite::Database &db, const QString &account, const QString &kind, const QString &id);
void forget(SQLite::Database &db, const QString &account);

} // namespace DetailAnswers
