// The task menu lists the selected journal task's commands under the menu bar's identifiers, with
// the entry's next step and the contact's link; a schedule task's defer, create and link; an
// action's edit, skip, end and delete; and nothing without details. Only present commands appear,
// and the divider depends only on end, link and delete.
#include "app/desktop/OrvellaKit/Menus/task_menu_entries.hpp"

#include <gtest/gtest.h>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tests/tasks_fixtures.hpp"

namespace orvella::kit::menus {
namespace {

using namespace tasks::testing;

// Reduces entries of different types to one list of names, so a test can compare content and order
// in one step. Commands and links are known by their identifier; the remaining kinds, such as
// submenus and separators, by their key.
QStringList keys(const std::vector<MenuEntry>& entries) {
    QStringList names;
    for (const auto& entry : entries) {
        std::visit(
            [&names](const auto& item) {
                using Item = std::remove_cvref_t<decltype(item)>;
                if constexpr (std::is_same_v<Item, CommandItem> || std::is_same_v<Item, LinkItem>) {
                    names << item.identifier;
                } else {
                    names << item.key;
                }
            },
            entry);
    }
    return names;
}

TEST(TaskMenuEntries, AJournalTaskListsItsCommandsTheEntrysNextStepAndTheLink) {
    tasks::JournalDetailsModel details;
    details.task = journal(1, "Ada");
    // Borrows the defer choices for reschedule, so that both submenus have something to list.
    details.task.reschedule = details.task.defer_task;
    details.header.open_target = numbered_command("Open Ada", 70);
    using Transition = tasks::task_models::task_details::JournalEntryEditingTransitionViewModel;
    tasks::EntryEditingModel editing;
    // An entry under editing whose next step is to complete it; the menu then names that step
    // "tasks.journal.complete.menu.button".
    editing.transition = {Transition::Complete{numbered_command("Complete", 71)}};
    details.entry_details = tasks::EntryDetailsModel{tasks::EntryDetailsModel::Editing{editing}};
    view::commands::TaskCommandsViewModel model{
        "Task", tasks::DetailsModel{tasks::DetailsModel::Journal{details}}, std::nullopt};
    const auto entries = task_entries(model);
    // The divider stands before the link and the delete command although no end command is listed:
    // one of the three is enough to bring it in.
    EXPECT_EQ(
        keys(entries),
        (QStringList{"tasks.action.edit.menu.button", "tasks.journal.reschedule.menu.menu",
                     "tasks.journal.defer.menu.menu", "tasks.journal.skip.menu.button",
                     "tasks.journal.complete.menu.button", "separator.end",
                     "tasks.details.target.menu.button", "tasks.journal.delete.menu.button"}));
    // Index 2 is the defer submenu in the order checked above. Its options build on the submenu's
    // identifier "tasks.journal.defer.menu", while the submenu's key has a further ".menu" at the
    // end.
    const auto& defer = std::get<Submenu>(entries[2]);
    ASSERT_EQ(defer.items.size(), 3u);
    EXPECT_EQ(defer.items[1].identifier, "tasks.journal.defer.menu.option.offset.1-day.button");
    EXPECT_FALSE(defer.items[1].includes_shortcut);

    EXPECT_TRUE(task_entries({"Task", std::nullopt, std::nullopt}).empty());
    // The fixture's last argument leaves the task without commands. The list is then empty, with
    // no divider on its own.
    auto bare = journal(2, "Bo", false);
    EXPECT_TRUE(journal_task_entries(bare, std::nullopt, std::nullopt, {bare.id}).empty());
    bare.delete_command = journal(2, "Bo").delete_command;
    // Delete alone brings the divider even with nothing above it. With a row given, the identifier
    // is built from the task's id, here "j2", and not from the menu bar's fixed names.
    EXPECT_EQ(keys(journal_task_entries(bare, std::nullopt, std::nullopt, {bare.id})),
              (QStringList{"separator.end", "tasks.task.j2.delete.menu"}));
}

TEST(TaskMenuEntries, AScheduleTaskOffersDeferCreateWithCtrlReturnAndTheLink) {
    tasks::ScheduleDetailsModel details;
    details.task = schedule(5, "Bo");
    details.defer_task = defer_command(contact_id(5), 400);
    // The create command is listed under the identifier "tasks.schedule.complete.menu.button".
    details.create = numbered_command("Create", 72);
    details.header.open_target = numbered_command("Open Bo", 73);
    const auto entries = task_entries(
        {"Task", tasks::DetailsModel{tasks::DetailsModel::Schedule{details}}, std::nullopt});
    // Unlike the journal list, this one has no divider before the link.
    EXPECT_EQ(keys(entries),
              (QStringList{"tasks.schedule.defer.menu.menu", "tasks.schedule.complete.menu.button",
                           "tasks.details.target.menu.button"}));
    // Ctrl+Return is carried by the entry itself as an added shortcut, so whatever draws the menu
    // has to take it from there.
    EXPECT_EQ(std::get<CommandItem>(entries[1]).added_shortcut,
              QKeySequence(Qt::CTRL | Qt::Key_Return));
}

}  // namespace
}  // namespace orvella::kit::menus
