#include "app/core/runtime/worker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/effects/time/timezone.hpp"
#include "app/core/runtime/testing/payload.hpp"
#include "app/core/runtime/testing/recording_resolver.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::runtime {
namespace {

using effects::time::timezone::TimezoneResponse;
using testing::RecordingResolver;

// The texts of the answers a resolver received, as the echo worker's responses.
std::vector<std::string> responses(const std::vector<RecordingResolver::Resolved>& answers) {
    std::vector<std::string> texts;
    for (const auto& answer : answers) {
        texts.push_back(orvella::get<TimezoneResponse::Failed>(
                            testing::payload_as<TimezoneResponse>(answer.response).value)
                            .message);
    }
    return texts;
}

// A gate the test opens to let a busy worker finish.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened_signal;
    bool opened = false;
    bool entered = false;
};
Gate* gate = nullptr;

// Answers a request's text back; "throw" breaks the worker, "wait" blocks on the gate.
struct EchoProcessor {
    using Request = std::string;
    using Response = TimezoneResponse;
    static constexpr std::string_view log_target = "runtime::tests";

    Response process(const Request& request) {
        if (request == "throw") {
            throw std::runtime_error("broken");
        }
        if (request == "wait") {
            std::unique_lock lock(gate->mutex);
            gate->entered = true;
            gate->opened_signal.notify_all();
            gate->opened_signal.wait(lock, [] { return gate->opened; });
        }
        return TimezoneResponse{TimezoneResponse::Failed{request}};
    }
    static Response failure(const Request&, std::string message) {
        return TimezoneResponse{TimezoneResponse::Failed{std::move(message)}};
    }
};

ResolutionHandle no_handle() {
    return ResolutionHandle(nullptr);
}

TEST(Worker, AnswersInArrivalOrderOnItsOwnThread) {
    auto resolver = std::make_shared<RecordingResolver>();
    WorkerHandler<EchoProcessor> handler(resolver);
    handler.handle("first", no_handle());
    handler.handle("second", no_handle());
    EXPECT_EQ(responses(resolver->wait_for(2)), (std::vector<std::string>{{"first"}, {"second"}}));
}

TEST(Worker, AWorkerThatThrowsFailsItsRequestAndIsThenGone) {
    auto resolver = std::make_shared<RecordingResolver>();
    WorkerHandler<EchoProcessor> handler(resolver);
    handler.handle("throw", no_handle());
    EXPECT_EQ(responses(resolver->wait_for(1)),
              (std::vector<std::string>{{"worker error: broken"}}));

    // Its channel is closed by then: a later request is answered at once, on this thread.
    handler.handle("late", no_handle());
    const auto answers = resolver->wait_for(1);
    EXPECT_EQ(responses(answers).back(), "worker error: sending on a closed channel");
    EXPECT_EQ(answers.back().thread, std::this_thread::get_id());
}

// Refuses the first answer it is given, as the core does for an answer nothing waits for.
class RefusingFirstResolver final : public EffectResolver {
  public:
    Result<void, std::string> resolve(const ResolutionHandle& handle,
                                      EffectPayload response) override {
        if (!refused_) {
            refused_ = true;
            return Unexpected{std::string("Attempted to resolve a request that has concluded.")};
        }
        return recorder_.resolve(handle, std::move(response));
    }
    RecordingResolver& recorder() { return recorder_; }

  private:
    bool refused_ = false;  // only the worker thread resolves
    RecordingResolver recorder_;
};

TEST(Worker, AnAnswerTheCoreRefusesIsLoggedAndTheWorkerGoesOn) {
    log::testing::RecordCapture capture;
    auto resolver = std::make_shared<RefusingFirstResolver>();
    WorkerHandler<EchoProcessor> handler(resolver);
    handler.handle("refused", no_handle());
    handler.handle("next", no_handle());
    EXPECT_EQ(responses(resolver->recorder().wait_for(1)), (std::vector<std::string>{{"next"}}));
    const auto errors = capture.records(log::Level::error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0].target, "runtime::tests");
    EXPECT_EQ(errors[0].message, "runtime response could not be resolved");
    EXPECT_THAT(errors[0].fields,
                ::testing::ElementsAre(
                    log::Field("error", "Attempted to resolve a request that has concluded.")));
}

TEST(Worker, StoppingABusyWorkerWaitsForItAndDropsItsAnswer) {
    static Gate busy;
    gate = &busy;
    auto resolver = std::make_shared<RecordingResolver>();
    WorkerHandler<EchoProcessor> handler(resolver);
    handler.handle("wait", no_handle());
    handler.handle("queued", no_handle());
    {
        std::unique_lock lock(busy.mutex);
        busy.opened_signal.wait(lock, [&] { return busy.entered; });
    }
    std::thread opener([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::lock_guard lock(busy.mutex);
        busy.opened = true;
        busy.opened_signal.notify_all();
    });
    handler.stop();
    opener.join();
    // The worker has ended: neither the busy request nor the queued one was answered.
    EXPECT_TRUE(resolver->wait_for(1, std::chrono::milliseconds(0)).empty());

    // A request after the stop is answered at once with the kind's failure.
    handler.handle("late", no_handle());
    EXPECT_EQ(responses(resolver->wait_for(1)),
              (std::vector<std::string>{{"worker error: sending on a closed channel"}}));
}

}  // namespace
}  // namespace orvella::runtime
