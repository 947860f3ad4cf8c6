// The workflows that write a journal entry as the shell draws them: recording an interaction with
// or without a choice of whom it was with, its journal fields and sentiments, and correcting a
// completed entry with the refusal of its last save and when saving is possible.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"
#include "app/core/workspace_activity/workflows/record_interaction.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::
    journal_view_test {
namespace {

using components::command::CommandAction;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using components::form::FormSentimentFieldViewModel;
using components::form::FormTextFieldViewModel;
using documents::work::reaction::Sentiment;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using localization::Locale;
using ::orvella::commands::individual::IndividualTarget;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
using ::orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
using ::orvella::workspace_activity::workflows::WorkspaceActivityWorkflow;
using ::orvella::workspace_activity::workflows::action::ActionFormEvent;
using ::orvella::workspace_activity::workflows::edit_completed_entry::EditCompletedEntryWorkflow;
using ::orvella::workspace_activity::workflows::edit_completed_entry::
    EditCompletedEntryWorkflowEvent;
using ::orvella::workspace_activity::workflows::edit_completed_entry::
    EditCompletedEntryWorkflowFailure;
using ::orvella::workspace_activity::workflows::journal_entry_form::JournalEntryForm;
using ::orvella::workspace_activity::workflows::journal_entry_form::JournalEntryFormEvent;
using ::orvella::workspace_activity::workflows::record_interaction::RecordInteractionFormEvent;
using ::orvella::workspace_activity::workflows::record_interaction::RecordInteractionWorkflow;
using ::orvella::workspace_activity::workflows::record_interaction::RecordInteractionWorkflowEvent;
using Failure = EditCompletedEntryWorkflowFailureViewModel;

// The same day is given to the workflow when it opens and to the view as the current day, so no
// result here depends on the clock or on the two being apart.
const auto kMeetingDay = temporal::date::Date::from_ymd(2026, 3, 2).value();
// document_with_grace stores Grace under this id, so a target that carries it resolves to a held
// contact.
const auto kGrace =
    documents::id::ContactId::from_str("22222222-0000-4000-8000-222222222222").value();
// Only stored_entry carries this id. No document here holds an entry under it, and none has to,
// because the correction view is built from the workflow and the locale alone, without a reader.
const auto kEntry =
    documents::id::EntryId::from_str("44444444-0000-4000-8000-444444444444").value();
// Expected for both kinds of refused correction, whatever detail the failure itself carries.
constexpr const char* kUnavailable = "This change is no longer available. Nothing was changed.";

// Holds exactly two people, the user Ada and the contact Grace, and the tests that count offered
// targets rely on that number. Each caller keeps the document in a local declared before its
// reader, so it outlives the reader.
documents::workspace::WorkspaceDocument document_with_grace() {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {std::string("Align"), "Partner", "Guide", "Network"});
    // The lifecycle keeps its default here. The test of refused completions overwrites it with
    // Inactive to reach the message for an inactive contact.
    documents::people::contact::ContactDocument grace;
    grace.first_name = "Grace";
    grace.last_name = "Hopper";
    grace.group = documents::people::group::ContactGroup::Guide;
    document.contacts.emplace(kGrace, grace);
    return document;
}

// The lambda is instantiated for each kind of field, so a new kind without a `field.id` stops this
// from compiling instead of going unnoticed in the order checks.
FormFieldId field_id(const FormFieldViewModel& field) {
    return orvella::visit([](const auto& kind) -> FormFieldId { return kind.field.id; },
                          field.value);
}

// Keeps the ids in drawing order, so comparing the result checks order and completeness at once. A
// missing section fails in the checked at() and is never read out of range.
std::vector<FormFieldId> section_ids(const components::form::FormViewModel& form,
                                     std::size_t section) {
    std::vector<FormFieldId> ids;
    for (const auto& field : form.sections.at(section).fields) {
        ids.push_back(field_id(field));
    }
    return ids;
}

// Both workflows draw these three, recording in its section 1 and correcting in its section 0. The
// tests index by this order: fields[0] is the observations and fields[2] the comments.
const std::vector<FormFieldId> kJournalIds{FormFieldId::Observations, FormFieldId::Sentiment,
                                           FormFieldId::Comments};

// The reference points into the given field, so the view it came from must stay in a named local
// while it is used. Ask only for positions that hold a text, which in a journal section are 0 and
// 2.
const FormTextFieldViewModel& text_field(const FormFieldViewModel& field) {
    return orvella::get<FormFieldViewModel::Text>(field.value).field;
}

// Searches every section because the journal is the second section when recording and the only one
// when correcting. The result refers into the form passed in, so a caller that passes a temporary
// must copy it within the same statement.
const FormSentimentFieldViewModel& sentiment_field(const components::form::FormViewModel& form) {
    for (const auto& section : form.sections) {
        for (const auto& field : section.fields) {
            if (const auto* sentiment =
                    orvella::get_if<FormFieldViewModel::Sentiment>(&field.value)) {
                return sentiment->field;
            }
        }
    }
    // An ASSERT macro needs a function that returns void, so a missing field is reported by
    // throwing, which GoogleTest turns into a failure of the running test.
    throw std::logic_error("no sentiment field");
}

// One flag per option in drawing order, so a single comparison shows which option is chosen and
// that no other is. With only the last of three chosen the result is {false, false, true}.
std::vector<bool> selections(const FormSentimentFieldViewModel& field) {
    std::vector<bool> selected;
    for (const auto& option : field.options) {
        selected.push_back(option.selected);
    }
    return selected;
}

// Commands in the view hold complete root events, so an expected event has to be wrapped through
// the same layers: workflow event, active workspace event, then root event. Comparing the whole
// proves the routing as well as the innermost payload.
model::Event workflow_root(ActiveWorkspaceWorkflowEvent event) {
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{std::move(event)}});
}

