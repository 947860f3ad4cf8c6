/*
 * Builds the entries for a task's commands, both for the menu bar's task menu and for the menu of
 * a single task row. task_entries picks the source: journal details, schedule details or action
 * details. Journal details go through entry_transition, which finds the step open to the journal
 * entry, and then journal_task_entries, which also takes a placement saying whether the
 * identifiers and shortcuts are a row's or the menu bar's. Absent commands are left out, and date
 * choices become submenus. Nothing is kept between calls, so the identifiers alone tie an item to
 * the action shown before.
 */
#include "app/desktop/OrvellaKit/Menus/task_menu_entries.hpp"

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::menus {

namespace {

using view::components::command::Command;
using view::components::command::CommandAction;
namespace ids = identifiers::tasks;

// The flag decides whether the menu shows the keys of the command's action; no added shortcut or
// symbol is set, so a caller that wants one sets it on the result.
CommandItem command_item(QString identifier, const Command& command, bool includes_shortcut) {
    return {std::move(identifier), command, includes_shortcut, std::nullopt, std::nullopt};
}

// A date choice as a menu item: the option's label, sending the option's own event.
CommandItem option_item(const QString& base,
                        const view::components::date::DatePickerOptionViewModel& option) {
    // An option is not a command in the model, so one is made here: no icon, enabled, and carrying
    // the option's select event. Its shortcuts are switched off below because all options share
    // the SelectDate action and would otherwise claim the same keys. With base a.defer and option
    // id today, the identifier text is a.defer.option.today.button.
    Command command{option.label, std::nullopt, CommandAction::SelectDate, option.select, true};
    return command_item(base + QStringLiteral(".option.") + QString::fromStdString(option.id) +
                            QStringLiteral(".button"),
                        command, false);
}

// The menu bar's identifier of a journal command, or the row's built from the row's id.
QString journal_identifier(const JournalTaskPlacement& placement, std::string_view menu_bar,
                           std::string_view row_suffix) {
    // The row's id becomes part of the identifier, which keeps the same command apart in the menus
    // of two rows.
    return placement.row ? qid(ids::task_row_command(*placement.row, row_suffix)) : qid(menu_bar);
}

JournalEntryIdentifiers entry_identifiers(std::string_view button, std::string_view toolbar,
                                          std::string_view menu) {
    return {qid(button), qid(toolbar), qid(menu)};
}

}  // namespace

// Yields the one command that moves the entry on, with its button, toolbar and menu identifiers:
// edit while viewing, then done or complete while editing, as the transition says. Without entry
// details there is no such step and the result is empty.
std::optional<EntryTransition> entry_transition(const tasks::JournalDetailsModel& details) {
    if (!details.entry_details) {
        return std::nullopt;
    }
    using Details = tasks::EntryDetailsModel;
    namespace id = identifiers::tasks;
    if (const auto* viewing = orvella::get_if<Details::Viewing>(&details.entry_details->value)) {
        return EntryTransition{
            viewing->entry->edit,
            entry_identifiers(id::edit_entry_button, id::edit_entry_toolbar_button,
                              id::edit_entry_menu_button)};
    }
    // Viewing has been ruled out above, so this takes the remaining state without a test, as the
    // last return does with Complete. A further alternative in either variant would need its own
    // branch ahead of these.
    const auto& editing = *orvella::get<Details::Editing>(details.entry_details->value).editing;
    using Transition = tasks::task_models::task_details::JournalEntryEditingTransitionViewModel;
    if (const auto* done = orvella::get_if<Transition::Done>(&editing.transition.value)) {
        return EntryTransition{
            done->command,
            entry_identifiers(id::done_editing_entry_button, id::done_editing_entry_toolbar_button,
                              id::done_editing_entry_menu_button)};
    }
    return EntryTransition{orvella::get<Transition::Complete>(editing.transition.value).command,
                           entry_identifiers(id::complete_button, id::complete_toolbar_button,
                                             id::complete_menu_button)};
}

// The submenu's key and its options' identifiers grow from the same base, so the base must differ
// between two date submenus in one menu. A command without options still gives a submenu, an empty
// one.
Submenu date_submenu(const tasks::DateCommandModel& command, const QString& identifier) {
    Submenu submenu{
        identifier + QStringLiteral(".menu"), QString::fromStdString(command.label), {}};
    for (const auto& option : command.date.options) {
        submenu.items.push_back(option_item(identifier, option));
    }
    return submenu;
}

std::vector<MenuEntry> journal_task_entries(const tasks::JournalSummaryModel& task,
                                            const std::optional<EntryTransition>& transition,
                                            const std::optional<Command>& open_target,
                                            const JournalTaskPlacement& placement) {
    // Key equivalents belong to the menu bar; a row's menu shows only open target's.
    const bool shortcuts = !placement.row;
    // The order of the blocks below is the order in the menu. With skip and delete alone the
    // result is skip, separator.end, delete.
    std::vector<MenuEntry> entries;
    if (task.edit) {
        entries.emplace_back(
            command_item(journal_identifier(placement, ids::action_edit_menu_button, "edit.menu"),
                         *task.edit, shortcuts));
    }
    if (task.reschedule) {
        entries.emplace_back(
            date_submenu(*task.reschedule,
                         journal_identifier(placement, ids::reschedule_menu, "reschedule.menu")));
    }
    if (task.defer_task) {
        entries.emplace_back(date_submenu(
            *task.defer_task, journal_identifier(placement, ids::defer_menu, "defer.menu")));
    }
    if (task.skip) {
        entries.emplace_back(
            command_item(journal_identifier(placement, ids::skip_menu_button, "skip.menu"),
                         *task.skip, shortcuts));
    }
    // The transition brings its own menu identifier, so unlike its neighbours this item is named
    // the same way whatever the placement.
    if (transition) {
        entries.emplace_back(
            command_item(transition->identifiers.menu_button, transition->command, shortcuts));
    }
    // The condition must name every command listed after the separator; one left out would follow
    // the items above without a line when it stands alone.
    if (task.end_command || open_target || task.delete_command) {
        entries.emplace_back(Separator{QStringLiteral("separator.end")});
    }
    if (task.end_command) {
        entries.emplace_back(
            command_item(journal_identifier(placement, ids::end_menu_button, "end.menu"),
                         task.end_command->command, shortcuts));
    }
    // Has the same identifier in a row's menu as in the menu bar, and passes true in place of
    // `shortcuts`.
    if (open_target) {
        entries.emplace_back(command_item(qid(ids::target_menu_button), *open_target, true));
    }
    if (task.delete_command) {
        entries.emplace_back(
            command_item(journal_identifier(placement, ids::delete_menu_button, "delete.menu"),
                         task.delete_command->command, shortcuts));
    }
    return entries;
}

// Task details take precedence: both of their branches return, so action details are read only
// when there are none. With neither present the list is empty, and applying it leaves the menu
// with no entries.
std::vector<MenuEntry> task_entries(const view::commands::TaskCommandsViewModel& model) {
    std::vector<MenuEntry> entries;
    if (model.task_details) {
        using Details = tasks::DetailsModel;
        if (const auto* journal = orvella::get_if<Details::Journal>(&model.task_details->value)) {
            const auto& details = *journal->details;
            // The empty placement has no row, which selects the menu bar's identifiers and turns
            // the shortcuts on.
            return journal_task_entries(details.task, entry_transition(details),
                                        details.header.open_target, {});
        }
        // Journal has returned by now, so the details are taken as Schedule without a test.
        const auto& schedule = *orvella::get<Details::Schedule>(model.task_details->value).details;
        if (schedule.defer_task) {
            entries.emplace_back(date_submenu(*schedule.defer_task, qid(ids::schedule_defer_menu)));
        }
        if (schedule.create) {
            auto create =
                command_item(qid(ids::schedule_complete_menu_button), *schedule.create, true);
            // Replaces whatever keys the command's action has, as an added shortcut is read first.
            // Qt maps CTRL to the Command key on macOS.
            create.added_shortcut = QKeySequence(Qt::CTRL | Qt::Key_Return);
            entries.emplace_back(std::move(create));
        }
        if (schedule.header.open_target) {
            entries.emplace_back(
                command_item(qid(ids::target_menu_button), *schedule.header.open_target, true));
        }
        return entries;
    }
    if (model.action_details) {
        const auto& action = *model.action_details;
        if (action.edit) {
            entries.emplace_back(
                command_item(qid(ids::action_edit_menu_button), *action.edit, true));
        }
        if (action.skip) {
            entries.emplace_back(
                command_item(qid(ids::action_skip_menu_button), *action.skip, true));
        }
        // The end and delete models wrap their command; the menu item takes just that inner
        // command, so anything else the wrapper holds does not reach the menu.
        if (action.end_command) {
            entries.emplace_back(
                command_item(qid(ids::action_end_menu_button), action.end_command->command, true));
        }
        if (action.delete_command) {
            entries.emplace_back(command_item(qid(ids::action_delete_menu_button),
                                              action.delete_command->command, true));
        }
    }
    return entries;
}

}  // namespace orvella::kit::menus
