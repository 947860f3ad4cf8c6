/*
 * Runs commands through Probe, which carries out a command's operations as soon as it gets it:
 * events gather in one list, requests and their answer slots in two lists that share an index.
 * Each test builds a command, checks what came out at once, then answers requests by index; the
 * command a continuation returns adds to the same lists. Requests go nowhere else, so no clock is
 * read and no connection opened.
 */
#include "app/core/runtime/command.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/core/effects/request.hpp"
#include "app/core/effects/sse/command.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::runtime {
namespace {

using effects::time::TimeResponse;
using testing::Probe;

// The defaulted equality here and in Parent lets EXPECT_EQ compare whole event lists. Parent is a
// separate type so that mapping really changes the command's event type.
struct Child {
    int value = 0;
    friend bool operator==(const Child&, const Child&) = default;
};
struct Parent {
    Child child;
    friend bool operator==(const Parent&, const Parent&) = default;
};

TimeResponse now_at(std::uint64_t seconds) {
    return TimeResponse{TimeResponse::Now{temporal::time::Instant{seconds, 0}}};
}

TEST(Command, CombinationKeepsOrderOfEventsAndRequests) {
    auto command = Command<Child>::all(Command<Child>::event(Child{1}), effects::render<Child>(),
                                       Command<Child>::event(Child{2}));
    Probe<Child> probe(std::move(command));
    EXPECT_EQ(probe.events(), (std::vector<Child>{{1}, {2}}));
    ASSERT_EQ(probe.request_count(), 1U);
    EXPECT_TRUE(probe.is_request<effects::RenderOperation>(0));
    EXPECT_EQ(probe.answer_kind(0), AnswerKind::none);
}

TEST(Command, MapLiftsEventsProducedNowAndAfterAnswers) {
    auto child = Command<Child>::all(
        Command<Child>::event(Child{1}),
        effects::time::command::now<Child>([](TimeResponse response) {
            return Child{
                static_cast<int>(orvella::get<TimeResponse::Now>(response.value).instant.seconds)};
        }));
    // The mapping is applied before any answer exists, so it must also reach the event the
    // continuation makes later: answering with 42 seconds gives Child{42}, which arrives as
    // Parent{{42}}.
    Probe<Parent> probe(std::move(child).map([](Child c) { return Parent{c}; }));
    // Taking the events empties the list, so the next check sees only what the answer produced.
    EXPECT_EQ(probe.take_events(), (std::vector<Parent>{{{1}}}));

    ASSERT_TRUE(probe.answer(0, now_at(42)));
    EXPECT_EQ(probe.take_events(), (std::vector<Parent>{{{42}}}));
}

TEST(Command, MappingAFinishedCommandLeavesNothingToRun) {
    auto mapped = Command<Child>::done().map([](Child c) { return Parent{c}; });
    EXPECT_TRUE(mapped.is_done());
}

TEST(Command, ContinuationsMaySequenceFurtherRequests) {
    // The outer continuation returns another command instead of an event. Answering request 0
    // therefore yields no event but issues request 1, and only the answer to that one produces
    // Child{2}.
    auto command = effects::time::command::now<Child>([](TimeResponse) {
        return effects::time::command::now<Child>([](TimeResponse) { return Child{2}; });
    });
    Probe<Child> probe(std::move(command));
    ASSERT_TRUE(probe.answer(0, now_at(1)));
    EXPECT_TRUE(probe.events().empty());
    ASSERT_EQ(probe.request_count(), 2U);
    ASSERT_TRUE(probe.answer(1, now_at(2)));
    EXPECT_EQ(probe.events(), (std::vector<Child>{{2}}));
}

TEST(Command, AnswersAreDeliveredAsOftenAsTheirKindAllows) {
    using effects::sse::SseResponse;
    auto command = Command<Child>::all(
        effects::render<Child>(),
        effects::time::command::now<Child>([](TimeResponse) { return Child{1}; }),
        effects::sse::command::open<Child>(
            "https://example.test/events", std::nullopt,
            [](SseResponse response) { return Child{static_cast<int>(response.value.index())}; }));
    Probe<Child> probe(std::move(command));

    // A render has answer kind none, so even its first answer is refused.
    EXPECT_EQ(probe.answer(0, now_at(0)).error(), ResolveError::not_expected);

    EXPECT_TRUE(probe.answer(1, now_at(0)));
    EXPECT_EQ(probe.answer(1, now_at(0)).error(), ResolveError::concluded);

    const SseResponse chunk{SseResponse::Chunk{{1, 2}}};
    EXPECT_TRUE(probe.answer(2, SseResponse{SseResponse::Opened{}}));
    EXPECT_TRUE(probe.answer(2, chunk));
    EXPECT_TRUE(probe.answer(2, chunk));
    EXPECT_TRUE(probe.answer(2, SseResponse{SseResponse::Closed{}}));
    EXPECT_EQ(probe.answer(2, chunk).error(), ResolveError::concluded);
    // Each stream event carries the index of the response's alternative: Opened gives 0, each
    // chunk 1 and Closed 3, after the time answer's 1. The three refused answers add nothing,
    // since Probe returns the error before running a command.
    EXPECT_EQ(probe.events(), (std::vector<Child>{{1}, {0}, {1}, {1}, {3}}));
}

TEST(Command, ResolveErrorTextsAreFixed) {
    EXPECT_EQ(to_string(ResolveError::not_expected),
              "Attempted to resolve a request that is not expected to be resolved.");
    EXPECT_EQ(to_string(ResolveError::concluded),
              "Attempted to resolve a request that has concluded.");
}

}  // namespace
}  // namespace orvella::runtime
