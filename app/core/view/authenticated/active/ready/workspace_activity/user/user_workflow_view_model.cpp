/*
 * Draws the workflow that edits the user's profile as a form with two groups, texts first and
 * avatar second, followed by the save and cancel commands. Each text passes through text_field,
 * which pairs the current content with its refusal message, and both commands carry their event
 * wrapped by user_event. Nothing is changed in the workflow, which is only read.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/user/user_workflow_view_model.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_avatar_editor.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/form/text_refusal.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::user {

namespace {

using components::catalog_text;
using components::command::Command;
using components::command::CommandAction;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using components::text::TextInputKind;
using components::text::TextInputViewModel;
using ::orvella::workspace_activity::workflows::user::UserWorkflow;
using ::orvella::workspace_activity::workflows::user::UserWorkflowEvent;

// Both commands go through here, so the save and cancel events take the same route back to the
// workflow.
model::Event user_event(UserWorkflowEvent event) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    using ::orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    // Wraps from the inside out: the user event becomes the User case of a workflow event, that
    // the Workflow case of an active workspace event, and that a root event.
    return active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{
        ActiveWorkspaceWorkflowEvent{ActiveWorkspaceWorkflowEvent::User{std::move(event)}}}});
}

// The refusal message is worked out anew from the field's current text at each build, so it cannot
// lag behind what was typed.
FormFieldViewModel text_field(FormFieldId id, std::string label,
                              std::optional<std::string> placeholder,
                              const forms::forms::text::field::Field& value, TextInputKind kind,
                              localization::Locale locale) {
    // The shape must agree with the input's kind: a single-line input is checked as Line, any
    // other kind as Prose. With Multiline, as the context field uses, the text is therefore judged
    // by the prose rules.
    const auto shape = kind == TextInputKind::SingleLine ? validation::TextShape::Line
                                                         : validation::TextShape::Prose;
    return {FormFieldViewModel::Text{
        {id,
         TextInputViewModel{std::move(label), std::move(placeholder), value.content(), kind,
                            components::text::TextInputDisplay::Plain},
         true, components::form::text_refusal_message(value.content().value, shape, locale)}}};
}

}  // namespace

UserWorkflowViewModel user_workflow_view_model(const UserWorkflow& workflow,
                                               const avatar::AvatarStatusViewModel& avatar,
                                               localization::Locale locale) {
    // The name comes from the fields as they stand in the workflow, so the editor follows edits
    // that are not saved yet.
    auto editor =
        contact::avatar_editor_view_model(active::contact_name(workflow.first_name.content().value,
                                                               workflow.last_name.content().value),
                                          avatar, workflow.avatar, locale);
    std::vector<FormFieldViewModel> names;
    names.push_back(text_field(
        FormFieldId::UserFirstName, catalog_text("workspace.person.first_name_label", locale),
        std::nullopt, workflow.first_name, TextInputKind::SingleLine, locale));
    names.push_back(text_field(
        FormFieldId::UserLastName, catalog_text("workspace.person.last_name_label", locale),
        std::nullopt, workflow.last_name, TextInputKind::SingleLine, locale));
    // Shares its placeholder with the onboarding step, but its label is fixed and does not name
    // the user.
    names.push_back(text_field(FormFieldId::UserContext,
                               catalog_text("workspace.person.context_label", locale),
                               catalog_text("onboarding.you.context_placeholder", locale),
                               workflow.context, TextInputKind::Multiline, locale));
    std::vector<FormFieldViewModel> picture;
    // The editor is moved into the field and must not be read after this.
    picture.push_back({FormFieldViewModel::Avatar{{FormFieldId::UserAvatar, std::move(editor)}}});
    // Whether save is enabled is left to can_save() alone; a refusal message on a field does not
    // disable it here. The button labels use the contact workflow's catalog keys, so rewording
    // those changes this form as well.
    return {catalog_text("active.user.edit_title", locale),
            {{{std::nullopt, std::nullopt, std::move(names)},
              {std::nullopt, std::nullopt, std::move(picture)}}},
            Command{catalog_text("onboarding.people.contact.save", locale), std::nullopt,
                    CommandAction::SaveUser, user_event({UserWorkflowEvent::Save{}}),
                    workflow.can_save()},
            Command{catalog_text("onboarding.people.contact.cancel", locale), std::nullopt,
                    CommandAction::Cancel, user_event({UserWorkflowEvent::Cancel{}}), true}};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::user
