// What the profile views' tests share: heat-map days, a grid around them, a recent entry and a
// profile section, each command sending an event of its own number.
#pragma once

#include <string>
#include <vector>

#include "app/desktop/OrvellaKit/Views/Profile/profile_section_view.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/recent_entries_view.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tests/tasks_fixtures.hpp"

namespace orvella::kit::profile::testing {

using tasks::testing::numbered_command;
using tasks::testing::sent_event;
using Day = profile_models::HistoryHeatmapDayViewModel;
using Grid = profile_models::HistoryHeatmapGridViewModel;

inline Day excluded_day() {
    return {Day::Excluded{}};
}
inline Day inactive_day(std::string date) {
    return {Day::Inactive{{date, "No entries on " + date}}};
}
// Opening sends event `event`.
inline Day active_day(std::string date, std::string entry, int event, bool enabled = true) {
    profile_models::HistoryHeatmapActiveDayViewModel day;
    day.date = date;
    day.intensity = 40;
    day.color = view::color::AppColor::SentimentPositive;
    day.opacity_percent = 80;
    day.completed_entry_count = 1;
    day.selected_entry_id = std::move(entry);
    day.accessibility_label = "1 entry on " + date;
    day.open = numbered_command("Open", event, enabled);
    return {Day::Active{std::move(day)}};
}

// Two weeks of March 2025: the first Sunday before the range, an entry on Monday the 3rd (event
// 1) and on Wednesday the 12th (event 2), every other day without entries.
inline Grid two_weeks() {
    Grid grid;
    grid.months = {{"2025", "Mar", 2}};
    grid.monday_label = "Mon";
    grid.wednesday_label = "Wed";
    grid.friday_label = "Fri";
    grid.sundays = {excluded_day(), inactive_day("2025-03-09")};
    grid.mondays = {active_day("2025-03-03", "e1", 1), inactive_day("2025-03-10")};
    grid.tuesdays = {inactive_day("2025-03-04"), inactive_day("2025-03-11")};
    grid.wednesdays = {inactive_day("2025-03-05"), active_day("2025-03-12", "e2", 2)};
    grid.thursdays = {inactive_day("2025-03-06"), inactive_day("2025-03-13")};
    grid.fridays = {inactive_day("2025-03-07"), inactive_day("2025-03-14")};
    grid.saturdays = {inactive_day("2025-03-08"), inactive_day("2025-03-15")};
    return grid;
}

inline profile_models::HistoryHeatmapViewModel populated(Grid grid) {
    return {profile_models::HistoryHeatmapViewModel::Populated{std::move(grid)}};
}

// Opening sends event `event`.
inline RecentEntry recent_entry(std::string id, int event, bool enabled = true) {
    RecentEntry entry;
    entry.id = std::move(id);
    entry.open = numbered_command("Show among completed tasks", event, enabled);
    entry.title = "Coffee";
    entry.kind_label = "Event";
    entry.date_label = "Mar 3";
    entry.observations_label = "Observations";
    entry.observations.text = "Talked about the move.";
    entry.sentiment_label = "Reaction";
    entry.sentiment_value_label = "Positive";
    entry.comments_label = "Comments";
    entry.comments.text = "Went well.";
    entry.accessibility_label = "Coffee, Mar 3, Positive";
    return entry;
}

// Upcoming opens with event 10, history with 11; one event task, nothing else upcoming.
inline profile_models::ProfileSectionViewModel section() {
    profile_models::ProfileSectionViewModel section;
    section.context.label = "Context";
    section.context.content.value =
        profile_models::ContextContent::Placeholder{"Write what matters."};
    section.context.help_label = "About the context";
    section.context.help = "What you want to remember.";
    section.upcoming_title = "Upcoming";
    section.open_upcoming = numbered_command("Upcoming", 10);
    section.events_title = "Events";
    section.events_empty_message = "No events.";
    section.upcoming_events = {tasks::testing::summary(tasks::testing::journal(3, "Ada", false))};
    section.commitments_title = "Commitments";
    section.commitments_empty_message = "No commitments.";
    section.schedule_title = "Schedule";
    section.schedule_empty_message = "Nothing scheduled.";
    section.history_title = "History";
    section.open_history = numbered_command("History", 11);
    section.history = populated(two_weeks());
    return section;
}

}  // namespace orvella::kit::profile::testing
