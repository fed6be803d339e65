#pragma once

#include "repository/models/user.h"

#include <QCoroTask>

// The stored accounts (`users`) and which of them is active. Passwords are kept in the
// credential store under the row id, never in the database.
class AuthLocale
{
public:
    // The first active account in table order, or nothing.
    static QCoro::Task<std::optional<UserModel>> getUser();
    // Logs the account in, wholly or not at all: inserts it as a new row, stores its
    // password under the new row id, then in one transaction makes it the only active
    // account (and drops the first-download mark). On failure nothing has changed.
    static QCoro::Task<bool> saveUser(UserModel user);
    // Makes every account inactive and drops the first-download mark.
    static QCoro::Task<bool> logOut();
    // Makes every row with that account name active; other rows are left as they are.
    static QCoro::Task<bool> updateStatusUser(QString accountName);

    QCoro::Task<bool> deleteAccount(UserModel user);
    // Deletes the account's live channels, movies, series and categories. Always true.
    QCoro::Task<bool> deleteChannels(UserModel user);
    QCoro::Task<QList<UserModel>> getAllPlaylists();
};
