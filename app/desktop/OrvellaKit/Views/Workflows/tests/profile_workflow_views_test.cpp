// The user's and a group's forms send their edits as the open workflow's events, save on Return
// only while the core allows it, carry their identifiers and draw nothing the core never puts in
// them; the group's form scrolls a long context; a contact confirmation shows the confirmation of
// its current case under the workspace's button identifiers.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/active_workspace_workflow_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/group_workflow_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/user_workflow_view.hpp"

namespace orvella::kit::workflows {
namespace {

using capabilities::testing::run_for;
using forms::forms::text::content::ContentSource;
using view::components::command::Command;
using view::components::command::CommandAction;
using view::components::form::FormFieldId;
using workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
using FormField = view::components::form::FormFieldViewModel;
using Behavior = workspace_activity::selection::DefaultSelectionBehavior;
using namespace std::chrono_literals;

// Save and Cancel carry different events here, so an expected list shows which of the two buttons
// was used.
const wire::Boxed<model::Event> form_save_event = model::Event{model::Event::TimeChanged{}};
const wire::Boxed<model::Event> form_cancel_event =
    model::Event{model::Event::DefaultSelectionBehaviorChanged{Behavior::UserDirected}};

// The content is marked as coming from the System, while the edits the tests expect are marked
// User. An edit that merely passed on the model's content with its source would not match.
FormField form_text(FormFieldId id, std::string label, std::string content = {},
                    view::components::text::TextInputKind kind =
                        view::components::text::TextInputKind::SingleLine) {
    view::components::form::FormTextFieldViewModel field;
    field.id = id;
    field.input.label = std::move(label);
    field.input.content = {std::move(content), ContentSource::System};
    field.input.kind = kind;
    return {FormField::Text{field}};
}

// `can_save` is the only part that varies; it decides whether Return in a field may send
// form_save_event.
Command form_save(bool can_save) {
    return {"Save", std::nullopt, CommandAction::SaveUser, form_save_event, can_save};
}

// Cancel is allowed whatever the state of Save, so a form that cannot be saved can still be
// closed.
Command form_cancel() {
    return {"Cancel", std::nullopt, CommandAction::Cancel, form_cancel_event, true};
}

// Builds a model with two sections, the texts in the first and the avatar alone in the second, so
// the form has to draw fields from both. ContactFirstName is no field of the user's form and is
// labelled "Stray" so that expect_no_stray_field can find it if it is drawn.
UserWorkflowModel user(bool can_save) {
    view::components::form::FormAvatarFieldViewModel avatar;
    avatar.id = FormFieldId::UserAvatar;
    avatar.editor = view::components::form::AvatarEditorViewModel::for_locale(
        localization::Locale::English, "Ada Lovelace",
        {view::components::form::AvatarEditorPreviewViewModel::Saved{
            {view::authenticated::active::ready::avatar::AvatarStatusViewModel::Hydrating{}}}});
    return {"Edit Profile",
            {{{std::nullopt,
               std::nullopt,
               {form_text(FormFieldId::UserFirstName, "First name", "Ada"),
                form_text(FormFieldId::UserLastName, "Last name", "Lovelace"),
                form_text(FormFieldId::UserContext, "Context", "Engines",
                          view::components::text::TextInputKind::Multiline),
                form_text(FormFieldId::ContactFirstName, "Stray")}},
              {std::nullopt, std::nullopt, {{FormField::Avatar{avatar}}}}}},
            form_save(can_save),
            form_cancel()};
}

// The default context suits the short tests; the scrolling test passes its own long one. The stray
// field is a text field under the id UserAvatar, which belongs to the user's form and not to the
// group's.
GroupWorkflowModel group(bool can_save, std::string context = "Teachers") {
    return {"Edit Profile",
            view::components::form::FormViewModel::fields(
                {form_text(FormFieldId::GroupName, "Name", "Mentors"),
                 form_text(FormFieldId::GroupContext, "Context", std::move(context),
                           view::components::text::TextInputKind::Multiline),
                 form_text(FormFieldId::UserAvatar, "Stray")}),
            form_save(can_save), form_cancel()};
}

// Wraps the event in the User case as the view itself does, so a comparison covers the workflow
// case as well as the edit.
app::Event user_event(UserEvent event) {
    return into(ActiveWorkspaceWorkflowEvent{ActiveWorkspaceWorkflowEvent::User{std::move(event)}});
}

// The same for the Group case; an edit sent as a user event would not compare equal to it.
app::Event group_event(GroupEvent event) {
    return into(
        ActiveWorkspaceWorkflowEvent{ActiveWorkspaceWorkflowEvent::Group{std::move(event)}});
}

// Searches by label text, which works because both model builders give the field that does not
// belong the label "Stray". A new builder has to do the same for this check to mean anything.
void expect_no_stray_field(const QWidget& view) {
    for (auto* label : view.findChildren<QLabel*>()) {
        EXPECT_NE(label->text(), "Stray") << "a field outside the form is not drawn";
    }
}

// Each test gets its own event list and updater. The application is set up by the first member,
// before any test body makes a widget, and `sent` is declared before `front` so that it outlives
// the callback writing to it.
class ProfileWorkflowViewsTest : public ::testing::Test {
  protected:
    bool application = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(ProfileWorkflowViewsTest, TheUserFormSendsUserEventsAndSavesOnReturnOnlyWhenAllowed) {
    UserWorkflowView view(front);
    view.apply(user(false));
    view.show();
    // The user's view carries the root identifier itself, while the group's gives it to a scroll
    // area inside the view; the lookups in the other tests follow this difference.
    EXPECT_EQ(view.objectName(), "workspace.user.workflow");
    EXPECT_EQ(view.title(), "Edit Profile");
    expect_no_stray_field(view);
    for (const char* identifier :
         {"workspace.user.avatar.preview", "workspace.user.avatar.select.button",
          "workspace.user.avatar.paste.button", "workspace.user.avatar.remove.button",
          "workspace.user.cancel.button", "workspace.user.save.button"}) {
        EXPECT_NE(view.findChild<QWidget*>(identifier), nullptr) << identifier;
    }
    auto* first = view.findChild<QLineEdit*>("workspace.user.first.input");
    auto* last = view.findChild<QLineEdit*>("workspace.user.last.input");
    ASSERT_TRUE(first != nullptr && last != nullptr);
    EXPECT_EQ(first->text(), "Ada");
    // The edit carries the field's whole new text, not the key typed: "Lovelace" and "!" give
    // "Lovelace!".
    QTest::keyClicks(last, "!");
    QTest::keyClick(last, Qt::Key_Return);
    // Gives the edit time to arrive from the event loop, and an unwanted save from the Return time
    // to show itself.
    run_for(30ms);
    EXPECT_EQ(sent, std::vector<app::Event>{user_event(
                        {UserEvent::EditLastName{{"Lovelace!", ContentSource::User}}})})
        << "Return while saving is not allowed sends nothing more";

    sent.clear();
    view.apply(user(true));
    // Both line edits were found before this second apply, so the view has to keep its widgets
    // from one model to the next.
    QTest::keyClick(first, Qt::Key_Return);
    QTest::mouseClick(view.findChild<QPushButton*>("workspace.user.avatar.remove.button"),
                      Qt::LeftButton);
    QTest::mouseClick(view.findChild<QPushButton*>("workspace.user.cancel.button"), Qt::LeftButton);
    // No turn of the event loop comes before this check, so the three events have to be sent
    // during the key press and clicks themselves, in that order.
    EXPECT_EQ(sent, (std::vector<app::Event>{*root_event(form_save_event),
                                             user_event({UserEvent::RemoveAvatar{}}),
                                             *root_event(form_cancel_event)}));
}

TEST_F(ProfileWorkflowViewsTest, AnImageChosenForTheUserGoesOutAsItsAvatar) {
    UserWorkflowView view(front);
    view.apply(user(true));
    // Wider than it is high, so the picture given to the editor is not square.
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The device has to be open for writing before QImage can save to it; the bytes then land in
    // `png`.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* preview = view.findChild<QWidget*>("workspace.user.avatar.preview");
    ASSERT_NE(preview, nullptr);
    // Reaches the editor as the parent of its preview. Putting another widget between the two
    // would make the cast give null and stop the test at the next line.
    auto* editor = dynamic_cast<AvatarEditorView*>(preview->parentWidget());
    ASSERT_NE(editor, nullptr);
    editor->import_image({AvatarImageSource::Kind::Data, png, {}});
    // The import finishes later, from the event loop: it has to be loading right after the call,
    // and the test waits for it to end before looking at the result.
    ASSERT_TRUE(editor->is_loading());
    ASSERT_TRUE(capabilities::testing::run_until([editor] { return !editor->is_loading(); }));
    ASSERT_EQ(editor->alert(), nullptr);
    // The expected bytes are what the loader makes of the same PNG, not the PNG itself, so the
    // test does not depend on how the loader encodes. If the loader returned its other
    // alternative, std::get would throw and fail the test.
    const auto expected = std::get<QByteArray>(load_avatar_image(png, 1U << 20U));
    EXPECT_EQ(sent, std::vector<app::Event>{user_event(
                        {UserEvent::SetAvatar{{{expected.begin(), expected.end()}, "png"}}})});
}

TEST_F(ProfileWorkflowViewsTest, TheGroupFormSendsGroupEventsAndScrollsALongContext) {
    GroupWorkflowView view(front);
    view.apply(group(false));
    // Small enough that the forty lines applied further down cannot fit without scrolling.
    view.resize(420, 320);
    view.show();
    EXPECT_EQ(view.title(), "Edit Profile");
    expect_no_stray_field(view);
    auto* root = view.findChild<QScrollArea*>("workspace.group.workflow");
    ASSERT_NE(root, nullptr) << "the scrolling content carries the root identifier";
    auto* name = view.findChild<QLineEdit*>("workspace.group.name.input");
    ASSERT_NE(name, nullptr);
    // Moves the cursor to the end first, so the typed "s" turns "Mentors" into "Mentorss" wherever
    // the cursor stood.
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "s");
    QTest::keyClick(name, Qt::Key_Return);
    run_for(30ms);
    EXPECT_EQ(sent, std::vector<app::Event>{
                        group_event({GroupEvent::EditName{{"Mentorss", ContentSource::User}}})});
    sent.clear();
    view.apply(group(true));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(sent, std::vector<app::Event>{*root_event(form_save_event)});

