#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace orvella::capabilities {
namespace {

// Each test owns its application objects: the queue's tie to one application is what is tested.
class Application {
  public:
    Application() : application_(argc_, argv_) {}

    static bool run_until(const std::function<bool()>& done) {
        QDeadlineTimer deadline(10'000);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }

  private:
    inline static int argc_ = 1;
    inline static char name_[] = "orvella-main-queue-test";
    inline static char* argv_[] = {name_, nullptr};
    QCoreApplication application_;
};

// Plain data written on a worker and read on the main thread: only the queue's own ordering
// makes that safe, which a thread-sanitized run checks.
struct Message {
    int thread = 0;
    int sequence = 0;
};

TEST(MainQueue, WorkFromManyThreadsRunsOnTheMainThreadInEachThreadsOrder) {
    const Application application;
    constexpr int threads = 4;
    constexpr int per_thread = 200;
    const auto main_thread = std::this_thread::get_id();
    std::vector<std::vector<int>> received(threads);
    bool all_on_main = true;
    std::atomic<int> finished = 0;
    std::vector<std::jthread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < per_thread; ++i) {
                auto message = std::make_unique<Message>();
                message->thread = t;
                message->sequence = i;
                post_to_main([&, message = std::shared_ptr<Message>(std::move(message))] {
                    all_on_main = all_on_main && std::this_thread::get_id() == main_thread;
                    received[message->thread].push_back(message->sequence);
                });
            }
            ++finished;
        });
    }
    ASSERT_TRUE(Application::run_until([&] {
        if (finished != threads) {
            return false;
        }
        for (const auto& list : received) {
            if (list.size() != per_thread) {
                return false;
            }
        }
        return true;
    }));
    EXPECT_TRUE(all_on_main);
    std::vector<int> in_order(per_thread);
    for (int i = 0; i < per_thread; ++i) {
        in_order[i] = i;
    }
    for (const auto& list : received) {
        EXPECT_EQ(list, in_order);
    }
}

// The main thread touches nothing the worker wrote before the work runs: the wake-up alone
// must order them, which a thread-sanitized run checks.
TEST(MainQueue, OneItemFromAWorkerIsOrderedByTheQueueAlone) {
    const Application application;
    bool ran = false;
    std::jthread worker([&ran] {
        auto message = std::make_shared<Message>();
        message->sequence = 7;
        post_to_main([&ran, message] { ran = message->sequence == 7; });
    });
    ASSERT_TRUE(Application::run_until([&] { return ran; }));
}

// Stands for the shell's application-wide filters, which look at every event the main thread
// handles, the queue's wake-ups included.
class EveryEventReader final : public QObject {
  public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        seen_ += event->type() == QEvent::None ? 0 : 1;
        return false;
    }

  private:
    int seen_ = 0;
};

// Whatever wakes the main thread must not be something a worker made: a filter reads it before
// the queue can order the two.
TEST(MainQueue, AFilterOfEveryEventSeesNothingAWorkerMade) {
    const Application application;
    EveryEventReader reader;
    QCoreApplication::instance()->installEventFilter(&reader);
    constexpr int posts = 200;
    std::atomic<int> ran = 0;
    std::jthread worker([&ran] {
        for (int i = 0; i < posts; ++i) {
            post_to_main([&ran] { ++ran; });
            std::this_thread::yield();
        }
    });
    ASSERT_TRUE(Application::run_until([&] { return ran == posts; }));
    QCoreApplication::instance()->removeEventFilter(&reader);
}

// Posts a, which posts c as it runs, then b.
void post_chain(std::vector<char>& order) {
    post_to_main([&order] {
        order.push_back('a');
        post_to_main([&order] { order.push_back('c'); });
    });
    post_to_main([&order] { order.push_back('b'); });
}

TEST(MainQueue, WorkPostedWhileRunningRunsAfterTheWorkAlreadyWaiting) {
    const Application application;
    std::vector<char> order;
    post_chain(order);
    ASSERT_TRUE(Application::run_until([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
}

// An item may wait in a nested event loop (a dialog, a bus call) for work posted after it.
TEST(MainQueue, AnItemWaitingInANestedEventLoopSeesLaterWorkRun) {
    const Application application;
    bool later_ran = false;
    bool waited = false;
    post_to_main([&] {
        std::jthread worker([&later_ran] { post_to_main([&later_ran] { later_ran = true; }); });
        waited = Application::run_until([&] { return later_ran; });
    });
    ASSERT_TRUE(Application::run_until([&] { return waited; }));
}

// Stands for what Qt delivers beside the queue: a bus call, input, a paint.
class QtEventRecorder final : public QObject {
  public:
    explicit QtEventRecorder(std::vector<char>& order) : order_(order) {}
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        order_.push_back('q');
        return true;
    }

  private:
    std::vector<char>& order_;
};

// A chain of work, whether waiting already or posted as it runs, lets what Qt received meanwhile
// in between its items rather than keeping it behind the whole chain.
TEST(MainQueue, WhatQtReceivesWhileAnItemRunsIsHandledBeforeTheNextItem) {
    const Application application;
    std::vector<char> order;
    QtEventRecorder recorder(order);
    post_to_main([&] {
        order.push_back('a');
        QCoreApplication::postEvent(&recorder, new QEvent(QEvent::User));
        post_to_main([&] { order.push_back('c'); });
    });
    post_to_main([&] { order.push_back('b'); });
    ASSERT_TRUE(Application::run_until([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<char>{'a', 'q', 'b', 'c'}));
}

// A quit runs what is waiting at once, and what that posts, as the event loop will not turn again.
TEST(MainQueue, RunningTheWaitingWorkRunsTheWholeChainBeforeItReturns) {
    const Application application;
    std::vector<char> order;
    post_chain(order);
    run_waiting_work();
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
}

TEST(MainQueue, WorkLeftWhenTheApplicationGoesIsDroppedWithItAndNeverRunsUnderTheNext) {
    auto stale_ran = std::make_shared<bool>(false);
    std::weak_ptr<bool> stale_capture = stale_ran;
    {
        const Application first;
        post_to_main([stale_ran] { *stale_ran = true; });
        stale_ran.reset();
        EXPECT_FALSE(stale_capture.expired());
    }
    EXPECT_TRUE(stale_capture.expired());

    const Application second;
    bool fresh_ran = false;
    post_to_main([&] { fresh_ran = true; });
    ASSERT_TRUE(Application::run_until([&] { return fresh_ran; }));
}

TEST(MainQueue, WorkWithoutAnApplicationIsDropped) {
    auto capture = std::make_shared<int>(0);
    std::weak_ptr<int> watched = capture;
    post_to_main([capture = std::move(capture)] {});
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace orvella::capabilities
