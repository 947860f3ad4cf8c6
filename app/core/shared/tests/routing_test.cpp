/*
 * Checks how request ids are handed out and how answers find their requests. Each request becomes
 * a native one, from which a decoder for its answer is made; `issue` keeps that decoder in an
 * entry under a fresh id, and `take_answer` looks the entry up by id to decode the bytes. A single
 * answer spends its entry, a stream's entry stays, and a `cleared` answer also removes the entry
 * of the timer it names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "app/core/effects/wire.hpp"
#include "app/core/runtime/testing/payload.hpp"
#include "app/core/shared/ffi/pending_requests.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::shared::ffi {
namespace {

using effects::sse::SseResponse;

TEST(IdentifierPolicy, WrapsAroundAndSkipsIdentifiersStillPending) {
    const std::set<std::uint32_t> pending{4294967295U, 0U, 2U};
    const auto is_pending = [&](std::uint32_t id) { return pending.contains(id); };
    std::uint32_t next = 4294967294U;
    // The search starts at `next` and leaves it one past the id given. The second call passes over
    // 4294967295 and 0, both pending, and gives 1; the third starts at 2, which is pending, and
    // gives 3.
    EXPECT_EQ(take_free_id(next, is_pending), 4294967294U);
    EXPECT_EQ(take_free_id(next, is_pending), 1U);
    EXPECT_EQ(take_free_id(next, is_pending), 3U);
    EXPECT_EQ(next, 4U);
}

// Sets no armed timer in the entry, so a request that a later clear must find needs `timer_entry`
// below instead. The null handle is enough because the tests resolve nothing.
template <class Request>
PendingRequests::Entry entry_for(Request request, bool stream) {
    return {response_decoder(*to_native(runtime::EffectPayload::of(std::move(request)))),
            runtime::ResolutionHandle(nullptr), stream};
}

std::vector<std::uint8_t> encoded(const SseResponse& response) {
    return wire::encode(response).value();
}

TEST(PendingRequests, NotificationsConsumeIdentifiersAndOnlyStreamsStay) {
    PendingRequests table;
    EXPECT_EQ(table.issue(std::nullopt), 0U);  // a render
    EXPECT_EQ(table.issue(entry_for(effects::sse::SseRequest{}, true)), 1U);
    EXPECT_EQ(table.issue(entry_for(effects::time::TimeRequest{}, false)), 2U);

    const auto chunk = encoded(SseResponse{SseResponse::Chunk{{7}}});
    for (int answer = 0; answer < 3; ++answer) {
        auto taken = table.take_answer(1, chunk);
        ASSERT_TRUE(taken);
        EXPECT_EQ(runtime::testing::payload_as<SseResponse>(taken->response),
                  (SseResponse{SseResponse::Chunk{{7}}}));
    }

    const std::vector<std::uint8_t> now(16, 0);
    EXPECT_TRUE(table.take_answer(2, now));
    const auto again = table.take_answer(2, now);
    ASSERT_FALSE(again);
    EXPECT_EQ(PendingRequests::message(again.error()), "Request with id 2 not found.");
    // The render used up id 0 without leaving an entry, so an answer to it is refused like one to
    // a spent request.
    EXPECT_EQ(PendingRequests::message(table.take_answer(0, now).error()),
              "Request with id 0 not found.");
}

TEST(PendingRequests, AnUndecodableAnswerKeepsTheEntry) {
    PendingRequests table;
    const auto id = table.issue(entry_for(effects::time::TimeRequest{}, false));
    // Index 9 is past the four known cases, 0 to 3. The id is found, so the refusal comes from
    // decoding and not from the lookup.
    const std::vector<std::uint8_t> unknown_case{9, 0, 0, 0};
    const auto refused = table.take_answer(id, unknown_case);
    ASSERT_FALSE(refused);
    EXPECT_THAT(PendingRequests::message(refused.error()),
                testing::HasSubstr("variant index 0 <= i < 4"));
}

// A cleared timer's request is never answered: the clear's `cleared` answer removes its entry, so
// the table does not keep it for good. A timer that fired is spent by its own answer.
TEST(PendingRequests, ClearingATimerSpendsTheTimersRequest) {
    using effects::time::TimeRequest;
    using effects::time::TimeResponse;
    // `armed_timer` puts the timer's own id into the entry. A clear names that id and not the
    // request's, so this is what links the two.
    const auto timer_entry = [](std::uint64_t timer) {
        auto request = TimeRequest{TimeRequest::NotifyAfter{{timer}, {1000}}};
        auto native = *to_native(runtime::EffectPayload::of(request));
        return PendingRequests::Entry{response_decoder(native), runtime::ResolutionHandle(nullptr),
                                      false, armed_timer(native)};
    };
    const auto answer_of = [](const TimeResponse& response) {
        return wire::encode(response).value();
    };

    PendingRequests table;
    const auto cleared_timer = table.issue(timer_entry(7));
    const auto fired_timer = table.issue(timer_entry(8));
    const auto clear = table.issue(entry_for(TimeRequest{TimeRequest::Clear{{7}}}, false));
    ASSERT_TRUE(table.take_answer(clear, answer_of({TimeResponse::Cleared{{7}}})));
    // Timer 7's request got id 0 and the clear got id 2; the answer to 2 has removed the entry
    // under 0 as well.
    EXPECT_EQ(PendingRequests::message(
                  table.take_answer(cleared_timer, answer_of({TimeResponse::DurationElapsed{{7}}}))
                      .error()),
              "Request with id " + std::to_string(cleared_timer) + " not found.");

    ASSERT_TRUE(table.take_answer(fired_timer, answer_of({TimeResponse::DurationElapsed{{8}}})));
    // Clearing a timer that already fired touches no other request.
    const auto late_clear = table.issue(entry_for(TimeRequest{TimeRequest::Clear{{8}}}, false));
    // Timer 9 is armed between the late clear and its answer: if the clear for timer 8 removed a
    // wrong entry, the answer for 9 would be refused.
    const auto other = table.issue(timer_entry(9));
    ASSERT_TRUE(table.take_answer(late_clear, answer_of({TimeResponse::Cleared{{8}}})));
    EXPECT_TRUE(table.take_answer(other, answer_of({TimeResponse::DurationElapsed{{9}}})));
    EXPECT_EQ(armed_timer(*to_native(runtime::EffectPayload::of(TimeRequest{TimeRequest::Now{}}))),
              std::nullopt);
}

}  // namespace
}  // namespace orvella::shared::ffi
