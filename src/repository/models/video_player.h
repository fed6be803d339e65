#pragma once

#include "repository/models/serie_details.h"

// The argument of the series player route: the chosen episode and the whole series, so
// the player can move to other episodes without asking the panel again.
struct VideoSerieModel
{
    int episodeIndex = 0; // position in the season's episode list, from 0
    int season = 0;       // its decimal text is the season's key in details.episodes
    SerieDetails details;

    bool operator==(const VideoSerieModel &) const = default;
};
