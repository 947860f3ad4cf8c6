// The left part of the tasks screen: a toolbar with the sort button and the filter menu, the
// search field (and its clear button while there is text), the one-line summary of the filters in
// force, and the tasks in the core's sections, or one message when no section holds a task.
// Choosing a row sends the task's open command; the row shown selected is always the core's. A
// journal row's context menu offers its commands; Delete and Ctrl+E run its delete and edit, as
// the swipe actions would. Near the end of the list the next page is asked for, once a page.
#pragma once

#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QToolButton>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/task_list_model.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_filter_control.hpp"

class QMenu;

namespace orvella::kit::tasks {

class TaskList final : public QListView {
  public:
    explicit TaskList(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const SummariesModel& summaries, const std::optional<std::string>& selected);
    const TaskListModel& tasks() const { return model_; }
    // The row's context menu, owned by the caller; none for a schedule task, a header or an
    // empty state, and none for a journal task offering no command.
    std::unique_ptr<QMenu> context_menu(int row);

  protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct Anchor {
        std::string key;
        int top = 0;
    };
    std::optional<Anchor> top_anchor() const;
    void restore(const Anchor& anchor);
    void show_selection();
    void scroll_to_selection();
    void request_page();
    const JournalSummaryModel* current_journal() const;

    CoreUpdater& updater_;
    TaskListModel model_;
    std::optional<std::string> selected_;
    std::optional<app::Event> next_page_;
    task_models::filter::ListPaginationViewModel pagination_;
    bool page_requested_ = false;
    bool applied_ = false;
    bool applying_ = false;
};

class TaskListView final : public QWidget {
  public:
    explicit TaskListView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const FilterControlModel& filters, const SortControlModel& sort,
               const SummariesModel& tasks, const std::optional<std::string>& selected,
               const std::string& empty_message);
    TaskList* list() const { return list_; }

  private:
    CoreUpdater& updater_;
    ToolbarCommandButton* sort_;
    TasksFilterControl* filter_;
    TextInputEditor* search_;
    QToolButton* clear_search_;
    QLabel* summary_;
    QStackedWidget* results_;
    TaskList* list_;
    QLabel* empty_;
    std::optional<Command> clear_search_command_;
};

}  // namespace orvella::kit::tasks
