/*
 * Lazily creates one SqlDb owned by the application; a deleted one is created again.
 */
#include "repository/api/api.h"

#include "repository/db/sql_db.h"

#include <QCoreApplication>
#include <QPointer>

SqlDb &sqlDb()
{
    static QPointer<SqlDb> s_sqlDb;
    if (!s_sqlDb)
        s_sqlDb = new SqlDb(SqlDb::defaultPath(), QCoreApplication::instance());
    return *s_sqlDb;
}
