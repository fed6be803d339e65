#pragma once

#include "repository/models/category.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "repository/models/epg.h"
#include "repository/models/movie_detail.h"
#include "repository/models/serie_details.h"

#include <QCoroTask>

// Every request of the active account to its panel's player_api.php. Keeps no state: each
// request reads the active account afresh. Never throws: a failure gives an empty list or
// nothing, and one log line that never carries the request address.
class IpTvApi
{
public:
    // action: "get_live_categories", "get_vod_categories" or "get_series_categories".
    QCoro::Task<QList<CategoryModel>> getCategories(QString action);
    // The same, telling a failed request (nothing) from an empty list the panel sent.
    QCoro::Task<std::optional<QList<CategoryModel>>> fetchCategories(QString action);

    QCoro::Task<QList<ChannelLive>> getLiveChannelsAll();
    QCoro::Task<QList<ChannelMovie>> getMovieChannelsAll();
    QCoro::Task<QList<ChannelSerie>> getSeriesChannelsAll();

    QCoro::Task<std::optional<MovieDetail>> getMovieDetails(QString streamId);
    QCoro::Task<std::optional<SerieDetails>> getSerieDetails(QString seriesId);
    QCoro::Task<QList<EpgModel>> getEPGbyStreamId(QString streamId);
    // The channel's whole guide, past programmes included (`get_simple_data_table`); empty
    // when it cannot be had.
    QCoro::Task<QList<EpgModel>> getArchiveByStreamId(QString streamId);
};
