// The contact form sends its edits as contact events along the caller's route, saves on Return
// only while the core allows it, and carries the identifiers of the place it is shown in; the
// workspace's workflow sheet shows it, sends its cancel when dismissed and closes when the core
// closes the workflow.
#include "app/desktop/OrvellaKit/Views/Workflows/contact_workflow_view.hpp"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/active_workspace_workflow_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_workflow_sheet.hpp"

namespace orvella::kit::workflows {
namespace {

using capabilities::testing::run_for;
using forms::forms::text::content::ContentSource;
using view::components::command::Command;
using view::components::command::CommandAction;
using view::components::form::FormFieldId;
using FormField = view::components::form::FormFieldViewModel;
using Behavior = workspace_activity::selection::DefaultSelectionBehavior;
using namespace std::chrono_literals;

// Markers again: Save carries the first event and Cancel the second, so an event in `sent` shows
// which command it came from. The contents do not matter, only that the two differ.
const wire::Boxed<model::Event> save_event = model::Event{model::Event::TimeChanged{}};
const wire::Boxed<model::Event> cancel_event =
    model::Event{model::Event::DefaultSelectionBehaviorChanged{Behavior::UserDirected}};

// Sets only what the tests need, the field's id and its label. Callers that want a required or
// filled field change the result afterwards.
FormField text(FormFieldId id, std::string label) {
    view::components::form::FormTextFieldViewModel field;
    field.id = id;
    field.input.label = std::move(label);
    return {FormField::Text{field}};
}

// `picking_date`: the custom date editor is open, with its own default button.
ContactWorkflowModel contact(bool can_save, bool picking_date = true) {
    ContactWorkflowModel model;
    model.title = "Add Contact";
    view::components::form::FormDateFieldViewModel date;
    date.id = FormFieldId::NextActionDate;
    date.picker.label = "Date";
    // Without the custom editor there is no calendar, and no second default button to compete with
    // Save for Return. The focus test asks for that form; the one that edits the date needs the
    // calendar.
    if (picking_date) {
        // The starting date differs from the one picked later, 2025-03-09. QCalendarWidget reports
        // a selection only when it changes, so equal dates would send nothing.
        date.picker.custom = view::components::date::CustomDateWorkflowViewModel{
            "Choose a date", "2025-03-07", {}, {}};
    }
    // The form needs an avatar editor because a test presses its remove button; the saved preview
    // is still hydrating, so no image data has to be supplied.
    view::components::form::FormAvatarFieldViewModel avatar;
    avatar.id = FormFieldId::ContactAvatar;
    avatar.editor = view::components::form::AvatarEditorViewModel::for_locale(
        localization::Locale::English, "Ada",
        {view::components::form::AvatarEditorPreviewViewModel::Saved{
            {view::authenticated::active::ready::avatar::AvatarStatusViewModel::Hydrating{}}}});
    // The last entry does not belong to a contact. It is put in so that a test can check that the
    // view leaves out fields it does not know, by looking for the label "Stray".
    model.form = view::components::form::FormViewModel::fields(
        {text(FormFieldId::ContactFirstName, "First name"),
         text(FormFieldId::ContactLastName, "Last name"),
         {FormField::Date{date}},
         {FormField::Avatar{avatar}},
         text(FormFieldId::ActionName, "Stray")});
    // The core's permission reaches the view only as this command's enabled flag. Cancel below
    // stays enabled in both cases.
    model.save = Command{"Save", std::nullopt, CommandAction::SaveContact, save_event, can_save};
    model.cancel = Command{"Cancel", std::nullopt, CommandAction::Cancel, cancel_event, true};
    return model;
}

// A new contact as the core first gives it: the context is required and blank, no next action
// is chosen, so Save is refused.
ContactWorkflowModel new_contact(std::string context, bool next_action_chosen) {
    auto first = text(FormFieldId::ContactFirstName, "First name");
    // A reference into the local field, so these changes must be made before the field is copied
    // into the form further down. The first name is required but filled, and so must not be named
    // as missing.
    auto& first_field = orvella::get<FormField::Text>(first.value).field;
    first_field.required = true;
    first_field.input.content.value = "Ada";
    auto about = text(FormFieldId::ContactContext, "Context");
    auto& about_field = orvella::get<FormField::Text>(about.value).field;
    about_field.required = true;
    about_field.input.content.value = std::move(context);
    view::components::form::FormChoiceFieldViewModel mode;
    mode.id = FormFieldId::NextActionMode;
    mode.label = "Next action";
    // Only the first option can be selected. With false neither is, and although nothing here
    // marks the choice as required, that is enough for "Next action" to be expected among the
    // missing fields.
    mode.options = std::vector<view::components::form::FormChoiceOptionViewModel>{
        {"event", "Event", std::nullopt, std::nullopt, next_action_chosen, std::nullopt},
        {"deferred", "Follow up", std::nullopt, std::nullopt, false, std::nullopt}};
    // Borrows the title and commands, with Save refused, and then replaces the whole form, so the
    // date, avatar and stray fields are gone.
    ContactWorkflowModel model = contact(false, false);
    model.form = view::components::form::FormViewModel::fields(
        {first, text(FormFieldId::ContactLastName, "Last name"), about});
    // The choice goes into a section of its own after the text fields, so the list of missing
    // fields has to be gathered across sections, in form order.
    model.form.sections.push_back({std::nullopt, std::nullopt, {{FormField::Choice{mode}}}});
    return model;
}

class ContactWorkflowViewTest : public ::testing::Test {
  protected:
    bool application = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    // The tests compare the whole vector, so an extra, missing or reordered event fails them. A
    // test with several stages clears it between them.
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(ContactWorkflowViewTest, EditsGoOutAsContactEventsAndReturnSavesOnlyWhenAllowed) {
    // The last argument is the caller's route: it turns a contact event into an app event. The
    // expected edits below are built with the same function.
    ContactWorkflowView view(front, ContactWorkflowIdentifiers::active(), active_contact_event);
    view.apply(contact(false));
    view.show();
    EXPECT_EQ(view.objectName(), "workspace.contact.workflow");
    EXPECT_EQ(view.title(), "Add Contact");
    auto* first = view.findChild<QLineEdit*>("workspace.contact.first.input");
    ASSERT_NE(first, nullptr);
    for (auto* label : view.findChildren<QLabel*>()) {
        EXPECT_NE(label->text(), "Stray") << "a field outside the contact form is not drawn";
    }

    // Three key presses must come out as one edit holding "Ada", not as "A", "Ad" and "Ada". The
    // wait after Return leaves time for anything sent later to be caught too.
    QTest::keyClicks(first, "Ada");
    QTest::keyClick(first, Qt::Key_Return);
    run_for(30ms);
    using Event = ContactEvent;
    EXPECT_EQ(sent, std::vector<app::Event>{active_contact_event(
                        Event{Event::EditFirstName{{"Ada", ContentSource::User}}})})
        << "Return while saving is not allowed sends nothing more";

    sent.clear();
    // The line edit found earlier is used again after this call, so the view has to update its
    // editors in place when a new model arrives; rebuilding them would also lose the focus in the
    // middle of typing.
    view.apply(contact(true));
    QTest::keyClick(first, Qt::Key_Return);
    // Commands carry their own model event and go out through root_event, while field edits take
    // the contact route. Nothing is awaited here, so the save must be sent during the key press
    // itself.
    EXPECT_EQ(sent, std::vector<app::Event>{*root_event(save_event)});

    sent.clear();
    auto* calendar =
        view.findChild<QCalendarWidget*>("workspace.contact.nextaction.date.custom.input");
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(QDate(2025, 3, 9));
    QTest::mouseClick(view.findChild<QPushButton*>("workspace.contact.avatar.remove.button"),
                      Qt::LeftButton);
    QTest::mouseClick(view.findChild<QPushButton*>("workspace.contact.cancel.button"),
                      Qt::LeftButton);
    using DatePickerEvent = forms::forms::date::date_picker::DatePickerEvent;
    // The order is checked as well: date, avatar, cancel, just as they were operated. The picked
    // day travels as text in year-month-day form, the same form as the editor's starting value.
    EXPECT_EQ(sent,
              (std::vector<app::Event>{
                  active_contact_event(Event{Event::EditDate{
                      DatePickerEvent{DatePickerEvent::EditExpression{"2025-03-09"}}}}),
                  active_contact_event(Event{Event::RemoveAvatar{}}), *root_event(cancel_event)}));
}

// The fields are made after the buttons, as the core asks for them, yet come before them in the
// Tab chain; and Return on Cancel (where the focus lands when the field it was on goes away)
// saves as it does anywhere else in the sheet.
TEST_F(ContactWorkflowViewTest, FieldsComeBeforeTheButtonsAndReturnOnCancelSaves) {
    QDialog sheet;
    // Adding the view to the dialog's layout makes the dialog its parent, so the dialog deletes it
    // and the test must not. A real dialog is needed because Qt handles default buttons and Return
    // there.
    auto* view =
        new ContactWorkflowView(front, ContactWorkflowIdentifiers::active(), active_contact_event);
    (new QVBoxLayout(&sheet))->addWidget(view);
    view->apply(contact(true, false));
    sheet.show();
    auto* first = view->findChild<QLineEdit*>("workspace.contact.first.input");
    auto* last = view->findChild<QLineEdit*>("workspace.contact.last.input");
    auto* cancel = view->findChild<QPushButton*>("workspace.contact.cancel.button");
    auto* save = view->findChild<QPushButton*>("workspace.contact.save.button");
    ASSERT_TRUE(first != nullptr && last != nullptr && cancel != nullptr && save != nullptr);
    std::vector<QWidget*> before_cancel;
    // The focus chain is a ring and also holds inner widgets, so the walk passes over whatever it
    // meets until Cancel. The limit of 500 ends it if Cancel is never reached, where it would
    // otherwise go round for ever.
    for (QWidget* widget = first; widget != cancel && before_cancel.size() < 500;
         widget = widget->nextInFocusChain()) {
        before_cancel.push_back(widget);
    }
    EXPECT_NE(std::find(before_cancel.begin(), before_cancel.end(), last), before_cancel.end());
    // Stricter than the check on the fields: Save must be the very next widget, with nothing
    // focusable or hidden in between.
    EXPECT_EQ(cancel->nextInFocusChain(), save);

    // In a QDialog a focused push button normally becomes the default and takes Return for itself,
    // which would send the cancel event here. Expecting only the save event guards against that.
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(sent, std::vector<app::Event>{*root_event(save_event)});
}

TEST_F(ContactWorkflowViewTest, EachPlaceHasItsOwnIdentifiers) {
    const std::pair<FormFieldId, const char*> onboarding[] = {
        {FormFieldId::ContactFirstName, "onboarding.people.contact.first.input"},
        {FormFieldId::ContactLastName, "onboarding.people.contact.last.input"},
        {FormFieldId::ContactContext, "onboarding.people.contact.context.input"},
        {FormFieldId::ContactGroup, "onboarding.people.contact.group.choice"},
        {FormFieldId::NextActionMode, "onboarding.people.contact.nextaction.choice"},
        {FormFieldId::NextActionEventName, "onboarding.people.contact.nextaction.event.input"},
        {FormFieldId::NextActionDate, "onboarding.people.contact.nextaction.date"},
        {FormFieldId::ActionName, ""}};
    // The workspace identifier is derived from the onboarding one by swapping the prefix:
    // "onboarding.people.contact.first.input" becomes "workspace.contact.first.input". The table
    // is therefore written once, and the two places may differ in nothing but the prefix.
    for (const auto& [field, identifier] : onboarding) {
        EXPECT_EQ(contact_field_identifier(ContactWorkflowIdentifiers::onboarding(), field),
                  QString::fromLatin1(identifier));
        auto active = QString::fromLatin1(identifier);
        active.replace(QStringLiteral("onboarding.people."), QStringLiteral("workspace."));
        EXPECT_EQ(contact_field_identifier(ContactWorkflowIdentifiers::active(), field), active);
    }
    // The avatar editor's and the buttons' identifiers are members of the set itself and do not
    // pass through contact_field_identifier, so they are checked apart.
    EXPECT_EQ(ContactWorkflowIdentifiers::onboarding().avatar_editor.remove_button,
              "onboarding.people.contact.avatar.remove.button");
    EXPECT_EQ(ContactWorkflowIdentifiers::active().save_button, "workspace.contact.save.button");
}

TEST_F(ContactWorkflowViewTest, TheSheetSendsTheCancelWhenDismissedAndClosesWithTheWorkflow) {
    QWidget window;
    window.show();
    workspace::WorkspaceWorkflowSheet sheet(front, &window);
    const WorkflowModel workflow{WorkflowModel::Contact{contact(true)}};
    sheet.apply(&workflow);
    ASSERT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.windowTitle(), "Add Contact");
    EXPECT_NE(sheet.findChild<QWidget*>("workspace.contact.workflow"), nullptr);

