#include "app/core/workspace_activity/screens/tasks/task_list_memo.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "app/core/domain/work/occurrence_work.hpp"

namespace orvella::workspace_activity::screens::tasks {

namespace {

using domain::profile::TaskProfile;
using task_selection::context::TasksContext;
using MemoJournal = domain::profile::TaskProfileDetails::Journal;

// What a task's place in the order is made of.
struct KeyInputs {
    const std::string* name;
    temporal::date::Date date;
    bool journal;
    bool completed;
};

Result<KeyInputs, temporal::error::Error> key_inputs(const TaskProfile& task,
                                                     const temporal::timezone::Timezone& zone) {
    auto date = task.date(zone);
    if (!date) {
        return Unexpected(std::move(date).error());
    }
    const auto* journal = orvella::get_if<MemoJournal>(&task.details.value);
    return KeyInputs{journal != nullptr ? &journal->action.name : &task.individual.display_name,
                     *date, journal != nullptr, task.completed_at.has_value()};
}

// Whether `left` comes before `right` in a list read in this direction.
template <class Keyed>
bool keyed_before(const Keyed& left, const Keyed& right, bool descending) {
    return task_selection::order::compare(left.key, left.completed, right.key, right.completed,
                                          descending) < 0;
}

// The place of `keyed` among `places` sorted in this direction (each place read through
// `keyed_of`), if it has one.
template <class Place, class Keyed, class KeyedOf>
typename std::vector<Place>::iterator place_of(std::vector<Place>& places, const Keyed& keyed,
                                               bool descending, KeyedOf keyed_of) {
    const auto at = std::lower_bound(places.begin(), places.end(), keyed,
                                     [&](const Place& place, const Keyed& wanted) {
                                         return keyed_before(*keyed_of(place), wanted, descending);
                                     });
    if (at != places.end() && keyed_of(*at) == &keyed) {
        return at;
    }
    return std::find_if(places.begin(), places.end(),
                        [&](const Place& place) { return keyed_of(place) == &keyed; });
}

}  // namespace

void TaskListMemo::forget() {
    keyed_.clear();
    ordered_.clear();
    shown_.reset();
    projection_.reset();
    version_ = 0;
}

bool TaskListMemo::catch_up(const TasksContext& context) {
    const bool same_zone = zone_ && *zone_ == context.time_zone;
    if (same_zone && !error_ && projection_.lock() == context.projection) {
        if (version_ == context.projection->changes.version() || follow(context)) {
            return !error_;
        }
    }
    key_all(context);
    return !error_;
}

void TaskListMemo::key_all(const TasksContext& context) {
    if (!zone_ || *zone_ != context.time_zone || error_) {
        forget();
    }
    projection_ = context.projection;
    version_ = context.projection->changes.version();
    zone_ = context.time_zone;
    shown_.reset();
    error_.reset();
    ++keyings_;
    const auto keying = ++walks_;
    std::vector<KeyedTask*> placed;
    for (const auto* list : {&context.tasks.due_by_today, &context.tasks.due_after_today}) {
        for (const auto& task : *list) {
            auto inputs = key_inputs(task, context.time_zone);
            if (!inputs) {
                error_ = std::move(inputs).error();
                forget();
                return;
            }
            auto& keyed = keyed_.try_emplace(task.task_id).first->second;
            keyed.task = &task;
            keyed.seen = keying;
            if (keyed.placed && keyed.completed == inputs->completed &&
                keyed.key.date == inputs->date && keyed.key.journal == inputs->journal &&
                keyed.key.name == *inputs->name) {
                continue;
            }
            if (!keyed.placed) {
                keyed.key.task_id = documents::id::to_string(task.task_id);
            }
            keyed.key.name = *inputs->name;
            keyed.key.date = inputs->date;
            keyed.key.journal = inputs->journal;
            keyed.completed = inputs->completed;
            keyed.keyed = keying;
            placed.push_back(&keyed);
        }
    }
    // The tasks kept in place stay in their order; the others are merged in.
    std::vector<KeyedTask*> kept;
    kept.reserve(ordered_.size());
    for (const auto& walked : ordered_) {
        if (walked.keyed->seen == keying && walked.keyed->keyed != keying) {
            kept.push_back(walked.keyed);
        }
    }
    std::erase_if(keyed_, [keying](const auto& item) { return item.second.seen != keying; });
    const auto ascending = [](const KeyedTask* left, const KeyedTask* right) {
        return keyed_before(*left, *right, false);
    };
    std::sort(placed.begin(), placed.end(), ascending);
    std::vector<KeyedTask*> merged;
    merged.reserve(kept.size() + placed.size());
    std::merge(kept.begin(), kept.end(), placed.begin(), placed.end(), std::back_inserter(merged),
               ascending);
    ordered_.clear();
    ordered_.reserve(merged.size());
    for (auto* keyed : merged) {
        ordered_.push_back({{&keyed->key, keyed->task}, keyed->key.journal, keyed});
    }
    for (auto* keyed : placed) {
        keyed->placed = true;
    }
}

std::uint64_t TaskListMemo::point_again(const domain::profile::TaskListSnapshot& tasks,
                                        std::vector<documents::id::TaskId>& added) {
    const auto walk = ++walks_;
    for (const auto* list : {&tasks.due_by_today, &tasks.due_after_today}) {
        for (const auto& task : *list) {
            auto& keyed = keyed_.try_emplace(task.task_id).first->second;
            keyed.task = &task;
            keyed.seen = walk;
            if (!keyed.placed) {
                keyed.key.task_id = documents::id::to_string(task.task_id);
                added.push_back(task.task_id);
            }
        }
    }
    for (auto& walked : ordered_) {
        walked.listed.task = walked.keyed->task;
    }
    if (shown_) {
        for (std::size_t at = 0; at < shown_->members.size(); ++at) {
            shown_->listed[at].task = shown_->members[at]->task;
        }
    }
    return walk;
}

bool TaskListMemo::follow(const TasksContext& context) {
    const auto& profile = *context.projection;
    auto changed = profile.changes.since(version_);
    if (!changed) {
        return false;
    }
    version_ = profile.changes.version();
    // Profiles inserted or removed moved the others: one pass points every kept task at its
    // profile again, which costs far less than keying them.
    const std::uint64_t walk = changed->moved ? point_again(profile.tasks, changed->tasks) : 0;
    domain::work::IdSet<documents::id::TaskId> handled;
    for (const auto& task_id : changed->tasks) {
        if (!handled.insert(task_id)) {
            continue;
        }
        const auto found = keyed_.find(task_id);
        if (found == keyed_.end()) {
            continue;
        }
        auto& keyed = found->second;
        if (changed->moved && keyed.seen != walk) {
            // Its profile is gone with its record.
            if (keyed.placed) {
                unplace(keyed);
            }
            keyed_.erase(found);
            continue;
        }
        if (!place_again(context, keyed)) {
            return true;
        }
    }
    return true;
}

std::vector<TaskListMemo::Walked>::iterator TaskListMemo::walked_of(const KeyedTask& keyed) {
    return place_of(ordered_, keyed, false, [](const Walked& walked) { return walked.keyed; });
}

void TaskListMemo::unplace(const KeyedTask& keyed) {
    if (const auto at = walked_of(keyed); at != ordered_.end()) {
        unshow(*at);
        ordered_.erase(at);
    }
}

void TaskListMemo::show(Walked& walked) {
    const bool descending = shown_->direction == TasksSortDirection::Descending;
    const auto at =
        std::upper_bound(shown_->members.begin(), shown_->members.end(), walked.keyed,
                         [descending](const KeyedTask* wanted, const KeyedTask* member) {
                             return keyed_before(*wanted, *member, descending);
                         });
    shown_->listed.insert(shown_->listed.begin() + (at - shown_->members.begin()), walked.listed);
    shown_->members.insert(at, walked.keyed);
    walked.shown = shown_->stamp;
}

void TaskListMemo::unshow(Walked& walked) {
    if (!shown_ || walked.shown != shown_->stamp) {
        return;
    }
    const auto of_member = [](const KeyedTask* member) { return member; };
    const bool descending = shown_->direction == TasksSortDirection::Descending;
    if (const auto at = place_of(shown_->members, *walked.keyed, descending, of_member);
        at != shown_->members.end()) {
        shown_->listed.erase(shown_->listed.begin() + (at - shown_->members.begin()));
        shown_->members.erase(at);
    }
    walked.shown = 0;
}

bool TaskListMemo::place_again(const TasksContext& context, KeyedTask& keyed) {
    auto inputs = key_inputs(*keyed.task, context.time_zone);
    if (!inputs) {
        error_ = std::move(inputs).error();
        forget();
        return false;
    }
    // An edit of what the key is not made of (an entry's texts, say) moves nothing.
    const bool kept_place = keyed.placed && keyed.completed == inputs->completed &&
                            keyed.key.date == inputs->date &&
                            keyed.key.journal == inputs->journal && keyed.key.name == *inputs->name;
    auto walked = kept_place ? walked_of(keyed) : ordered_.end();
    if (walked == ordered_.end()) {
        if (keyed.placed) {
            unplace(keyed);
        }
        keyed.key.name = *inputs->name;
        keyed.key.date = inputs->date;
        keyed.key.journal = inputs->journal;
        keyed.completed = inputs->completed;
        keyed.placed = true;
        const auto ascending =
            std::upper_bound(ordered_.begin(), ordered_.end(), keyed,
                             [](const KeyedTask& wanted, const Walked& place) {
                                 return keyed_before(wanted, *place.keyed, false);
                             });
        walked = ordered_.insert(ascending, {{&keyed.key, keyed.task}, keyed.key.journal, &keyed});
    }
    if (!shown_) {
        return true;
    }
    const ListContext list{shown_->scope, shown_->direction, shown_->today, context.time_zone};
    auto kept = shown_->filters.matches(*keyed.task, context.reader, list);
    if (!kept) {
        error_ = std::move(kept).error();
        forget();
        return false;
    }
    if (*kept && walked->shown != shown_->stamp) {
        show(*walked);
    } else if (!*kept) {
        unshow(*walked);
    }
    return true;
}

Result<const std::vector<ListedTask>*, temporal::error::Error> TaskListMemo::visible(
    const TasksContext& context, const TasksSectionFilters& filters, const TasksSectionScope& scope,
    TasksSortDirection direction) {
    if (!context.projection) {
        // A projection no one holds: nothing can be kept for the next call.
        const ListContext list{scope, direction, context.today, context.time_zone};
        auto matches = filters.ordered_matches(context.tasks, context.reader, list);
        if (!matches) {
            return Unexpected(std::move(matches).error());
        }
        projection_.reset();
        shown_ = Shown{filters, scope, direction, context.today, std::move(*matches), {}, {}};
        for (const auto& match : shown_->owned) {
            shown_->listed.push_back({&match.key, match.task});
        }
        return &shown_->listed;
    }
    if (!catch_up(context)) {
        return Unexpected(*error_);
    }
    if (shown_ && shown_->filters == filters && shown_->scope == scope &&
        shown_->direction == direction && shown_->today == context.today) {
        return &shown_->listed;
    }
    const auto stamp = ++list_walks_;
    // The one ascending order read forwards, or each part backwards when descending: open tasks
    // come first either way. A part the status excludes is not read at all, nor a task of a
    // kind the filter excludes.
    const ListContext list{scope, direction, context.today, context.time_zone};
    Shown shown{filters, scope, direction, context.today, {}, {}, {}, stamp};
    const auto take = [&](Walked& walked) -> Result<void, temporal::error::Error> {
        if ((filters.kind == TaskKindFilter::Journal && !walked.journal) ||
            (filters.kind == TaskKindFilter::Schedule && walked.journal)) {
            return {};
        }
        auto kept = filters.matches(*walked.listed.task, context.reader, list);
        if (!kept) {
            return Unexpected(std::move(kept).error());
        }
        if (*kept) {
            shown.members.push_back(walked.keyed);
            shown.listed.push_back(walked.listed);
            walked.shown = stamp;
        }
        return {};
    };
    const bool descending = direction == TasksSortDirection::Descending;
    const auto open_count = static_cast<std::size_t>(
        std::partition_point(ordered_.begin(), ordered_.end(),
                             [](const Walked& walked) { return !walked.keyed->completed; }) -
        ordered_.begin());
    struct Part {
        std::size_t begin;
        std::size_t end;
        bool excluded;
    };
    const Part parts[] = {{0, open_count, filters.status == TasksFilter::Completed},
                          {open_count, ordered_.size(), filters.status == TasksFilter::Open}};
    for (const auto& part : parts) {
        for (std::size_t step = 0; !part.excluded && step < part.end - part.begin; ++step) {
            auto taken = take(ordered_[descending ? part.end - 1 - step : part.begin + step]);
            if (!taken) {
                return Unexpected(std::move(taken).error());
            }
        }
    }
    shown_ = std::move(shown);
    return &shown_->listed;
}

std::optional<bool> TaskListMemo::shows(const documents::id::TaskId& task) {
    if (!shown_ || projection_.expired()) {
        return std::nullopt;
    }
    const auto found = keyed_.find(task);
    if (found == keyed_.end() || !found->second.placed) {
        return false;
    }
    const auto walked = walked_of(found->second);
    return walked != ordered_.end() && walked->shown == shown_->stamp;
}

std::optional<documents::id::EntryId> TaskListMemo::entry_for_occurrence(
    const TasksContext& context, const TasksSelection& selection,
    const documents::id::OccurrenceId& occurrence) {
    const auto* task = orvella::get_if<TasksSelection::Task>(&selection.value);
    if (task != nullptr && context.projection && catch_up(context)) {
        const auto found = keyed_.find(documents::id::TaskId::from(task->id));
        const auto* journal =
            found == keyed_.end()
                ? nullptr
                : orvella::get_if<MemoJournal>(&found->second.task->details.value);
        if (journal != nullptr && journal->occurrence_id == occurrence && journal->entry_id) {
            return journal->entry_id;
        }
    }
    return domain::work::entry_id_for_occurrence(context.reader.document(), occurrence);
}

}  // namespace orvella::workspace_activity::screens::tasks
