// A confirmation draws what it affects line by line, its message in the secondary colour and its
// impact in the primary one; the notice that the change is no longer possible reads as an error
// with one button that Return presses.
#include "app/desktop/OrvellaKit/Views/Account/confirmation_view.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"

namespace orvella::kit::account {
namespace {

namespace confirmation = view::components::confirmation;
using Look = SubjectLine::Look;
using Subject = confirmation::ConfirmationSubjectViewModel;
using testing::command;
using view::components::command::CommandAction;

// Each row is checked by one vector comparison, so the text, the look and the order of the lines
// all count. An optional part adds a line only when it is set: the same contact gives two lines
// with no status and three with "Inactive".
TEST(ConfirmationSubject, NamesWhatTheChangeAffectsLineByLine) {
    view::authenticated::active::ready::task_summaries::target::TargetViewModel target;
    target.name = "Grace Hopper";
    view::authenticated::active::ready::contact_group::ContactGroupViewModel group;
    group.name = "Partners";
    struct Row {
        const char* name;
        Subject subject;
        std::vector<SubjectLine> lines;
    };
    // An action puts its target first as plain text and its own title second as the headline, then
    // joins its last two parts into one secondary line, "Event · Yours".
    const Row rows[] = {
        {"action",
         {Subject::Action{"Call about the grant", target, "Event", "Yours"}},
         {{"Grace Hopper", Look::Plain},
          {"Call about the grant", Look::Headline},
          {"Event · Yours", Look::Secondary}}},
        {"contact",
         {Subject::Contact{"Grace Hopper", group, std::nullopt}},
         {{"Grace Hopper", Look::Headline}, {"Partners", Look::Secondary}}},
        {"inactive contact",
         {Subject::Contact{"Grace Hopper", group, std::string("Inactive")}},
         {{"Grace Hopper", Look::Headline},
          {"Partners", Look::Secondary},
          {"Inactive", Look::Secondary}}},
        {"account", {Subject::Account{"ada@example.com"}}, {{"ada@example.com", Look::Headline}}},
    };
    for (const auto& row : rows) {
        // All rows share one expectation, so the row's name is what tells a failure apart.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(subject_lines(row.subject), row.lines);
    }
}

// Records what the view sends and lets tests look widgets up by what the user sees. The order of
// the fields matters: Qt must be ready before the view is built, and the view goes first on
// teardown, while the updater and the recorded events it refers to still exist.
class ConfirmationViewTest : public ::testing::Test {
  protected:
    // Matches the whole text and skips hidden labels, so a test must show the view first: a child
    // of a window that is not shown is never visible. A null result also serves to prove that a
    // text has gone from the screen.
    const QLabel* label_showing(const QString& text) {
        for (const auto* label : view.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) {
                return label;
            }
        }
        return nullptr;
    }
    // Finds a button by object name, hidden or not. "confirm" and "cancel" are the names the view
    // is given in its constructor below.
    QPushButton* button(const char* identifier) {
        return view.findChild<QPushButton*>(QString::fromLatin1(identifier));
    }

    // The comma expression runs the setup call and stores true. It sits in a field initialiser,
    // not in a SetUp method, because the view below is a field too and no widget may be
    // constructed before the Qt application exists.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
    // The last argument builds the event for a typed phrase. The reviews in these tests ask for no
    // input or for a next action, so a default event is enough here.
    ConfirmationView view{updater, QStringLiteral("confirm"), QStringLiteral("cancel"),
                          QStringLiteral("phrase"),
                          [](forms::forms::text::content::TextContent) { return app::Event{}; }};
};

// Checks the review state: which palette role each label draws with, and which button is the
// default one.
TEST_F(ConfirmationViewTest, TheMessageIsSecondaryAndTheImpactPrimary) {
    view.show();
    view.apply(testing::through_bridge(confirmation::ConfirmationViewModel{
        confirmation::ConfirmationViewModel::Review{confirmation::ConfirmationReviewViewModel{
            "Delete your account?",
            {Subject::Account{"ada@example.com"}},
            "Every device loses its data.",
            "3 devices, 12 contacts",
            {confirmation::ConfirmationInputViewModel::None{}},
            std::nullopt,
            command("Delete Account", CommandAction::ConfirmAccountDeletion),
            command("Cancel", CommandAction::Cancel, true, true),
            confirmation::ConfirmationCommandRole::Standard}}}));
    testing::save_screenshot(view, "confirmation-review");
    const auto* message = label_showing("Every device loses its data.");
    ASSERT_NE(message, nullptr);
    // Comparing the role and not a colour keeps the check true under a light or a dark palette.
    EXPECT_EQ(message->foregroundRole(), QPalette::PlaceholderText);
    const auto* impact = label_showing("3 devices, 12 contacts");
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->foregroundRole(), QPalette::WindowText);
    const auto* subject = label_showing("ada@example.com");
    ASSERT_NE(subject, nullptr);
    EXPECT_TRUE(subject->font().bold());
    // Both buttons are checked because the default moves: here it is confirm, while in the
    // unavailable state below it is cancel.
    EXPECT_TRUE(button("confirm")->isDefault());
    EXPECT_FALSE(button("cancel")->isDefault());
}

