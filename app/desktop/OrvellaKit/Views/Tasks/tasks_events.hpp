// The events the tasks screen builds itself, each wrapped into the root event: the search text,
// the custom dates of the date filter, of a task's defer and of an occurrence's reschedule, the
// journal entry form's texts and custom next-action date, and the schedule task form's title and
// custom date. Every other event of the screen comes whole from the core's commands and options.
// Identifiers travel as the core sent them; one the core could not have sent becomes the nil
// identifier, which the core refuses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/view/components/form/form_field_id.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"

namespace orvella::kit::tasks {

app::Event search_event(std::string text);
app::Event filter_start_date_event(std::string text);
app::Event filter_end_date_event(std::string text);

// A custom date typed or picked for deferring a task, or rescheduling an occurrence.
app::Event task_date_event(const std::string& task_id, std::string text);
app::Event occurrence_date_event(const std::string& occurrence_id, std::string text);

// The live text of the journal entry form attached as `attachment`: its observations or comments.
// None for any other field.
std::optional<app::Event> journal_entry_live_text_event(std::uint64_t attachment,
                                                        view::components::form::FormFieldId field,
                                                        std::string value);
// Both live texts of that form handed over to be saved at once, each only when the core holds
// text of it not yet saved.
std::vector<app::Event> journal_entry_flush_events(std::uint64_t attachment);
// The next action's event name, and a custom date for it, of the entry being written.
app::Event entry_next_action_name_event(const std::string& entry_id, std::string text);
app::Event entry_next_action_date_event(const std::string& entry_id, std::string text);

// The title and a custom date of the next action planned in a schedule task's form.
app::Event schedule_task_title_event(const std::string& task_id, std::string text);
app::Event schedule_task_date_event(const std::string& task_id, std::string text);

}  // namespace orvella::kit::tasks
