// The avatar editor of a person's form: the saved avatar, or the picture change waiting in the
// workflow, under the person's name.
#pragma once

#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/components/form/avatar_editor.hpp"

namespace orvella::workspace_activity::workflows::user {
struct AvatarChange;
}  // namespace orvella::workspace_activity::workflows::user

namespace orvella::workspace_activity::workflows::contact {
struct ContactWorkflow;
}  // namespace orvella::workspace_activity::workflows::contact

namespace orvella::view::authenticated::active::ready::workspace_activity::contact {

// A picked image shows itself; a removal shows nothing; no change shows the saved avatar.
components::form::AvatarEditorViewModel avatar_editor_view_model(
    std::string name, const avatar::AvatarStatusViewModel& saved,
    const ::orvella::workspace_activity::workflows::user::AvatarChange& edit,
    localization::Locale locale);

// Only with a saved status (a contact edited in the active workspace); the name is the form's
// first and last names, trimmed.
std::optional<components::form::AvatarEditorViewModel> contact_avatar_editor_view_model(
    const ::orvella::workspace_activity::workflows::contact::ContactWorkflow& workflow,
    std::optional<avatar::AvatarStatusViewModel> saved, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::contact
