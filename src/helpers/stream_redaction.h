#pragma once

#include <QString>
#include <QStringList>

// What may be said of a stream address outside the player and the panel requests: the
// addresses carry the account's user name and password (in the path or the query), so
// log lines and stored records only ever get them through these. Part of StreamAddress
// (repository/api/stream_address.h forms the addresses), kept apart so that the player
// can use them without knowing the catalogue's records.
namespace StreamAddress {

// Stands in a playlist for an entry that cannot be played (repository/api/stream_address.h
// forms none for an item without its id): the list keeps its positions, and the player
// fails that entry at once and passes on to the next, without asking the panel anything.
inline const QString kUnplayableEntry = QStringLiteral("unplayable://");

// The address without its user-name and password segments (path or query), as a resume
// record keeps it. Addresses of other shapes come back unchanged.
QString withoutCredentials(const QString &address);

// The user name and password an address carries, raw and percent-decoded, so that log
// lines can be cleaned of them.
QStringList credentialsOf(const QString &address);

// `text` with every address-like token (scheme "://" ...) replaced by "<address>" and every
// credential of `addresses` replaced by "***": what a log line may carry.
QString redacted(QString text, const QStringList &addresses);

} // namespace StreamAddress