// Applies two states in turn to one view, so it covers the notice itself and also its removal when
// the next state arrives.
TEST_F(ConfirmationViewTest, TheUnavailableNoticeIsAnErrorWithOneDefaultButton) {
    view.show();
    // The notice carries a single command. The view shows it on the button named "cancel", which
    // is why the text "Done" is looked for there.
    const auto done = command("Done", CommandAction::Dismiss);
    view.apply(testing::through_bridge(
        confirmation::ConfirmationViewModel{confirmation::ConfirmationViewModel::Unavailable{
            confirmation::ConfirmationUnavailableViewModel{
                "Delete the action?", "This change is no longer available.", done}}}));
    testing::save_screenshot(view, "confirmation-unavailable");
    const auto* message = label_showing("This change is no longer available.");
    ASSERT_NE(message, nullptr);
    // The error colour is worked out from a palette, so the expected value comes from the label's
    // own one and no fixed colour is written here.
    EXPECT_EQ(message->palette().color(QPalette::WindowText),
              style::error_color(message->palette()));
    EXPECT_FALSE(button("confirm")->isVisible());
    ASSERT_TRUE(button("cancel")->isVisible());
    EXPECT_TRUE(button("cancel")->isDefault());
    EXPECT_EQ(button("cancel")->text(), "Done");

    // The same view moves on to submitting, where neither button may be left on screen. The old
    // notice only has to be invisible, since the lookup ignores hidden labels.
    view.apply(testing::through_bridge(confirmation::ConfirmationViewModel{
        confirmation::ConfirmationViewModel::Submitting{"Delete the action?", "Deleting…"}}));
    EXPECT_FALSE(button("confirm")->isVisible());
    EXPECT_FALSE(button("cancel")->isVisible());
    EXPECT_EQ(label_showing("This change is no longer available."), nullptr);
}

// A review that plans the next step: its form after the summary, named and sending for the
// workflow its confirm command tells.
confirmation::ConfirmationViewModel next_action_review(CommandAction confirm) {
    using view::components::form::FormFieldId;
    using FormField = view::components::form::FormFieldViewModel;
    view::components::form::FormTextFieldViewModel name;
    name.id = FormFieldId::NextActionEventName;
    name.input.label = "Event";
    // The field starts out as filled by the system. Typing has to turn the source into User, which
    // the expected edit in the test below relies on.
    name.input.content = {"", forms::forms::text::content::ContentSource::System};
    view::components::form::FormChoiceFieldViewModel mode;
    mode.id = FormFieldId::NextActionMode;
    mode.label = "Next";
    mode.options = std::vector<view::components::form::FormChoiceOptionViewModel>{
        {"event", "Event", std::nullopt, std::nullopt, true, std::nullopt}};
    view::components::form::FormViewModel form;
    // The choice is field 0 and the text field is field 1. The refused confirm test reaches for
    // the text field by that index, so a change of order here must be made there as well.
    form.sections.push_back(
        {std::nullopt,
         std::nullopt,
         {FormField{FormField::Choice{mode}}, FormField{FormField::Text{name}}}});
    view::authenticated::active::ready::contact_group::ContactGroupViewModel group;
    group.name = "Partners";
    return {confirmation::ConfirmationViewModel::Review{confirmation::ConfirmationReviewViewModel{
        "Change the contact?",
        {Subject::Contact{"Grace Hopper", group, std::nullopt}},
        "Plan what comes next.",
        "",
        {confirmation::ConfirmationInputViewModel::NextAction{form}},
        std::nullopt,
        command("Confirm", confirm),
        command("Cancel", CommandAction::Cancel, true, true),
        confirmation::ConfirmationCommandRole::Standard}}};
}

