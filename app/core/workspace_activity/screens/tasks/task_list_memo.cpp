/*
 * Keeps a projection's tasks sorted between calls, so that listing them again need not sort and
 * filter everything. `visible` is the entry: `catch_up` first brings the memo up to date,
 * replaying the recorded changes in `follow` or else comparing every task in `key_all`. Then the
 * shown list is reused, a wider one restored, the shown one narrowed, or the order walked. A slot
 * is one task's index into `slots_`, `places_` and `profiles_`, while `order_` holds the slots in
 * ascending order. A slot is in the shown list when its stamp equals that list's stamp.
 */
#include "app/core/workspace_activity/screens/tasks/task_list_memo.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace orvella::workspace_activity::screens::tasks {

namespace {

using domain::profile::TaskListSnapshot;
using domain::profile::TaskProfile;
using Place = TaskListSnapshot::Place;
using task_selection::context::TasksContext;
using MemoJournal = domain::profile::TaskProfileDetails::Journal;

// What a task's place in the order is made of.
struct KeyInputs {
    // Borrowed from the profile, so it has to be copied into the key before the profile moves or
    // goes.
    const std::string* name;
    temporal::date::Date date;
    bool journal;
    bool completed;
};

// Fails when the task's date cannot be told in `zone`. Both callers then store the error and drop
// the whole memo, since a task without a date has no place in the order.
Result<KeyInputs, temporal::error::Error> key_inputs(const TaskProfile& task,
                                                     const temporal::timezone::Timezone& zone) {
    auto date = task.date(zone);
    if (!date) {
        return Unexpected(std::move(date).error());
    }
    // A journal task sorts by its action's name and any other by the individual's display name, so
    // renaming either one changes the key and moves the task.
    const auto* journal = orvella::get_if<MemoJournal>(&task.details.value);
    return KeyInputs{journal != nullptr ? &journal->action.name : &task.individual.display_name,
                     *date, journal != nullptr, task.completed_at.has_value()};
}

// Whether `left` comes before `right` in a list read in this direction.
template <class Keyed>
bool keyed_before(const Keyed& left, const Keyed& right, bool descending) {
    // Completion is not part of the key and is passed beside it. Swapping the arguments instead of
    // passing `descending` would put completed tasks ahead of open ones.
    return task_selection::order::compare(left.key, left.completed, right.key, right.completed,
                                          descending) < 0;
}

// The place of `keyed` among `places` sorted in this direction (each place read through
// `keyed_of`), if it has one.
template <class Place, class Keyed, class KeyedOf>
typename std::vector<Place>::iterator find_place(std::vector<Place>& places, const Keyed& keyed,
                                                 bool descending, KeyedOf keyed_of) {
    // The binary search needs `places` sorted in this direction and the key of `keyed` unchanged
    // since it was placed.
    const auto at = std::lower_bound(places.begin(), places.end(), keyed,
                                     [&](const Place& place, const Keyed& wanted) {
                                         return keyed_before(*keyed_of(place), wanted, descending);
                                     });
    // Compared by address, so another task that compares equal is not taken for this one.
    if (at != places.end() && keyed_of(*at) == &keyed) {
        return at;
    }
    // When the search lands elsewhere, a scan of all places decides; it gives `end()` if the task
    // has none.
    return std::find_if(places.begin(), places.end(),
                        [&](const Place& place) { return keyed_of(place) == &keyed; });
}

// One number for both lists, which `follow` compares with the kept one to learn that profiles have
// moved to copied chunks.
std::uint64_t chunk_copies(const TaskListSnapshot& tasks) {
    return tasks.due_by_today.chunk_copies() + tasks.due_after_today.chunk_copies();
}

}  // namespace

// Leaves `error_` as it is, because callers set it just before and `catch_up` reads it afterwards.
// The counters also run on, so stamps and revisions given out earlier are not given out again.
void TaskListMemo::forget() {
    keyed_.clear();
    slots_.clear();
    places_.clear();
    profiles_.clear();
    free_slots_.clear();
    order_.clear();
    shown_.reset();
    wider_.clear();
    projection_.reset();
    version_ = 0;
}

