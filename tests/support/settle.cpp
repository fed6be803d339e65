#include "settle.h"

#include "repository/api/api.h"
#include "repository/db/sql_db.h"

#include <QCoreApplication>
#include <QCoroTask>

namespace {
// A coroutine resumed by a database answer may hand the thread another job, whose answer
// resumes it again: each round lets one such hop finish.
constexpr int kRounds = 4;
} // namespace

void settle()
{
    for (int round = 0; round < kRounds; ++round) {
        QCoro::waitFor(sqlDb().run([](SQLite::Database &) {}));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