    // Escape and closing the window are only requests. Each sends the cancel event, hence two in
    // the vector, and the sheet stays up because only a model without a workflow takes it down.
    QTest::keyClick(&sheet, Qt::Key_Escape);
    sheet.close();
    EXPECT_EQ(sent,
              (std::vector<app::Event>{*root_event(cancel_event), *root_event(cancel_event)}));
    EXPECT_TRUE(sheet.isVisible()) << "the core closes it";
    EXPECT_EQ(workspace_workflow_close_event(workflow), *root_event(cancel_event));

    sent.clear();
    // Null stands for no workflow. Hiding the sheet this way must not send the cancel again, or
    // the core would get a cancel for a workflow it has already ended.
    sheet.apply(nullptr);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(sent.empty());
}

TEST_F(ContactWorkflowViewTest, AConfirmationClosesByItsCancelOrDismissAndNotWhileUnderWay) {
    using Confirmation = view::components::confirmation::ConfirmationViewModel;
    view::components::confirmation::ConfirmationReviewViewModel review;
    // Cancel and confirm carry different events, so the result shows which command was taken. The
    // notice's dismiss carries save_event for the same reason: a function that returned the same
    // event for both cases would fail.
    review.cancel = Command{"Cancel", std::nullopt, CommandAction::Cancel, cancel_event, true};
    review.confirm =
        Command{"Delete", std::nullopt, CommandAction::DeleteContact, save_event, true};
    view::components::confirmation::ConfirmationUnavailableViewModel notice;
    notice.dismiss = Command{"Done", std::nullopt, CommandAction::Dismiss, save_event, true};
    EXPECT_EQ(confirmation_close_event({Confirmation::Review{review}}), *root_event(cancel_event));
    EXPECT_EQ(confirmation_close_event({Confirmation::Unavailable{notice}}),
              *root_event(save_event));
    // While the request is under way there is no command to fall back on, so closing yields no
    // event at all.
    EXPECT_EQ(confirmation_close_event({Confirmation::Submitting{"Deleting", "…"}}), std::nullopt);
}

// On hover and to a screen reader from the start; under the form once the person presses the
// refused Save.
TEST_F(ContactWorkflowViewTest, ARefusedSaveNamesTheMissingFieldsUnderTheFormAndOnHover) {
    ContactWorkflowView view(front, ContactWorkflowIdentifiers::active(), active_contact_event);
    view.apply(new_contact("", false));
    view.show();
    auto* line = view.findChild<QLabel*>("app.form.missing.label");
    auto* save = view.findChild<QPushButton*>("workspace.contact.save.button");
    ASSERT_TRUE(line != nullptr && save != nullptr);
    EXPECT_FALSE(line->isVisible()) << "nobody has touched the form yet";
    EXPECT_FALSE(save->isEnabled());
    // Of the four fields, the first name is filled and the last name is optional, which leaves the
    // blank context and the choice with no option selected, joined in form order.
    EXPECT_EQ(save->toolTip(), "Context, Next action") << "the optional last name is not asked for";
    EXPECT_EQ(save->accessibleDescription(), "Context, Next action");
    // A disabled QPushButton emits no clicked signal, so the view has to notice this press by some
    // other means in order to show the line.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), "Context, Next action");
    EXPECT_TRUE(sent.empty()) << "the refused Save sends nothing";

    auto ready = new_contact("Navy", true);
    // new_contact builds its model with Save refused whatever it is given, so the permission is
    // set by hand once the context is filled and an option is selected.
    ready.save.enabled = true;
    view.apply(ready);
    // The line goes away with the new model, without another press, and the tooltip returns to the
    // command's own label.
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(save->toolTip(), "Save");
    EXPECT_TRUE(save->accessibleDescription().isEmpty());
}

}  // namespace
}  // namespace orvella::kit::workflows
