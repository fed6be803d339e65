#pragma once

#include "repository/models/watching.h"

#include <QCoroTask>

// Resume records of the active account: one per movie or episode left part-way, keyed by
// (account_name, id).
class WatchingLocale
{
public:
    // Inserts the record, or overwrites the account's record with the same id.
    QCoro::Task<bool> saveWatching(WatchingModel model);
    static QCoro::Task<std::optional<WatchingModel>> getWatchingModel(QString id);
    QCoro::Task<QList<WatchingModel>> getWatching(TypeVOD type);
    QCoro::Task<QList<WatchingModel>> getAllWatching();
};
