// A profile's body: the context block, the upcoming work under a heading that opens it among the
// tasks (events, commitments and schedule in three columns side by side, or stacked when the
// width holds fewer than three columns of 192; each task a button that opens it, the core's
// message when a column is empty), and the history heat-map under a heading that opens the
// completed tasks. Sends only the events of the commands it is given.
#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_view_model.hpp"
#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/context_view.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/heatmap_view.hpp"

namespace orvella::kit::profile {

using TaskSummary = view::authenticated::active::ready::task_summaries::tasks::TaskSummaryViewModel;

// What a task's row says: its title, the person it is for on a group's profile, the occurrence's
// owner when shown, the recurrence, and when it is due.
std::vector<std::string> task_row_parts(const TaskSummary& task, bool shows_targets);

// One column of upcoming work.
class UpcomingColumn final : public QWidget {
  public:
    UpcomingColumn(CoreUpdater& updater, const QString& identifier, QWidget* parent = nullptr);
    void apply(const std::string& title, view::icon::AppIcon icon, view::color::AppColor color,
               const std::string& empty_message, const std::vector<TaskSummary>& tasks,
               bool shows_targets);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The header's symbol in the column's colour as the theme has it now.
    void show_icon();
    // A row longer than the column wraps between words, up to three lines, the last of which
    // ends in an ellipsis when the text goes on; its accessible name and tooltip keep the whole
    // text.
    void elide_rows();

    CoreUpdater& updater_;
    // The header's symbol and colour, once a view model gave them.
    std::optional<std::pair<view::icon::AppIcon, view::color::AppColor>> symbol_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* empty_;
    QVBoxLayout* rows_;
    std::vector<ToolbarCommandButton*> buttons_;
};

class ProfileSectionView final : public QWidget {
  public:
    // The narrowest width that holds the three columns side by side.
    static constexpr int wide_width = 3 * 192 + 4 * 16 + 2;

    explicit ProfileSectionView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const profile_models::ProfileSectionViewModel& section);
    HeatmapView& heatmap() { return *heatmap_; }
    bool shows_columns_stacked() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    ContextView* context_;
    ToolbarCommandButton* upcoming_;
    QBoxLayout* columns_;
    UpcomingColumn* events_;
    UpcomingColumn* commitments_;
    UpcomingColumn* schedule_;
    std::array<QFrame*, 2> dividers_;
    ToolbarCommandButton* history_;
    HeatmapView* heatmap_;
};

}  // namespace orvella::kit::profile
