#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/core/state_machine/readiness/fallible_operation.hpp"
#include "app/core/state_machine/readiness/operation.hpp"
#include "app/core/state_machine/readiness/slot.hpp"
#include "app/core/state_machine/readiness/transition.hpp"

namespace orvella::state_machine::readiness {
namespace {

using Slot = FallibleOperation<>;
using RecordSlot = FallibleOperation<std::optional<std::string>>;

struct TaskFailure {
    int code = 0;
};
std::string to_string(const TaskFailure& failure) {
    return "task failed with " + std::to_string(failure.code);
}

TEST(Readiness, SlotsPrintTheirDisplayAndDebugTexts) {
    struct Case {
        std::string display;
        std::string debug;
        std::string expected_display;
        std::string expected_debug;
    };
    const Case cases[] = {
        {to_string(Slot::in_progress()), debug_string(Slot::in_progress()), "in progress",
         "InProgress"},
        {to_string(Slot::done({})), debug_string(Slot::done({})), "complete", "Done(Ok(()))"},
        {to_string(Slot::failed("disk \"full\"")), debug_string(Slot::failed("disk \"full\"")),
         "failed: disk \"full\"", "Done(Err(\"disk \\\"full\\\"\"))"},
        {to_string(RecordSlot::done(std::nullopt)), debug_string(RecordSlot::done(std::nullopt)),
         "complete", "Done(Ok(None))"},
        {to_string(RecordSlot::done(std::optional<std::string>("ring"))),
         debug_string(RecordSlot::done(std::optional<std::string>("ring"))), "complete",
         "Done(Ok(Some(\"ring\")))"},
        {to_string(Operation::in_progress), "", "in progress", ""},
        {to_string(Operation::complete), "", "complete", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.display, c.expected_display);
        EXPECT_EQ(c.debug, c.expected_debug);
    }
}

TEST(Readiness, AnErrorTypeOfItsOwnIsDisplayedThroughItsText) {
    EXPECT_EQ(to_string(FallibleOperation<int, TaskFailure>::failed(TaskFailure{3})),
              "failed: task failed with 3");
}

TEST(Readiness, ASlotReportsWhetherItsAnswerArrived) {
    auto slot = RecordSlot::in_progress();
    EXPECT_TRUE(slot.is_in_progress());
    EXPECT_EQ(slot.result(), nullptr);

    slot = RecordSlot::failed("gone");
    EXPECT_FALSE(slot.is_in_progress());
    ASSERT_NE(slot.result(), nullptr);
    EXPECT_EQ(slot.result()->error(), "gone");
}

TEST(Readiness, GatheringValuesMoveIntoSlotsAndTransitions) {
    using ContextSlot = ReadinessSlot<std::unique_ptr<int>, std::string>;
    const auto gathering = ContextSlot::in_progress(std::make_unique<int>(1));
    EXPECT_FALSE(gathering.is_ready());
    EXPECT_EQ(*orvella::get<0>(gathering.value).state, 1);
    const auto gathered = ContextSlot::ready("system context");
    ASSERT_TRUE(gathered.is_ready());
    EXPECT_EQ(orvella::get<1>(gathered.value).value, "system context");

    auto failed = FallibleReadinessTransition<std::unique_ptr<int>>::failed("no device id");
    EXPECT_EQ(orvella::get<1>(failed.value).message, "no device id");
    auto ready = FallibleReadinessTransition<std::unique_ptr<int>>::ready(std::make_unique<int>(2));
    EXPECT_EQ(*orvella::get<0>(ready.value).value, 2);
}

}  // namespace
}  // namespace orvella::state_machine::readiness