// In a recording, the sentiment event belongs to the interaction's own form event type, under
// RecordInteraction and Form.
model::Event interaction_sentiment(Sentiment sentiment) {
    return workflow_root(
        {ActiveWorkspaceWorkflowEvent::RecordInteraction{{RecordInteractionWorkflowEvent::Form{
            {RecordInteractionFormEvent::SelectSentiment{sentiment}}}}}});
}

// In a correction, the Form case carries the journal form's event directly. The two paths differ,
// so an option that sent the other workflow's event would not compare equal.
model::Event correction_sentiment(Sentiment sentiment) {
    return workflow_root(
        {ActiveWorkspaceWorkflowEvent::EditCompletedEntry{{EditCompletedEntryWorkflowEvent::Form{
            {JournalEntryFormEvent::SelectSentiment{sentiment}}}}}});
}

// The form and the stored values beside it start out the same, which is what makes the entry
// unchanged until a test edits it. Mind the order: the form is seeded with observations,
// sentiment, comments, while the stored values run observations, comments, sentiment. The two
// stored texts share a type, so swapping them would still compile.
EditCompletedEntryWorkflow stored_entry(std::optional<EditCompletedEntryWorkflowFailure> failure) {
    return {JournalEntryForm::seeded("Lunch went well", Sentiment::Negative, "Too loud"),
            primitives::string::NonEmptyString::from_optional("Lunch went well"),
            primitives::string::NonEmptyString::from_optional("Too loud"),
            Sentiment::Negative,
            kEntry,
            std::move(failure)};
}

