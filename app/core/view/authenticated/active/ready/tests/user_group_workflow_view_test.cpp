// The forms that edit the user's own profile and a group: their fields, the avatar editor, when
// they can save, the name a save found taken, and the events their commands carry.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/group/group_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/user/user_workflow_view_model.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity {
namespace {

using components::command::CommandAction;
using components::form::AvatarEditorPreviewViewModel;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using components::form::FormTextFieldViewModel;
using components::text::TextInputKind;
using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using localization::Locale;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
using ::orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
using ::orvella::workspace_activity::workflows::group::GroupWorkflow;
using ::orvella::workspace_activity::workflows::group::GroupWorkflowEvent;
using ::orvella::workspace_activity::workflows::user::UserWorkflow;
using ::orvella::workspace_activity::workflows::user::UserWorkflowEvent;

// Handed to each user view model built here as the stored avatar's status. It shows up again
// inside the Saved preview when the workflow has no pending avatar change.
const avatar::AvatarStatusViewModel kNoAvatar{avatar::AvatarStatusViewModel::None{}};

// Marks the text as the user's own, the source that the edit events in these tests carry.
TextContent typed(std::string text) {
    return {std::move(text), ContentSource::User};
}

// Returns a reference into the given field, so the view model that owns the field must outlive the
// result. The field has to hold the Text case; an avatar field is read through its own case
// instead.
const FormTextFieldViewModel& text_field(const FormFieldViewModel& field) {
    return orvella::get<FormFieldViewModel::Text>(field.value).field;
}

// Wraps a workflow event in the layers a command's event has by the time it leaves the view: the
// Workflow case of the active workspace event, then the root event. Comparing against the result
// checks the whole nesting and not just the innermost case.
model::Event workflow_event(ActiveWorkspaceWorkflowEvent event) {
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{std::move(event)}});
}

// Runs one step of the workflow's update and moves the next state out of the result. Arm 0 is the
// one that carries a state, so this fits only events that leave the form open. Callers move their
// workflow in and assign the result back.
UserWorkflow edited_user(UserWorkflow workflow, UserWorkflowEvent event) {
    return std::move(orvella::get<0>(::orvella::workspace_activity::workflows::user::update(
                                         std::move(workflow), std::move(event))
                                         .arm)
                         .state);
}

// The group's counterpart of edited_user, with the same limit to arm 0. A Save refused because the
// name is taken also fits, since the form then stays open with its error.
GroupWorkflow edited_group(GroupWorkflow workflow, GroupWorkflowEvent event) {
    return std::move(orvella::get<0>(::orvella::workspace_activity::workflows::group::update(
                                         std::move(workflow), std::move(event))
                                         .arm)
                         .state);
}

