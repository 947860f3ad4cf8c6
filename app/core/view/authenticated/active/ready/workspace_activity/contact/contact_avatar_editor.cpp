/*
 * Builds the avatar editor shown in a person's form. The pending change decides the preview, and
 * the saved status is used when no change is waiting. The contact variant takes the name and
 * change out of an Add or Edit workflow, then passes them to the general function, which works for
 * any name and change.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_avatar_editor.hpp"

#include <utility>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::contact {

namespace {

using components::form::AvatarEditorPreviewViewModel;
using ::orvella::workspace_activity::workflows::contact::ContactWorkflow;
using ::orvella::workspace_activity::workflows::user::AvatarChange;

// The pending change outranks the saved avatar, so the editor previews what the form now holds.
AvatarEditorPreviewViewModel preview_of(const avatar::AvatarStatusViewModel& saved,
                                        const AvatarChange& edit) {
    // Previews the bytes held in the change itself, so the saved status plays no part.
    if (const auto* set = orvella::get_if<AvatarChange::Set>(&edit.value)) {
        return {AvatarEditorPreviewViewModel::Selected{set->content.bytes}};
    }
    if (orvella::holds_alternative<AvatarChange::Remove>(edit.value)) {
        return {AvatarEditorPreviewViewModel::None{}};
    }
    // Reached when the change is neither Set nor Remove.
    return {AvatarEditorPreviewViewModel::Saved{saved}};
}

}  // namespace

components::form::AvatarEditorViewModel avatar_editor_view_model(
    std::string name, const avatar::AvatarStatusViewModel& saved, const AvatarChange& edit,
    localization::Locale locale) {
    return components::form::AvatarEditorViewModel::for_locale(locale, std::move(name),
                                                               preview_of(saved, edit));
}

std::optional<components::form::AvatarEditorViewModel> contact_avatar_editor_view_model(
    const ContactWorkflow& workflow, std::optional<avatar::AvatarStatusViewModel> saved,
    localization::Locale locale) {
    // Onboarding and the add form pass no status, so they get no editor. This test also has to
    // come before `*saved` is read below.
    if (!saved) {
        return std::nullopt;
    }
    // One of these pointers is expected to be set. Whatever is not Add is read as Edit below, so a
    // third workflow kind would need its own branch.
    const auto* add = orvella::get_if<ContactWorkflow::Add>(&workflow.value);
    const auto* edit = orvella::get_if<ContactWorkflow::Edit>(&workflow.value);
    // The two forms nest differently: Add keeps the details beside its next action, while Edit's
    // form is the details.
    const auto& details = add != nullptr ? add->form.details : edit->form;
    const auto& change = add != nullptr ? add->avatar : edit->avatar;
    // The name follows the form's current text: " Ann " with an empty last name gives "Ann".
    return avatar_editor_view_model(
        active::contact_name(details.first_name.content().value, details.last_name.content().value),
        *saved, change, locale);
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::contact