TEST(RecordInteractionWorkflowView, ForOnePersonTheFormStartsWithTheKind) {
    const auto document = document_with_grace();
    const domain::workspace::WorkspaceReader reader(document);
    // With a person given, the choice of whom it was with falls away: the target list is empty and
    // the first section begins with the kind.
    const auto workflow = RecordInteractionWorkflow::open(
        IndividualTarget{IndividualTarget::Contact{kGrace}}, kMeetingDay);
    const auto view =
        record_interaction_workflow_view_model(workflow, reader, kMeetingDay, Locale::English);
    EXPECT_EQ(view.title, "Record Interaction");
    // The label is filled in even though there is nothing to choose from.
    EXPECT_EQ(view.target_label, "Who is this for?");
    EXPECT_TRUE(view.targets->empty());
    ASSERT_EQ(view.form.sections.size(), 2U);
    EXPECT_EQ(
        section_ids(view.form, 0),
        (std::vector{FormFieldId::ActionKind, FormFieldId::ActionName, FormFieldId::ActionDate}));
    EXPECT_EQ(section_ids(view.form, 1), kJournalIds);
    for (const auto& section : view.form.sections) {
        // The condition is false only when both are absent, so one check covers the two of them.
        EXPECT_FALSE(section.heading || section.help);
    }
    // Saving waits for both journal texts, so the form marks them required: a refused Complete
    // names them with the other fields still missing.
    const auto& observations = text_field(view.form.sections[1].fields[0]);
    EXPECT_TRUE(observations.required);
    EXPECT_EQ(observations.input.label, "Observations");
    EXPECT_EQ(observations.input.placeholder, "What happened?");
    EXPECT_EQ(observations.input.kind, components::text::TextInputKind::Multiline);
    const auto& comments = text_field(view.form.sections[1].fields[2]);
    EXPECT_TRUE(comments.required);
    EXPECT_EQ(comments.input.placeholder, "How did you feel about this interaction?");
    // Nothing has been typed yet. A missing required text closes saving but is not reported as an
    // error under its field.
    EXPECT_FALSE(observations.error || comments.error);
    EXPECT_EQ(view.save.label, "Complete");
    EXPECT_EQ(view.save.icon, icon::AppIcon::Complete);
    EXPECT_EQ(view.save.action, CommandAction::CompleteTask);
    EXPECT_FALSE(view.save.enabled);
    EXPECT_EQ(view.cancel.label, "Cancel");
    EXPECT_FALSE(view.cancel.icon);
    EXPECT_TRUE(view.cancel.enabled);
    // The event is dereferenced and compared whole, so this covers the Cancel payload and its
    // route through RecordInteraction together.
    EXPECT_EQ(*view.cancel.event, workflow_root({ActiveWorkspaceWorkflowEvent::RecordInteraction{
                                      {RecordInteractionWorkflowEvent::Cancel{}}}}));
}

TEST(RecordInteractionWorkflowView, FromTheGeneralCommandEveryoneIsOfferedFirst) {
    const auto document = document_with_grace();
    const domain::workspace::WorkspaceReader reader(document);
    // Without a target the form has to offer everyone, and it starts with the user selected.
    const auto workflow = RecordInteractionWorkflow::open(std::nullopt, kMeetingDay);
    const auto view =
        record_interaction_workflow_view_model(workflow, reader, kMeetingDay, Locale::English);
    // Asserted before the entries are indexed, since a shorter list would otherwise be read past
    // its end.
    ASSERT_EQ(view.targets->size(), 2U);
    EXPECT_EQ((*view.targets)[0].label, "Ada Lovelace");
    EXPECT_TRUE((*view.targets)[0].selected);
    EXPECT_EQ((*view.targets)[1].label, "Grace Hopper");
    EXPECT_FALSE((*view.targets)[1].selected);
    // Follows the choice of Grace through the nested forms: the recording's Form holds an Action
    // event, which holds SelectTarget with her contact id.
    EXPECT_EQ(*(*view.targets)[1].select,
              workflow_root({ActiveWorkspaceWorkflowEvent::RecordInteraction{
                  {RecordInteractionWorkflowEvent::Form{{RecordInteractionFormEvent::Action{
                      {ActionFormEvent::SelectTarget{{IndividualTarget::Contact{kGrace}}}}}}}}}}));
    EXPECT_EQ(section_ids(view.form, 0),
              (std::vector{FormFieldId::ActionTarget, FormFieldId::ActionKind,
                           FormFieldId::ActionName, FormFieldId::ActionDate}));
    // The target choice is the extra first field of section 0; the other three fields follow in
    // the same order as for a preset person.
    const auto& target =
        orvella::get<FormFieldViewModel::Choice>(view.form.sections[0].fields[0].value).field;
    EXPECT_EQ(target.label, "Who is this for?");
    ASSERT_EQ(target.options->size(), view.targets->size());
    // The people are exposed twice, as the view's own target list and as the options of the form
    // field. Labels and events must agree at each position, so that choosing a person does the
    // same through either.
    for (std::size_t at = 0; at < view.targets->size(); ++at) {
        EXPECT_EQ((*target.options)[at].label, (*view.targets)[at].label);
        EXPECT_EQ(*(*target.options)[at].select, *(*view.targets)[at].select);
    }
}