// Opens the form without editing it, so the values shown are the ones passed to open and the
// avatar is still the stored one.
TEST(UserWorkflowView, NamesAndContactInOneSectionTheAvatarInAnother) {
    const auto workflow = UserWorkflow::open("Ada", "Lovelace", "Engines");
    const auto view = user::user_workflow_view_model(workflow, kNoAvatar, Locale::English);
    EXPECT_EQ(view.title, "Edit Profile");
    ASSERT_EQ(view.form.sections.size(), 2U);
    struct Row {
        FormFieldId id;
        std::string label;
        std::optional<std::string> placeholder;
        std::string content;
        TextInputKind kind;
    };
    // Rows stand in the order the fields must appear, as the loop pairs them by position. Only the
    // context has a placeholder and accepts several lines.
    const std::vector<Row> rows{
        {FormFieldId::UserFirstName, "First name", std::nullopt, "Ada", TextInputKind::SingleLine},
        {FormFieldId::UserLastName, "Last name", std::nullopt, "Lovelace",
         TextInputKind::SingleLine},
        {FormFieldId::UserContext, "Context",
         "In three to five years I want to… What's in the way is…", "Engines",
         TextInputKind::Multiline},
    };
    const auto& names = view.form.sections[0];
    EXPECT_FALSE(names.heading);
    EXPECT_FALSE(names.help);
    // Stops the test on a mismatch, since the loop below indexes the fields by the number of rows.
    ASSERT_EQ(names.fields.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& field = text_field(names.fields[i]);
        EXPECT_EQ(field.id, rows[i].id);
        EXPECT_EQ(field.input.label, rows[i].label);
        EXPECT_EQ(field.input.placeholder, rows[i].placeholder);
        EXPECT_EQ(field.input.content.value, rows[i].content);
        EXPECT_EQ(field.input.kind, rows[i].kind);
        EXPECT_EQ(field.input.display, components::text::TextInputDisplay::Plain);
        // Each of the three fields is marked required, and none shows an error before an edit.
        EXPECT_TRUE(field.required);
        EXPECT_FALSE(field.error);
    }
    ASSERT_EQ(view.form.sections[1].fields.size(), 1U);
    // The reference points into view, which lives until the end of the test.
    const auto& avatar =
        orvella::get<FormFieldViewModel::Avatar>(view.form.sections[1].fields[0].value).field;
    EXPECT_EQ(avatar.id, FormFieldId::UserAvatar);
    // Built from the first and last name fields, not stored separately.
    EXPECT_EQ(avatar.editor.name, "Ada Lovelace");
    // With no pending change the preview is Saved and passes on the avatar status given to the
    // view model.
    EXPECT_EQ(avatar.editor.preview,
              (AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::Saved{kNoAvatar}}));

    EXPECT_EQ(view.save.label, "Save");
    EXPECT_EQ(view.save.action, CommandAction::SaveUser);
    EXPECT_FALSE(view.save.icon);
    EXPECT_TRUE(view.save.enabled);
    // The event must sit under the User case; the group's form sends a Save of its own under the
    // Group case.
    EXPECT_EQ(*view.save.event,
              workflow_event({ActiveWorkspaceWorkflowEvent::User{{UserWorkflowEvent::Save{}}}}));
    EXPECT_EQ(view.cancel.label, "Cancel");
    EXPECT_EQ(view.cancel.action, CommandAction::Cancel);
    EXPECT_TRUE(view.cancel.enabled);
    EXPECT_EQ(*view.cancel.event,
              workflow_event({ActiveWorkspaceWorkflowEvent::User{{UserWorkflowEvent::Cancel{}}}}));
}

// Blankness alone does not disable Save; what counts is a blank that differs from the value the
// form was opened with.
TEST(UserWorkflowView, AStoredBlankLastNameSavesUntilItIsChangedToAnotherBlank) {
    // Opened with an empty last name and left alone, the form can be saved, so a person stored
    // without one is not stuck.
    auto workflow = UserWorkflow::open("Ada", "", "Engines");
    EXPECT_TRUE(user::user_workflow_view_model(workflow, kNoAvatar, Locale::English).save.enabled);
    // Three spaces are still blank but no longer equal to the stored empty text, so Save turns
    // off.
    workflow = edited_user(std::move(workflow), {UserWorkflowEvent::EditLastName{typed("   ")}});
    EXPECT_FALSE(user::user_workflow_view_model(workflow, kNoAvatar, Locale::English).save.enabled);
    // A single letter is enough to turn Save on again.
    workflow = edited_user(std::move(workflow), {UserWorkflowEvent::EditLastName{typed("L")}});
    EXPECT_TRUE(user::user_workflow_view_model(workflow, kNoAvatar, Locale::English).save.enabled);
}

