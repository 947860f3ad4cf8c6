// The journal workflows' forms: recording an interaction sends the typed name, texts and date on
// the record-interaction case, carries its identifier on the form itself and saves on Return only
// while the core allows it; correcting an entry names its fields as the tasks screen's journal
// form does, shows either refusal as exactly its message above the form, and sends its texts as
// journal entry edits. The host shows each with its title and closes it through its Cancel.
#include "app/desktop/OrvellaKit/Views/Workflows/journal_workflow_views.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/active_workspace_workflow_view.hpp"

namespace orvella::kit::workflows {
namespace {

using capabilities::testing::run_for;
using capabilities::testing::run_until;
using documents::work::reaction::Sentiment;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using view::components::command::Command;
using view::components::command::CommandAction;
using view::components::form::FormFieldId;
using workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
using workspace_activity::workflows::action::ActionFormEvent;
using workspace_activity::workflows::edit_completed_entry::EditCompletedEntryWorkflowEvent;
using workspace_activity::workflows::journal_entry_form::JournalEntryFormEvent;
using workspace_activity::workflows::record_interaction::RecordInteractionFormEvent;
using workspace_activity::workflows::record_interaction::RecordInteractionWorkflowEvent;
using FormField = view::components::form::FormFieldViewModel;
using Failure = view::authenticated::active::ready::workspace_activity::active::
    EditCompletedEntryWorkflowFailureViewModel;
using namespace std::chrono_literals;

// Save, Cancel and the sentiment options of these models carry this same event, so a comparison
// with it shows that a command went out, not which widget sent it.
model::Event cancel_root() {
    return model::Event{model::Event::TimeChanged{}};
}

// Wraps a form event in the same layers the view has to use: the Form event, then the
// RecordInteraction case, then the app event. Because whole events are compared, an edit sent on
// another workflow's case fails the test even when its text is right.
app::Event recorded(RecordInteractionFormEvent event) {
    return active_workspace_event({ActiveWorkspaceWorkflowEvent::RecordInteraction{
        RecordInteractionWorkflowEvent{RecordInteractionWorkflowEvent::Form{std::move(event)}}}});
}

// The counterpart of recorded() for a correction. It differs in the workflow case and in the type
// of the form event, so the two kinds of edit can never compare equal.
app::Event corrected(JournalEntryFormEvent event) {
    return active_workspace_event({ActiveWorkspaceWorkflowEvent::EditCompletedEntry{
        EditCompletedEntryWorkflowEvent{EditCompletedEntryWorkflowEvent::Form{std::move(event)}}}});
}

// Leaves the content at its default, so what a test types is the whole text of the edit it
// expects. The shared label does no harm because the tests find fields by object name.
FormField text(FormFieldId id, bool multiline) {
    view::components::form::FormTextFieldViewModel field;
    field.id = id;
    field.input.label = "Text";
    field.input.kind = multiline ? view::components::text::TextInputKind::Multiline
                                 : view::components::text::TextInputKind::SingleLine;
    return {FormField::Text{field}};
}

// Gives the field three options that differ only in their sentiment; label, icon, colour and event
// are the same for each.
FormField sentiments() {
    view::components::form::FormSentimentFieldViewModel field{
        FormFieldId::Sentiment, "Reaction", {}};
    for (const auto value : {Sentiment::Positive, Sentiment::Neutral, Sentiment::Negative}) {
        field.options.push_back({"Option", false, value, view::icon::AppIcon::SentimentNeutral,
                                 view::color::AppColor::SentimentNeutral, cancel_root()});
    }
    return {FormField::Sentiment{field}};
}

// The model in which only the permission to save varies. Every call builds a fresh one, so a test
// can change its copy, as the refusal test does, without touching the others.
RecordInteractionModel interaction(bool can_save) {
    RecordInteractionModel model;
    model.title = "Record Interaction";
    // UserContext is in the model on purpose although the interaction's form has no place for it.
    // It is single-line like the name, so drawing it would raise the count of line edits from one
    // to two.
    model.form = view::components::form::FormViewModel::fields(
        {text(FormFieldId::ActionName, false), text(FormFieldId::UserContext, false)});
    // The remaining fields go into a second section, so the view has to draw, and find identifiers
    // for, fields from more than one section.
    model.form.sections.push_back(
        {std::nullopt,
         std::nullopt,
         {text(FormFieldId::Observations, true), sentiments(), text(FormFieldId::Comments, true)}});
    model.save = Command{"Complete", view::icon::AppIcon::Complete, CommandAction::CompleteTask,
                         cancel_root(), can_save};
    model.cancel = Command{"Cancel", std::nullopt, CommandAction::Cancel, cancel_root(), true};
    return model;
}

// An empty failure means no refusal. Save is never allowed in this model, so the correction's
// tests are about fields, refusals and edits, not about saving.
EditCompletedEntryModel correction(std::optional<Failure> failure) {
    EditCompletedEntryModel model;
    model.title = "Edit";
    model.failure = std::move(failure);
    // NextActionEventName is the field the correction does not hold. It is the only single-line
    // one here, so the form must end up with no line edit at all.
    model.form = view::components::form::FormViewModel::fields(
        {text(FormFieldId::Observations, true), sentiments(), text(FormFieldId::Comments, true),
         text(FormFieldId::NextActionEventName, false)});
    model.save =
        Command{"Save action", std::nullopt, CommandAction::SaveEntry, cancel_root(), false};
    model.cancel = Command{"Cancel", std::nullopt, CommandAction::Cancel, cancel_root(), true};
    return model;
}

// Collects in `sent`, in order of arrival, the events that views send through `front`. GoogleTest
// makes a new fixture for each test, so the list starts empty each time.
class JournalWorkflowViewsTest : public ::testing::Test {
  protected:
    // The comma expression runs the call for its effect and stores true. As a member initializer
    // it runs before the test body, and Qt needs its application object before the first widget is
    // made.
    bool application = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    // Declared after `sent`, so it is destroyed first and the list its callback writes to outlives
    // it.
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(JournalWorkflowViewsTest, TheInteractionFormSendsItsEditsOnTheRecordingCase) {
    RecordInteractionWorkflowView view(front);
    view.apply(interaction(false));
    view.show();
    EXPECT_EQ(view.title(), "Record Interaction");
    // The form itself carries the workflow's identifier.
    auto* form = view.findChild<QWidget*>("workspace.entry.capture");
    // A fatal check, because the next line looks for the name field through this pointer.
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->findChild<QLineEdit*>("workspace.action.title.input.capture"), nullptr);
    EXPECT_NE(view.findChild<QWidget*>("workspace.entry.capture.sentiment"), nullptr);
    EXPECT_NE(view.findChild<QPushButton*>("workspace.entry.capture.save"), nullptr);
    EXPECT_NE(view.findChild<QPushButton*>("workspace.entry.capture.cancel"), nullptr);
    EXPECT_EQ(view.findChildren<QLineEdit*>().size(), 1) << "a field it does not hold is not drawn";