TEST(RecordInteractionWorkflowView, SavingOpensOnceTheActionAndTheWholeJournalAreGiven) {
    const auto document = document_with_grace();
    const domain::workspace::WorkspaceReader reader(document);
    auto workflow = RecordInteractionWorkflow::open(std::nullopt, kMeetingDay);
    // Marks the text as typed by the user, unlike the seeded text of a stored entry, whose source
    // is System.
    const auto typed = [](const char* text) { return TextContent{text, ContentSource::User}; };
    workflow.action.update({ActionFormEvent::EditTitle{typed("Lunch")}}, kMeetingDay);
    workflow.journal.update({JournalEntryFormEvent::EditObservations{typed("Went well")}});
    workflow.journal.update({JournalEntryFormEvent::SelectSentiment{Sentiment::Positive}});
    // Captures the workflow by reference and builds a new view on each call, so it reports the
    // state after the latest edit.
    const auto saveable = [&] {
        return record_interaction_workflow_view_model(workflow, reader, kMeetingDay,
                                                      Locale::English)
            .save.enabled;
    };
    // Title, observations and sentiment are set and only the comments are missing, which is enough
    // to keep saving closed. Kind, date and target are never set in this test, so what open()
    // starts them with is sufficient.
    EXPECT_FALSE(saveable());
    workflow.journal.update({JournalEntryFormEvent::EditComments{typed("Again soon")}});
    EXPECT_TRUE(saveable());
    const auto view =
        record_interaction_workflow_view_model(workflow, reader, kMeetingDay, Locale::English);
    // The comparison takes in the source along with the text, so the typed content must come back
    // still marked as the user's.
    EXPECT_EQ(text_field(view.form.sections[1].fields[2]).input.content, typed("Again soon"));
    EXPECT_EQ(*view.save.event, workflow_root({ActiveWorkspaceWorkflowEvent::RecordInteraction{
                                    {RecordInteractionWorkflowEvent::Save{}}}}));
}