TEST(UserWorkflowView, TheAvatarEditorShowsTheTrimmedNameAndThePendingChange) {
    struct Row {
        std::string first;
        std::string last;
        std::string name;
    };
    // Each part is trimmed and the two are joined by one space, so "  Ada " and " Lovelace  " give
    // "Ada Lovelace". A blank part adds no space either: "  " and "Lovelace" give "Lovelace", and
    // two empty parts give an empty name.
    for (const auto& row : std::vector<Row>{{"  Ada ", " Lovelace  ", "Ada Lovelace"},
                                            {"  ", "Lovelace", "Lovelace"},
                                            {"Ada", "", "Ada"},
                                            {"", "", ""}}) {
        // The opening values occur in no expected name, so a match can only come from the edits
        // that follow.
        auto workflow = UserWorkflow::open("x", "y", "z");
        workflow =
            edited_user(std::move(workflow), {UserWorkflowEvent::EditFirstName{typed(row.first)}});
        workflow =
            edited_user(std::move(workflow), {UserWorkflowEvent::EditLastName{typed(row.last)}});
        const auto view = user::user_workflow_view_model(workflow, kNoAvatar, Locale::English);
        EXPECT_EQ(orvella::get<FormFieldViewModel::Avatar>(view.form.sections[1].fields[0].value)
                      .field.editor.name,
                  row.name);
    }
    auto workflow = UserWorkflow::open("Ada", "Lovelace", "Engines");
    // Two bytes are enough, because the preview is only compared byte for byte with what was set.
    // The format given next to them does not appear in the Selected preview.
    workflow =
        edited_user(std::move(workflow), {UserWorkflowEvent::SetAvatar{{{0x89, 0x50}, "png"}}});
    // Captures the workflow by reference, so each call rebuilds the view from its current state,
    // including later assignments. The editor is returned as a copy, because the view model it is
    // read from is a temporary.
    auto editor = [&] {
        return orvella::get<FormFieldViewModel::Avatar>(
                   user::user_workflow_view_model(workflow, kNoAvatar, Locale::English)
                       .form.sections[1]
                       .fields[0]
                       .value)
            .field.editor;
    };
    EXPECT_EQ(editor().preview,
              (AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::Selected{{0x89, 0x50}}}));
    // Removing replaces the pending selection. The preview becomes None and does not fall back to
    // Saved, although the stored status passed in is unchanged.
    workflow = edited_user(std::move(workflow), {UserWorkflowEvent::RemoveAvatar{}});
    EXPECT_EQ(editor().preview,
              (AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::None{}}));
}

// Renames only the Guide group and gives it a context, so its texts can be told apart from the
// initial names. The others keep theirs; the taken-name test depends on "Partner" still belonging
// to another group.
documents::workspace::WorkspaceDocument four_groups() {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {std::string("Align"), "Partner", "Guide", "Network"});
    document.update_group_name(ContactGroup::Guide, "Mentors");
    document.update_group_context(ContactGroup::Guide, "People who teach me.");
    return document;
}

TEST(GroupWorkflowView, NameAndContextUnderTheProfileTitle) {
    const auto document = four_groups();
    const domain::workspace::WorkspaceReader reader(document);
    // The workflow takes its opening texts from the reader, so the fields should show the
    // document's current values for Guide.
    const auto view = group::group_workflow_view_model(
        GroupWorkflow::open(ContactGroup::Guide, reader), Locale::English);
    EXPECT_EQ(view.title, "Edit Profile");
    ASSERT_EQ(view.form.sections.size(), 1U);
    ASSERT_EQ(view.form.sections[0].fields.size(), 2U);
    const auto& name = text_field(view.form.sections[0].fields[0]);
    EXPECT_EQ(name.id, FormFieldId::GroupName);
    EXPECT_EQ(name.input.label, "Name");
    EXPECT_FALSE(name.input.placeholder);
    // The renamed value, not the "Guide" the document was created with.
    EXPECT_EQ(name.input.content.value, "Mentors");
    EXPECT_EQ(name.input.kind, TextInputKind::SingleLine);
    EXPECT_TRUE(name.required);
    EXPECT_FALSE(name.error);
    const auto& context = text_field(view.form.sections[0].fields[1]);
    EXPECT_EQ(context.id, FormFieldId::GroupContext);
    EXPECT_EQ(context.input.label, "Context");
    // The placeholder is optional, and comparing it with plain text succeeds only when it is
    // present and equal.
    EXPECT_EQ(context.input.placeholder, "Describe this relationship group.");
    EXPECT_EQ(context.input.content.value, "People who teach me.");
    EXPECT_EQ(context.input.kind, TextInputKind::Multiline);
    EXPECT_TRUE(context.required);
    EXPECT_EQ(view.save.action, CommandAction::SaveGroup);
    EXPECT_TRUE(view.save.enabled);
    // Same inner shape as the user's Save, but under the Group case, which decides the workflow
    // that receives it.
    EXPECT_EQ(*view.save.event,
              workflow_event({ActiveWorkspaceWorkflowEvent::Group{{GroupWorkflowEvent::Save{}}}}));
    EXPECT_EQ(
        *view.cancel.event,
        workflow_event({ActiveWorkspaceWorkflowEvent::Group{{GroupWorkflowEvent::Cancel{}}}}));
    EXPECT_TRUE(view.cancel.enabled);
}

