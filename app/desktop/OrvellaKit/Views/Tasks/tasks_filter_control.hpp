// The tasks screen's filter menu: sections of the core's choices for status, kind, scope (with
// the groups and the individuals as submenus), owner and sentiment, each a check item sending its
// own event whether it is turned on or off; then the dates: an item opening the date range editor
// (a start and an end date picker and a done button that only closes it), the range in force, and
// clearing it. The menu keeps no filter of its own: every item shows the core's latest view
// model. The button reads out what is in force.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "app/desktop/OrvellaKit/Components/date_picker_view.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"

namespace orvella::kit::tasks {

// "Status, Open. Kind, All. Dates, Any date": each group's title and its first selected choice,
// then the dates' title and summary.
QString filter_selection(const FilterControlModel& model);

class DateRangeEditor final : public QDialog {
  public:
    DateRangeEditor(CoreUpdater& updater, QWidget* parent);
    void apply(const FilterControlModel& model);

  private:
    QLabel* title_;
    QLabel* start_caption_;
    DatePickerView* start_;
    QLabel* end_caption_;
    DatePickerView* end_;
    QPushButton* done_;
};

class TasksFilterControl final : public QToolButton {
  public:
    explicit TasksFilterControl(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const FilterControlModel& model);
    DateRangeEditor* date_editor() const { return dates_; }

  private:
    void rebuild();

    CoreUpdater& updater_;
    QMenu* menu_;
    DateRangeEditor* dates_;
    std::optional<FilterControlModel> model_;
};

}  // namespace orvella::kit::tasks
