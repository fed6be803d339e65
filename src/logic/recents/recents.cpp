/*
 * Thin coroutines that hand the recent marks and their clearing to a RecentLocale store, moving
 * the ids in.
 */
#include "logic/recents/recents.h"

#include "repository/locale/recent_locale.h"

namespace Recents {

QCoro::Task<> channelPlayed(OptText streamId)
{
    RecentLocale store;
    co_await store.updateLiveRecent(std::move(streamId));
}

QCoro::Task<> vodOpened(OptText rowId)
{
    RecentLocale store;
    co_await store.updateVodRecent(std::move(rowId));
}

QCoro::Task<bool> clear()
{
    co_return co_await RecentLocale::clearAllRecent();
}

} // namespace Recents
