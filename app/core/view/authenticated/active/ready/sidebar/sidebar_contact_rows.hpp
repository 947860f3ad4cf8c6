// The sidebar's group tiles, and its contact rows in one section per group: each row with the
// commands that open, edit and move the contact, each tile and section a drop target for moving
// a contact into its group.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_contact_list.hpp"

namespace orvella::domain::profile {
struct GroupSummary;
}  // namespace orvella::domain::profile

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::active {
struct MoveCandidate;
}  // namespace orvella::workspace_activity::active

namespace orvella::workspace_activity::contact_selection {
struct SelectedContact;
}  // namespace orvella::workspace_activity::contact_selection

namespace orvella::view::authenticated::active::ready::sidebar {

// Each group's look and context summary, worked out once per render.
struct SidebarGroupDisplays {
    // Indexed by the group's wire index.
    std::array<contact_group::ContactGroupViewModel, 4> looks;
    // Absent when the group's context summary is empty.
    std::array<std::optional<std::string>, 4> help;

    const contact_group::ContactGroupViewModel& look(ContactGroup group) const;
    const std::optional<std::string>& help_of(ContactGroup group) const;

    static SidebarGroupDisplays from_reader(const domain::workspace::WorkspaceReader& reader,
                                            localization::Locale locale);
};

// The texts every contact row of a render shares, worked out once per render.
struct SidebarRowLabels {
    ContactLifecycleValue active;
    ContactLifecycleValue inactive;
    std::string edit;
    // Each group's move command label, indexed by the group's wire index.
    std::array<std::string, 4> move;

    static SidebarRowLabels make(const SidebarGroupDisplays& groups, localization::Locale locale);
};

// The contact's row; every command enabled exactly when `interactive`.
SidebarContactViewModel sidebar_contact_row(
    const ::orvella::workspace_activity::contact_selection::SelectedContact& contact,
    const SidebarGroupDisplays& groups, const avatar::AvatarStatusViewModel& avatar,
    const SidebarRowLabels& labels, bool interactive, localization::Locale locale);

// The rows by group in group order; a group without rows gets no section. `rows` holds the row of
// each of `listed`, whose groups sort them without reading the rows themselves.
std::vector<SidebarContactSectionViewModel> sidebar_contact_sections(
    std::vector<wire::Shared<SidebarContactViewModel>> rows,
    std::span<const ::orvella::workspace_activity::contact_selection::SelectedContact> listed,
    const SidebarGroupDisplays& groups,
    const std::optional<::orvella::workspace_activity::active::MoveCandidate>& candidate,
    bool interactive, localization::Locale locale);

// One tile per group summary, in the summaries' order.
std::vector<SidebarContactGroupSummaryViewModel> sidebar_contact_groups(
    std::span<const domain::profile::GroupSummary> summaries, const SidebarGroupDisplays& groups,
    const std::optional<::orvella::workspace_activity::active::MoveCandidate>& candidate,
    bool interactive, localization::Locale locale);

// The drop target of `group`, showing the candidate when it names that group.
move_contact_group::ContactGroupMoveTargetViewModel sidebar_move_target(
    const contact_group::ContactGroupViewModel& group,
    const std::optional<::orvella::workspace_activity::active::MoveCandidate>& candidate,
    bool interactive, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::sidebar
