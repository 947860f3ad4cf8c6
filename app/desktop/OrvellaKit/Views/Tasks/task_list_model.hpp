// The task list as one flat list: each section's header row, then its tasks, or its empty state
// (a title with a message, or a message alone) in their place. Rows are keyed by their section and
// the task's identifier, so applying the core's sections keeps every row whose key stays: rows
// whose content differs are reported changed, gone rows are removed and new ones inserted in
// place, and the view's selection and scroll position, held on the rows, survive. Only when the
// kept rows change their order (the sort is reversed) is the list laid out anew.
#pragma once

#include <QAbstractListModel>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"

namespace orvella::kit::tasks {

struct TaskListRow {
    enum class Kind { Header, EmptyState, EmptyMessage, Task };
    Kind kind = Kind::Header;
    SectionKind section = SectionKind::Due;
    // The header's title, the empty state's title or the empty message.
    std::string text;
    // The empty state's message.
    std::optional<std::string> detail;
    std::optional<TaskSummaryModel> task;
    friend bool operator==(const TaskListRow&, const TaskListRow&) = default;
};

class TaskListModel final : public QAbstractListModel {
  public:
    enum Role {
        // "tasks.row.<section>.<task>.<entry>"; none on a header or an empty state.
        IdentifierRole = Qt::UserRole + 1,
        // The task summary's identifier; none on a header or an empty state.
        TaskIdRole,
    };

    explicit TaskListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void apply(const std::vector<SectionModel>& sections);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const TaskListRow& row(int index) const { return *rows_.at(static_cast<std::size_t>(index)); }
    // The first row of the task, in section order; -1 when none lists it.
    int first_row_of(const std::string& task_id) const;
    // The row of that key; -1 when none has it.
    int row_of_key(const std::string& key) const;
    const std::string& key(int index) const { return keys_.at(static_cast<std::size_t>(index)); }

  private:
    using Rows = std::vector<std::unique_ptr<TaskListRow>>;

    std::vector<std::string> keys_;
    Rows rows_;
};

}  // namespace orvella::kit::tasks
