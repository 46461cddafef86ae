#pragma once
// Stretches in which a real-time thread could not run: the whole machine stood still (a
// virtual machine whose host stops it while both of its cores are busy). A benchmark counts
// what happened in such a stretch apart, as the machine's fault and not the program's.

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <time.h>
#include <utility>
#include <vector>

class StallProbe {
public:
    static constexpr qint64 stallNs = 30'000'000;

    // now: the clock the stretches are given on, in nanoseconds.
    explicit StallProbe(std::function<qint64()> now) : m_now(std::move(now))
    {
        m_thread = std::thread([this] {
            // As high as the system lets it; where it may not, it still sees the machine stop.
            sched_param param{};
            param.sched_priority = sched_get_priority_max(SCHED_FIFO);
            pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
            qint64 last = m_now();
            while (!m_stop.load()) {
                const timespec nap{0, 5'000'000};
                nanosleep(&nap, nullptr);
                const qint64 now = m_now();
                if (now - last >= stallNs) {
                    const std::lock_guard lock(m_lock);
                    m_stalls.emplace_back(last, now);
                }
                last = now;
            }
        });
    }
    ~StallProbe()
    {
        m_stop = true;
        m_thread.join();
    }
    StallProbe(const StallProbe &) = delete;
    StallProbe &operator=(const StallProbe &) = delete;

    // Each stretch as (from, to) on the probe's clock.
    std::vector<std::pair<qint64, qint64>> stalls() const
    {
        const std::lock_guard lock(m_lock);
        return m_stalls;
    }

private:
    std::function<qint64()> m_now;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    std::vector<std::pair<qint64, qint64>> m_stalls;
    std::thread m_thread;
};
