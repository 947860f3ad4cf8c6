// The history heat-map: a painted calendar of week columns, Sunday to Saturday, one square per
// day in its sentiment's colour at the core's opacity, with the month and year labels above and
// the Monday, Wednesday and Friday labels beside; or the core's message when there is no history.
// Every day in range is a focusable square with its description as accessible name and tooltip;
// Tab stops once in the calendar (on the latest day with entries), the arrow keys move between
// days, and Return, Space or a click opens a day with entries by sending its command.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QWidget>
#include <vector>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_view_model.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit::profile {

namespace profile_models = view::authenticated::active::ready::workspace_activity::active::profile;

// One day's square.
class HeatmapDayCell final : public QAbstractButton {
  public:
    HeatmapDayCell(CoreUpdater& updater, QWidget* parent);
    void apply(const profile_models::HistoryHeatmapDayViewModel& day);
    QSize sizeHint() const override;
    bool is_active() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    CoreUpdater& updater_;
    std::optional<profile_models::HistoryHeatmapDayViewModel> day_;
};

// The month header, the weekday labels and the squares, laid out by hand.
class HeatmapGrid final : public QWidget {
  public:
    HeatmapGrid(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const profile_models::HistoryHeatmapGridViewModel& grid);
    QSize sizeHint() const override;
    // Moves the keyboard focus `columns` weeks and `rows` days away from `cell`.
    void move_focus(const HeatmapDayCell* cell, int columns, int rows);
    // The one cell of the calendar in the Tab chain.
    void make_tab_stop(HeatmapDayCell* cell);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // A new font (the window's, once shown) moves the labels: the grid takes its new size.
    void changeEvent(QEvent* event) override;

  private:
    void place_cells();

    CoreUpdater& updater_;
    profile_models::HistoryHeatmapGridViewModel grid_;
    // Row-major by weekday, then by column.
    std::vector<HeatmapDayCell*> cells_;
    std::size_t columns_ = 0;
    HeatmapDayCell* tab_stop_ = nullptr;
};

class HeatmapView final : public QWidget {
  public:
    HeatmapView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const profile_models::HistoryHeatmapViewModel& heatmap);
    HeatmapGrid& grid() { return *grid_; }
    QScrollArea& scroll() { return *scroll_; }

  private:
    QLabel* empty_;
    QScrollArea* scroll_;
    HeatmapGrid* grid_;
    bool shows_latest_ = true;
};

}  // namespace orvella::kit::profile
