// Saves a window form sends that the document refuses: the form stays open with what was typed
// and a failure to show, nothing is recorded and nothing is published, whether the contact was
// inactive from the start, turned inactive while the form was open or while its recording waited
// for the time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/activity/tests/root_harness.hpp"

namespace orvella::workspace_activity::active {
namespace {

using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using E = ActiveWorkspaceEvent;
using Open = ActiveWorkspaceWorkflowOpen;
using W = workflows::WorkspaceActivityWorkflow;
using WorkflowEvent = workflows::ActiveWorkspaceWorkflowEvent;
using ActionEvent = workflows::action::ActionWorkflowEvent;
using ActionForm = workflows::action::ActionFormEvent;
using InteractionEvent = workflows::record_interaction::RecordInteractionWorkflowEvent;
using InteractionForm = workflows::record_interaction::RecordInteractionFormEvent;
using Failure = workflows::action::ActionWorkflowFailure;
using testing::RootHarness;

// Every harness here starts on this one day, and the Lunch action that the duplicate test adds is
// dated with it as well.
const auto kRefusalDay = testing::day("2026-03-02");

// Wraps an active workspace event as the root event the harness steps take, so a test states only
// the inner part.
activity::WorkspaceActivityEvent person_event(E inner) {
    return testing::active_event(std::move(inner));
}

// Adds the workflow layer on top of person_event: a form event travels as root event, active
// workspace event, workflow event, and then the event of the one workflow it is for.
activity::WorkspaceActivityEvent form_event(WorkflowEvent inner) {
    return person_event(E{E::Workflow{std::move(inner)}});
}

// Marks the text as entered by the user, the way an edit from a window arrives.
TextContent typed_text(std::string text) {
    return {std::move(text), ContentSource::User};
}

// Edits the title of the add action form. The recording form holds a title too, but reaches it
// through its own Action case, so this helper does not fit there.
activity::WorkspaceActivityEvent title_typed(std::string title) {
    return form_event(
        {WorkflowEvent::Action{{ActionEvent::Form{{ActionForm::EditTitle{typed_text(title)}}}}}});
}

// Takes any field edit of the recording form, since that form mixes action fields such as the
// title with journal fields such as observations.
activity::WorkspaceActivityEvent interaction_typed(InteractionForm form) {
    return form_event(
        {WorkflowEvent::RecordInteraction{{InteractionEvent::Form{std::move(form)}}}});
}

// What the person typed and the failure the open form shows.
struct ShownForm {
    // The title for an add action form, the observations for a recording; the other fields are not
    // compared.
    std::string typed;
    std::optional<Failure> failure;
};

// Reads the open form whichever of the two workflows it belongs to. Gives nothing when no workflow
// is open, and also when another kind is open, so a test that gets a value knows that one of these
// two forms is showing.
std::optional<ShownForm> shown_form(const ActiveWorkspace& workspace) {
    if (!workspace.workflow) {
        return std::nullopt;
    }
    if (const auto* adding = orvella::get_if<W::Action>(&workspace.workflow->value)) {
        return ShownForm{adding->workflow.form.title.content().value,
                         adding->workflow.form.failure};
    }
    // A recording keeps its failure in the action part of its workflow, while its observations sit
    // in the journal part.
    if (const auto* recording = orvella::get_if<W::RecordInteraction>(&workspace.workflow->value)) {
        return ShownForm{recording->workflow.journal.observations.content().value,
                         recording->workflow.action.failure};
    }
    return std::nullopt;
}

TEST(RefusedSaves, AFormForAnInactiveContactStaysOpenWithWhatWasTypedAndSaysWhy) {
    // The moments at which the contact turns inactive, in the order the loop reaches them: before
    // the form opens, between the last edit and the save, and during the save itself.
    enum class Deactivated { BeforeOpening, WhileTyping, WhileTheTimeIsAsked };
    // One refused save. The typing and save members are plain function pointers, so the lambdas
    // given for them must capture nothing; calling them builds fresh events for each case. The
    // typed text has to be the field shown_form reads for that workflow.
    struct Case {
        const char* name;
        Open open;
        std::vector<activity::WorkspaceActivityEvent> (*typing)();
        activity::WorkspaceActivityEvent (*save)();
        std::string typed;
        Deactivated when;
    };
    // Fills title, observations, sentiment and comments, so that the contact is what is left to
    // refuse the save. Only "talked about the move" is compared afterwards.
    const auto record_typing = [] {
        return std::vector{
            interaction_typed(
                {InteractionForm::Action{{ActionForm::EditTitle{typed_text("Lunch")}}}}),
            interaction_typed(
                {InteractionForm::EditObservations{typed_text("talked about the move")}}),
            interaction_typed(
                {InteractionForm::SelectSentiment{documents::work::reaction::Sentiment::Positive}}),
            interaction_typed({InteractionForm::EditComments{typed_text("call again in May")}})};
    };
    const auto record_save = [] {
        return form_event({WorkflowEvent::RecordInteraction{{InteractionEvent::Save{}}}});
    };
    const auto action_typing = [] { return std::vector{title_typed("Send the photos")}; };
    const auto action_save = [] {
        return form_event({WorkflowEvent::Action{{ActionEvent::Save{}}}});
    };
    // The add action cases leave the open request empty because it needs the contact's id, which
    // exists only once the loop has added Grace; the loop builds the real request. The time case
    // is there for recordings alone.
    const std::vector<Case> cases{
        {"record interaction, inactive before opening",
         {Open::RecordInteraction{}},
         record_typing,
         record_save,
         "talked about the move",
         Deactivated::BeforeOpening},
        {"record interaction, made inactive while typing",
         {Open::RecordInteraction{}},
         record_typing,
         record_save,
         "talked about the move",
         Deactivated::WhileTyping},
        {"record interaction, made inactive while its time is asked",
         {Open::RecordInteraction{}},
         record_typing,
         record_save,
         "talked about the move",
         Deactivated::WhileTheTimeIsAsked},
        {"add action, inactive before opening",
         {},
         action_typing,
         action_save,
         "Send the photos",
         Deactivated::BeforeOpening},
        {"add action, made inactive while typing",
         {},
         action_typing,
         action_save,
         "Send the photos",
         Deactivated::WhileTyping},
    };
    // Each case gets a harness of its own, so a contact deactivated in one case cannot affect the
    // next.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RootHarness harness(testing::active_workspace(), kRefusalDay);
        const auto grace = harness.subject().add_contact("Grace", ContactGroup::Guide);
        // Changes the document directly in the store, past the windows, and then reconciles so the
        // activity takes up the change. A failing assertion in here leaves only the lambda, not
        // the test, and skips the reconcile.
        const auto deactivate = [&] {
            ASSERT_TRUE(harness.subject().store().apply_operation(
                domain::people::contact::deactivate::DeactivateContactOperation{grace}));
            harness.reconcile();
        };
        if (test.when == Deactivated::BeforeOpening) {
            deactivate();
        }
        // The request to record an interaction names no contact, so Grace's screen has to be the
        // current one before the form opens.
        harness.step(person_event(E{E::Navigate{screens::WorkspaceDestination{
            screens::WorkspaceDestination::Individual{{screens::IndividualScreenSelection::Contact{
                domain_identifiers::ContactIdValue::from(grace)}}}}}}));
        // Add action from a contact's screen opens for that contact.
        const auto request =
            orvella::holds_alternative<Open::RecordInteraction>(test.open.value)
                ? test.open
                : Open{Open::AddActionFor{orvella::commands::individual::IndividualTarget{
                      orvella::commands::individual::IndividualTarget::Contact{grace}}}};
        harness.step(person_event(E{E::OpenWorkflow{request}}));
        // Each edit is its own step, as when a person fills one field after another.
        for (auto& typing : test.typing()) {
            harness.step(std::move(typing));
        }
        if (test.when == Deactivated::WhileTyping) {
            deactivate();
        }
        // Handed over before the save, because the time is asked for while the save step runs. The
        // callback refers to this iteration's harness and contact, which both outlive that step.
        if (test.when == Deactivated::WhileTheTimeIsAsked) {
            harness.while_the_time_is_asked(deactivate);
        }
        // Counted after the whole setup, so a difference found below can come only from the save.
        const auto entries = harness.document().entries.size();
        const auto actions = harness.document().actions.size();

        // The result covers this step alone: the renders and publications checked below are those
        // of the save, not of the typing.
        const auto saved = harness.step(test.save());

        const auto form = shown_form(*harness.activity().active());
        EXPECT_TRUE(form) << "the refused save closed the form";
        // A missing form does not stop the case, so this line and the next guard against it; an
        // empty string then fails the comparison, since no case expects empty text.
        EXPECT_EQ(form ? form->typed : std::string(), test.typed);
        // An empty optional never equals a failure, so this fails both when the form is gone and
        // when it is open without a reason.
        EXPECT_EQ(form ? form->failure : std::nullopt, Failure{Failure::RecipientUnavailable{}});
        EXPECT_GE(saved.renders, 1U) << "the failure is drawn";
        EXPECT_TRUE(saved.published.empty());
        EXPECT_EQ(harness.document().entries.size(), entries);
        EXPECT_EQ(harness.document().actions.size(), actions);
        // No completion may stay queued for its time: one left waiting could still be recorded
        // after the form has reported the refusal.
        EXPECT_EQ(harness.activity().active()->pending_completions.waiting(), 0U);
    }
}

// From Grace's screen, Record Interaction filled in for a lunch with her today.
void fill_lunch_recording(RootHarness& harness, const documents::id::ContactId& grace,
                          std::string observations, std::string comments) {
    // Same order as a person would follow: Grace's screen first, then the request, which takes its
    // contact from that screen.
    harness.step(person_event(E{E::Navigate{screens::WorkspaceDestination{
        screens::WorkspaceDestination::Individual{{screens::IndividualScreenSelection::Contact{
            domain_identifiers::ContactIdValue::from(grace)}}}}}}));
    harness.step(person_event(E{E::OpenWorkflow{{Open::RecordInteraction{}}}}));
    // Elements of a braced list are const, so the loop copies each form edit and moves the copy
    // into its event.
    for (auto form :
         {InteractionForm{InteractionForm::Action{{ActionForm::EditTitle{typed_text("Lunch")}}}},
          InteractionForm{InteractionForm::EditObservations{typed_text(std::move(observations))}},
          InteractionForm{
              InteractionForm::SelectSentiment{documents::work::reaction::Sentiment::Positive}},
          InteractionForm{InteractionForm::EditComments{typed_text(std::move(comments))}}}) {
        harness.step(interaction_typed(std::move(form)));
    }
}

// A recording the document refuses once its time arrives (here: the open action it would
// duplicate) reopens its form with what was typed and the refusal, and records nothing.
TEST(RefusedSaves, ARecordingRefusedAtCommitReopensItsFormWithWhatWasTyped) {
    RootHarness harness(testing::active_workspace(), kRefusalDay);
    const auto grace = harness.subject().add_contact("Grace", ContactGroup::Guide);
    // An open action for Grace with the very title fill_lunch_recording types, "Lunch", which is
    // what makes the recording a duplicate. The contact herself stays active.
    harness.subject().add_action(documents::people::individual::IndividualId::contact(grace),
                                 "Lunch", kRefusalDay);
    // The contact and the action were added behind the activity's back; reconciling lets it see
    // them before the form opens.
    harness.reconcile();
    fill_lunch_recording(harness, grace, "talked about the move", "call again in May");
    const auto entries = harness.document().entries.size();

    // The outcome is read straight after this single step, so the step has to cover the request
    // for the time, its answer and the refused commit.
    const auto saved =
        harness.step(form_event({WorkflowEvent::RecordInteraction{{InteractionEvent::Save{}}}}));

    const auto form = shown_form(*harness.activity().active());
    // Asserted, not just expected, because the lines below read through the optional.
    ASSERT_TRUE(form) << "the refused recording closed the form";
    EXPECT_EQ(form->typed, "talked about the move");
    ASSERT_TRUE(form->failure);
    // Any other failure, such as RecipientUnavailable, gives a null pointer here, so the test
    // tells a refusal by the document from one about the contact.
    const auto* refused = orvella::get_if<Failure::Refused>(&form->failure->value);
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(orvella::holds_alternative<domain::error::Error::DuplicateOpenAction>(
        refused->refusal.value));
    EXPECT_GE(saved.renders, 1U) << "the failure is drawn";
    EXPECT_TRUE(saved.published.empty());
    EXPECT_EQ(harness.document().entries.size(), entries);
}

// The same form for an active contact saves and closes: the refusal above is the contact's.
TEST(RefusedSaves, AnActiveContactsInteractionIsRecordedAndTheFormCloses) {
    RootHarness harness(testing::active_workspace(), kRefusalDay);
    const auto grace = harness.subject().add_contact("Grace", ContactGroup::Guide);
    // Same title, sentiment and steps as in the refused recording, but with no open Lunch action
    // added beforehand.
    fill_lunch_recording(harness, grace, "went well", "again soon");
    const auto entries = harness.document().entries.size();
    harness.step(form_event({WorkflowEvent::RecordInteraction{{InteractionEvent::Save{}}}}));
    EXPECT_FALSE(harness.activity().active()->workflow);
    // Exactly one more: the save neither loses the interaction nor records it twice.
    EXPECT_EQ(harness.document().entries.size(), entries + 1);
}

}  // namespace
}  // namespace orvella::workspace_activity::active
