#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace orvella::capabilities {
namespace {

// The work itself crosses threads here, under this lock, rather than inside Qt's event queue:
// the thread sanitizer sees our lock but not Qt's, so every hand-off stays checkable. Qt only
// carries the wake-up, which holds no data.
struct MainQueue {
    std::mutex mutex;
    // The application the waiting work belongs to; null once it has gone.
    QCoreApplication* owner = nullptr;
    std::deque<std::function<void()>> work;
    bool wake_posted = false;
};

MainQueue& main_queue() {
    static MainQueue queue;
    return queue;
}

std::deque<std::function<void()>> forget_application() {
    auto& queue = main_queue();
    const std::lock_guard lock(queue.mutex);
    queue.owner = nullptr;
    queue.wake_posted = false;
    return std::exchange(queue.work, {});
}

std::optional<std::function<void()>> take_next() {
    auto& queue = main_queue();
    const std::lock_guard lock(queue.mutex);
    if (queue.work.empty() || queue.owner != QCoreApplication::instance()) {
        return std::nullopt;
    }
    auto next = std::move(queue.work.front());
    queue.work.pop_front();
    return next;
}

// One at a time, so that work posted by a nested event loop inside one item still runs after
// the items already waiting.
void drain() {
    {
        auto& queue = main_queue();
        const std::lock_guard lock(queue.mutex);
        queue.wake_posted = false;
    }
    while (auto next = take_next()) {
        (*next)();
    }
}

}  // namespace

void post_to_main(std::function<void()> work) {
    std::deque<std::function<void()>> stale;
    {
        auto& queue = main_queue();
        const std::lock_guard lock(queue.mutex);
        auto* const application = QCoreApplication::instance();
        if (application == nullptr) {
            return;
        }
        if (queue.owner != application) {
            stale = std::exchange(queue.work, {});
            queue.owner = application;
            queue.wake_posted = false;
            // Runs on the main thread as the application object is destroyed; its pending
            // wake-up goes with it.
            QObject::connect(application, &QObject::destroyed, [] { forget_application(); });
        }
        queue.work.push_back(std::move(work));
        if (!queue.wake_posted) {
            queue.wake_posted = true;
            QMetaObject::invokeMethod(application, &drain, Qt::QueuedConnection);
        }
    }
}

}  // namespace orvella::capabilities
