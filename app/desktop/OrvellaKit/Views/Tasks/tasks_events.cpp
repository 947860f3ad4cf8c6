/*
 * Wraps texts typed on the tasks screen, with the identifier or attachment they belong to, in the
 * layers of event types that lead up to the root event. The small helpers each build one shared
 * layer: section_filter for the list's filters, schedule_form and next_action for the two forms,
 * and expression for dates. The functions keep no state and send nothing; the caller passes the
 * result on.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_events.hpp"

#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaWireMirror/tasks/tasks_screen_event.hpp"

namespace orvella::kit::tasks {

namespace {

namespace screen = workspace_activity::screens::tasks;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using view::components::form::FormFieldId;
using Filter = screen::TasksSectionFilter;
using Screen = app::TasksScreenEvent;

// Text that does not parse gives a default-constructed identifier instead of an error, so the
// callers can always return an event.
template <class Id>
Id id_value(const std::string& text) {
    auto parsed = Id::from_str(text);
    return parsed ? std::move(parsed).value() : Id();
}

// The date goes on as typed: nothing here parses it, so unfinished or invalid text is passed on as
// well.
DatePickerEvent expression(std::string text) {
    return {DatePickerEvent::EditExpression{std::move(text)}};
}

app::Event section_filter(Filter filter) {
    return into(
        Screen{Screen::TasksSection{{screen::TasksSectionEvent::Filter{std::move(filter)}}}});
}

// The identifier selects the task and the inner event says which field of its form changed.
app::Event schedule_form(const std::string& task_id,
                         workspace_activity::workflows::action::ActionFormEvent event) {
    return into(
        Screen{Screen::EditScheduleTask{id_value<domain_identifiers::TaskIdValue>(task_id),
                                        {screen::ScheduleTaskEvent::Form{std::move(event)}}}});
}

app::Event next_action(const std::string& entry_id, screen::EntryNextActionEvent event) {
    return into(Screen{Screen::EditEntryNextAction{
        id_value<domain_identifiers::EntryIdValue>(entry_id), std::move(event)}});
}

}  // namespace

// The text is neither trimmed nor checked, so clearing the field sends an empty search like any
// other.
app::Event search_event(std::string text) {
    return section_filter({Filter::Search{{std::move(text), ContentSource::User}}});
}

app::Event filter_start_date_event(std::string text) {
    return section_filter({Filter::StartDate{expression(std::move(text))}});
}

app::Event filter_end_date_event(std::string text) {
    return section_filter({Filter::EndDate{expression(std::move(text))}});
}

app::Event task_date_event(const std::string& task_id, std::string text) {
    return into(Screen{Screen::EditTaskDate{id_value<domain_identifiers::TaskIdValue>(task_id),
                                            expression(std::move(text))}});
}

// An occurrence has an identifier type of its own, so this cannot be served by task_date_event
// even though the date is wrapped alike.
app::Event occurrence_date_event(const std::string& occurrence_id, std::string text) {
    return into(Screen{
        Screen::EditOccurrenceDate{id_value<domain_identifiers::OccurrenceIdValue>(occurrence_id),
                                   expression(std::move(text))}});
}

// The attachment number travels with the text to tell which attached form it was typed in. Each
// edit carries the whole text of the field, not the change to it.
std::optional<app::Event> journal_entry_live_text_event(std::uint64_t attachment, FormFieldId field,
                                                        std::string value) {
    app::AttachedLiveTextEvent live{
        attachment,
        {app::LiveTextContentEvent::Edited{TextContent{std::move(value), ContentSource::User}}}};
    if (field == FormFieldId::Observations) {
        return into(Screen{Screen::Observations{std::move(live)}});
    }
    if (field == FormFieldId::Comments) {
        return into(Screen{Screen::Comments{std::move(live)}});
    }
    return std::nullopt;
}

// A flush carries no text, only the attachment, so edits have to be sent through
// journal_entry_live_text_event before it. Both fields are always included, as nothing here knows
// which of them has changed.
std::vector<app::Event> journal_entry_flush_events(std::uint64_t attachment) {
    const app::AttachedLiveTextEvent flush{attachment, {app::LiveTextContentEvent::Flush{}}};
    return {into(Screen{Screen::Observations{flush}}), into(Screen{Screen::Comments{flush}})};
}

app::Event entry_next_action_name_event(const std::string& entry_id, std::string text) {
    return next_action(entry_id, {screen::EntryNextActionEvent::EditEventName{
                                     TextContent{std::move(text), ContentSource::User}}});
}

// Name and date are separate edits of the same next action, so either can be sent without the
// other.
app::Event entry_next_action_date_event(const std::string& entry_id, std::string text) {
    return next_action(entry_id,
                       {screen::EntryNextActionEvent::EditDate{expression(std::move(text))}});
}

app::Event schedule_task_title_event(const std::string& task_id, std::string text) {
    return schedule_form(task_id,
                         {workspace_activity::workflows::action::ActionFormEvent::EditTitle{
                             TextContent{std::move(text), ContentSource::User}}});
}

// Differs from task_date_event for the same identifier: this one edits the form's planned action,
// that one the date of the task itself.
app::Event schedule_task_date_event(const std::string& task_id, std::string text) {
    return schedule_form(task_id, {workspace_activity::workflows::action::ActionFormEvent::EditDate{
                                      expression(std::move(text))}});
}

}  // namespace orvella::kit::tasks