// A Complete the document refused keeps the form and says why above it: an inactive contact must
// be made active, anyone gone must be replaced.
TEST(RecordInteractionWorkflowView, ARefusedCompleteSaysWhyInTheOpenForm) {
    using ::orvella::workspace_activity::workflows::action::ActionWorkflowFailure;
    // A well-formed id that the document does not hold, standing for a contact who has gone.
    const auto removed =
        documents::id::ContactId::from_str("33333333-0000-4000-8000-333333333333").value();
    auto document = document_with_grace();
    // Grace is inactive for the whole test, including the first case, which expects no failure:
    // her state alone puts no message in the form, only a refusal does.
    document.contacts.at(kGrace).lifecycle = documents::people::contact::ContactLifecycle::Inactive;
    const domain::workspace::WorkspaceReader reader(document);
    // `refused` decides whether a failure is planted in the workflow before the view is built.
    struct Case {
        const char* name;
        documents::id::ContactId contact;
        bool refused;
        Locale locale;
        std::optional<std::string> failure;
    };
    const std::vector<Case> cases{
        {"not yet saved", kGrace, false, Locale::English, std::nullopt},
        {"an inactive contact", kGrace, true, Locale::English,
         "This contact is inactive. Make it active first."},
        {"an inactive contact, in French", kGrace, true, Locale::French,
         "Ce contact est inactif. Rendez-le actif d’abord."},
        {"a contact no longer held", removed, true, Locale::English,
         "This person can no longer be chosen for this action. Choose someone else."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto workflow = RecordInteractionWorkflow::open(
            IndividualTarget{IndividualTarget::Contact{test.contact}}, kMeetingDay);
        // This failure names no reason, so the view has to find it in the document. With the same
        // failure set, kGrace is held but inactive and gives the advice to make her active, while
        // `removed` is not found and gives the advice to choose someone else.
        if (test.refused) {
            workflow.action.failure = {{ActionWorkflowFailure::RecipientUnavailable{}}};
        }
        EXPECT_EQ(record_interaction_workflow_view_model(workflow, reader, kMeetingDay, test.locale)
                      .failure,
                  test.failure);
    }
    // Refused once stored: the rule's reason, a duplicate in the words the action forms use.
    using Error = domain::error::Error;
    // Here the failure carries the domain error, and its text opens with "Not saved.", unlike the
    // messages above. The action id is freshly generated on each run, so it must not appear in the
    // expected text.
    const std::vector<std::pair<Error, std::string>> stored{
        {Error(Error::DuplicateOpenAction{documents::id::ActionId::generate()}),
         "Not saved. An open action with the same individual, name, date, and schedule already "
         "exists."},
        {Error(Error::ContactInactive{kGrace}),
         "Not saved. This contact is inactive. Make it active in Orvella first."},
    };
    for (const auto& [refusal, message] : stored) {
        auto workflow = RecordInteractionWorkflow::open(
            IndividualTarget{IndividualTarget::Contact{kGrace}}, kMeetingDay);
        // The carried error picks the message, not the document: Grace is inactive in the
        // duplicate case too, yet the duplicate is what is reported.
        workflow.action.failure = {{ActionWorkflowFailure::Refused{refusal}}};
        EXPECT_EQ(
            record_interaction_workflow_view_model(workflow, reader, kMeetingDay, Locale::English)
                .failure,
            message);
    }
}

// Observations past what a journal holds say so under their field.
TEST(RecordInteractionWorkflowView, ObservationsTooLongSayWhyUnderTheirField) {
    const auto document = document_with_grace();
    const domain::workspace::WorkspaceReader reader(document);
    auto workflow = RecordInteractionWorkflow::open(std::nullopt, kMeetingDay);
    // One character over the limit of 10000, so this is the shortest text that must be refused.
    workflow.journal.update({JournalEntryFormEvent::EditObservations{
        TextContent{std::string(10'001, 'o'), ContentSource::User}}});
    const auto view =
        record_interaction_workflow_view_model(workflow, reader, kMeetingDay, Locale::English);
    EXPECT_EQ(text_field(view.form.sections[1].fields[0]).error,
              "Too long: at most 10000 characters.");
    // The error stays with the field that caused it.
    EXPECT_EQ(text_field(view.form.sections[1].fields[2]).error, std::nullopt);
}

TEST(JournalSentimentOptions, PositiveFirstWithTheWorkflowsOwnEvents) {
    const auto document = document_with_grace();
    const domain::workspace::WorkspaceReader reader(document);
    auto recording = RecordInteractionWorkflow::open(std::nullopt, kMeetingDay);
    // `const auto` copies the field out of a temporary view that is gone at the end of the
    // statement. Binding a reference here would leave it dangling. The copy also keeps the state
    // from before the update below.
    const auto fresh = sentiment_field(
        record_interaction_workflow_view_model(recording, reader, kMeetingDay, Locale::English)
            .form);
    EXPECT_EQ(fresh.label, "Reaction");
    // A new recording has no default reaction; the user must pick one before saving opens.
    EXPECT_EQ(selections(fresh), (std::vector{false, false, false}));
    recording.journal.update({JournalEntryFormEvent::SelectSentiment{Sentiment::Neutral}});
    const auto recorded = sentiment_field(
        record_interaction_workflow_view_model(recording, reader, kMeetingDay, Locale::English)
            .form);
    // The correction needs no update first, because the seeded entry already has a reaction.
    const auto corrected = sentiment_field(
        edit_completed_entry_workflow_view_model(stored_entry(std::nullopt), Locale::English).form);
    EXPECT_EQ(selections(recorded), (std::vector{false, true, false}));
    // The stored reaction is negative: the last option.
    EXPECT_EQ(selections(corrected), (std::vector{false, false, true}));
    const std::vector expected{Sentiment::Positive, Sentiment::Neutral, Sentiment::Negative};
    const std::vector labels{"Positive", "Neutral", "Negative"};
    // Both sizes are asserted first because the loop indexes the two option lists without a bounds
    // check.
    ASSERT_EQ(recorded.options.size(), 3U);
    ASSERT_EQ(corrected.options.size(), 3U);
    // The workflows must share value order, label, icon and color for each option and differ only
    // in the event it sends.
    for (std::size_t at = 0; at < 3; ++at) {
        SCOPED_TRACE(labels[at]);
        const auto& record = recorded.options[at];
        const auto& correct = corrected.options[at];
        EXPECT_EQ(record.value, expected[at]);
        EXPECT_EQ(record.label, labels[at]);
        EXPECT_EQ(correct.label, record.label);
        EXPECT_EQ(correct.icon, record.icon);
        EXPECT_EQ(correct.color, record.color);
        // Choosing the selected sentiment sends its event all the same.
        EXPECT_EQ(*record.select, interaction_sentiment(expected[at]));
        EXPECT_EQ(*correct.select, correction_sentiment(expected[at]));
    }
    // The loop compares icons and colors only between the two workflows, so a mistake made in both
    // would pass it. These two checks pin the first icon and the last color to fixed values.
    EXPECT_EQ(recorded.options[0].icon, icon::AppIcon::SentimentPositive);
    EXPECT_EQ(recorded.options[2].color, color::AppColor::SentimentNegative);
}

TEST(JournalSentimentOptions, EveryLocaleKeepsTheOrder) {
    // Walks the codes from 0 up to locale_count, which relies on the locales being numbered
    // without gaps from 0. Options are checked by value, since their labels change with the
    // language.
    for (std::size_t code = 0; code < localization::locale_count; ++code) {
        const auto locale = static_cast<Locale>(code);
        const auto field = sentiment_field(
            edit_completed_entry_workflow_view_model(stored_entry(std::nullopt), locale).form);
        ASSERT_EQ(field.options.size(), 3U);
        EXPECT_EQ(field.options[0].value, Sentiment::Positive);
        EXPECT_EQ(field.options[1].value, Sentiment::Neutral);
        EXPECT_EQ(field.options[2].value, Sentiment::Negative);
    }
}

TEST(EditCompletedEntryWorkflowView, TheStoredEntryWithRequiredTexts) {
    const auto view =
        edit_completed_entry_workflow_view_model(stored_entry(std::nullopt), Locale::English);
    EXPECT_EQ(view.title, "Edit");
    EXPECT_FALSE(view.failure);
    ASSERT_EQ(view.form.sections.size(), 1U);
    EXPECT_EQ(section_ids(view.form, 0), kJournalIds);
    const auto& observations = text_field(view.form.sections[0].fields[0]);
    EXPECT_TRUE(observations.required);
    // Text loaded from the entry is marked System, which tells it apart from the same words typed
    // by the user.
    EXPECT_EQ(observations.input.content, (TextContent{"Lunch went well", ContentSource::System}));
    EXPECT_TRUE(text_field(view.form.sections[0].fields[2]).required);
    EXPECT_EQ(view.save.label, "Save action");
    // Unlike Complete when recording, the save command of a correction has no icon, and it carries
    // its own action, SaveEntry.
    EXPECT_FALSE(view.save.icon);
    EXPECT_EQ(view.save.action, CommandAction::SaveEntry);
    EXPECT_EQ(*view.save.event, workflow_root({ActiveWorkspaceWorkflowEvent::EditCompletedEntry{
                                    {EditCompletedEntryWorkflowEvent::Save{}}}}));
    EXPECT_TRUE(view.cancel.enabled);
    EXPECT_EQ(*view.cancel.event, workflow_root({ActiveWorkspaceWorkflowEvent::EditCompletedEntry{
                                      {EditCompletedEntryWorkflowEvent::Cancel{}}}}));
}

TEST(EditCompletedEntryWorkflowView, SavingNeedsAChangeAndNoRefusal) {
    const auto typed = [](const char* text) { return TextContent{text, ContentSource::User}; };
    // The edits are applied in order to a fresh stored entry that already holds `failure`, and
    // `enabled` is the expected state of the save command afterwards.
    struct Case {
        const char* name;
        std::vector<JournalEntryFormEvent> edits;
        std::optional<EditCompletedEntryWorkflowFailure> failure;
        bool enabled;
    };
    // Retyping "Lunch went well" changes the source of the text from System to User but not the
    // words, so it does not count as a change. Two spaces do differ from the stored text, yet a
    // blank is no observation, so saving stays closed. The last case repeats the edit to "Quiet"
    // that opens saving two cases earlier, which shows that the standing refusal alone closes it.
    const std::vector<Case> cases{
        {"unchanged", {}, std::nullopt, false},
        {"the same text typed again",
         {{JournalEntryFormEvent::EditObservations{typed("Lunch went well")}}},
         std::nullopt,
         false},
        {"another reaction",
         {{JournalEntryFormEvent::SelectSentiment{Sentiment::Positive}}},
         std::nullopt,
         true},
        {"other comments",
         {{JournalEntryFormEvent::EditComments{typed("Quiet")}}},
         std::nullopt,
         true},
        {"blank observations",
         {{JournalEntryFormEvent::EditObservations{typed("  ")}}},
         std::nullopt,
         false},
        {"a change after a refusal",
         {{JournalEntryFormEvent::EditComments{typed("Quiet")}}},
         EditCompletedEntryWorkflowFailure{
             EditCompletedEntryWorkflowFailure::CorrectionRefused{"refused"}},
         false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto workflow = stored_entry(test.failure);
        // Copies each edit, because the cases are const and update() is handed something it may
        // move from.
        for (auto edit : test.edits) {
            workflow.form.update(std::move(edit));
        }
        const auto view = edit_completed_entry_workflow_view_model(workflow, Locale::English);
        EXPECT_EQ(view.save.enabled, test.enabled);
        // Even the blank observations put no error under their field; they only close saving. The
        // sentiment field is skipped because it is not a text.
        for (const auto& field : view.form.sections[0].fields) {
            if (const auto* text = orvella::get_if<FormFieldViewModel::Text>(&field.value)) {
                EXPECT_FALSE(text->field.error);
            }
        }
    }
}

// The view keeps the two refusals as separate cases but replaces their details, "entry gone" and
// "domain said no", with the same sentence for the user.
TEST(EditCompletedEntryWorkflowView, BothRefusalsShowTheSameMessage) {
    using Core = EditCompletedEntryWorkflowFailure;
    const auto unavailable = edit_completed_entry_workflow_view_model(
        stored_entry(Core{Core::EntryUnavailable{"entry gone"}}), Locale::English);
    const auto refused = edit_completed_entry_workflow_view_model(
        stored_entry(Core{Core::CorrectionRefused{"domain said no"}}), Locale::English);
    // Compares case and text together, so showing the right message under the wrong case would
    // still fail.
    EXPECT_EQ(unavailable.failure, (Failure{Failure::EntryUnavailable{kUnavailable}}));
    EXPECT_EQ(refused.failure, (Failure{Failure::CorrectionRefused{kUnavailable}}));
}

TEST(JournalWorkflowView, TheOpenWorkflowsAreTheirOwnCases) {
    const auto document = document_with_grace();
    const domain::workspace::WorkspaceReader reader(document);
    // Left empty: neither workflow is expected to show anything that comes from an avatar status.
    const avatar::WorkspaceAvatarStatuses avatars;
    using View = WorkspaceActivityWorkflowViewModel;
    // Goes through the function that turns whichever workflow is open into its own view case,
    // where the tests above call the two builders directly.
    const auto recording = active_workflow_view_model(
        WorkspaceActivityWorkflow::record_interaction(std::nullopt, kMeetingDay), reader, avatars,
        kMeetingDay, Locale::English);
    // The pointer refers into `recording`, so that view has to stay a named local. It is null when
    // another case is held, hence the assertion before it is followed.
    const auto* recorded = orvella::get_if<View::RecordInteraction>(&recording.value);
    ASSERT_NE(recorded, nullptr);
    // Two targets can only come from the reader, so this also shows that the document reaches the
    // inner view.
    EXPECT_EQ(recorded->workflow->targets->size(), 2U);
    const auto correcting = active_workflow_view_model(
        WorkspaceActivityWorkflow{
            WorkspaceActivityWorkflow::EditCompletedEntry{stored_entry(std::nullopt)}},
        reader, avatars, kMeetingDay, Locale::English);
    const auto* corrected = orvella::get_if<View::EditCompletedEntry>(&correcting.value);
    ASSERT_NE(corrected, nullptr);
    // The title is the one the correction builder gives, so the case holds that workflow's view
    // and not just its tag.
    EXPECT_EQ(corrected->workflow->title, "Edit");
}

}  // namespace
}  // namespace
   // orvella::view::authenticated::active::ready::workspace_activity::active::journal_view_test
