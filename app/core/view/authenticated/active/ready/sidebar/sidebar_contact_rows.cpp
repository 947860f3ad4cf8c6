/*
 * Builds the contact half of the sidebar from contacts, group summaries and the pending move. The
 * group displays come first, since the row labels, rows, sections and tiles all read group names
 * and looks from them. Rows are built one at a time from the shared labels, then handed over with
 * their contacts to be sorted into sections. Tiles and sections get their drop targets from the
 * same function, so a move candidate shows alike in both. The `interactive` flag is passed through
 * every step and disables the commands when false.
 */
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_contact_rows.hpp"

#include <utility>

#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_commands.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_command.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/contact_selection/selected_contact.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

namespace {

using components::command::CommandAction;
using documents::people::contact::ContactLifecycle;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
using ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen;
using ::orvella::workspace_activity::active::MoveCandidate;
using ::orvella::workspace_activity::screens::IndividualScreenSelection;
using ::orvella::workspace_activity::screens::WorkspaceDestination;

// The order of sections and of each row's move commands.
constexpr std::array kGroups{ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide,
                             ContactGroup::Network};

// Used to index arrays of four without a range check, so the groups' numeric values must stay
// within 0 to 3.
std::size_t slot(ContactGroup group) {
    return static_cast<std::size_t>(group);
}

}  // namespace

// Returns a reference into this object, which must outlive its use.
const contact_group::ContactGroupViewModel& SidebarGroupDisplays::look(ContactGroup group) const {
    return looks[slot(group)];
}

const std::optional<std::string>& SidebarGroupDisplays::help_of(ContactGroup group) const {
    return help[slot(group)];
}

SidebarGroupDisplays SidebarGroupDisplays::from_reader(
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale) {
    SidebarGroupDisplays displays;
    for (const auto group : kGroups) {
        displays.looks[slot(group)] = contact_group::contact_group_view_model(
            group, domain::workspace::group_name(reader.document(), group), locale);
        // An empty summary leaves the slot without a value, so the view gets no help rather than a
        // blank text.
        auto summary = reader.group_context_summary(group);
        if (!summary.empty()) {
            displays.help[slot(group)] = std::move(summary);
        }
    }
    return displays;
}

// Needs `groups` already filled, because the move labels are made from the group names in it.
SidebarRowLabels SidebarRowLabels::make(const SidebarGroupDisplays& groups,
                                        localization::Locale locale) {
    // The move labels start empty and are filled by the loop below, slot by slot.
    SidebarRowLabels labels{
        contact_lifecycle_value(ContactLifecycle::Active, locale),
        contact_lifecycle_value(ContactLifecycle::Inactive, locale),
        components::catalog_text("onboarding.people.contact.edit_title", locale),
        {}};
    // Every row's move commands name the groups alike.
    for (const auto group : kGroups) {
        labels.move[slot(group)] =
            move_contact_group::move_contact_group_label(groups.look(group).name, locale);
    }
    return labels;
}

// Reads `contact.summary` without a check, so it must point to a live summary. The row depends on
// the contact's id, group, lifecycle, name and avatar, and on the group looks, `interactive` and
// the locale. The row memo relies on this list: a new input has to be covered by its checks too,
// or kept rows would go stale.
SidebarContactViewModel sidebar_contact_row(
    const ::orvella::workspace_activity::contact_selection::SelectedContact& contact,
    const SidebarGroupDisplays& groups, const avatar::AvatarStatusViewModel& avatar,
    const SidebarRowLabels& labels, bool interactive, localization::Locale locale) {
    const auto id = domain_identifiers::ContactIdValue::from(contact.id);
    // Filled by position in the order of SidebarContactViewModel. The move commands and the
    // lifecycle command start empty and are added below.
    SidebarContactViewModel row{
        id.as_str(),
        contact.summary->display_name,
        avatar,
        groups.look(contact.group),
        contact.lifecycle == ContactLifecycle::Active ? labels.active : labels.inactive,
        workspace_activity::active::select_root_command(
            contact.summary->display_name, icon::AppIcon::Account, CommandAction::NavigateContact,
            WorkspaceDestination{WorkspaceDestination::Individual{
                IndividualScreenSelection{IndividualScreenSelection::Contact{id}}}},
            interactive),
        Command{labels.edit, icon::AppIcon::Edit, CommandAction::EditContact,
                active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::OpenWorkflow{
                    ActiveWorkspaceWorkflowOpen{ActiveWorkspaceWorkflowOpen::EditContact{id}}}}),
                interactive},
        {},
        std::nullopt};
    // Every listed contact has a lifecycle, so it may change; a disabled sidebar disables it too.
    row.lifecycle_command = workspace_activity::active::contact_lifecycle_command(
        contact.id, contact.lifecycle, locale);
    // The flag is combined with the command's own, so an interactive sidebar does not enable a
    // command that came back disabled.
    if (row.lifecycle_command) {
        row.lifecycle_command->command.enabled =
            row.lifecycle_command->command.enabled && interactive;
    }
    // Four groups less the contact's own: a Partner contact gets Align, Guide and Network, in that
    // order.
    row.move_group_commands.reserve(3);
    for (const auto group : kGroups) {
        if (group != contact.group) {
            row.move_group_commands.push_back(move_contact_group::move_command_labelled(
                contact.id, group, labels.move[slot(group)], interactive));
        }
    }
    return row;
}

