/*
 * Builds commands and display names that several views of the active workspace share. A command
 * pairs its label, icon and action with the root event sent when it is chosen, so views need not
 * assemble events themselves. The name helpers turn raw name parts into one line and supply a
 * localized fallback when nothing is left. They combine naturally: contact_name gives an empty
 * string for two blank parts, which is what target_name_or_fallback tests for.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"
#include "app/core/workspace_activity/trimmed_text.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

components::command::Command add_contact_command(
    std::optional<documents::people::group::ContactGroup> group, bool enabled,
    localization::Locale locale) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    using Open = ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen;
    // The event is wrapped from the inside out: AddContact, then the workflow to open, then the
    // workspace event, then the root event. An empty `group` travels along unchanged.
    return {components::catalog_text("active.people.add_contact", locale),
            icon::AppIcon::AddContact, components::command::CommandAction::AddContact,
            active_workspace_root_event(ActiveWorkspaceEvent{
                ActiveWorkspaceEvent::OpenWorkflow{Open{Open::AddContact{group}}}}),
            enabled};
}

std::string contact_name(std::string_view first_name, std::string_view last_name) {
    const auto first = ::orvella::workspace_activity::trimmed_text(first_name);
    const auto last = ::orvella::workspace_activity::trimmed_text(last_name);
    // Covers one or both parts missing. "" with " Lee " gives "Lee"; when both are empty the
    // expression picks `last`, which is empty too.
    if (first.empty() || last.empty()) {
        return std::string(first.empty() ? last : first);
    }
    std::string name(first);
    name += ' ';
    name += last;
    return name;
}

std::string target_name_or_fallback(task_summaries::target::TargetKindViewModel kind,
                                    std::string name, localization::Locale locale) {
    // Tests for a strictly empty string and does no trimming, so blank text must be trimmed before
    // the call.
    if (!name.empty()) {
        return name;
    }
    // Every kind other than User gets the contact wording, including a kind added later.
    return components::catalog_text(kind == task_summaries::target::TargetKindViewModel::User
                                        ? "active.workspace.user_name_fallback"
                                        : "active.tasks.unknown_contact",
                                    locale);
}

components::command::Command select_root_command(
    std::string label, icon::AppIcon icon, components::command::CommandAction action,
    ::orvella::workspace_activity::screens::WorkspaceDestination destination, bool enabled) {
    // `label` and `destination` were taken by value, so both can be moved into the command.
    return {std::move(label), icon, action, select_root_event(std::move(destination)), enabled};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
