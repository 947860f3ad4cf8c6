// Releasing the core while its workers are busy: the core must end on the releasing thread, after
// every worker thread, however the workers' answers and the release interleave.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/core/effects/document/request.hpp"
#include "app/core/model/event.hpp"
#include "app/core/shared/ffi/native_routes.hpp"

namespace orvella::shared::ffi {
namespace {

class NoShell final : public CoreShell {
  public:
    void process_effects(std::vector<std::uint8_t>) override {}
};

// Stands in for the core behind the byte interface: owns the routes, takes the workers' answers
// slowly, and notes the thread it is dropped on.
class SlowCore final : public runtime::EffectResolver {
  public:
    explicit SlowCore(std::thread::id& dropped_on) : dropped_on_(dropped_on) {}
    ~SlowCore() override { dropped_on_ = std::this_thread::get_id(); }

    Result<void, std::string> resolve(const runtime::ResolutionHandle&,
                                      runtime::EffectPayload) override {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        answers.fetch_add(1);
        return {};
    }

    std::unique_ptr<NativeRoutes> routes;
    std::atomic<int> answers{0};

  private:
    std::thread::id& dropped_on_;
};

Outbound reset_request() {
    using effects::document::DocumentRequest;
    using effects::document::ResetRuntimeRequest;
    return Outbound{
        runtime::EffectPayload::of(DocumentRequest{ResetRuntimeRequest{}}),
        std::make_shared<runtime::PendingAnswer<model::Event>>(runtime::Answer<model::Event>::once(
            [](runtime::EffectPayload) { return runtime::Command<model::Event>(); }))};
}

TEST(CoreRelease, WorkersEndBeforeTheCoreIsDroppedOnTheReleasingThread) {
    for (int round = 0; round < 100; ++round) {
        std::thread::id dropped_on;
        auto core = std::make_shared<SlowCore>(dropped_on);
        core->routes = std::make_unique<NativeRoutes>(core, std::make_unique<NoShell>());
        for (int request = 0; request < 50; ++request) {
            core->routes->route(reset_request());
        }
        // What core_ffi_release does: end the workers, then drop the last reference.
        core->routes->stop_workers();
        const int answered = core->answers.load();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        EXPECT_EQ(core->answers.load(), answered) << "an answer after the workers stopped";
        core.reset();
        ASSERT_EQ(dropped_on, std::this_thread::get_id()) << "round " << round;
    }
}

}  // namespace
}  // namespace orvella::shared::ffi
