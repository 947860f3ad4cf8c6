// The threads that serve connections. Each connection holds one for as long as it is open, so a
// fixed pool lets a few held event streams or clients that send slowly stall every other
// request; this pool adds a thread whenever none is idle, up to a cap well above what the
// streams may hold.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvella::devserver {

class WorkerPool : public httplib::TaskQueue {
  public:
    explicit WorkerPool(std::size_t most_threads) : most_threads_(most_threads) {}
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool() override;

    void enqueue(std::function<void()> task) override;
    // Lets the queued connections finish, then joins every thread.
    void shutdown() override;

  private:
    void work();

    const std::size_t most_threads_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace orvella::devserver
