// Draws the task list's rows: a section's header; a section's empty state (a check mark, its
// title and its message) or empty message; or a task's two-line summary: the avatar, the person
// the task is for and, at the trailing edge, the date relative to today; under them the kind's
// symbol in its colour and the title, and at the trailing edge how the task repeats or its date.
// The names and titles are cut to one line; the dates are never cut, nor hidden by the row's
// buttons.
#pragma once

#include <QStyledItemDelegate>

#include "app/desktop/OrvellaKit/Components/avatar_photo_cache.hpp"
#include "app/desktop/OrvellaKit/Components/row_hover_actions.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/task_list_model.hpp"

namespace orvella::kit::tasks {

inline constexpr int task_row_height = 52;
inline constexpr int task_avatar_size = 28;

class TaskRowDelegate final : public QStyledItemDelegate {
  public:
    explicit TaskRowDelegate(const TaskListModel& model, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row under the list's row buttons draws its names and dates in the room they leave.
    void leave_room_for(const RowHoverActions& buttons) { buttons_ = &buttons; }

  private:
    void paint_task(QPainter& painter, const QStyleOptionViewItem& option,
                    const TaskSummaryModel& task, int covered) const;

    const TaskListModel& model_;
    const RowHoverActions* buttons_ = nullptr;
    mutable AvatarPhotoCache photos_{task_avatar_size};
};

}  // namespace orvella::kit::tasks
