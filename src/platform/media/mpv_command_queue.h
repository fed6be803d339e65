#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

struct MpvCore;
struct mpv_handle;

// The commands of one player, run one after the other in the order they were given, off the
// interface thread (on Qt's global thread pool): libmpv answers a command only once its core
// has taken it, which for a long playlist or a stop that waits for the picture to close
// would hold the interface for up to a second. The queue keeps the core alive until its last
// command has run, so a player can go at once while its last steps finish.
class MpvCommandQueue : public std::enable_shared_from_this<MpvCommandQueue>
{
public:
    using Job = std::function<void(mpv_handle *)>;

    static std::shared_ptr<MpvCommandQueue> create(std::shared_ptr<MpvCore> core);

    // Runs the job after every job posted before it.
    void post(Job job);

private:
    explicit MpvCommandQueue(std::shared_ptr<MpvCore> core);
    void drain();

    std::shared_ptr<MpvCore> m_core;
    std::mutex m_mutex;
    std::deque<Job> m_jobs;
    bool m_running = false;
};
