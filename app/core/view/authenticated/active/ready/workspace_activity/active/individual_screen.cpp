/*
 * Builds the details screen of one person, the user or a contact. The data comes from a ready
 * IndividualProfile when the caller has one, and otherwise from snapshots taken from the workspace
 * reader on the spot. Both routes pack it into the same set of borrowed parts and pass it to one
 * assembly step, so the screen is laid out the same way either way. That step returns an error,
 * not a partial screen, when the work items cannot be built. Group, lifecycle and move commands
 * are filled in just where the data has them.
 */
#include <optional>
#include <string>
#include <utility>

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
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

using components::catalog_text;
using components::command::Command;
using documents::people::contact::ContactLifecycle;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using task_summaries::target::TargetKindViewModel;
namespace screens = ::orvella::workspace_activity::screens;

// What the two sources agree on: the person as the workspace describes them, and their work.
struct IndividualParts {
    // Null when the workspace has no summary of the person; the assembly then uses an empty name
    // and context and leaves group and lifecycle absent.
    const domain::profile::IndividualSummary* summary = nullptr;
    // Borrowed, like the history and the summary: the caller's objects must outlive the assembly
    // call, and nothing here keeps them longer.
    const domain::profile::TaskListSnapshot& tasks;
    const domain::profile::HistorySnapshot& history;
    // Offered only from the profile.
    std::optional<ContactLifecycle> lifecycle_capability;
};

// The button reads as the group's name, but the event carries the group value itself, so
// navigation does not depend on the displayed text.
Command open_group_command(const contact_group::ContactGroupViewModel& group) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    return {group.name, std::nullopt, components::command::CommandAction::NavigateGroup,
            active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::Navigate{
                {screens::WorkspaceDestination::Group{group.group}}}}),
            true};
}

std::optional<components::info_tip::InfoTipViewModel> group_info_tip(
    const domain::workspace::WorkspaceReader& reader, ContactGroup group,
    localization::Locale locale) {
    auto summary = reader.group_context_summary(group);
    // A group without a summary gets no tip at all, which spares the screen a label with nothing
    // under it.
    if (summary.empty()) {
        return std::nullopt;
    }
    return components::info_tip::InfoTipViewModel{
        catalog_text("active.group.context_summary_label", locale), std::move(summary)};
}

Result<IndividualDetailsScreenViewModel, temporal::error::Error> assemble_individual(
    const IndividualId& individual, const IndividualParts& parts,
    const ProfileScreenSources& sources) {
    const auto locale = sources.locale;
    // Null means the user. Every later choice between contact and user tests this one pointer, so
    // kind, scope, avatar and help text agree.
    const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value);
    const auto kind = contact != nullptr ? TargetKindViewModel::Contact : TargetKindViewModel::User;
    // Done first because it is the one step that can fail; its error is handed back before any of
    // the screen is filled.
    auto work =
        profile::work_items(sources.reader, sources.avatars, parts.tasks, {&individual, nullptr},
                            sources.today, sources.time_zone, locale);
    if (!work.has_value()) {
        return Unexpected{work.error()};
    }
    // The heatmap, the profile section and the recent entries all receive this same scope, so they
    // refer to the same person.
    const auto scope = contact != nullptr
                           ? profile::PeopleScope{profile::PeopleScope::Contact{
                                 domain_identifiers::ContactIdValue::from(contact->id)}}
                           : profile::PeopleScope{profile::PeopleScope::Me{}};
    IndividualDetailsScreenViewModel screen;
    screen.kind = kind;
    // A missing summary is passed on as an empty name, leaving the fallback wording for this kind
    // of person to the helper.
    screen.name = target_name_or_fallback(
        kind, parts.summary != nullptr ? parts.summary->display_name : std::string(), locale);
    screen.avatar =
        contact != nullptr ? sources.avatars.contact(contact->id) : sources.avatars.user;
    if (contact != nullptr) {
        screen.id = domain_identifiers::ContactIdValue::from(contact->id).as_str();
    }
    // Group, open command, tip and move commands are set together or not at all. The move commands
    // take the contact's id, so a summary with a group has to belong to a contact.
    if (parts.summary != nullptr && parts.summary->group) {
        const auto group = *parts.summary->group;
        screen.group = contact_group::contact_group_view_model(
            group, domain::workspace::group_name(sources.reader.document(), group), locale);
        // Reads the group view model assigned just above, so the two statements must stay in this
        // order.
        screen.open_group = open_group_command(*screen.group);
        screen.group_info = group_info_tip(sources.reader, group, locale);
        screen.move_group_commands = move_contact_group::move_group_commands(
            contact->id, group, sources.reader, locale, true);
    }
    auto context = profile::ContextViewModel{
        catalog_text("workspace.person.context_label", locale),
        profile::context_content(parts.summary != nullptr ? parts.summary->context : std::string(),
                                 catalog_text("workspace.person.context_placeholder", locale),
                                 locale),
        {},
        {}};
    auto help = catalog_text(contact != nullptr ? "active.profile.contact_context_help"
                                                : "active.profile.user_context_help",
                             locale);
    // Takes over the context, the help text and the work items by move; none of them may be read
    // after this call.
    screen.profile = profile::profile_section_view_model(
        std::move(context), std::move(help), std::move(work.value()), false,
        profile::history_heatmap_view_model(
            domain::profile::HistoryHeatmapSnapshot::from_history(parts.history, sources.time_zone),
            sources.today, scope, locale),
        scope, locale);
    screen.recent_entries_title = catalog_text("active.profile.recent_entries_title", locale);
    screen.recent_journal_entries =
        profile::recent_journal_entries_view_model(parts.history, scope, sources.time_zone, locale);
    screen.delete_command = contact_delete_command(sources.reader, individual, locale);
    // The lifecycle shown comes from the summary, while the command below comes from the profile's
    // capability. A contact built without a profile can therefore show its lifecycle and still
    // have no command to change it.
    if (contact != nullptr && parts.summary != nullptr && parts.summary->lifecycle) {
        screen.lifecycle = sidebar::contact_lifecycle_value(*parts.summary->lifecycle, locale);
    }
    if (contact != nullptr && parts.lifecycle_capability) {
        screen.lifecycle_command =
            contact_lifecycle_command(contact->id, *parts.lifecycle_capability, locale);
    }
    return screen;
}

}  // namespace

Result<IndividualDetailsScreenViewModel, temporal::error::Error>
individual_details_screen_view_model(const IndividualId& individual,
                                     const domain::profile::IndividualProfile* profile,
                                     const ProfileScreenSources& sources) {
    // The parts point into the caller's profile, which is only read during this call.
    if (profile != nullptr) {
        return assemble_individual(
            individual, {&profile->summary, profile->tasks, profile->history, profile->lifecycle},
            sources);
    }
    // Without a profile the same parts are computed from the document. The work index is
    // dereferenced directly, so this path needs a reader that has one.
    const auto& document = sources.reader.document();
    const auto summary = domain::profile::IndividualSummary::of(document, individual);
    const auto tasks = domain::profile::TaskListSnapshot::for_individual(
        document, *sources.reader.work_index(), individual, sources.today);
    const auto history =
        domain::profile::HistorySnapshot::for_individual_reader(sources.reader, individual);
    // The snapshots are locals that live until the assembly returns, which is what lets the parts
    // borrow them. The empty last part means no lifecycle command on this path.
    return assemble_individual(
        individual, {summary ? &*summary : nullptr, tasks, history, std::nullopt}, sources);
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
