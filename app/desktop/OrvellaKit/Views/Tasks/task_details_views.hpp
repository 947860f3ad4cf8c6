// The details pane of the tasks screen. Nothing selected: the core's message in the middle of the
// pane. A schedule task: its header, instruction and the next action's form, scrolling, over a bar
// with its defer command and the create command. A journal task: its header and, while it has
// entry details, its instruction and entry, then the details of its occurrence, scrolling, over
// what the entry still lacks while it cannot be completed and a bar with its defer command and the
// entry's next step; a toolbar above offers the action's edit,
// the defer command and the entry's next step again. The details stand in a column at most 512
// wide, at the top, centred. The pane tells automation which task, or completed task's entry, it
// shows.
#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QWidget>
#include <optional>
#include <string>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/detail_action_bar.hpp"
#include "app/desktop/OrvellaKit/Components/entity_annotation.hpp"
#include "app/desktop/OrvellaKit/Components/form_view.hpp"
#include "app/desktop/OrvellaKit/Components/missing_fields.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/action_details_view.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/journal_entry_views.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/task_date_command_view.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/task_header_view.hpp"

namespace orvella::kit::tasks {

class ScheduleTaskDetailsView final : public QWidget {
  public:
    explicit ScheduleTaskDetailsView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const ScheduleDetailsModel& model);

  private:
    QWidget* header_box_;
    TaskHeaderView* header_;
    TaskInstructionView* instruction_;
    FormView* form_ = nullptr;
    QWidget* form_box_;
    DetailActionBar* bar_;
    TaskDateCommandView* defer_;
    CommandButton* create_;
    CoreUpdater& updater_;
    // The task the form was made for: its edits name it.
    std::string form_task_;
};

class JournalTaskDetailsView final : public QWidget {
  public:
    explicit JournalTaskDetailsView(CoreUpdater& updater, QWidget* parent = nullptr);
    // `action`, when given, is the details of the task's occurrence.
    void apply(const JournalDetailsModel& model, const ActionDetailsModel* action = nullptr);

  private:
    // The person pressed the refused completion: the line names what the entry lacks.
    void reveal_missing();

    QWidget* toolbar_;
    ToolbarCommandButton* edit_;
    TaskDateCommandView* toolbar_defer_;
    ToolbarCommandButton* toolbar_transition_;
    QWidget* header_box_;
    TaskHeaderView* header_;
    TaskInstructionView* instruction_;
    QWidget* entry_box_;
    JournalEntryDetailsView* entry_;
    QWidget* action_box_;
    ActionDetailsView* action_;
    DetailActionBar* bar_;
    TaskDateCommandView* defer_;
    // What the entry still lacks while its completion is refused.
    MissingFieldsLine* missing_;
    CommandButton* transition_;
    // Holds the custom date editor of the reschedule command the menus offer.
    TaskDateCommandView* reschedule_;
};

class TaskDetailsSectionView final : public QWidget {
  public:
    explicit TaskDetailsSectionView(CoreUpdater& updater, QWidget* parent = nullptr);
    // `action`, when given, is the details of the selected journal task's occurrence.
    void apply(const DetailsSectionModel& model, const ActionDetailsModel* action = nullptr);

  private:
    CoreUpdater& updater_;
    EntityAnnotation* entity_;
    QStackedWidget* pages_;
    QLabel* unavailable_;
    QWidget* root_;
    QStackedWidget* details_;
    ScheduleTaskDetailsView* schedule_ = nullptr;
    JournalTaskDetailsView* journal_ = nullptr;
    // The task whose details are on show.
    std::string shown_task_;
};

}  // namespace orvella::kit::tasks
