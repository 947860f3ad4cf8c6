// What the lists of a tasks section derive from the tasks projection, kept between events: every
// task in list order with its key, and the last list shown with what it was computed from. The
// memo does not hold the projection: holding it would make the domain copy the chunks of the task
// profiles it refreshes in place. It follows the projection's record of its in-place refreshes
// instead, keying, placing and testing again only the tasks they touched, and shifting the
// places of the profiles it reads past the profiles inserted or removed; a projection built anew
// is keyed against the keys kept, so only tasks whose key inputs changed are placed again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/core/domain/work/id_keys.hpp"
#include "app/core/workspace_activity/screens/tasks/filters.hpp"
#include "app/core/workspace_activity/task_selection/context.hpp"

namespace orvella::workspace_activity::screens::tasks {

// One task of a list, borrowed from the memo and the projection that listed it.
struct ListedTask {
    const task_selection::order::TaskOrderKey* key;
    const domain::profile::TaskProfile* task;
    // Changes whenever the memo reads the task's profile anew (a refresh that touched it, a
    // projection built again), never otherwise: what is derived from the profile alone can be
    // kept while it stays. None for a list made without a projection.
    const std::uint64_t* revision = nullptr;
    // Where the memo keeps the task while it is listed: a view keeps what it derives from the
    // task at this index, so finding it hashes nothing. Another task may take the index later,
    // always with a new revision.
    std::uint32_t slot = 0;
};

// What a view derives from the listed tasks and keeps between its renders (their rows, say),
// checked against each task's revision. The memo keeps it so it lives as long as the lists do.
class ListedTasksViewCache {
  public:
    virtual ~ListedTasksViewCache() = default;
};

class TaskListMemo {
  public:
    // The listed tasks for these filters, in order; the error when a date cannot be placed.
    Result<const std::vector<ListedTask>*, temporal::error::Error> visible(
        const task_selection::context::TasksContext& context, const TasksSectionFilters& filters,
        const TasksSectionScope& scope, TasksSortDirection direction);
    // Whether the list `visible` gave last shows the task; none when only reading the list can
    // tell (a list made without a projection).
    std::optional<bool> shows(const documents::id::TaskId& task);

    // How often every task of a projection was keyed, and how often a shown list was made by
    // walking every task: what following changes saves.
    std::uint64_t keyings() const { return keyings_; }
    std::uint64_t list_walks() const { return list_walks_; }

    // The view's own, which it creates and fills; the memo only keeps it.
    std::unique_ptr<ListedTasksViewCache>& view_cache() { return view_cache_; }

  private:
    struct KeyedTask {
        task_selection::order::TaskOrderKey key;
        bool completed = false;
        // The profile the last keying walk found, read only by that walk: afterwards its slot
        // says where the profile is.
        domain::profile::TaskListSnapshot::Place found;
        // It has its place in `order_` and its slot.
        bool placed = false;
        std::uint32_t slot = 0;
        // The last walk over the projection that found it, and the keying that last placed it.
        std::uint64_t seen = 0;
        std::uint64_t keyed = 0;
        // Bumped each time its profile is read anew; see ListedTask::revision.
        std::uint64_t revision = 0;
    };
    // What a list walk reads of one placed task, in a slot that stays its own while it is placed:
    // moving a task in the order moves only its slot number. Its profile and the profile's place
    // are in `profiles_` and `places_` at the same index, so following moved profiles reads
    // nothing else.
    struct Slot {
        TaskFilterFacts facts;
        KeyedTask* keyed = nullptr;
        // The stamp of the shown list that lists it, marked while walking the order.
        std::uint64_t shown = 0;
    };
    struct Shown {
        TasksSectionFilters filters;
        TasksSectionScope scope;
        TasksSortDirection direction;
        temporal::date::Date today;
        // Only when computed without a projection to key by.
        std::vector<OrderedMatch> owned;
        // In the list's order, which compares like `members`' keys in its direction; `listed`
        // holds what each member lists, at the same index.
        std::vector<KeyedTask*> members;
        std::vector<ListedTask> listed;
        std::uint64_t stamp = 0;

