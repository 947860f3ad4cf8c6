/*
 * Builds the screen of one contact group: its context, work, history heatmap and the rows of its
 * active members. The data comes either from a ready group profile or, when there is none, from a
 * scan of the workspace document. Both paths make rows with the same helper and finish in the same
 * assembly step, which picks the empty or the populated content and can fail with a time error
 * from building the work items. The count shown is the number of rows, not the number of contacts
 * filed under the group.
 */
#include <algorithm>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_commands.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_builders.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile_screens.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/strings/plural.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

using components::catalog_text;
using components::command::Command;
using documents::people::contact::ContactLifecycle;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using group_screen_content_view_model::GroupScreenContentViewModel;
namespace screens = ::orvella::workspace_activity::screens;

// Holds references only, so the context, tasks and history must outlive the assembly call they are
// passed to.
struct GroupParts {
    const std::string& context;
    const domain::profile::TaskListSnapshot& tasks;
    const domain::profile::HistorySnapshot& history;
};

// The group's whole history is passed in, and the trend is drawn from it for this one contact, so
// the history must cover every contact that gets a row.
GroupScreenContactViewModel member_row(const documents::id::ContactId& contact, std::string name,
                                       ContactGroup group,
                                       const domain::profile::HistorySnapshot& history,
                                       const ProfileScreenSources& sources) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    const auto locale = sources.locale;
    auto trend = profile::sentiment_trend_view_model(
        history, IndividualId{IndividualId::Contact{contact}}, locale);
    const auto id = domain_identifiers::ContactIdValue::from(contact);
    auto accessibility =
        components::catalog_text_with("active.profile.group_member_accessibility", locale,
                                      {{"name", name}, {"trend", trend.accessibility_label}});
    // Takes a copy of the name, which is still needed for the row. The accessibility text above
    // likewise has to be made before the name and trend are moved in the return.
    Command open{name, std::nullopt, components::command::CommandAction::NavigateContact,
                 active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::Navigate{
                     {screens::WorkspaceDestination::Individual{screens::IndividualScreenSelection{
                         screens::IndividualScreenSelection::Contact{id}}}}}}),
                 true};
    return {id.as_str(),
            std::move(name),
            sources.avatars.contact(contact),
            std::move(trend),
            std::move(accessibility),
            std::move(open),
            move_contact_group::move_group_commands(contact, group, sources.reader, locale, true)};
}

Result<GroupScreenViewModel, temporal::error::Error> assemble_group(
    ContactGroup group, const GroupParts& parts, std::vector<GroupScreenContactViewModel> rows,
    bool add_enabled, const ProfileScreenSources& sources) {
    const auto locale = sources.locale;
    // The null first pointer leaves the group as the only filter. It points at this function's own
    // parameter, which lives until the function returns.
    auto work = profile::work_items(sources.reader, sources.avatars, parts.tasks, {nullptr, &group},
                                    sources.today, sources.time_zone, locale);
    if (!work.has_value()) {
        return Unexpected{work.error()};
    }
    auto display = contact_group::contact_group_view_model(
        group, domain::workspace::group_name(sources.reader.document(), group), locale);
    const profile::PeopleScope scope{profile::PeopleScope::Group{group}};
    // Built even when there are no rows, because the empty screen still shows the group's context,
    // taken from this section. The tasks and the heatmap are then left out.
    auto section = profile::profile_section_view_model(
        {catalog_text("active.group.context_label", locale),
         profile::context_content(parts.context,
                                  catalog_text("active.group.context_placeholder", locale), locale),
         {},
         {}},
        catalog_text("active.profile.group_context_help", locale), std::move(work.value()), true,
        profile::history_heatmap_view_model(
            domain::profile::HistoryHeatmapSnapshot::from_history(parts.history, sources.time_zone),
            sources.today, scope, locale),
        scope, locale);
    GroupScreenViewModel screen;
    // Read before the rows are moved into the content below; afterwards the vector could no longer
    // be relied on for the count.
    screen.contact_count = rows.size();
    screen.contact_count_label = group_contact_count_label(screen.contact_count, locale);
    if (rows.empty()) {
        // The usual add command is reused with its event and enabled state, and only its label
        // changes to suit an empty group.
        auto add = add_contact_command(group, add_enabled, locale);
        add.label = catalog_text("active.group.add_someone", locale);
        screen.content = {GroupScreenContentViewModel::Empty{
            std::move(section.context),
            group_empty_state_view_model::GroupEmptyStateViewModel{
                catalog_text("active.group.contacts_empty", locale), std::move(add)}}};
    } else {
        screen.content = {GroupScreenContentViewModel::Populated{
            std::move(section), catalog_text("active.group.contacts_label", locale),
            std::move(rows)}};
    }
    screen.move_target = {
        group, true, std::nullopt,
        active_workspace_root_event(::orvella::workspace_activity::active::ActiveWorkspaceEvent{
            ::orvella::workspace_activity::active::ActiveWorkspaceEvent::ClearMoveCandidate{}})};
    screen.group = std::move(display);
    return screen;
}

}  // namespace

std::string group_contact_count_label(std::uint64_t count, localization::Locale locale) {
    if (count == 1) {
        return catalog_text("active.group.contact_count_one", locale);
    }
    // Every count but 1 comes here, so 0 and 5 both use the counted text, with the number filled
    // in as "count".
    return plural::counted_parameter("active.group.contact_count", localization::as_ref(locale),
                                     "count", count);
}

Result<GroupScreenViewModel, temporal::error::Error> group_screen_view_model(
    ContactGroup group, const domain::profile::GroupProfile* profile, bool add_enabled,
    const ProfileScreenSources& sources) {
    std::vector<GroupScreenContactViewModel> rows;
    if (profile != nullptr) {
        // Rows keep the order in which the profile gives its active members; no sorting is done on
        // this path.
        for (const auto& [contact, summary] : profile->active_members()) {
            rows.push_back(
                member_row(contact, summary->display_name, group, profile->history, sources));
        }
        return assemble_group(group, {profile->context, profile->tasks, profile->history},
                              std::move(rows), add_enabled, sources);
    }
    const auto& document = sources.reader.document();
    std::vector<IndividualId> targets;
    std::unordered_set<IndividualId> target_set;
    // Targets include the group's contacts of every lifecycle, while rows are later limited to
    // active ones. With two active contacts and one inactive, history and tasks are gathered for
    // three, yet two rows are shown and the count is 2. If all three were inactive, the empty
    // screen would appear. The list feeds the history and the set feeds the tasks, so both must
    // hold the same ids.
    for (const auto& [id, contact] : document.contacts) {
        if (contact.group == group) {
            targets.push_back(IndividualId{IndividualId::Contact{id}});
            target_set.insert(targets.back());
        }
    }
    const auto history =
        domain::profile::HistorySnapshot::for_targets_reader(sources.reader, targets);
    const auto tasks = domain::profile::TaskListSnapshot::for_targets(
        document, *sources.reader.work_index(), target_set, sources.today);
    // A second pass is needed because each row's trend reads the history, which can be gathered
    // only once all targets are known.
    for (const auto& [id, contact] : document.contacts) {
        if (contact.group == group && contact.lifecycle == ContactLifecycle::Active) {
            rows.push_back(member_row(id, contact_name(contact.first_name, contact.last_name),
                                      group, history, sources));
        }
    }
    // Orders by name, then by id, so two contacts both called "Ann" keep a fixed order between
    // them instead of following the order of the document's contacts.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& left, const auto& right) {
        return std::tie(left.name, left.id) < std::tie(right.name, right.id);
    });
    return assemble_group(group,
                          {domain::workspace::group_context(document, group), tasks, history},
                          std::move(rows), add_enabled, sources);
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
