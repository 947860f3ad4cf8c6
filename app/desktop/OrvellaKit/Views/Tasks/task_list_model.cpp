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

// A key is "<section>/" and then nothing for the header, "empty" for an empty state or message,
// or "task/" and the task's identifier.
constexpr std::string_view empty_key = "empty";
constexpr std::string_view task_key = "task/";

// Calls `visit(row, key_part, id)` for each row the sections list, in order, while it returns
// true; a task listed twice in one section comes twice. False when a call returned false.
template <class Visit>
bool for_each_listed_row(const std::vector<SectionModel>& sections, Visit visit) {
    for (const auto& section : sections) {
        if (!visit(
                Incoming{
                    {}, TaskListRow::Kind::Header, section.kind, &section.title, nullptr, nullptr},
                std::string_view(), std::string_view())) {
            return false;
        }
        if (section.empty_title || section.empty_message) {
            const bool state = section.empty_title.has_value();
            const auto& text = state ? *section.empty_title : *section.empty_message;
            if (!visit(Incoming{{},
                                state ? TaskListRow::Kind::EmptyState
                                      : TaskListRow::Kind::EmptyMessage,
                                section.kind,
                                &text,
                                state ? &section.empty_message : nullptr,
                                nullptr},
                       empty_key, std::string_view())) {
                return false;
            }
            continue;
        }
        for (const auto& task : section.tasks) {
            if (!visit(Incoming{{}, TaskListRow::Kind::Task, section.kind, nullptr, nullptr, &task},
                       task_key, std::string_view(task_identifier(task)))) {
                return false;
            }
        }
    }
    return true;
}

// The rows the sections make, each with its key; a task listed twice in one section keeps only
// its first row.
std::vector<Incoming> flatten(const std::vector<SectionModel>& sections) {
    std::vector<Incoming> rows;
    std::unordered_set<std::string_view> listed_in_section;
    for_each_listed_row(sections, [&](Incoming row, std::string_view part, std::string_view id) {
        if (row.kind == TaskListRow::Kind::Header) {
            listed_in_section.clear();
        } else if (row.kind == TaskListRow::Kind::Task && !listed_in_section.insert(id).second) {
            return true;
        }
        row.key = std::string(section_name(row.section)) + '/';
        row.key.append(part).append(id);
        rows.push_back(std::move(row));
        return true;
    });
    return rows;
}

bool key_is(std::string_view key, SectionKind section, std::string_view part, std::string_view id) {
    const auto name = section_name(section);
    return key.size() == name.size() + 1 + part.size() + id.size() && key.starts_with(name) &&
           key[name.size()] == '/' && key.substr(name.size() + 1, part.size()) == part &&
           key.ends_with(id);
}

// The rows the sections make, without their keys, when those keys are `keys` in order; none
// otherwise. The usual render lists the same rows again, and spares a key and a set entry a row:
// as the kept keys are distinct, sections that list them all, in order, list no task twice.
std::optional<std::vector<Incoming>> same_rows(const std::vector<SectionModel>& sections,
                                               const std::vector<std::string>& keys) {
    std::vector<Incoming> rows;
    rows.reserve(keys.size());
    const bool same = for_each_listed_row(
        sections, [&](Incoming row, std::string_view part, std::string_view id) {
            if (rows.size() >= keys.size() || !key_is(keys[rows.size()], row.section, part, id)) {
                return false;
            }
            rows.push_back(row);
            return true;
        });
    if (!same || rows.size() != keys.size()) {
        return std::nullopt;
    }
    return rows;
}

// The summary a task row holds, the same object for rows sharing one.
const void* summary_of(const TaskSummaryModel& task) {
    if (const auto* journal = journal_summary(task)) {
        return journal;
    }
    return schedule_summary(task);
}

}  // namespace

void TaskListModel::apply(const std::vector<SectionModel>& sections) {
    if (const auto same = same_rows(sections, keys_)) {
        // The usual render: the same rows, the few that differ copied. A row holding the very
        // summary shown is unchanged without a look, as the shell reads a view model over the last
        // one and keeps the rows sent again; the others are compared side by side in slices.
        const auto& incoming = *same;
        std::vector<std::size_t> unsure;
        for (std::size_t at = 0; at < incoming.size(); ++at) {
            const auto* task = incoming[at].task;
            if (task == nullptr || !rows_[at]->task ||
                summary_of(*rows_[at]->task) != summary_of(*task)) {
                unsure.push_back(at);
            }
        }
        std::vector<char> differs(unsure.size());
        parallel::for_each_slice(
            unsure.size(), compare_slice, compare_workers,
            [this, &incoming, &unsure, &differs](std::size_t first, std::size_t last) {
                for (std::size_t at = first; at < last; ++at) {
                    differs[at] = incoming[unsure[at]].same_as(*rows_[unsure[at]]) ? 0 : 1;
                }
            });
        for (std::size_t at = 0; at < unsure.size(); ++at) {
            if (differs[at] != 0) {
                *rows_[unsure[at]] = incoming[unsure[at]].row();
                const auto changed = index(static_cast<int>(unsure[at]));
                emit dataChanged(changed, changed);
            }
        }
        return;
    }
    auto incoming = flatten(sections);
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
