#pragma once

#include "repository/models/user.h"

#include <QCoroTask>

// What happens to stored accounts beyond logging in and out (AuthBloc).
namespace Accounts {

// Deletes the account's row and password, then its catalogue, unless another stored row
// has the same account name (the same account logged in twice: catalogue rows are keyed
// by that name). An account whose row could not be deleted keeps its catalogue. True when
// the row was deleted.
QCoro::Task<bool> remove(UserModel account);

// Deletes the active account's stored catalogue and guide (the next start downloads them
// again); the account itself stays.
QCoro::Task<> clearCache();

} // namespace Accounts