bool TaskListMemo::catch_up(const TasksContext& context) {
    // An expired `projection_` locks to null, which cannot equal the projection that `visible` has
    // checked. After an error the memo is empty, so there is nothing to replay changes onto.
    const bool reusable =
        zone_ && *zone_ == context.time_zone && !error_ && projection_.lock() == context.projection;
    if (reusable && version_ == context.projection->changes.version()) {
        return true;
    }
    // The wider lists hold addresses of profiles and keyed tasks, and `follow` keeps just `shown_`
    // and the order current. Left here, they would point at what has moved or gone.
    wider_.clear();
    if (reusable && follow(context)) {
        return !error_;
    }
    key_all(context);
    return !error_;
}

// Keys of an earlier projection are reused: a task whose key inputs are the same keeps its key and
// its order relative to the others, so only new or changed tasks are sorted.
void TaskListMemo::key_all(const TasksContext& context) {
    if (!zone_ || *zone_ != context.time_zone || error_) {
        forget();
    }
    projection_ = context.projection;
    version_ = context.projection->changes.version();
    chunk_copies_ = chunk_copies(context.tasks);
    zone_ = context.time_zone;
    // Its entries point at profiles and slots that are replaced below.
    shown_.reset();
    error_.reset();
    ++keyings_;
    // This number marks the pass: `seen` equal to it means the task is still in the projection,
    // `keyed` equal to it means its key was written in this pass.
    const auto keying = ++walks_;
    std::vector<KeyedTask*> placed;
    std::uint8_t list_number = 0;
    for (const auto* list : {&context.tasks.due_by_today, &context.tasks.due_after_today}) {
        for (auto at = list->begin(); at != list->end(); ++at) {
            const TaskProfile& task = *at;
            auto inputs = key_inputs(task, context.time_zone);
            if (!inputs) {
                error_ = std::move(inputs).error();
                forget();
                return;
            }
            // `placed` and `slots_` keep the addresses of these map values, so inserting or
            // erasing other tasks must not move them.
            auto& keyed = keyed_.try_emplace(task.task_id).first->second;
            keyed.found = {list_number, at.index()};
            keyed.seen = keying;
            if (keyed.placed && keyed.completed == inputs->completed &&
                keyed.key.date == inputs->date && keyed.key.journal == inputs->journal &&
                keyed.key.name == *inputs->name) {
                // `keyed.keyed` stays at an older number, which is how the loop over `order_`
                // recognises a task that keeps its place.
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
        ++list_number;
    }
    // The tasks kept in place stay in their order; the others are merged in.
    std::vector<KeyedTask*> kept;
    kept.reserve(order_.size());
    // Has to run before the erase below, while the slots of vanished tasks still point at live
    // entries. With an order of A, B, C, D where B has a new date, C is gone and E is new, `kept`
    // is A, D and `placed` holds B, E. Leaving tasks out of a sorted order keeps it sorted, as the
    // merge requires.
    for (const auto slot : order_) {
        auto* keyed = slots_[slot].keyed;
        if (keyed->seen == keying && keyed->keyed != keying) {
            kept.push_back(keyed);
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
    // Slots in the order's order, so walking the order reads them one after the other.
    slots_.clear();
    places_.clear();
    profiles_.clear();
    free_slots_.clear();
    order_.clear();
    order_.reserve(merged.size());
    // With no free slots, `take_slot` appends, so the first task gets slot 0, the next slot 1.
    // Every task also gets a new revision here, even one whose key was kept.
    for (auto* keyed : merged) {
        order_.push_back(
            take_slot(*keyed, context.tasks.at(keyed->found), keyed->found, context.time_zone));
    }
}

void TaskListMemo::shift(const domain::profile::TaskListSnapshot& tasks,
                         std::span<const domain::profile::TaskListChanges::Shift> shifts) {
    // Per list: below the first shift's place nothing moved; far enough past the last one every
    // profile moved by the shifts' balance; only in between are the shifts followed one by one.
    struct Rebase {
        // The list's size after the shifts; a place that ends up at or past it is dropped.
        std::size_t size = 0;
        std::size_t untouched_below = SIZE_MAX;
        // A list without shifts keeps 0 here and a balance of 0, so all its places take the first
        // branch in `moved` and stay unchanged.
        std::size_t balanced_from = 0;
        std::ptrdiff_t balance = 0;
    };
    std::array<Rebase, 2> rebases;
    std::size_t at = 0;
    for (const auto* list : {&tasks.due_by_today, &tasks.due_after_today}) {
        rebases[at++] = {list->size()};
    }
    for (const auto& shift : shifts) {
        auto& rebase = rebases[shift.list];
        rebase.untouched_below = std::min(rebase.untouched_below, shift.at);
        // The margin is the number of shifts, as earlier ones can bring an index that much closer
        // to a later one. With a single insertion at 5, places below 5 stay, place 5 is followed
        // by itself, and from 6 on the balance applies: 7 becomes 8.
        rebase.balanced_from = std::max(rebase.balanced_from, shift.at + shifts.size());
        rebase.balance += shift.inserted ? 1 : -1;
    }
    // Where the profile at `before` is now; none when it was removed.
    const auto moved = [&](const std::optional<Place>& before) -> std::optional<Place> {
        if (!before) {
            return std::nullopt;
        }
        const auto& rebase = rebases[before->list];
        auto index = before->index;
        if (index >= rebase.balanced_from) {
            // A negative balance wraps when cast, and the unsigned addition wraps back: 7 with a
            // balance of -1 gives 6.
            index += static_cast<std::size_t>(rebase.balance);
        } else if (index >= rebase.untouched_below) {
            const auto followed = domain::profile::shifted(before->list, index, shifts);
            if (!followed) {
                return std::nullopt;
            }
            index = *followed;
        }
        return index < rebase.size ? std::optional(Place{before->list, index}) : std::nullopt;
    };
    // An insertion or removal moves only the profiles of the chunk it touched (or split), within
    // a chunk's length of its place: every other profile is still where the memo read it.
    const auto reach = domain::profile::TaskList::max_chunk + shifts.size() + 1;
    // True when place and shift are less than `reach` apart. It is written as two additions
    // because subtracting unsigned indices could wrap. A missing place counts as near, so its
    // profile is set to null.
    const auto near_shift = [&](const std::optional<Place>& place) {
        return !place || std::any_of(shifts.begin(), shifts.end(), [&](const auto& shift) {
            return shift.list == place->list && place->index + reach > shift.at &&
                   shift.at + reach > place->index;
        });
    };
    for (std::size_t slot = 0; slot < places_.size(); ++slot) {
        auto& place = places_[slot];
        // Taken from the place before the move, so it has to come before `place` is overwritten.
        const bool near = near_shift(place);
        place = moved(place);
        if (near) {
            profiles_[slot] = place ? &tasks.at(*place) : nullptr;
        }
    }
    if (shown_) {
        for (std::size_t shown = 0; shown < shown_->members.size(); ++shown) {
            // Entries hold copies of the profile addresses, so they are built again once
            // `profiles_` is current. Who is listed, and in what order, does not change here.
            shown_->listed[shown] = listed(shown_->members[shown]->slot);
        }
    }
}

// Looks up every profile again from its place, so the places must already follow the latest
// shifts.
void TaskListMemo::point_at(const TaskListSnapshot& tasks) {
    for (std::size_t slot = 0; slot < places_.size(); ++slot) {
        profiles_[slot] = places_[slot] ? &tasks.at(*places_[slot]) : nullptr;
    }
    if (shown_) {
        for (std::size_t shown = 0; shown < shown_->members.size(); ++shown) {
            shown_->listed[shown] = listed(shown_->members[shown]->slot);
        }
    }
}

bool TaskListMemo::follow(const TasksContext& context) {
    const auto& profile = *context.projection;
    auto changed = profile.changes.since(version_);
    // Nothing in the memo has been altered yet, so the caller can go on to key every task.
    if (!changed) {
        return false;
    }
    version_ = profile.changes.version();
    // Profiles inserted or removed moved the others: the memo's places follow by position, in one
    // pass that looks up only the profiles near an insertion or removal.
    if (!changed->shifts.empty()) {
        shift(profile.tasks, changed->shifts);
    }
    // A refresh that copied chunks still shared with an earlier projection moved their profiles.
    if (chunk_copies(profile.tasks) != chunk_copies_) {
        chunk_copies_ = chunk_copies(profile.tasks);
        point_at(profile.tasks);
    }
    domain::work::IdSet<documents::id::TaskId> handled;
    for (const auto& task_id : changed->tasks) {
        // A task may be named several times among the changes; its present state is read once.
        if (!handled.insert(task_id)) {
            continue;
        }
        const auto place = profile.place_of(context.reader.document(), task_id);
        auto found = keyed_.find(task_id);
        if (!place) {
            // Its profile is gone with its record.
            if (found != keyed_.end()) {
                if (found->second.placed) {
                    // Comes before the erase because `order_`, the slot and the shown members
                    // still lead to this entry.
                    unplace(found->second);
                }
                keyed_.erase(found);
            }
            continue;
        }
        if (found == keyed_.end()) {
            found = keyed_.try_emplace(task_id).first;
            found->second.key.task_id = documents::id::to_string(task_id);
        }
        if (!place_again(context, found->second, *place)) {
            // True although it failed: false would make `catch_up` key everything anew, while
            // `error_` already tells it of the failure.
            return true;
        }
    }
    return true;
}

// The caller puts the returned slot into `order_`. The stamp of 0 means the slot is not in the
// shown list yet, and the new revision tells views that the row they kept is out of date.
std::uint32_t TaskListMemo::take_slot(KeyedTask& keyed, const TaskProfile& task, Place place,
                                      const temporal::timezone::Timezone& zone) {
    std::uint32_t slot = 0;
    if (free_slots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        places_.emplace_back();
        profiles_.push_back(nullptr);
    } else {
        // A freed slot is reused, so after edits the slot numbers no longer follow the order.
        slot = free_slots_.back();
        free_slots_.pop_back();
    }
    slots_[slot] = {TaskFilterFacts::of(task, zone), &keyed, 0};
    places_[slot] = place;
    profiles_[slot] = &task;
    keyed.slot = slot;
    keyed.placed = true;
    keyed.revision = ++revisions_;
    return slot;
}

std::vector<std::uint32_t>::iterator TaskListMemo::place_of(const KeyedTask& keyed) {
    return find_place(order_, keyed, false,
                      [this](std::uint32_t slot) { return slots_[slot].keyed; });
}

// The key must still be the one the task was placed with, as both searches go by it. `unshow`
// reads the slot's task and so runs before the slot is cleared.
void TaskListMemo::unplace(KeyedTask& keyed) {
    if (const auto at = place_of(keyed); at != order_.end()) {
        order_.erase(at);
    }
    unshow(keyed.slot);
    slots_[keyed.slot] = {};
    places_[keyed.slot].reset();
    profiles_[keyed.slot] = nullptr;
    free_slots_.push_back(keyed.slot);
    keyed.placed = false;
}

// Key and revision are pointers into the keyed task, so an entry is good only as long as that task
// stays in `keyed_`.
ListedTask TaskListMemo::listed(std::uint32_t slot) const {
    return {&slots_[slot].keyed->key, profiles_[slot], &slots_[slot].keyed->revision, slot};
}

// Needs a shown list that does not hold the slot yet, or the task would be listed twice. If plan
// and walk are shown and call sorts between them, it goes in at index 1 of both vectors.
void TaskListMemo::show(std::uint32_t slot) {
    auto* keyed = slots_[slot].keyed;
    const bool descending = shown_->direction == TasksSortDirection::Descending;
    const auto at =
        std::upper_bound(shown_->members.begin(), shown_->members.end(), keyed,
                         [descending](const KeyedTask* wanted, const KeyedTask* member) {
                             return keyed_before(*wanted, *member, descending);
                         });
    // `listed` goes first because inserting into `members` may invalidate `at`, from which the
    // shared index is computed.
    shown_->listed.insert(shown_->listed.begin() + (at - shown_->members.begin()), listed(slot));
    shown_->members.insert(at, keyed);
    slots_[slot].shown = shown_->stamp;
}

void TaskListMemo::unshow(std::uint32_t slot) {
    // An older stamp or 0 means the task is not listed, which saves the search.
    if (!shown_ || slots_[slot].shown != shown_->stamp) {
        return;
    }
    const auto of_member = [](const KeyedTask* member) { return member; };
    const bool descending = shown_->direction == TasksSortDirection::Descending;
    if (const auto at = find_place(shown_->members, *slots_[slot].keyed, descending, of_member);
        at != shown_->members.end()) {
        shown_->listed.erase(shown_->listed.begin() + (at - shown_->members.begin()));
        shown_->members.erase(at);
    }
    slots_[slot].shown = 0;
}

bool TaskListMemo::place_again(const TasksContext& context, KeyedTask& keyed, Place place) {
    const TaskProfile& task = context.tasks.at(place);
    auto inputs = key_inputs(task, context.time_zone);
    if (!inputs) {
        error_ = std::move(inputs).error();
        forget();
        return false;
    }
    // An edit of what the key is not made of (an entry's texts, say) moves nothing.
    const bool kept_place = keyed.placed && keyed.completed == inputs->completed &&
                            keyed.key.date == inputs->date &&
                            keyed.key.journal == inputs->journal && keyed.key.name == *inputs->name;
    if (kept_place) {
        slots_[keyed.slot].facts = TaskFilterFacts::of(task, context.time_zone);
        places_[keyed.slot] = place;
        profiles_[keyed.slot] = &task;
        keyed.revision = ++revisions_;
    } else {
        // Has to happen before the key is rewritten below, or the binary search would look for the
        // old place by the new key. This also takes the task off the shown list; it is shown again
        // further down if it still matches.
        if (keyed.placed) {
            unplace(keyed);
        }
        keyed.key.name = *inputs->name;
        keyed.key.date = inputs->date;
        keyed.key.journal = inputs->journal;
        keyed.completed = inputs->completed;
        const auto ascending =
            std::upper_bound(order_.begin(), order_.end(), keyed,
                             [this](const KeyedTask& wanted, std::uint32_t slot) {
                                 return keyed_before(wanted, *slots_[slot].keyed, false);
                             });
        // `take_slot` does not touch `order_`, so the iterator found above is still valid.
        order_.insert(ascending, take_slot(keyed, task, place, context.time_zone));
    }
    const auto slot = keyed.slot;
    if (!shown_) {
        return true;
    }
    // Uses the day the list was made for, not the context's. If the day has changed, `visible`
    // finds that out after catching up and makes another list.
    const ListContext list{shown_->scope, shown_->direction, shown_->today, context.time_zone};
    auto kept = shown_->filters.matches(slots_[slot].facts, task, context.reader, list);
    if (!kept) {
        error_ = std::move(kept).error();
        forget();
        return false;
    }
    if (*kept && slots_[slot].shown != shown_->stamp) {
        show(slot);
    } else if (!*kept) {
        unshow(slot);
    }
    return true;
}

// The result points into `shown_`, so a later call may change or replace it.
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
        wider_.clear();
        shown_ = Shown{filters, scope, direction, context.today, std::move(*matches), {}, {}};
        // Filled after the matches have moved into `shown_`, since the entries point at the keys
        // there. They have no revision, so a view cannot tell from them whether a row is current.
        for (const auto& match : shown_->owned) {
            shown_->listed.push_back({&match.key, match.task, nullptr});
        }
        return &shown_->listed;
    }
    if (!catch_up(context)) {
        // Copied, not moved out: `error_` must stay set so that the next call keys everything
        // anew.
        return Unexpected(*error_);
    }
    if ((shown_ && shown_->lists(filters, scope, direction, context.today)) ||
        show_wider(filters, scope, direction, context.today)) {
        return &shown_->listed;
    }
    // Narrowing tests just the tasks already shown, so scope, direction and day must be the same
    // and the new filters must not admit others.
    if (shown_ && shown_->scope == scope && shown_->direction == direction &&
        shown_->today == context.today && filters.narrows(shown_->filters)) {
        narrow(filters);
        return &shown_->listed;
    }
    wider_.clear();
    ++list_walks_;
    // A new stamp makes the marks of earlier lists stale at once, without clearing them slot by
    // slot.
    const auto stamp = ++stamps_;
    // The one ascending order read forwards, or each part backwards when descending: open tasks
    // come first either way. A part the status excludes is not read at all.
    const ListContext list{scope, direction, context.today, context.time_zone};
    Shown shown{filters, scope, direction, context.today, {}, {}, {}, stamp};
    const auto take = [&](std::uint32_t slot) -> Result<void, temporal::error::Error> {
        auto kept = filters.matches(slots_[slot].facts, *profiles_[slot], context.reader, list);
        if (!kept) {
            return Unexpected(std::move(kept).error());
        }
        if (*kept) {
            shown.members.push_back(slots_[slot].keyed);
            shown.listed.push_back(listed(slot));
            slots_[slot].shown = stamp;
        }
        return {};
    };
    const bool descending = direction == TasksSortDirection::Descending;
    // Works because the ascending order has its open tasks first; `open_count` is the index of the
    // first completed one.
    const auto open_count =
        static_cast<std::size_t>(std::partition_point(order_.begin(), order_.end(),
                                                      [this](std::uint32_t slot) {
                                                          return !slots_[slot].keyed->completed;
                                                      }) -
                                 order_.begin());
    struct Part {
        std::size_t begin;
        std::size_t end;
        bool excluded;
    };
    const Part parts[] = {{0, open_count, filters.status == TasksFilter::Completed},
                          {open_count, order_.size(), filters.status == TasksFilter::Open}};
    for (const auto& part : parts) {
        // With five tasks, two of them open, the parts are 0 to 1 and 2 to 4. Ascending reads 0,
        // 1, 2, 3, 4 and descending reads 1, 0, 4, 3, 2.
        for (std::size_t step = 0; !part.excluded && step < part.end - part.begin; ++step) {
            auto taken = take(order_[descending ? part.end - 1 - step : part.begin + step]);
            if (!taken) {
                return Unexpected(std::move(taken).error());
            }
        }
    }
    shown_ = std::move(shown);
    return &shown_->listed;
}

bool TaskListMemo::Shown::lists(const TasksSectionFilters& wanted,
                                const TasksSectionScope& wanted_scope,
                                TasksSortDirection wanted_direction,
                                temporal::date::Date day) const {
    return filters == wanted && scope == wanted_scope && direction == wanted_direction &&
           today == day;
}

// `wider_` runs from the widest list to the narrowest. With "", "c" and "ch" kept and "che" shown,
// going back to "ch" makes that the shown list, leaves "" and "c" kept, and discards "che".
bool TaskListMemo::show_wider(const TasksSectionFilters& filters, const TasksSectionScope& scope,
                              TasksSortDirection direction, temporal::date::Date today) {
    const auto found = std::find_if(wider_.begin(), wider_.end(), [&](const Shown& wider) {
        return wider.lists(filters, scope, direction, today);
    });
    if (found == wider_.end()) {
        return false;
    }
    shown_ = std::move(*found);
    wider_.erase(found, wider_.end());
    // The slots carry the stamps of lists shown since, so the restored list takes a new stamp and
    // marks its members again.
    shown_->stamp = ++stamps_;
    mark_shown();
    return true;
}

void TaskListMemo::narrow(const TasksSectionFilters& filters) {
    // Only the search differs from the shown list's filters, which its members passed. Their
    // profiles lie apart, so what the search reads is asked for some members ahead.
    constexpr std::size_t texts_ahead = 4;
    constexpr std::size_t profiles_ahead = 2 * texts_ahead;
    // Refers into `shown_`, which is moved away below, so it must not be used after the loop.
    const auto& listed = shown_->listed;
    Shown narrower{filters, shown_->scope, shown_->direction, shown_->today, {}, {}, {}, ++stamps_};
    for (std::size_t member = 0; member < listed.size(); ++member) {
        // At member 0 the profile of member 8 is asked for, at member 4 its texts, and at member 8
        // both are read. Near the end of the list there is nothing left to ask for.
        if (member + profiles_ahead < listed.size()) {
            TasksSectionFilters::prefetch_search_profile(*listed[member + profiles_ahead].task);
        }
        if (member + texts_ahead < listed.size()) {
            TasksSectionFilters::prefetch_search_texts(*listed[member + texts_ahead].task);
        }
        if (filters.matches_search(*listed[member].task)) {
            narrower.members.push_back(shown_->members[member]);
            narrower.listed.push_back(listed[member]);
        }
    }
    // A long search every task holds (a phrase all entries share) would otherwise keep a list of
    // every task a keystroke: past the bound, the oldest list but the widest is dropped.
    constexpr std::size_t kept_lists = 32;
    // Index 0 is the widest list. Typing 40 characters one at a time, starting from a walked
    // one-character list, leaves the lists of lengths 1 and 9 to 39 here, with length 40 shown.
    if (wider_.size() == kept_lists) {
        wider_.erase(wider_.begin() + 1);
    }
    wider_.push_back(std::move(*shown_));
    shown_ = std::move(narrower);
    mark_shown();
}

void TaskListMemo::mark_shown() {
    for (const auto* member : shown_->members) {
        slots_[member->slot].shown = shown_->stamp;
    }
}

// Answers as of the last `visible` call, without catching up. There is no answer when nothing is
// shown or the projection is gone, which includes a list made without a held projection.
std::optional<bool> TaskListMemo::shows(const documents::id::TaskId& task) {
    if (!shown_ || projection_.expired()) {
        return std::nullopt;
    }
    const auto found = keyed_.find(task);
    if (found == keyed_.end() || !found->second.placed) {
        return false;
    }
    return slots_[found->second.slot].shown == shown_->stamp;
}

}  // namespace orvella::workspace_activity::screens::tasks