    QString long_context;
    for (int line = 0; line < 40; ++line) {
        long_context += QStringLiteral("Line %1\n").arg(line);
    }
    view.apply(group(true, long_context.toStdString()));
    run_for(30ms);
    EXPECT_TRUE(root->verticalScrollBar()->isVisible())
        << "the context grows with its text and the form scrolls";
    // A visible bar alone could come from a scroll bar policy; a maximum above zero proves there
    // is content beyond the visible part.
    EXPECT_GT(root->verticalScrollBar()->maximum(), 0);
}

TEST_F(ProfileWorkflowViewsTest, EachFormNamesOnlyItsOwnFields) {
    // The last row of each table is a field of the other form, which must get no identifier.
    const std::pair<FormFieldId, const char*> user_fields[] = {
        {FormFieldId::UserFirstName, "workspace.user.first.input"},
        {FormFieldId::UserLastName, "workspace.user.last.input"},
        {FormFieldId::UserContext, "workspace.user.context.input"},
        {FormFieldId::UserAvatar, "workspace.user.avatar.preview"},
        {FormFieldId::GroupName, ""}};
    for (const auto& [field, identifier] : user_fields) {
        EXPECT_EQ(user_field_identifier(field), QString::fromLatin1(identifier));
    }
    const std::pair<FormFieldId, const char*> group_fields[] = {
        {FormFieldId::GroupName, "workspace.group.name.input"},
        {FormFieldId::GroupContext, "workspace.group.context.input"},
        {FormFieldId::UserFirstName, ""}};
    for (const auto& [field, identifier] : group_fields) {
        EXPECT_EQ(group_field_identifier(field), QString::fromLatin1(identifier));
    }
    // The avatar has an identifier but no text event, since its changes go out as SetAvatar or
    // RemoveAvatar. The line after it asks the group's form about a context that is the user's.
    EXPECT_FALSE(user_text_edit(FormFieldId::UserAvatar, {}));
    EXPECT_FALSE(group_text_edit(FormFieldId::UserContext, {}));
}

TEST_F(ProfileWorkflowViewsTest, TheSheetClosesAUserOrGroupFormByItsCancel) {
    // Both models forbid saving, so closing has to work from Cancel alone.
    EXPECT_EQ(workspace_workflow_close_event({WorkflowModel::User{user(false)}}),
              *root_event(form_cancel_event));
    EXPECT_EQ(workspace_workflow_close_event({WorkflowModel::Group{group(false)}}),
              *root_event(form_cancel_event));
    ActiveWorkspaceWorkflowView host(front);
    host.apply({WorkflowModel::Group{group(true)}});
    EXPECT_EQ(host.title(), "Edit Profile");
    // The group's root is looked for beneath the page, the user's is the page itself, as in the
    // tests of the single views.
    EXPECT_NE(host.currentWidget()->findChild<QWidget*>("workspace.group.workflow"), nullptr);
    host.apply({WorkflowModel::User{user(true)}});
    EXPECT_EQ(host.currentWidget()->objectName(), "workspace.user.workflow");
}

}  // namespace
}  // namespace orvella::kit::workflows