// Follows one workflow through edit, refused save and second edit, so each step depends on the
// state left by the one before.
TEST(GroupWorkflowView, ATakenNameSavesThenShowsItsErrorUntilTheNextNameEdit) {
    const auto document = four_groups();
    const domain::workspace::WorkspaceReader reader(document);
    auto workflow = GroupWorkflow::open(ContactGroup::Guide, reader);
    // Differs from the other group's "Partner" in case and in surrounding spaces, yet must count
    // as the same name.
    workflow =
        edited_group(std::move(workflow), {GroupWorkflowEvent::EditName{typed("  partner ")}});
    // The return type is deduced without a reference, so the field is copied out before the
    // temporary view model is destroyed. Returning text_field's reference unchanged would leave it
    // dangling.
    const auto name_of = [](const GroupWorkflow& open) {
        return text_field(
            group::group_workflow_view_model(open, Locale::English).form.sections[0].fields[0]);
    };
    // A clash is not reported while typing: Save stays enabled and the name shows no error until a
    // save is tried.
    EXPECT_TRUE(group::group_workflow_view_model(workflow, Locale::English).save.enabled);
    EXPECT_FALSE(name_of(workflow).error);
    // The refused save keeps the workflow open and records the error in it, which is why
    // edited_group can take the state back out.
    workflow = edited_group(std::move(workflow), {GroupWorkflowEvent::Save{}});
    EXPECT_EQ(name_of(workflow).error, "Another group already has that name.");
    // Editing the name drops the recorded error at once, without another save.
    workflow = edited_group(std::move(workflow), {GroupWorkflowEvent::EditName{typed("Teachers")}});
    EXPECT_FALSE(name_of(workflow).error);
}

// Save greys and the name says why; a blank one is told by the shell as missing.
TEST(GroupWorkflowView, ANameThatCannotBeAGroupsDisablesSaveAndSaysWhy) {
    const auto document = four_groups();
    const domain::workspace::WorkspaceReader reader(document);
    // The first name is 41 characters, one past the limit. The next two hold a line break and
    // U+202E, an invisible character that reverses text direction; both get the same message. The
    // blank name expects no error here, although Save must still be off.
    const struct {
        std::string name;
        std::optional<std::string> error;
    } cases[] = {
        {std::string(41, 'a'), "Too long: at most 40 characters."},
        {"Two\nlines", "Contains a hidden or control character that can’t be saved. Remove it."},
        {"Gu\u202Eide", "Contains a hidden or control character that can’t be saved. Remove it."},
        {"   ", std::nullopt},
    };
    for (const auto& [name, error] : cases) {
        // Each case starts from a freshly opened workflow, so no earlier name or error carries
        // over.
        auto workflow = edited_group(GroupWorkflow::open(ContactGroup::Guide, reader),
                                     {GroupWorkflowEvent::EditName{typed(name)}});
        const auto view = group::group_workflow_view_model(workflow, Locale::English);
        EXPECT_FALSE(view.save.enabled) << name;
        // Checked together with Save, since the blank row shows that a disabled Save need not come
        // with an error. The name is printed on failure to identify the row.
        EXPECT_EQ(text_field(view.form.sections[0].fields[0]).error, error) << name;
    }
    // Exactly 40 characters is still allowed, which with the 41 above fixes the limit from both
    // sides.
    auto workflow = edited_group(GroupWorkflow::open(ContactGroup::Guide, reader),
                                 {GroupWorkflowEvent::EditName{typed(std::string(40, 'a'))}});
    EXPECT_TRUE(group::group_workflow_view_model(workflow, Locale::English).save.enabled);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity
