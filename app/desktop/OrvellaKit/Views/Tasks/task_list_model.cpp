#include "app/desktop/OrvellaKit/Views/Tasks/task_list_model.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "lib/parallel/parallel.hpp"

namespace orvella::kit::tasks {

namespace {

// A row as the sections give it, its task read in place: copied only when new or changed.
struct Incoming {
    std::string key;
    TaskListRow::Kind kind = TaskListRow::Kind::Header;
    SectionKind section = SectionKind::Due;
    const std::string* text = nullptr;
    const std::optional<std::string>* detail = nullptr;
    const TaskSummaryModel* task = nullptr;

    bool same_as(const TaskListRow& row) const {
        if (row.kind != kind || row.section != section ||
            row.task.has_value() != (task != nullptr)) {
            return false;
        }
        if (task != nullptr) {
            return *row.task == *task;
        }
        return row.text == *text && (detail == nullptr ? !row.detail : row.detail == *detail);
    }
    TaskListRow row() const {
        TaskListRow made{kind, section, text != nullptr ? *text : std::string(),
                         detail != nullptr ? *detail : std::nullopt, std::nullopt};
        if (task != nullptr) {
            made.task = *task;
        }
        return made;
    }
};

// Rows compared per slice, and the threads comparing them.
constexpr std::size_t compare_slice = 512;
constexpr std::size_t compare_workers = 4;

std::string section_key(SectionKind section) {
    return std::string(section_name(section)) + '/';
}

// The rows the sections make, each with its key.
std::vector<Incoming> flatten(const std::vector<SectionModel>& sections) {
    std::vector<Incoming> rows;
    for (const auto& section : sections) {
        const auto prefix = section_key(section.kind);
        rows.push_back(
            {prefix, TaskListRow::Kind::Header, section.kind, &section.title, nullptr, nullptr});
        if (section.empty_title) {
            rows.push_back({prefix + "empty", TaskListRow::Kind::EmptyState, section.kind,
                            &*section.empty_title, &section.empty_message, nullptr});
            continue;
        }
        if (section.empty_message) {
            rows.push_back({prefix + "empty", TaskListRow::Kind::EmptyMessage, section.kind,
                            &*section.empty_message, nullptr, nullptr});
            continue;
        }
        // A task listed twice in one section keeps only its first row.
        std::unordered_set<std::string_view> seen;
        for (const auto& task : section.tasks) {
            if (seen.insert(task_identifier(task)).second) {
                rows.push_back({prefix + "task/" + task_identifier(task), TaskListRow::Kind::Task,
                                section.kind, nullptr, nullptr, &task});
            }
        }
    }
    return rows;
}

}  // namespace

void TaskListModel::apply(const std::vector<SectionModel>& sections) {
    auto incoming = flatten(sections);
    bool same_keys = incoming.size() == keys_.size();
    for (std::size_t index = 0; same_keys && index < incoming.size(); ++index) {
        same_keys = keys_[index] == incoming[index].key;
    }
    if (same_keys) {
        // The usual render: the same rows, compared side by side, the few that differ copied.
        std::vector<char> differs(incoming.size());
        parallel::for_each_slice(incoming.size(), compare_slice, compare_workers,
                                 [this, &incoming, &differs](std::size_t first, std::size_t last) {
                                     for (std::size_t at = first; at < last; ++at) {
                                         differs[at] = incoming[at].same_as(*rows_[at]) ? 0 : 1;
                                     }
                                 });
        for (std::size_t at = 0; at < incoming.size(); ++at) {
            if (differs[at] != 0) {
                *rows_[at] = incoming[at].row();
                const auto changed = index(static_cast<int>(at));
                emit dataChanged(changed, changed);
            }
        }
        return;
    }
    std::unordered_map<std::string_view, int> new_index;
    for (std::size_t index = 0; index < incoming.size(); ++index) {
        new_index.emplace(incoming[index].key, static_cast<int>(index));
    }
    // Kept rows must keep their order; otherwise the list is laid out anew.
    int last = -1;
    bool ordered = true;
    std::vector<bool> removed(rows_.size(), false);
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const auto found = new_index.find(keys_[index]);
        if (found == new_index.end()) {
            removed[index] = true;
        } else if (found->second < last) {
            ordered = false;
            break;
        } else {
            last = found->second;
        }
    }
    if (!ordered) {
        beginResetModel();
        rows_.clear();
        keys_.clear();
        for (auto& row : incoming) {
            keys_.push_back(std::move(row.key));
            rows_.push_back(std::make_unique<TaskListRow>(row.row()));
        }
        endResetModel();
        return;
    }
    // Gone rows, in runs from the end.
    for (int index = static_cast<int>(rows_.size()) - 1; index >= 0;) {
        if (!removed[static_cast<std::size_t>(index)]) {
            --index;
            continue;
        }
        int first = index;
        while (first > 0 && removed[static_cast<std::size_t>(first - 1)]) {
            --first;
        }
        beginRemoveRows({}, first, index);
        rows_.erase(rows_.begin() + first, rows_.begin() + index + 1);
        keys_.erase(keys_.begin() + first, keys_.begin() + index + 1);
        endRemoveRows();
        index = first - 1;
    }
    // New rows in place, in runs; kept rows compared and updated where they differ.
    std::size_t at = 0;
    while (at < incoming.size()) {
        if (at < keys_.size() && keys_[at] == incoming[at].key) {
            if (!incoming[at].same_as(*rows_[at])) {
                *rows_[at] = incoming[at].row();
                const auto changed = index(static_cast<int>(at));
                emit dataChanged(changed, changed);
            }
            ++at;
            continue;
        }
        std::size_t end = at;
        const auto next_kept = at < keys_.size() ? std::optional(keys_[at]) : std::nullopt;
        while (end < incoming.size() && (!next_kept || incoming[end].key != *next_kept)) {
            ++end;
        }
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(end) - 1);
        for (std::size_t insert = at; insert < end; ++insert) {
            keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(insert),
                         std::move(incoming[insert].key));
            rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(insert),
                         std::make_unique<TaskListRow>(incoming[insert].row()));
        }
        endInsertRows();
        at = end;
    }
}

int TaskListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto& item = row(index.row());
    const auto* task = item.task ? &*item.task : nullptr;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString::fromStdString(
                task != nullptr ? task_target_name(*task) + ", " + task_title(*task) : item.text);
        case Qt::AccessibleDescriptionRole:
            // The row's value: its date, as the list reads it out.
            if (task != nullptr) {
                return QString::fromStdString(task_date(*task).label);
            }
            return QString::fromStdString(item.detail.value_or(""));
        case Qt::ToolTipRole:
            return task != nullptr ? QString::fromStdString(task_title(*task)) : QVariant();
        case IdentifierRole:
            return task != nullptr
                       ? QString::fromStdString(task_row_identifier(item.section, *task))
                       : QVariant();
        case TaskIdRole:
            return task != nullptr ? QString::fromStdString(task_identifier(*task)) : QVariant();
        default:
            return {};
    }
}

Qt::ItemFlags TaskListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Headers and empty states are read, never selected.
    return row(index.row()).task ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

int TaskListModel::first_row_of(const std::string& task_id) const {
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index]->task && task_identifier(*rows_[index]->task) == task_id) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

int TaskListModel::row_of_key(const std::string& key) const {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    return found == keys_.end() ? -1 : static_cast<int>(found - keys_.begin());
}

}  // namespace orvella::kit::tasks