    auto* name = view.findChild<QLineEdit*>("workspace.action.title.input.capture");
    // Three key presses are expected to arrive as one edit holding "Tea", not as "T", "Te" and
    // "Tea". The same goes for the two texts below, which is why the wait is for three events and
    // not for one per key.
    QTest::keyClicks(name, "Tea");
    QTest::keyClick(name, Qt::Key_Return);
    auto* observations = view.findChild<QPlainTextEdit*>("workspace.entry.capture.observations");
    ASSERT_NE(observations, nullptr);
    QTest::keyClicks(observations, "Fun");
    auto* comments = view.findChild<QPlainTextEdit*>("workspace.entry.capture.comments");
    ASSERT_NE(comments, nullptr);
    QTest::keyClicks(comments, "Again");
    // The edits reach the core from the event loop, later on a busy machine: wait for them, then
    // a moment more for anything the Return sent.
    ASSERT_TRUE(run_until([&] { return sent.size() >= 3; })) << sent.size() << " edits sent";
    run_for(30ms);
    const auto typed = [](const char* value) { return TextContent{value, ContentSource::User}; };
    // The order is that of typing: name, observations, comments. An event sent by the Return would
    // stand among them as a fourth entry and break the equality.
    EXPECT_EQ(sent, (std::vector<app::Event>{
                        recorded({RecordInteractionFormEvent::Action{
                            {ActionFormEvent::EditTitle{typed("Tea")}}}}),
                        recorded({RecordInteractionFormEvent::EditObservations{typed("Fun")}}),
                        recorded({RecordInteractionFormEvent::EditComments{typed("Again")}})}))
        << "Return while saving is not allowed sends nothing more";

