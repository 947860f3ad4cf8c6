// The tasks screen's filter menu: sections of the core's choices for status, kind, scope (with
// the groups and the individuals as submenus), owner and sentiment, each a check item sending its
// own event whether it is turned on or off; then the dates: an item opening the date range editor
// (a start and an end date picker and a done button that only closes it), the range in force, and
// clearing it. The menu keeps no filter of its own: every item shows the core's latest view
// model. The button reads out what is in force.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "app/desktop/OrvellaKit/Components/date_picker_view.hpp"
#include "app/desktop/OrvellaKit/Components/sheet.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"

namespace orvella::kit::tasks {

// "Status, Open. Kind, All. Dates, Any date": each group's title and its first selected choice,
// then the dates' title and summary.
QString filter_selection(const FilterControlModel& model);

class DateRangeEditor final : public Sheet {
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
    // A check item: toggled on or off, it sends the same event; its mark follows the core.
    void add_toggle(QMenu& menu, const std::string& label, bool selected,
                    const std::optional<wire::Boxed<model::Event>>& select,
                    const std::string& identifier);
    // The individuals' items, made only as their submenu is about to show and only when they
    // changed since: one a contact, they would cost every render the whole list.
    void fill_individuals();

    CoreUpdater& updater_;
    QMenu* menu_;
    // Kept across rebuilds, so that what it shows outlives them.
    QMenu* individuals_;
    // What the individuals' submenu shows; none before it is first filled.
    std::optional<decltype(FilterControlModel::individuals)> individuals_shown_;
    DateRangeEditor* dates_;
    std::optional<FilterControlModel> model_;
};

}  // namespace orvella::kit::tasks
