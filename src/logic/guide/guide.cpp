/*
 * Turns an exception from the guide store's offset write into a false answer.
 */
#include "logic/guide/guide.h"

#include <exception>

namespace Guide {

QCoro::Task<bool> setChannelOffset(EpgLocale::ChannelRef channel, int minutes)
{
    try {
        co_await EpgLocale::setChannelOffset(std::move(channel), minutes);
    } catch (const std::exception &) {
        co_return false;
    }
    co_return true;
}

} // namespace Guide