// Both rows run on one view without resetting it, so the second row also proves that a form made
// for one workflow is replaced when the confirm command belongs to another.
TEST_F(ConfirmationViewTest, TheNextActionFormNamesAndSendsForTheConfirmsWorkflow) {
    using forms::forms::text::content::ContentSource;
    struct Row {
        CommandAction confirm;
        NextActionWorkflow workflow;
        const char* choice;
        const char* input;
    };
    const Row rows[] = {
        {CommandAction::ActivateContact, NextActionWorkflow::ContactLifecycle,
         "contact.lifecycle.nextaction.choice", "contact.lifecycle.nextaction.event.input"},
        {CommandAction::DeleteTask, NextActionWorkflow::ActionDelete,
         "action.delete.nextaction.choice", "action.delete.nextaction.event.input"},
    };
    view.show();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.input);
        view.apply(testing::through_bridge(next_action_review(row.confirm)));
        EXPECT_NE(view.findChild<QWidget*>(QString::fromLatin1(row.choice)), nullptr);
        auto* name = view.findChild<QLineEdit*>(QString::fromLatin1(row.input));
        ASSERT_NE(name, nullptr);
        // Drops whatever the earlier row or the apply above has sent, so the count below covers
        // the typing alone.
        sent.clear();
        QTest::keyClicks(name, "Lunch");
        // The typed name reaches the core from the event loop, later than a fixed wait on a
        // loaded machine; then nothing more follows.
        ASSERT_TRUE(capabilities::testing::run_until([this] { return !sent.empty(); }));
        // Waiting for the first event cannot show that it is the only one. This short extra run
        // gives a second event time to arrive before the count is checked.
        capabilities::testing::run_for(std::chrono::milliseconds(30));
        // Five key presses must reach the core as one edit holding the whole word, not as "L",
        // "Lu" and so on.
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent.back(), next_action_name_edit({"Lunch", ContentSource::User}, row.workflow));
    }
    // findChild also returns hidden widgets, so a null result means the first form has left the
    // widget tree and is not merely out of sight.
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("contact.lifecycle.nextaction.event.input")),
              nullptr)
        << "the earlier workflow's form is gone";
}

// Making a contact active waits for its next action: the refused confirm names what the form
// lacks on hover from the start, and under the form once pressed.
TEST_F(ConfirmationViewTest, ARefusedConfirmNamesWhatTheNextActionLacks) {
    using FormField = view::components::form::FormFieldViewModel;
    auto review = next_action_review(CommandAction::ActivateContact);
    // These are references into the review, so the changes below alter the model itself. They have
    // to be made before it goes through the bridge, which hands the view a separate decoded value.
    auto& shown = *orvella::get<confirmation::ConfirmationViewModel::Review>(review.value).review;
    shown.confirm.enabled = false;
    auto& form =
        orvella::get<confirmation::ConfirmationInputViewModel::NextAction>(shown.input.value).form;
    // Field 1 is the text field labelled "Event". Required and still empty, it is what the form
    // lacks, and its label is the text expected in the hints below.
    orvella::get<FormField::Text>(form.sections[0].fields[1].value).field.required = true;
    view.show();
    view.apply(testing::through_bridge(review));
    // The form made for the review shows on the next turn of the event loop.
    QCoreApplication::processEvents();
    // The label exists from the start and is only hidden, so it is found by name here and its
    // visibility is checked before and after the press.
    auto* line = view.findChild<QLabel*>(QStringLiteral("app.form.missing.label"));
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisible()) << "nobody has touched the form yet";
    auto* confirm = view.findChild<QPushButton*>(QStringLiteral("confirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->toolTip(), "Event");
    EXPECT_EQ(confirm->accessibleDescription(), "Event");
    // The command is not enabled, yet the press must have an effect. A button that Qt itself has
    // disabled emits no click, so the refusal has to leave the button pressable.
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), "Event");
}

// Spells out the full nesting by hand: the edit sits in a workflow's event, that in the workspace
// workflow event, and that in the workspace event.
TEST(NextActionEdit, ReachesTheCoreInsideItsWorkflowsEvent) {
    namespace workflows = workspace_activity::workflows;
    const forms::forms::text::content::TextContent lunch{
        "Lunch", forms::forms::text::content::ContentSource::User};
    const workflows::next_action_form::NextActionFormEvent edit{
        workflows::next_action_form::NextActionFormEvent::EditEventName{lunch}};
    EXPECT_EQ(
        next_action_name_edit(lunch, NextActionWorkflow::ContactLifecycle),
        into(app::ActiveWorkspaceEvent{
            app::ActiveWorkspaceEvent::Workflow{workflows::ActiveWorkspaceWorkflowEvent{
                workflows::ActiveWorkspaceWorkflowEvent::ContactLifecycle{
                    {workflows::contact_lifecycle::ContactLifecycleWorkflowEvent::EditNextAction{
                        edit}}}}}}));
    EXPECT_EQ(next_action_name_edit(lunch, NextActionWorkflow::ActionDelete),
              into(app::ActiveWorkspaceEvent{
                  app::ActiveWorkspaceEvent::Workflow{workflows::ActiveWorkspaceWorkflowEvent{
                      workflows::ActiveWorkspaceWorkflowEvent::ActionDelete{
                          {workflows::action_delete::ActionDeleteWorkflowEvent::EditNextAction{
                              edit}}}}}}));
    // Guards the two checks above: if equality looked only at the outer layers, both would pass
    // even with the workflows mixed up.
    EXPECT_NE(next_action_name_edit(lunch, NextActionWorkflow::ContactLifecycle),
              next_action_name_edit(lunch, NextActionWorkflow::ActionDelete));
}

}  // namespace
}  // namespace orvella::kit::account
