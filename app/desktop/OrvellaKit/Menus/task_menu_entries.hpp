// What the task menu lists, and a journal task's row menu: the journal task commands (edit,
// reschedule and defer as submenus of their date choices, skip, the entry's next step, then end,
// open target and delete), a schedule task's defer, create and open target, or an action's edit,
// skip, end and delete. Only present commands are listed; identifiers follow the placement: the
// menu bar's own, or the row's built from its identifier.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/view/commands/task_menu.hpp"
#include "app/desktop/OrvellaKit/Menus/menu_section.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"

namespace orvella::kit::menus {

// The identifiers the entry's next step goes by as a button, a toolbar button and a menu item.
struct JournalEntryIdentifiers {
    QString button;
    QString toolbar_button;
    QString menu_button;
};

// The next step of a journal task's entry: complete it, finish editing it, or edit it once
// completed; with its identifiers. None without entry details.
struct EntryTransition {
    view::components::command::Command command;
    JournalEntryIdentifiers identifiers;
};
std::optional<EntryTransition> entry_transition(const tasks::JournalDetailsModel& details);

struct JournalTaskPlacement {
    // The row's identifier (the summary's `id`); none in the menu bar.
    std::optional<std::string> row;
};

std::vector<MenuEntry> journal_task_entries(
    const tasks::JournalSummaryModel& task, const std::optional<EntryTransition>& transition,
    const std::optional<view::components::command::Command>& open_target,
    const JournalTaskPlacement& placement);

// The task menu's content: the selected task's commands, else the selected action's, else none.
std::vector<MenuEntry> task_entries(const view::commands::TaskCommandsViewModel& model);

// A date command's choices as a submenu identified by `identifier` (its options by
// "<identifier>.option.<id>.button").
Submenu date_submenu(const tasks::DateCommandModel& command, const QString& identifier);

}  // namespace orvella::kit::menus
