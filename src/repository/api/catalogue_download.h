#pragma once

#include "repository/api/panel_failure.h"

#include <QCoroTask>

#include <functional>

// Downloads one full content list of the active account and stores it as it arrives:
// items are parsed off the interface thread while the body comes in and written into one
// transaction, so 150,000 movies never sit in memory at once. Only a list that arrived
// whole and was read replaces what is stored; after any failure (network, time-out, a
// status other than 200, a malformed item, a failed save) the stored content stays.
class CatalogueDownload
{
public:
    // get_live_streams into `lives`, get_vod_streams into the movies, get_series into the
    // series. None when the stored content was replaced, else why it was not. `received`
    // hears, on the interface thread, how many items have been read so far.
    using Progress = std::function<void(int received)>;
    static QCoro::Task<PanelFailure> lives(Progress received = {});
    static QCoro::Task<PanelFailure> movies(Progress received = {});
    static QCoro::Task<PanelFailure> series(Progress received = {});
};
