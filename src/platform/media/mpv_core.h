#pragma once

#include <atomic>

struct mpv_handle;

// The mpv core shared by the player and the video output's renderer. Whichever of them lets
// go last destroys it; the renderer frees its render context before letting go, so the
// render context always goes before the core, as libmpv requires.
struct MpvCore
{
    explicit MpvCore(mpv_handle *core)
        : handle(core)
    {}
    ~MpvCore();
    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    mpv_handle *const handle;
    // Set when a new item restarted playback; the renderer clears it at the next new frame
    // it draws and reports that frame as the item's first.
    std::atomic<bool> awaitingFirstFrame{false};
};
