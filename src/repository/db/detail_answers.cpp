/*
 * Caches raw detail bodies per account, kind and id: keep overwrites the entry, read returns the
 * last body or none, and forget clears every entry of an account.
 */
#include "repository/db/detail_answers.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace DetailAnswers {

void prepare(SQLite::Database &db)
{
    // IF NOT EXISTS lets this run at every open without touching stored answers.
    db.exec("CREATE TABLE IF NOT EXISTS detail_answers (account_name TEXT NOT NULL, kind TEXT NOT NULL,"
            " id TEXT NOT NULL, body BLOB NOT NULL, PRIMARY KEY (account_name, kind, id)) WITHOUT ROWID");
}

void keep(SQLite::Database &db, const QString &account, const QString &kind, const QString &id, const QByteArray &body)
{
    SQLite::Statement write(db,
                            "INSERT OR REPLACE INTO detail_answers (account_name, kind, id, body) VALUES (?, ?, ?, ?)");
    write.bind(1, account.toStdString());
    write.bind(2, kind.toStdString());
    write.bind(3, id.toStdString());
    // Bound as a blob with its explicit length, so the bytes are stored as they are, zero bytes
    // included.
    write.bind(4, body.constData(), int(body.size()));
    write.exec();
}

std::optional<QByteArray> read(SQLite::Database &db, const QString &account, const QString &kind, const QString &id)
{
    SQLite::Statement select(db, "SELECT body FROM detail_answers WHERE account_name = ? AND kind = ? AND id = ?");
    select.bind(1, account.toStdString());
    select.bind(2, kind.toStdString());
    select.bind(3, id.toStdString());
    if (!select.executeStep())
        return std::nullopt;
    const SQLite::Column body = select.getColumn(0);
    // The blob pointer belongs to the statement, so its bytes are copied into the QByteArray
    // before the statement is destroyed on return.
    return QByteArray(static_cast<const char *>(body.getBlob()), body.getBytes());
}

void forget(SQLite::Database &db, const QString &account)
{
    SQLite::Statement remove(db, "DELETE FROM detail_answers WHERE account_name = ?");
    remove.bind(1, account.toStdString());
    remove.exec();
}

} // namespace DetailAnswers
