/*
 * Assembles the whole sidebar record for one render from the workspace profile, the reader and the
 * current filter and interaction state. The contacts are filtered, cut to a page, turned into rows
 * by the row memo and then grouped into sections, while the group tiles and the match total are
 * independent of the page. One interactive flag and one set of group looks feed group tiles, rows
 * and sections alike, so they agree within a render. This code keeps nothing itself between calls;
 * reuse of rows rests on the caller's SidebarRowMemo.
 */
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"

#include <utility>

#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_contact_filter.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_contact_rows.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_from_profile.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_row_memo.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/activity/sidebar_contacts.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

namespace {

using components::catalog_text;
using components::command::CommandAction;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
using ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen;
using ::orvella::workspace_activity::screens::IndividualScreenSelection;
using ::orvella::workspace_activity::screens::WorkspaceDestination;
using sidebar_count_view_model::SidebarCountViewModel;

// The same catalog text names the tile and its command. A count of 0 is passed on as a figure like
// any other.
SidebarTasksSummaryViewModel tasks_tile(std::uint64_t due, bool interactive,
                                        localization::Locale locale) {
    return {catalog_text("active.sidebar.tasks", locale), icon::AppIcon::Tasks,
            color::AppColor::Tasks, SidebarCountViewModel::due_tasks(due),
            workspace_activity::active::select_root_command(
                catalog_text("active.sidebar.tasks", locale), icon::AppIcon::Tasks,
                CommandAction::NavigateTasks, default_tasks_root(), interactive)};
}

// The open and edit commands are built here and follow `interactive`; `account` arrives finished,
// so the flag is not applied to it. An empty display name is replaced by catalog text.
SidebarUserViewModel user_tile(const domain::profile::IndividualSummary& user,
                               avatar::AvatarStatusViewModel avatar, Command account,
                               bool interactive, localization::Locale locale) {
    return {
        catalog_text("active.sidebar.user", locale),
        user.display_name.empty() ? catalog_text("active.workspace.user_name_fallback", locale)
                                  : user.display_name,
        std::move(avatar),
        workspace_activity::active::select_root_command(
            catalog_text("active.sidebar.user", locale), icon::AppIcon::Account,
            CommandAction::NavigateUser,
            WorkspaceDestination{WorkspaceDestination::Individual{
                IndividualScreenSelection{IndividualScreenSelection::User{}}}},
            interactive),
        Command{catalog_text("active.user.edit_title", locale), icon::AppIcon::Edit,
                CommandAction::EditUser,
                active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::OpenWorkflow{
                    ActiveWorkspaceWorkflowOpen{ActiveWorkspaceWorkflowOpen::EditUser{}}}}),
                interactive},
        std::move(account)};
}

// The page the pagination asks for, from the matching contacts.
std::span<const ::orvella::workspace_activity::contact_selection::SelectedContact> page_of(
    const std::vector<::orvella::workspace_activity::contact_selection::SelectedContact>& matches,
    const ::orvella::workspace_activity::screens::tasks::ListPagination& pagination) {
    // The returned span only views `matches`, so the vector must outlive it and must not be
    // resized meanwhile.
    const std::span all(matches);
    // Tested before subspan, whose offset must not exceed the size. An offset at or past the end
    // gives an empty page: 3 matches with offset 3 or 5 list nothing.
    if (pagination.offset.value >= all.size()) {
        return {};
    }
    auto rest = all.subspan(static_cast<std::size_t>(pagination.offset.value));
    // first() must not ask for more than is there, so the limit applies only when smaller than the
    // rest. With 10 matches, offset 4 and limit 3, the rest is 6 and places 4, 5 and 6 stay; with
    // offset 8 and limit 5, both remaining contacts stay. Under another policy the whole rest is
    // the page.
    if (const auto* limited = orvella::get_if<
            ::orvella::workspace_activity::screens::tasks::PaginationPolicy::Limited>(
            &pagination.policy.value);
        limited != nullptr && limited->limit.value < rest.size()) {
        rest = rest.first(static_cast<std::size_t>(limited->limit.value));
    }
    return rest;
}

// Reports the pagination as requested, not as applied: the offset is not clamped to the total, and
// the limit is absent unless the policy is Limited. With 3 matches and offset 5 it gives total 3
// and offset 5 beside an empty page.
task_summaries::filter::ListPaginationViewModel pagination_view_model(
    std::uint64_t total_matches,
    const ::orvella::workspace_activity::screens::tasks::ListPagination& pagination) {
    task_summaries::filter::ListPaginationViewModel view{total_matches, pagination.offset.value,
                                                         std::nullopt};
    if (const auto* limited = orvella::get_if<
            ::orvella::workspace_activity::screens::tasks::PaginationPolicy::Limited>(
            &pagination.policy.value)) {
        view.limit = limited->limit.value;
    }
    return view;
}

}  // namespace

SidebarViewModel sidebar_view_model_from_profile(
    const domain::profile::WorkspaceProfile& profile,
    const domain::workspace::WorkspaceReader& reader,
    const ::orvella::workspace_activity::activity::SidebarContactsFilter& filter,
    const forms::forms::text::content::TextContent& search,
    const avatar::WorkspaceAvatarStatuses& avatars, SidebarStatusViewModel status,
    SidebarInteractionState interaction, localization::Locale locale, SidebarRowMemo& rows) {
    const bool interactive = interaction.interactive;
    // Has to stay alive until the return value is built, because `page` points into it.
    const auto matches = filter.select(profile.contacts);
    const auto page = page_of(matches, filter.pagination);
    const auto groups = SidebarGroupDisplays::from_reader(reader, locale);
    // Must be given the same summaries the filter selected from, since the memo finds rows by each
    // contact's place there. The rows come back one per page entry in page order, which lets the
    // sections below take rows and page side by side.
    auto page_rows = rows.rows(page, profile.contacts, groups, avatars, interactive, locale);
    // A braced list is evaluated left to right. The moves out of `interaction` take separate
    // members, so move_candidate can still be read after them.
    return {
        catalog_text("active.sidebar.title", locale),
        tasks_tile(profile.due_task_count, interactive, locale),
        user_tile(profile.user, avatars.user, std::move(interaction.account), interactive, locale),
        std::move(status),
        std::move(interaction.add_contact),
        std::move(interaction.selection),
        sidebar_contact_groups(profile.groups, groups, interaction.move_candidate, interactive,
                               locale),
        catalog_text("active.sidebar.contacts", locale),
        sidebar_contact_sections(std::move(page_rows), page, groups, interaction.move_candidate,
                                 interactive, locale),
        sidebar_contacts_filter_view_model(filter, search, reader, locale),
        catalog_text("active.contact.avatar.label", locale),
        pagination_view_model(matches.size(), filter.pagination)};
}

}  // namespace orvella::view::authenticated::active::ready::sidebar
