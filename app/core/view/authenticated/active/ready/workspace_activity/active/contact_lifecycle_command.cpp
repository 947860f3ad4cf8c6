/*
 * Builds the command that flips a contact between active and inactive. The present lifecycle fixes
 * the direction once, and that one flag selects the label, icon, action, event and confirming text
 * together. The event it carries only asks for the matching workflow to be opened; no contact is
 * changed here.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_command.hpp"

#include <utility>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

std::optional<ContactLifecycleCommandViewModel> contact_lifecycle_command(
    const std::optional<documents::id::ContactId>& contact,
    documents::people::contact::ContactLifecycle lifecycle, localization::Locale locale) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    using Open = ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen;
    using components::catalog_text;
    using components::command::CommandAction;
    if (!contact) {
        return std::nullopt;
    }
    const auto id = domain_identifiers::ContactIdValue::from(*contact);
    // Only Inactive leads to activation; Active gives false and so the "make_inactive" label, the
    // DeactivateContact action and the deactivate confirmation.
    const bool activate = lifecycle == documents::people::contact::ContactLifecycle::Inactive;
    // Each arm is wrapped in Open because the two request types differ and a conditional
    // expression needs one common type.
    auto request = activate ? Open{Open::ActivateContact{id}} : Open{Open::DeactivateContact{id}};
    // The `true` inside the command and the closing nullopt belong together: a disabled command
    // would need a reason.
    return ContactLifecycleCommandViewModel{
        {catalog_text(activate ? "active.contact.make_active" : "active.contact.make_inactive",
                      locale),
         activate ? icon::AppIcon::ActivateContact : icon::AppIcon::DeactivateContact,
         activate ? CommandAction::ActivateContact : CommandAction::DeactivateContact,
         active_workspace_root_event(
             ActiveWorkspaceEvent{ActiveWorkspaceEvent::OpenWorkflow{std::move(request)}}),
         true},
        catalog_text(activate ? "active.contact.lifecycle_activate_confirmation"
                              : "active.contact.lifecycle_deactivate_confirmation",
                     locale),
        std::nullopt};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
