#pragma once

#include "helpers/helpers.h"

#include <QCoroTask>

// The "recently viewed" marks: what a screen that opens an item records, and what the
// settings clear.
namespace Recents {

// A live channel of the active account (its stream id) began playing; nothing for an absent id.
QCoro::Task<> channelPlayed(OptText streamId);
// A movie or a series (its `channels` row id) was opened; nothing for an absent id.
QCoro::Task<> vodOpened(OptText rowId);
// Clears every mark of the active account. True when the marks are gone.
QCoro::Task<bool> clear();

} // namespace Recents
