#pragma once

#include "repository/locale/catalogue_query.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"

#include <QCoroTask>

// The recently-viewed mark (`recent_viewed` "1"): that an item was opened since the marks
// were last cleared, with no time and no order.
class RecentLocale
{
public:
    // Marks the active account's channels with that stream id; nothing for an absent id.
    QCoro::Task<bool> updateLiveRecent(OptText streamId);
    // Marks the `channels` row with that id; nothing for an absent id.
    QCoro::Task<bool> updateVodRecent(OptText rowId);
    static QCoro::Task<bool> clearAllRecent();

    QCoro::Task<QList<ChannelLive>> getRecentLives();
    static CatalogueQuery recentLivesQuery();
    QCoro::Task<QList<ChannelMovie>> getRecentMovies();
    static CatalogueQuery recentMoviesQuery();
    QCoro::Task<QList<ChannelSerie>> getRecentSeries();
    static CatalogueQuery recentSeriesQuery();
};
