// The tasks screen as the active workspace and the task menu read it: its texts, the section's
// scope, filters, sort and selection, the task list in its sections, the selected task's details
// or why there are none, and the selected action's details. Each record keeps its fields in their
// wire order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/action_details/action_details_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_filter_control.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_details_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_summary.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

// The wire enum at the end of the file lists the directions in this same order; a change here has
// to be made there too.
enum class TasksSortDirectionViewModel : std::uint32_t { Ascending, Descending };

// One item of the list, by kind and identifier.
struct TasksSelectionViewModel {
    // The four cases hold the same single text, so only the case tells a task's id from an
    // entry's: Task "7" and Entry "7" are different selections.
    struct Task {
        std::string id;
        friend bool operator==(const Task&, const Task&) = default;
    };
    struct Occurrence {
        std::string id;
        friend bool operator==(const Occurrence&, const Occurrence&) = default;
    };
    struct Entry {
        std::string id;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Action {
        std::string id;
        friend bool operator==(const Action&, const Action&) = default;
    };
    // The order Task, Occurrence, Entry, Action is repeated in the wire variant below, together
    // with the count 4; a new case changes both places.
    Variant<Task, Occurrence, Entry, Action> value;
    friend bool operator==(const TasksSelectionViewModel&,
                           const TasksSelectionViewModel&) = default;
};

// A default control reads as ascending with a blank command, so whoever builds a section has to
// fill `reverse` as well as `direction`.
struct TasksSortControlViewModel {
    TasksSortDirectionViewModel direction = TasksSortDirectionViewModel::Ascending;
    // Switches to the other direction.
    components::command::Command reverse;
    // Compares the command too, so two controls with the same direction but a different label on
    // `reverse` are unequal.
    friend bool operator==(const TasksSortControlViewModel&,
                           const TasksSortControlViewModel&) = default;
};

// Whose tasks the section covers; exactly one case holds at a time, so a group and a single target
// cannot both narrow it.
struct TasksSectionScopeViewModel {
    struct Everyone {
        // There are no members to compare, so two Everyone scopes are equal.
        friend bool operator==(const Everyone&, const Everyone&) = default;
    };
    struct Group {
        contact_group::ContactGroupViewModel group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    struct Individual {
        target::TargetViewModel target;
        friend bool operator==(const Individual&, const Individual&) = default;
    };
    // Narrows the section to one item. It uses the same record as `selected` below, yet the two
    // are separate values: the scope says what is covered, the selection what is picked.
    struct Item {
        TasksSelectionViewModel item;
        friend bool operator==(const Item&, const Item&) = default;
    };
    Variant<Everyone, Group, Individual, Item> value;
    friend bool operator==(const TasksSectionScopeViewModel&,
                           const TasksSectionScopeViewModel&) = default;
};

// The fields go out in this order with no names between them, so moving one changes the bytes and
// the shell's reader has to change with it.
struct TasksSectionViewModel {
    TasksSectionScopeViewModel scope;
    TasksFilterControlViewModel filters;
    TasksSortControlViewModel sort;
    // Can name an occurrence, entry or action as well as a task, unlike the plain text of
    // `selected_task_id` in TasksViewModel.
    std::optional<TasksSelectionViewModel> selected;
    friend bool operator==(const TasksSectionViewModel&, const TasksSectionViewModel&) = default;
};

// Holds either a message or details, so a reader cannot meet both, or neither.
struct TaskDetailsSectionViewModel {
    // The message is shown in place of details; the empty screen puts its "select a task" text
    // here.
    struct Unavailable {
        std::string message;
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };
    struct Current {
        task_details::TaskDetailsViewModel details;
        friend bool operator==(const Current&, const Current&) = default;
    };
    Variant<Unavailable, Current> value;
    friend bool operator==(const TaskDetailsSectionViewModel&,
                           const TaskDetailsSectionViewModel&) = default;
};

// Brings the section's settings, the rows and the details together in one value that is built
// anew, not updated in place, by `empty` below.
struct TasksViewModel {
    std::string title;
    // Present exactly when `selected_task_id` is.
    std::optional<std::string> commands_title;
    std::string user_context_label;
    // The empty screen sets the label above but leaves this text blank.
    std::string user_context;
    TasksSectionViewModel tasks_section;
    tasks::TaskSummariesViewModel tasks;
    // The row shown in the details pane.
    std::optional<std::string> selected_task_id;
    // Stays false on the empty screen, which has no selected task to open.
    bool opens_selected_task_on_arrival = false;
    TaskDetailsSectionViewModel task_details;
    // Held beside `task_details` and not as a case of it, so an action's details can be present
    // together with a task's.
    std::optional<action_details::ActionDetailsViewModel> action_details;
    // Speaks for the screen as a whole; a section without rows can carry its own empty title and
    // message.
    std::string empty_message;
    // Compares member by member, so a new field joins the comparison by itself, provided its type
    // has an equality operator.
    friend bool operator==(const TasksViewModel&, const TasksViewModel&) = default;

    // The screen with nothing in it, shown while the navigation stack is empty.
    static TasksViewModel empty(localization::Locale locale);
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen

ORVELLA_WIRE_ENUM(orvella::view::authenticated::active::ready::task_summaries::screen::
                      TasksSortDirectionViewModel,
                  "TasksSortDirectionViewModel", Ascending, Descending);
// The names stand in the order of the cases in the struct, one for each, and the number before
// them is their count.
ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksSelectionViewModel,
    "TasksSelectionViewModel", 4, task, occurrence, entry, action);
ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksSectionScopeViewModel,
    "TasksSectionScopeViewModel", 4, everyone, group, individual, item);
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TaskDetailsSectionViewModel,
                     "TaskDetailsSectionViewModel", 2, unavailable, current);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TasksSortDirectionViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksSelectionViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksSortControlViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TasksSectionScopeViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksSectionViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TaskDetailsSectionViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewModel);
