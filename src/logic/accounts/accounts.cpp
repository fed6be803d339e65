/*
 * Removes a stored account, and clears the active account's catalogue, through the local store.
 */
#include "logic/accounts/accounts.h"

#include "repository/locale/auth_locale.h"

#include <algorithm>

namespace Accounts {

QCoro::Task<bool> remove(UserModel account)
{
    AuthLocale store;
    if (!co_await store.deleteAccount(account))
        co_return false;
    const QList<UserModel> remaining = co_await store.getAllPlaylists();
    // The deleted row is no longer among the remaining rows, so any match is another row with the
    // same name.
    const bool nameStillStored = std::any_of(remaining.begin(), remaining.end(), [&account](const UserModel &other) {
        return other.accountName == account.accountName;
    });
    if (!nameStillStored)
        co_await store.deleteChannels(account);
    co_return true;
}

QCoro::Task<> clearCache()
{
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (account) {
        AuthLocale store;
        co_await store.deleteChannels(*account);
    }
}

} // namespace Accounts
