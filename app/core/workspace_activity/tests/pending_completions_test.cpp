// Completions wait under fresh keys for the shell's current time; a second completion of the
// same entry and any completion after the last key are dropped.
#include "app/core/workspace_activity/completion/pending_completions.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/core/effects/time/time_request.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::completion {
namespace {

using Probe = runtime::testing::Probe<CompletionTimeFetched>;

const auto kWaitDay = testing::day("2026-03-02");

// Two completions built from the same entry id count as the same one while the first still waits,
// whatever else they carry.
Completion entry_completion(const documents::id::EntryId& entry) {
    return {Completion::Entry{commands::entry::CompleteEntryCommand{
        {commands::entry::NextActionChoice::Unchanged{}}, {}, entry}}};
}

// A recorded interaction has no entry id yet, so it can wait beside an entry's completion.
// Dereferencing the optional title relies on "Lunch" not being empty.
Completion interaction() {
    return {Completion::Interaction{screens::tasks::RecordInteractionCommit{
        {*primitives::string::NonEmptyString::from_optional("Lunch"),
         {orvella::commands::individual::IndividualTarget::User{}},
         documents::work::schedule::Schedule{
             documents::work::schedule::Schedule::OneTime{kWaitDay}},
         documents::work::action_kind::ActionKind::Event,
         documents::work::action_kind::Owner::Mine},
        {"went well"},
        {"again"},
        documents::work::reaction::Sentiment::Positive}}};
}

TEST(PendingCompletions, EachWaitsUnderItsKeyForTheTime) {
    PendingCompletions pending;
    const auto entry = documents::id::EntryId::generate();
    // Each probe wraps what one start call returned, so requests and events can be checked per
    // completion. The second start for the same entry asks for no time at all.
    Probe first(pending.start(entry_completion(entry), kWaitDay));
    Probe again(pending.start(entry_completion(entry), kWaitDay));
    Probe recorded(pending.start(interaction(), kWaitDay));

    EXPECT_EQ(first.request_count(), 1u);
    EXPECT_EQ(again.request_count(), 0u);
    EXPECT_EQ(recorded.request_count(), 1u);
    EXPECT_EQ(first.request<effects::time::TimeRequest>(0),
              effects::time::TimeRequest{effects::time::TimeRequest::Now{}});
    // The entry and the interaction; the dropped duplicate takes no place.
    EXPECT_EQ(pending.waiting(), 2u);

    const temporal::time::Instant noon{1'772'452'800, 5};
    // Answered in the reverse of the order they were started. The keys still come back as 2 and 1,
    // so a key is tied to its start and not to the arrival of the time. It also shows that the
    // duplicate used up no key, or the interaction would have had 3.
    ASSERT_TRUE(
        recorded.answer(0, effects::time::TimeResponse{effects::time::TimeResponse::Now{noon}}));
    ASSERT_TRUE(
        first.answer(0, effects::time::TimeResponse{effects::time::TimeResponse::Now{noon}}));
    EXPECT_EQ(recorded.events(), (std::vector<CompletionTimeFetched>{{2, noon}}));
    EXPECT_EQ(first.events(), (std::vector<CompletionTimeFetched>{{1, noon}}));

    // Taking hands back the completion with the day given at its start and removes it, so a second
    // take of key 1 finds nothing.
    const auto taken = pending.take(1);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(orvella::holds_alternative<Completion::Entry>(taken->first.value));
    EXPECT_EQ(taken->second, kWaitDay);
    EXPECT_FALSE(pending.take(1));
    EXPECT_TRUE(pending.take(2));
    EXPECT_EQ(pending.waiting(), 0u);

    // Once taken, the same entry may wait again, under a key never used before.
    Probe later(pending.start(entry_completion(entry), kWaitDay));
    // The event carries key 3: taking 1 and 2 does not free them for use again, so a late answer
    // cannot be mistaken for a newer completion.
    ASSERT_TRUE(
        later.answer(0, effects::time::TimeResponse{effects::time::TimeResponse::Now{noon}}));
    EXPECT_EQ(later.events(), (std::vector<CompletionTimeFetched>{{3, noon}}));
}

TEST(PendingCompletions, NothingWaitsOnceEveryKeyIsUsed) {
    log::testing::RecordCapture capture("info");
    // Starts the counter at its largest value, where there is no further key to move on to. The
    // completion is refused instead of the counter wrapping round to keys already used.
    PendingCompletions pending(std::numeric_limits<std::uint64_t>::max());
    Probe refused(pending.start(interaction(), kWaitDay));
    // A refusal must leave no trace but the warning: no time is requested and nothing is left
    // waiting.
    EXPECT_EQ(refused.request_count(), 0u);
    EXPECT_EQ(pending.waiting(), 0u);
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"completion request counter exhausted, ignoring event"});
}

}  // namespace
}  // namespace orvella::workspace_activity::completion
