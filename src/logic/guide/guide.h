#pragma once

#include "repository/locale/epg_locale.h"

#include <QCoroTask>

// What the user changes in the stored guide.
namespace Guide {

// Stores a channel's own time offset in minutes (held within the range the store allows;
// nothing for a channel without a guide). False when the write failed (the account went
// meanwhile).
QCoro::Task<bool> setChannelOffset(EpgLocale::ChannelRef channel, int minutes);

} // namespace Guide