        bool lists(const TasksSectionFilters& wanted, const TasksSectionScope& wanted_scope,
                   TasksSortDirection wanted_direction, temporal::date::Date day) const;
    };

    // Brings what is kept up to the context's projection; false with `error_` set when a date
    // cannot be placed.
    bool catch_up(const task_selection::context::TasksContext& context);
    // Keys every task of another projection, reusing the keys whose inputs did not change.
    void key_all(const task_selection::context::TasksContext& context);
    // Follows the in-place refreshes of the projection kept; false when it cannot.
    bool follow(const task_selection::context::TasksContext& context);
    // Moves the places of the profiles the memo reads past the profiles inserted and removed since
    // the lists it last saw, and points at the profiles there those shifts may have moved.
    void shift(const domain::profile::TaskListSnapshot& tasks,
               std::span<const domain::profile::TaskListChanges::Shift> shifts);
    // Keys one changed task again and moves it to its places in the order and the shown list;
    // a task whose key did not change keeps its place and is only tested again.
    bool place_again(const task_selection::context::TasksContext& context, KeyedTask& keyed,
                     domain::profile::TaskListSnapshot::Place place);
    // Gives a task being placed a slot of its own, filled from its profile at `place`.
    std::uint32_t take_slot(KeyedTask& keyed, const domain::profile::TaskProfile& task,
                            domain::profile::TaskListSnapshot::Place place,
                            const temporal::timezone::Timezone& zone);
    // Takes a placed task out of the order and the shown list, and frees its slot.
    void unplace(KeyedTask& keyed);
    // The place of a placed task in `order_`.
    std::vector<std::uint32_t>::iterator place_of(const KeyedTask& keyed);
    // Points every slot and the shown list at the profiles at their places.
    void point_at(const domain::profile::TaskListSnapshot& tasks);
    ListedTask listed(std::uint32_t slot) const;
    void show(std::uint32_t slot);
    void unshow(std::uint32_t slot);
    // Shows again the wider list kept for exactly these filters; false when none is.
    bool show_wider(const TasksSectionFilters& filters, const TasksSectionScope& scope,
                    TasksSortDirection direction, temporal::date::Date today);
    // Shows the members of the shown list that these filters keep, keeping that list as a wider
    // one to go back to; only for filters that narrow the shown list's.
    void narrow(const TasksSectionFilters& filters);
    // Marks the slots of the shown list's members with a new stamp.
    void mark_shown();
    void forget();

    std::weak_ptr<const domain::profile::TasksProfile> projection_;
    std::uint64_t version_ = 0;
    // The chunks the projection's lists had copied when last followed.
    std::uint64_t chunk_copies_ = 0;
    std::optional<temporal::timezone::Timezone> zone_;
    std::uint64_t walks_ = 0;
    std::uint64_t keyings_ = 0;
    std::uint64_t list_walks_ = 0;
    std::uint64_t revisions_ = 0;
    std::uint64_t stamps_ = 0;
    // Hashed as two words. Nodes, so slots can point at them.
    std::unordered_map<documents::id::TaskId, KeyedTask, domain::work::IdHash,
                       domain::work::IdEqual>
        keyed_;
    std::vector<Slot> slots_;
    // Where each slot's profile is in the projection's lists; none for a free slot or a profile
    // removed and not yet followed.
    std::vector<std::optional<domain::profile::TaskListSnapshot::Place>> places_;
    std::vector<const domain::profile::TaskProfile*> profiles_;
    std::vector<std::uint32_t> free_slots_;
    // The slots of the placed tasks: open tasks first, then completed ones, each part ascending.
    std::vector<std::uint32_t> order_;
    std::optional<temporal::error::Error> error_;
    std::optional<Shown> shown_;
    // The lists the shown one was narrowed from, widest first, while the tasks stay as they were
    // (only the shown list follows changes): deleting characters typed into the search goes back
    // to them without testing a task. Each is at most the size of the one before it; at most 32.
    std::vector<Shown> wider_;
    std::unique_ptr<ListedTasksViewCache> view_cache_;
};

}  // namespace orvella::workspace_activity::screens::tasks
