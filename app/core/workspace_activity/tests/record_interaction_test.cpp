// Recording an interaction: the journal form's checks in order, the workflow's defaults, and a
// save that hands over the action and its journal or stays open with a warning.
#include "app/core/workspace_activity/workflows/record_interaction.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::workflows::record_interaction {
namespace {

using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::date::date_picker::DatePickerOption;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using forms::forms::text::field::FieldError;
using journal_entry_form::JournalEntryForm;
using journal_entry_form::JournalFormError;
using Event = RecordInteractionWorkflowEvent;
using FormEvent = RecordInteractionFormEvent;

// Passed to opening, updating and checking alike, so the default date is always this day and no
// test reads the clock.
const auto kToday = testing::day("2026-03-02");

TEST(JournalEntryForm, ResolvesObservationsThenSentimentThenComments) {
    // The reason expected inside both text errors. The comparisons below cover this inner error
    // too, not just which part failed.
    const FieldError blank{FieldError::Required{}};
    struct Case {
        const char* name;
        JournalEntryForm form;
        std::string expected;
    };
    // The rows overlap their faults to prove the order. The second has all three parts invalid and
    // reports only the observations; the third lacks the sentiment and has empty comments and
    // reports the sentiment. The first shows the outer spaces of " went well " being trimmed.
    const std::vector<Case> cases{
        {"complete", JournalEntryForm::seeded(" went well ", Sentiment::Positive, "call back"),
         "went well/call back"},
        {"blank observations before a missing sentiment",
         JournalEntryForm::seeded("  ", std::nullopt, ""), "observations"},
        {"missing sentiment", JournalEntryForm::seeded("went well", std::nullopt, ""), "sentiment"},
        {"blank comments", JournalEntryForm::seeded("went well", Sentiment::Neutral, " "),
         "comments"},
    };
    for (const auto& test : cases) {
        const auto resolved = test.form.resolve();
        // Stays empty if the error is none of the expected ones, and since no row expects empty
        // text, such an error fails the comparison.
        std::string shown;
        if (resolved) {
            shown = resolved->observations.as_str() + "/" + resolved->comments.as_str();
        } else if (resolved.error() ==
                   JournalFormError{JournalFormError::ObservationsInvalid{blank}}) {
            shown = "observations";
        } else if (resolved.error() == JournalFormError{JournalFormError::SentimentMissing{}}) {
            shown = "sentiment";
        } else if (resolved.error() == JournalFormError{JournalFormError::CommentsInvalid{blank}}) {
            shown = "comments";
        }
        EXPECT_EQ(shown, test.expected) << test.name;
    }
    // Seeded text counts as written by the system, not typed by the user.
    EXPECT_EQ(JournalEntryForm::seeded("a", std::nullopt, "b").comments.content().source,
              ContentSource::System);
}

TEST(RecordInteractionWorkflow, OpensDatedTodayForTheGivenIndividualOrTheUser) {
    const auto grace = documents::id::ContactId::generate();
    const action::IndividualTarget contact{action::IndividualTarget::Contact{grace}};
    // Without an individual the target falls back to the user, and target_given stays false. The
    // flag is thus the way to tell a default user from one named by the caller.
    const auto for_user = RecordInteractionWorkflow::open(std::nullopt, kToday);
    const auto for_grace = RecordInteractionWorkflow::open(contact, kToday);

    EXPECT_EQ(for_user.action.target, action::IndividualTarget{action::IndividualTarget::User{}});
    EXPECT_FALSE(for_user.target_given);
    EXPECT_EQ(for_grace.action.target, contact);
    EXPECT_TRUE(for_grace.target_given);
    // A date is already filled in, so a save needs no date edit. It has to be removed on purpose
    // to make the action invalid, as one case below does.
    EXPECT_EQ(for_user.action.date.resolved(kToday), kToday);
    EXPECT_FALSE(for_user.action.date.future);
    EXPECT_FALSE(for_user.action.date.required);
    // No sentiment is assumed, so a newly opened workflow cannot be saved until one is picked.
    EXPECT_FALSE(for_user.journal.sentiment);
}

// Feeds form edits through the workflow's own update instead of setting fields, so the tests reach
// their states the way real events would.
RecordInteractionWorkflow edited(RecordInteractionWorkflow workflow,
                                 std::vector<FormEvent> events) {
    for (auto& event : events) {
        auto outcome = update(std::move(workflow), Event{Event::Form{std::move(event)}}, kToday);
        // Each update consumes the workflow, so the state from the continuing arm has to be moved
        // back before the next round. This holds for form edits only; an event that ends the
        // workflow would not fill arm 0.
        workflow = std::move(orvella::get<0>(outcome.arm).state);
    }
    return workflow;
}

TEST(RecordInteractionWorkflow, SaveNeedsBothPartsValid) {
    const auto typed = [](std::string text) {
        return TextContent{std::move(text), ContentSource::User};
    };
    const FormEvent title{FormEvent::Action{
        action::ActionFormEvent{action::ActionFormEvent::EditTitle{typed("Lunch")}}}};
    // Picks the date picker's "none" option, which clears the date the workflow opened with.
    const FormEvent no_date{
        FormEvent::Action{action::ActionFormEvent{action::ActionFormEvent::EditDate{DatePickerEvent{
            DatePickerEvent::Select{DatePickerOption{DatePickerOption::None{}}}}}}}};
    const FormEvent observations{FormEvent::EditObservations{typed("went well")}};
    const FormEvent comments{FormEvent::EditComments{typed("again soon")}};
    const FormEvent sentiment{FormEvent::SelectSentiment{Sentiment::Positive}};
    struct Case {
        const char* name;
        std::vector<FormEvent> events;
        // Also decides what the loop expects: can_save must be true exactly when this is empty.
        std::string warning;  // empty: saved
    };
    // Each failing row leaves out one part. The title has no default, so dropping its edit is
    // enough, while the date needs the extra clearing step. Where the action is at fault the
    // journal is complete, and the other way round, so each warning has one cause.
    const std::vector<Case> cases{
        {"everything given", {title, observations, sentiment, comments}, ""},
        {"no sentiment",
         {title, observations, comments},
         "interaction recording save fired while journal fields were invalid"},
        {"no date",
         {title, no_date, observations, sentiment, comments},
         "interaction recording save fired while action fields were invalid"},
        {"no title",
         {observations, sentiment, comments},
         "interaction recording save fired while action fields were invalid"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto workflow = edited(RecordInteractionWorkflow::open(std::nullopt, kToday), test.events);
        // Asked before the save, because the update below takes the workflow by move.
        EXPECT_EQ(workflow.can_save(kToday), test.warning.empty());
        // Set up after the edits, so it holds only what the save itself logs.
        log::testing::RecordCapture capture("info");

        auto outcome = update(std::move(workflow), Event{Event::Save{}}, kToday);

        if (!test.warning.empty()) {
            // A refused save keeps the workflow open instead of ending it.
            EXPECT_TRUE(outcome.is_continuing());
            // The action form names its own fault first.
            const auto warnings = capture.messages(log::Level::warn);
            ASSERT_FALSE(warnings.empty());
            // Checks the last warning only, since an invalid action form may log one of its own
            // ahead of it.
            EXPECT_EQ(warnings.back(), test.warning);
            continue;
        }
        // Must be fatal: the next line reads arm 1, which is filled only when the workflow has
        // ended.
        ASSERT_FALSE(outcome.is_continuing());
        auto& transition = orvella::get<1>(outcome.arm).transition;
        const auto* saved =
            orvella::get_if<RecordInteractionWorkflowTransition::Saved>(&transition.value);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->attempt->action.title.as_str(), "Lunch");
        // No row that saves edits the date, so today comes from the opening default and becomes a
        // one-time schedule.
        EXPECT_EQ(saved->attempt->action.schedule,
                  action::Schedule{action::Schedule::OneTime{kToday}});
        EXPECT_EQ(saved->attempt->observations.text, "went well");
        EXPECT_EQ(saved->attempt->comments.text, "again soon");
        EXPECT_EQ(saved->attempt->sentiment, Sentiment::Positive);
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::record_interaction