// The target carries the event that clears the move candidate whether or not a candidate is
// present.
move_contact_group::ContactGroupMoveTargetViewModel sidebar_move_target(
    const contact_group::ContactGroupViewModel& group,
    const std::optional<MoveCandidate>& candidate, bool interactive, localization::Locale locale) {
    move_contact_group::ContactGroupMoveTargetViewModel target{
        group.group, interactive, std::nullopt,
        active_workspace_root_event(
            ActiveWorkspaceEvent{ActiveWorkspaceEvent::ClearMoveCandidate{}})};
    // A candidate bound for another group is left out, so at most the targets of its destination
    // group show it.
    if (candidate && candidate->destination == group.group) {
        // A rejected candidate is still shown on its target, but with the move disabled. For
        // example, interactive with a rejected candidate gives a candidate whose can_move is
        // false.
        const bool can_move = interactive && !candidate->rejected;
        target.candidate = move_contact_group::ContactGroupMoveCandidateViewModel{
            domain_identifiers::ContactIdValue::from(candidate->contact).as_str(), can_move,
            move_contact_group::move_command(candidate->contact, group.group, group.name, can_move,
                                             locale)};
    }
    return target;
}

// `rows` and `listed` run in parallel: row i belongs to listed contact i, and `listed` must be at
// least as long as `rows`, as the index is not checked.
std::vector<SidebarContactSectionViewModel> sidebar_contact_sections(
    std::vector<wire::Shared<SidebarContactViewModel>> rows,
    std::span<const ::orvella::workspace_activity::contact_selection::SelectedContact> listed,
    const SidebarGroupDisplays& groups, const std::optional<MoveCandidate>& candidate,
    bool interactive, localization::Locale locale) {
    std::array<std::vector<wire::Shared<SidebarContactViewModel>>, 4> by_group;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Appending keeps the listed order within each group. Contacts in Guide, Align, Guide give
        // an Align section with row 1, then a Guide section with rows 0 and 2.
        by_group[slot(listed[index].group)].push_back(std::move(rows[index]));
    }
    std::vector<SidebarContactSectionViewModel> sections;
    for (const auto group : kGroups) {
        auto& contacts = by_group[slot(group)];
        // Without contacts the group has no section, and so no drop target in the list; its tile
        // can still offer one.
        if (contacts.empty()) {
            continue;
        }
        const auto& look = groups.look(group);
        // Each group is visited once, so its rows can be moved out of the array.
        sections.push_back({look, groups.help_of(group), std::move(contacts),
                            sidebar_move_target(look, candidate, interactive, locale)});
    }
    return sections;
}

// Unlike sections, a tile is made even for a group with no members, and its count is the summary's
// active contacts, not the rows the filter leaves.
std::vector<SidebarContactGroupSummaryViewModel> sidebar_contact_groups(
    std::span<const domain::profile::GroupSummary> summaries, const SidebarGroupDisplays& groups,
    const std::optional<MoveCandidate>& candidate, bool interactive, localization::Locale locale) {
    std::vector<SidebarContactGroupSummaryViewModel> tiles;
    tiles.reserve(summaries.size());
    for (const auto& summary : summaries) {
        const auto& look = groups.look(summary.group);
        tiles.push_back(
            {look, groups.help_of(summary.group),
             sidebar_count_view_model::SidebarCountViewModel::group_members(
                 summary.active_contact_count, locale),
             workspace_activity::active::select_root_command(
                 look.name, look.icon, CommandAction::NavigateGroup,
                 WorkspaceDestination{WorkspaceDestination::Group{summary.group}}, interactive),
             sidebar_move_target(look, candidate, interactive, locale)});
    }
    return tiles;
}

}  // namespace orvella::view::authenticated::active::ready::sidebar
