// What a journal entry's completion publishes: the entry, only the journal fields it changed, and
// its next step, on one command-feed notification that expects no answer.
#include "app/core/workspace_activity/command_feed/entry_requests.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_activity/command_feed/publish.hpp"

namespace orvella::workspace_activity::command_feed {
namespace {

namespace published_payload = orvella::commands::update_entry;
using commands::entry::NextActionChoice;
using documents::work::reaction::Sentiment;
using domain::date_value::DateValue;

// Written in the lowercase, hyphenated form, since the test below compares it with the text that
// the parsed id gives back.
constexpr const char* published_entry = "16fd2706-8baf-433b-82eb-8c7fada847da";

temporal::date::Date published_day() {
    return temporal::date::Date::from_str_unchecked("2026-03-02");
}
// The command's choice holds a Date and the published edit a DateValue. Deriving one from the
// other keeps the two sides of the table on the same day.
DateValue published_day_value() {
    return DateValue::from(published_day());
}

// Defer and Event carry their day over into Deferred and Schedule, converted to the published date
// type, and the event's name goes along unaltered.
TEST(EntryRequests, EachNextStepChoiceBecomesItsEdit) {
    struct Case {
        const char* name;
        NextActionChoice choice;
        published_payload::JournalNextActionEdit edit;
    };
    using Edit = published_payload::JournalNextActionEdit;
    const std::vector<Case> cases{
        {"unchanged", {NextActionChoice::Unchanged{}}, {Edit::Unchanged{}}},
        {"clear", {NextActionChoice::Clear{}}, {Edit::Clear{}}},
        {"defer",
         {NextActionChoice::Defer{published_day()}},
         {Edit::Deferred{published_day_value()}}},
        {"event",
         {NextActionChoice::Event{"Call", published_day()}},
         {Edit::Schedule{"Call", published_day_value()}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(journal_next_action_edit(c.choice), c.edit) << c.name;
    }
}

// A changed patch without a sentiment is a request to clear it, which differs from an unchanged
// patch. Treating both as "no sentiment" would either lose a clearing or wipe a stored value.
TEST(EntryRequests, SentimentIsKeptSetOrClearedAsTheCommandChangedIt) {
    using Edit = published_payload::SentimentEdit;
    using Patch = documents::OperationValue<std::optional<Sentiment>>;
    struct Case {
        const char* name;
        Patch patch;
        Edit edit;
    };
    const std::vector<Case> cases{
        {"unchanged", Patch::unchanged(), {Edit::Unchanged{}}},
        {"set", Patch::changed(Sentiment::Positive), {Edit::Set{Sentiment::Positive}}},
        {"cleared", Patch::changed(std::nullopt), {Edit::Clear{}}},
    };
    for (const auto& c : cases) {
        // Only the sentiment of the resulting edit is compared, so the two texts and the next step
        // are mere filler here.
        commands::entry::JournalChanges changes{{}, c.patch, {}};
        EXPECT_EQ(journal_edit(changes, {NextActionChoice::Unchanged{}}).sentiment, c.edit)
            << c.name;
    }
}

// Follows one command from its conversion to the request that the publishing effect issues.
TEST(EntryRequests, ACompletionIsPublishedOnceWithTheEntryAndItsChanges) {
    // One text is changed and the other explicitly unchanged, so the checks below can see that the
    // conversion keeps the difference instead of sending both.
    const commands::entry::CompleteEntryCommand command{
        {NextActionChoice::Defer{published_day()}},
        {documents::OperationValue<std::string>::changed("Calm"),
         {},
         documents::OperationValue<std::string>::unchanged()},
        documents::id::EntryId::from_str(published_entry).value()};
    const auto completion = entry_completion(command);
    EXPECT_EQ(completion.entry_id.as_str(), published_entry);
    EXPECT_EQ(completion.journal.observations,
              documents::OperationValue<std::string>::changed("Calm"));
    EXPECT_FALSE(completion.journal.comments.is_changed());

    // Publishing is generic over the caller's event type. An empty type suffices, as no event is
    // expected back.
    struct NoEvent {};
    runtime::testing::Probe<NoEvent> probe(
        publish<NoEvent>({orvella::commands::request::CommandRequest::CompleteEntry{completion}}));
    // The count is asserted rather than merely expected, because the next line reads request 0 and
    // would have nothing to read if none had been issued.
    ASSERT_EQ(probe.request_count(), 1U);
    const auto& fed = probe.request<effects::command_feed::CommandFeed>(0);
    // The feed has to carry the same completion that was converted above, so equality covers the
    // entry, the journal and the next step together.
    EXPECT_EQ(fed.command,
              (orvella::commands::request::CommandRequest{
                  orvella::commands::request::CommandRequest::CompleteEntry{completion}}));
    EXPECT_TRUE(probe.take_events().empty());
}

}  // namespace
}  // namespace orvella::workspace_activity::command_feed