    sent.clear();
    // The view gets a second model while `name` still points at the line edit found earlier, so
    // apply has to update its widgets in place; rebuilding them would leave the pointer dangling.
    view.apply(interaction(true));
    QTest::keyClick(name, Qt::Key_Return);
    run_for(30ms);
    EXPECT_EQ(sent, std::vector<app::Event>{*root_event(cancel_root())})
        << "Return saves once the core allows it";
}

TEST_F(JournalWorkflowViewsTest, TheCorrectionShowsEitherRefusalAsItsMessageAboveTheForm) {
    EditCompletedEntryWorkflowView view(front);
    view.apply(correction(std::nullopt));
    view.show();
    EXPECT_EQ(view.title(), "Edit");
    // Looked up once and used through every later apply, so the label has to exist while there is
    // no refusal and must not be replaced when one comes.
    auto* failure = view.findChild<QLabel*>("workspace.entry.correction.failure");
    ASSERT_NE(failure, nullptr);
    // isVisible is also false for a child of a window that is not shown, so this says something
    // about the label only because show() ran before it.
    EXPECT_FALSE(failure->isVisible());
    // The sentiment field has a name from the tasks screen's journal form, while the buttons below
    // are named for the correction workflow.
    EXPECT_NE(view.findChild<QWidget*>("tasks.journal.sentiment.choice"), nullptr);
    EXPECT_NE(view.findChild<QPushButton*>("workspace.entry.correction.save"), nullptr);
    EXPECT_NE(view.findChild<QPushButton*>("workspace.entry.correction.cancel"), nullptr);
    EXPECT_EQ(view.findChildren<QLineEdit*>().size(), 0) << "a field it does not hold is not drawn";
    // Both cases carry the same message, so the label's text has to come out the same whichever
    // case the failure holds.
    for (const auto& refusal : {Failure{Failure::EntryUnavailable{"No longer available."}},
                                Failure{Failure::CorrectionRefused{"No longer available."}}}) {
        view.apply(correction(refusal));
        EXPECT_TRUE(failure->isVisible());
        EXPECT_EQ(failure->text(), "No longer available.");
    }
    // Back to no refusal: the label has to disappear again, not keep showing the last message.
    view.apply(correction(std::nullopt));
    EXPECT_FALSE(failure->isVisible());
}

// A refused Complete leaves the interaction's form open with the reason above it, and the reason
// goes once the core clears it.
TEST_F(JournalWorkflowViewsTest, TheInteractionShowsItsRefusalAboveTheForm) {
    RecordInteractionWorkflowView view(front);
    view.apply(interaction(true));
    view.show();
    auto* failure = view.findChild<QLabel*>("workspace.entry.capture.failure");
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE(failure->isVisible());
    // Saving stays allowed in the refused model, so the message depends on `failure` alone and not
    // on the state of Save.
    auto refused = interaction(true);
    refused.failure = "This contact is inactive. Make it active first.";
    view.apply(refused);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->text(), "This contact is inactive. Make it active first.");
    // A model without a failure has to hide the message of the one before it.
    view.apply(interaction(true));
    EXPECT_FALSE(failure->isVisible());
}

TEST_F(JournalWorkflowViewsTest, TheCorrectionSendsItsTextsAsJournalEntryEdits) {
    EditCompletedEntryWorkflowView view(front);
    view.apply(correction(std::nullopt));
    view.show();
    auto* observations = view.findChild<QPlainTextEdit*>("tasks.journal.observations.input");
    auto* comments = view.findChild<QPlainTextEdit*>("tasks.journal.comments.input");
    ASSERT_TRUE(observations != nullptr && comments != nullptr);
    // Comments are typed before observations, against their order in the form. The expected list
    // therefore starts with "Calm" and ends with "Late": edits go out in the order they were made.
    QTest::keyClicks(comments, "Calm");
    QTest::keyClicks(observations, "Late");
    ASSERT_TRUE(run_until([&] { return sent.size() >= 2; })) << sent.size() << " edits sent";
    run_for(30ms);
    EXPECT_EQ(
        sent,
        (std::vector<app::Event>{
            corrected({JournalEntryFormEvent::EditComments{{"Calm", ContentSource::User}}}),
            corrected({JournalEntryFormEvent::EditObservations{{"Late", ContentSource::User}}})}));
}

TEST_F(JournalWorkflowViewsTest, TheHostShowsEachWithItsTitleAndClosesItThroughItsCancel) {
    // One host takes both workflows in turn, so currentWidget() is asked again after each apply
    // instead of being kept.
    ActiveWorkspaceWorkflowView host(front);
    const WorkflowModel record{WorkflowModel::RecordInteraction{interaction(false)}};
    host.apply(record);
    EXPECT_EQ(host.title(), "Record Interaction");
    EXPECT_NE(host.currentWidget()->findChild<QWidget*>("workspace.entry.capture"), nullptr);
    // The close event is worked out from the model, without the host or its widgets, and has to
    // equal the event of the model's Cancel command.
    EXPECT_EQ(workspace_workflow_close_event(record), *root_event(cancel_root()));
    const WorkflowModel correct{WorkflowModel::EditCompletedEntry{correction(std::nullopt)}};
    host.apply(correct);
    EXPECT_EQ(host.title(), "Edit");
    EXPECT_NE(host.currentWidget()->findChild<QWidget*>("workspace.entry.correction.save"),
              nullptr);
    EXPECT_EQ(workspace_workflow_close_event(correct), *root_event(cancel_root()));
}

// The interaction draws a name line, two texts and the sentiments; the correction draws the same
// without the name line, so its own height is smaller. A hint taken as the largest of all pages
// seen would stay at the interaction's height and fail.
TEST_F(JournalWorkflowViewsTest, TheHostTakesTheSizeOfTheOpenWorkflowAlone) {
    ActiveWorkspaceWorkflowView host(front);
    host.apply({WorkflowModel::RecordInteraction{interaction(false)}});
    // Kept as a number before the second apply, since the host's hint changes with the open
    // workflow.
    const int interaction_height = host.sizeHint().height();
    host.apply({WorkflowModel::EditCompletedEntry{correction(std::nullopt)}});
    EXPECT_LT(host.sizeHint().height(), interaction_height)
        << "the shorter correction does not keep the height of the interaction before it";
}

// A sheet takes its form's own height, so each multi-line field asks for its minimum: at their
// editors' default height the interaction's sheet ran past the foot of a 720-high screen.
TEST_F(JournalWorkflowViewsTest, TheInteractionsTextsTakeTheirMinimumInASheetOfItsOwnHeight) {
    RecordInteractionWorkflowView view(front);
    view.apply(interaction(false));
    view.show();
    // Shrinks the view to its size hint, so there is no spare height for the fields to stretch
    // into. The short run of the event loop after it lets pending layout work finish before
    // heights are read.
    view.adjustSize();
    run_for(10ms);
    for (const char* name :
         {"workspace.entry.capture.observations", "workspace.entry.capture.comments"}) {
        auto* field = view.findChild<QPlainTextEdit*>(name);
        ASSERT_NE(field, nullptr) << name;
        // Equality is meant strictly: a field that is taller than the minimum fails just as a
        // shorter one does. Both fields are empty here, so no text asks for more room.
        EXPECT_EQ(field->height(), default_multiline_sizing.minimum_height) << name;
    }
}

}  // namespace
}  // namespace orvella::kit::workflows
