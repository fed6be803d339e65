/*
 * Runs posted jobs in posting order on the global thread pool: post appends under the mutex and
 * starts a drain task only when none is running, and drain pops one job at a time and clears
 * m_running once the deque is empty.
 */
#include "platform/media/mpv_command_queue.h"

#include "platform/media/mpv_core.h"

#include <QThreadPool>

std::shared_ptr<MpvCommandQueue> MpvCommandQueue::create(std::shared_ptr<MpvCore> core)
{
    return std::shared_ptr<MpvCommandQueue>(new MpvCommandQueue(std::move(core)));
}

MpvCommandQueue::MpvCommandQueue(std::shared_ptr<MpvCore> core)
    : m_core(std::move(core))
{}

void MpvCommandQueue::post(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (m_running)
            return;
        m_running = true;
    }
    // The pool task holds the queue (and through it the core) until the queue is empty.
    QThreadPool::globalInstance()->start([self = shared_from_this()] { self->drain(); });
}

void MpvCommandQueue::drain()
{
    for (;;) {
        Job job;
        {
            const std::lock_guard lock(m_mutex);
            if (m_jobs.empty()) {
                m_running = false;
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Called outside the lock, so posts can go on during a slow command.
        job(m_core->handle);
    }
}
