/*
 * Builds the tasks screen once and then feeds each new view model to the same widgets. One model
 * is split between the panes: the list takes the filters, sort, tasks, selection and empty
 * message, and the details pane takes the selected task with its occurrence's details.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_view.hpp"

#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::tasks {

namespace {

constexpr int list_minimum = 320;
constexpr int list_ideal = 384;
constexpr int list_maximum = 512;

}  // namespace

// The child widgets are made without a parent; adding them to the splitter and the layouts gives
// them one, and Qt's parent ownership then deletes them.
TasksView::TasksView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      title_(new QLabel),
      subtitle_(new QLabel),
      split_(new QSplitter(Qt::Horizontal)),
      list_(new TaskListView(updater)),
      details_(new TaskDetailsSectionView(updater)) {
    setObjectName(qid(identifiers::workspace::tasks_screen));
    auto font = title_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title_->setFont(font);
    style::show_secondary(*subtitle_);
    list_->setMinimumWidth(list_minimum);
    list_->setMaximumWidth(list_maximum);
    split_->addWidget(list_);
    split_->addWidget(details_);
    split_->setChildrenCollapsible(false);
    // With stretch 0 for the list and 1 for the details, widening the window gives the extra width
    // to the details.
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    // These act as proportions: the splitter shares out the width it really has, within the list's
    // limits.
    split_->setSizes({list_ideal, style::max_content_width});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* heading = new QVBoxLayout;
    heading->setContentsMargins(style::spacing::form, 0, style::spacing::form,
                                style::spacing::label);
    heading->setSpacing(0);
    heading->addWidget(title_);
    heading->addWidget(subtitle_);
    layout->addLayout(heading);
    layout->addWidget(split_, 1);
}

void TasksView::apply(const TasksModel& model) {
    show_label(*title_, model.title);
    show_label(*subtitle_, model.tasks_section.filters.summary);
    const auto& section = model.tasks_section;
    list_->apply(section.filters, section.sort, model.tasks, model.selected_task_id,
                 model.empty_message);
    // The occurrence's details are lent as a pointer into the model, null when it has none.
    details_->apply(model.task_details, model.action_details ? &*model.action_details : nullptr);
}

}  // namespace orvella::kit::tasks
