/*
 * Takes a Runtime with a recording model through one command and two answers to the same request,
 * checking the order in which the update sees events. The test routes nothing: it keeps the
 * outbound list and answers through the slot held there.
 */
#include "app/core/runtime/runtime.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "app/core/effects/request.hpp"
#include "app/core/effects/time/command.hpp"

namespace orvella::runtime {
namespace {

using effects::time::TimeResponse;

// A model that records every event; event 1 asks for the time and turns the answer into 3,
// event 2 follows up with 4 and renders.
struct Recorder {
    std::vector<int> seen;

    Command<int> update(int event) {
        seen.push_back(event);
        switch (event) {
            case 1:
                return effects::time::command::now<int>([](TimeResponse) { return 3; });
            case 2:
                return Command<int>::all(Command<int>::event(4), effects::render<int>());
            default:
                return Command<int>::done();
        }
    }
};

TEST(Runtime, SettlesFollowUpEventsInOrderAndCollectsRequests) {
    Recorder model;
    // The update refers to the model, which must outlive the runtime.
    Runtime<int> runtime([&](int event) { return model.update(event); });

    auto outbound =
        runtime.process_command(Command<int>::all(Command<int>::event(1), Command<int>::event(2)));
    // The queue starts as 1, 2. Event 1 only issues a request, event 2 appends 4 at the back, and
    // 4 leads to nothing more.
    EXPECT_EQ(model.seen, (std::vector<int>{1, 2, 4}));
    ASSERT_EQ(outbound.size(), 2U);
    EXPECT_TRUE(outbound[0].effect.holds<effects::time::TimeRequest>());
    EXPECT_TRUE(outbound[1].effect.holds<effects::RenderOperation>());

    auto after = runtime.process_answer(
        *outbound[0].answer,
        EffectPayload::of(TimeResponse{TimeResponse::Now{temporal::time::Instant{}}}));
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->empty());
    EXPECT_EQ(model.seen, (std::vector<int>{1, 2, 4, 3}));

    auto again = runtime.process_answer(*outbound[0].answer, EffectPayload::of(TimeResponse{}));
    EXPECT_EQ(again.error(), ResolveError::concluded);
    // A refused answer returns before settling, so the update does not run again.
    EXPECT_EQ(model.seen.size(), 4U);
}

}  // namespace
}  // namespace orvella::runtime
