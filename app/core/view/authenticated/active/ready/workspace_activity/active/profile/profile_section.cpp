/*
 * Puts the finished parts of a profile into one section, adding the titles, icons, colours and
 * empty messages of its lists. The context, work and history arrive ready-made by value and are
 * moved on; only the context's help is filled in here. Both headings become links to the tasks
 * screen within the same people scope, the upcoming one to open tasks and the history one to
 * completed tasks.
 */
#include <utility>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_builders.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/tasks_link.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile {

ProfileSectionViewModel profile_section_view_model(ContextViewModel context, std::string help,
                                                   WorkItems work, bool shows_task_targets,
                                                   HistoryHeatmapViewModel history,
                                                   const PeopleScope& scope,
                                                   localization::Locale locale) {
    using components::catalog_text;
    using ::orvella::workspace_activity::screens::tasks::TasksFilter;
    auto upcoming_title = catalog_text("active.tasks.upcoming", locale);
    auto history_title = catalog_text("active.profile.history_title", locale);
    // Replaces whatever help label and help the passed context held.
    context.help_label = catalog_text("active.profile.context_help_label", locale);
    context.help = std::move(help);
    // Both links take their titles before these are moved into the section below; the other way
    // round they would read moved-from strings.
    auto open_upcoming = tasks_link_command(upcoming_title, std::nullopt, scope, TasksFilter::Open);
    auto open_history =
        tasks_link_command(history_title, std::nullopt, scope, TasksFilter::Completed);
    // Matched to the fields of ProfileSectionViewModel by position: title, icon, colour, empty
    // message and list for each kind of work.
    return {std::move(context),
            std::move(upcoming_title),
            std::move(open_upcoming),
            catalog_text("active.tasks.action.event", locale),
            icon::AppIcon::Event,
            color::AppColor::Event,
            catalog_text("active.profile.events_empty", locale),
            std::move(work.events),
            catalog_text("active.tasks.action.commitment", locale),
            icon::AppIcon::Commitment,
            color::AppColor::Commitment,
            catalog_text("active.profile.commitments_empty", locale),
            std::move(work.commitments),
            catalog_text("active.tasks.task.schedule", locale),
            icon::AppIcon::Schedule,
            color::AppColor::Schedule,
            catalog_text("active.profile.schedule_empty", locale),
            std::move(work.schedule),
            shows_task_targets,
            std::move(history_title),
            std::move(open_history),
            std::move(history)};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile
