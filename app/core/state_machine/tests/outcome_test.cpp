/*
 * Checks that the outcome types carry a state or transition and its command through each
 * conversion without losing either. `event_and_request` gives a command with work now and work
 * after an answer; `Probe` takes a command over, collects its events and requests, and lets a test
 * answer a request by index. The conversions consume the outcome, so a test moves it in and looks
 * at the result. The move-only child state keeps the conversions from relying on a copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/request.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/state_machine/outcome/completing.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::state_machine::outcome {
namespace {

using completing::CompletingOutcome;
using continuing::ContinuingOutcome;
using effects::time::TimeResponse;
using runtime::Command;
using runtime::testing::Probe;

struct ChildEvent {
    int value = 0;
    friend bool operator==(const ChildEvent&, const ChildEvent&) = default;
};
struct ParentEvent {
    ChildEvent child;
    friend bool operator==(const ParentEvent&, const ParentEvent&) = default;
};
// The lift given to `map_event`. It changes the type and keeps the number, so a test can follow an
// event from child to parent.
ParentEvent wrap(ChildEvent event) {
    return ParentEvent{event};
}

// Move-only, as heavy states are.
using ChildState = std::unique_ptr<int>;
struct ParentState {
    ChildState child;
};
struct ParentTransition {
    std::string result;
};

using ChildOutcome = dual::Outcome<ChildState, std::string, ChildEvent>;

// One event now and one request whose answer produces another event.
Command<ChildEvent> event_and_request() {
    // The two parts separate what is mapped at once from what is mapped later: event 1 is there
    // when the command first runs, event 2 only after request 0 is answered.
    return Command<ChildEvent>::all(
        Command<ChildEvent>::event(ChildEvent{1}),
        effects::time::command::now<ChildEvent>([](TimeResponse) { return ChildEvent{2}; }));
}

// The callback in `event_and_request` ignores its argument, so another instant would do as well;
// what counts is that the answer has the type the request expects.
TimeResponse an_instant() {
    return TimeResponse{TimeResponse::Now{{7, 0}}};
}

// A render wants no answer, so its kind is `none` and no event follows from it. The probe takes
// the command over, hence the move at each call.
template <class E>
void expect_one_render_and_no_event(Command<E> command) {
    Probe<E> probe(std::move(command));
    ASSERT_EQ(probe.request_count(), 1U);
    EXPECT_TRUE(probe.template is_request<effects::RenderOperation>(0));
    EXPECT_EQ(probe.answer_kind(0), runtime::AnswerKind::none);
    EXPECT_TRUE(probe.events().empty());
}

TEST(Outcome, RenderingIssuesExactlyOneRenderRequestAndNoEvent) {
    auto kept = ContinuingOutcome<int, ChildEvent>::rendering(3);
    EXPECT_EQ(kept.state, 3);
    expect_one_render_and_no_event(std::move(kept.command));

    auto finished = CompletingOutcome<std::string, ChildEvent>::rendering("ready");
    EXPECT_EQ(finished.transition, "ready");
    expect_one_render_and_no_event(std::move(finished.command));
}

// A command typed with `Never` has no events to map, so `lift_never` can give it the parent's
// event type without a lift function. The render request must survive that change.
TEST(Outcome, RenderingWorksForCommandsThatCarryNoEvents) {
    auto finished = CompletingOutcome<int, runtime::Never>::rendering(1);
    expect_one_render_and_no_event(runtime::lift_never<ParentEvent>(std::move(finished.command)));
}

TEST(Outcome, ConstructorsWithoutCommandLeaveNothingToRun) {
    using Done = CompletingOutcome<int, ChildEvent>;
    EXPECT_TRUE(Done::done(1).command.is_done());

    // A null state would fit here too, but the value 5 shows that the state itself arrives in the
    // arm, beside a command that is already finished.
    auto kept = ChildOutcome::continuing(std::make_unique<int>(5));
    ASSERT_TRUE(kept.is_continuing());
    EXPECT_EQ(*orvella::get<0>(kept.arm).state, 5);
    EXPECT_TRUE(orvella::get<0>(kept.arm).command.is_done());

    auto finished = ChildOutcome::completing("done");
    ASSERT_FALSE(finished.is_continuing());
    EXPECT_EQ(orvella::get<1>(finished.arm).transition, "done");
    EXPECT_TRUE(orvella::get<1>(finished.arm).command.is_done());
}

TEST(Outcome, MapEventLiftsEventsProducedNowAndAfterAnswers) {
    auto lifted = ContinuingOutcome<int, ChildEvent>{4, event_and_request()}.map_event(wrap);
    EXPECT_EQ(lifted.state, 4);
    Probe<ParentEvent> probe(std::move(lifted.command));
    // `take_events` hands over what was collected so far, so the second check sees event 2 alone.
    // That event exists only after the answer, which shows that the lift stays attached to the
    // pending request.
    EXPECT_EQ(probe.take_events(), std::vector<ParentEvent>{wrap({1})});
    ASSERT_TRUE(probe.answer(0, an_instant()));
    EXPECT_EQ(probe.take_events(), std::vector<ParentEvent>{wrap({2})});
}

TEST(Outcome, MapEventOfAFinishedCommandStillDoesNothing) {
    // The null state is moved along and not dereferenced, so this test can do without a value.
    auto kept = ChildOutcome::continuing(nullptr).map_event(wrap);
    EXPECT_TRUE(orvella::get<0>(kept.arm).command.is_done());
    auto finished = ChildOutcome::completing("x").map_event(wrap);
    EXPECT_TRUE(orvella::get<1>(finished.arm).command.is_done());
}

TEST(Outcome, DualMapEventKeepsTheCompletingArmAndLiftsItsCommand) {
    // The completing outcome converts implicitly to the dual one and lands in arm 1. The lift must
    // reach that arm's command too, for the event already there and for the one after the answer.
    ChildOutcome outcome = CompletingOutcome<std::string, ChildEvent>{"t", event_and_request()};
    auto lifted = std::move(outcome).map_event(wrap);
    ASSERT_FALSE(lifted.is_continuing());
    auto& finished = orvella::get<1>(lifted.arm);
    EXPECT_EQ(finished.transition, "t");
    Probe<ParentEvent> probe(std::move(finished.command));
    ASSERT_TRUE(probe.answer(0, an_instant()));
    EXPECT_EQ(probe.events(), (std::vector<ParentEvent>{wrap({1}), wrap({2})}));
}

TEST(Outcome, ContinuingMapValueWrapsTheStateAndKeepsTheCommand) {
    // The command keeps `ChildEvent` as its event type: `map_value` changes the state's type
    // alone, and lifting events takes `map_event`.
    auto wrapped =
        ContinuingOutcome<ChildState, ChildEvent>{std::make_unique<int>(9), event_and_request()}
            .map_value([](ChildState child) { return ParentState{std::move(child)}; });
    EXPECT_EQ(*wrapped.state.child, 9);
    Probe<ChildEvent> probe(std::move(wrapped.command));
    EXPECT_EQ(probe.request_count(), 1U);
    EXPECT_EQ(probe.events(), std::vector<ChildEvent>{{1}});
}

TEST(Outcome, DualMapValueAppliesOnlyTheMappingOfItsArm) {
    struct Case {
        bool continuing;
        int expected_state_maps;
        int expected_transition_maps;
    };
    for (const Case& c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        int state_maps = 0;
        int transition_maps = 0;
        ChildOutcome outcome = c.continuing ? ChildOutcome::continuing(std::make_unique<int>(1))
                                            : ChildOutcome::completing("finished");
        // Both arms begin with a finished command, so the parts prepended here are all there is to
        // count at the end: one event and one request, size 2 in either arm.
        auto mapped = std::move(outcome)
                          .prepend_command(event_and_request())
                          .map_value(
                              [&](ChildState child) {
                                  ++state_maps;
                                  return ParentState{std::move(child)};
                              },
                              [&](std::string result) {
                                  ++transition_maps;
                                  return ParentTransition{result + "!"};
                              });
        EXPECT_EQ(state_maps, c.expected_state_maps);
        EXPECT_EQ(transition_maps, c.expected_transition_maps);
        ASSERT_EQ(mapped.is_continuing(), c.continuing);
        if (c.continuing) {
            EXPECT_EQ(*orvella::get<0>(mapped.arm).state.child, 1);
        } else {
            EXPECT_EQ(orvella::get<1>(mapped.arm).transition.result, "finished!");
        }
        orvella::visit([](auto& arm) { EXPECT_EQ(arm.command.size(), 2U); }, mapped.arm);
    }
}

TEST(Outcome, PrependCommandKeepsTheArmAndRunsTheGivenCommandFirst) {
    ChildOutcome outcome =
        CompletingOutcome<std::string, ChildEvent>{"t", Command<ChildEvent>::event({2})};
    // Event 2 is already in the outcome; event 1 and the render go before it. The events must come
    // out as 1, 2, and the render must still be issued.
    auto joined = std::move(outcome).prepend_command(
        Command<ChildEvent>::all(Command<ChildEvent>::event({1}), effects::render<ChildEvent>()));
    ASSERT_FALSE(joined.is_continuing());
    auto& finished = orvella::get<1>(joined.arm);
    EXPECT_EQ(finished.transition, "t");
    Probe<ChildEvent> probe(std::move(finished.command));
    EXPECT_EQ(probe.events(), (std::vector<ChildEvent>{{1}, {2}}));
    ASSERT_EQ(probe.request_count(), 1U);
    EXPECT_TRUE(probe.template is_request<effects::RenderOperation>(0));
}

TEST(Outcome, FoldReturnsTheArmsValueWithItsCommandUnchanged) {
    // Both handlers return `std::optional<int>` because `fold` needs one result type common to
    // them: which arm is taken is known only at run time.
    auto keep = [](ChildState child) { return std::optional<int>(*child); };
    auto drop = [](std::string) { return std::optional<int>(); };

    auto [kept, kept_command] = ChildOutcome(ContinuingOutcome<ChildState, ChildEvent>{
                                                 std::make_unique<int>(3), event_and_request()})
                                    .fold(keep, drop);
    EXPECT_EQ(kept, 3);
    Probe<ChildEvent> kept_probe(std::move(kept_command));
    ASSERT_TRUE(kept_probe.answer(0, an_instant()));
    EXPECT_EQ(kept_probe.events(), (std::vector<ChildEvent>{{1}, {2}}));

    // The completing arm goes through `drop`, which discards the text and gives the empty value;
    // the render command comes back beside it and still runs.
    auto [dropped, dropped_command] =
        ChildOutcome(CompletingOutcome<std::string, ChildEvent>::rendering("gone"))
            .fold(keep, drop);
    EXPECT_EQ(dropped, std::nullopt);
    expect_one_render_and_no_event(std::move(dropped_command));
}

}  // namespace
}  // namespace orvella::state_machine::outcome
