// The tasks section's filter controls: the search field, the date range with its two pickers,
// the sentiment, status, kind, scope and owner choices, and the one-line summary of what is in
// force. Each choice carries the whole root event the shell sends back when it is chosen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/task_summaries/filter/task_summary_filter.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/date/date_picker.hpp"
#include "app/core/view/components/text/text.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/shared.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

struct TasksStatusFilterChoiceViewModel {
    std::string label;
    bool selected = false;
    filter::TaskSummaryStatusFilterViewModel value = filter::TaskSummaryStatusFilterViewModel::Open;
    wire::Boxed<model::Event> select;
    friend bool operator==(const TasksStatusFilterChoiceViewModel&,
                           const TasksStatusFilterChoiceViewModel&) = default;
};

struct TasksKindFilterChoiceViewModel {
    std::string label;
    bool selected = false;
    ::orvella::workspace_activity::screens::tasks::TaskKindFilter value =
        ::orvella::workspace_activity::screens::tasks::TaskKindFilter::All;
    wire::Boxed<model::Event> select;
    friend bool operator==(const TasksKindFilterChoiceViewModel&,
                           const TasksKindFilterChoiceViewModel&) = default;
};

struct TasksScopeFilterChoiceViewModel {
    std::string id;
    std::string label;
    bool selected = false;
    // Absent: the shell shows the choice disabled.
    std::optional<wire::Boxed<model::Event>> select;
    friend bool operator==(const TasksScopeFilterChoiceViewModel&,
                           const TasksScopeFilterChoiceViewModel&) = default;
};

struct TasksOwnerFilterChoiceViewModel {
    std::string id;
    std::string label;
    bool selected = false;
    // Absent: the shell shows the choice disabled.
    std::optional<wire::Boxed<model::Event>> select;
    friend bool operator==(const TasksOwnerFilterChoiceViewModel&,
                           const TasksOwnerFilterChoiceViewModel&) = default;
};

struct TasksSentimentFilterChoiceViewModel {
    // "all", "negative", "neutral", "positive".
    std::string id;
    std::string label;
    bool selected = false;
    wire::Boxed<model::Event> select;
    friend bool operator==(const TasksSentimentFilterChoiceViewModel&,
                           const TasksSentimentFilterChoiceViewModel&) = default;
};

struct TasksSentimentFilterViewModel {
    std::string label;
    std::vector<TasksSentimentFilterChoiceViewModel> choices;
    friend bool operator==(const TasksSentimentFilterViewModel&,
                           const TasksSentimentFilterViewModel&) = default;
};

struct TasksDateFilterViewModel {
    std::string label;
    // The range in force in words, or the text for all dates.
    std::string summary;
    components::date::DatePickerViewModel start;
    components::date::DatePickerViewModel end;
    std::string clear_label;
    std::string done_label;
    // Absent while neither date is set.
    std::optional<wire::Boxed<model::Event>> clear;
    friend bool operator==(const TasksDateFilterViewModel&,
                           const TasksDateFilterViewModel&) = default;
};

struct TasksFilterControlViewModel {
    components::text::TextInputViewModel search;
    // Absent while the search text is empty.
    std::optional<components::command::Command> clear_search;
    TasksDateFilterViewModel dates;
    TasksSentimentFilterViewModel sentiment;
    std::string label;
    // The filters in force and the number of tasks, in one line.
    std::string summary;
    std::string status_label;
    std::vector<TasksStatusFilterChoiceViewModel> status_choices;
    std::string kind_label;
    std::vector<TasksKindFilterChoiceViewModel> kind_choices;
    std::string scope_label;
    TasksScopeFilterChoiceViewModel everyone;
    TasksScopeFilterChoiceViewModel user;
    std::string groups_label;
    bool groups_selected = false;
    std::vector<TasksScopeFilterChoiceViewModel> groups;
    std::string individuals_label;
    bool individuals_selected = false;
    // Every contact, each with its event; a choice is kept between renders while its contact's
    // name, the locale and whether it is the scope stay.
    std::vector<wire::Shared<TasksScopeFilterChoiceViewModel>> individuals;
    std::string owner_label;
    std::vector<TasksOwnerFilterChoiceViewModel> owner_choices;
    friend bool operator==(const TasksFilterControlViewModel&,
                           const TasksFilterControlViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TasksStatusFilterChoiceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TasksKindFilterChoiceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TasksScopeFilterChoiceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TasksOwnerFilterChoiceViewModel);
ORVELLA_WIRE_SHARED_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                                TasksScopeFilterChoiceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TasksSentimentFilterChoiceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TasksSentimentFilterViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksDateFilterViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TasksFilterControlViewModel);
