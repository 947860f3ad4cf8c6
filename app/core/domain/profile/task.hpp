// The read-side picture of one task, complete enough to show and filter it without the
// document; the sorted, split lists of such pictures; and the workspace-wide list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/occurrence.hpp"
#include "app/core/domain/error/error.hpp"
#include "app/core/domain/profile/summary.hpp"
#include "app/core/domain/profile/task_entry.hpp"
#include "app/core/domain/profile/task_list_changes.hpp"
#include "lib/chunked_list/chunked_list.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/error.hpp"
#include "lib/temporal/timezone.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::domain::profile {

using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;

struct RemovalCounts {
    std::uint64_t occurrences = 0;
    std::uint64_t tasks = 0;
    std::uint64_t entries = 0;
    friend bool operator==(const RemovalCounts&, const RemovalCounts&) = default;
};

enum class DeleteUnavailableKind { CompletedHistory, MissingAction, Refused, InvariantViolation };
enum class EndUnavailableKind {
    NotRecurring,
    NoCompletedHistory,
    AlreadyEnded,
    MissingAction,
    Refused,
    InvariantViolation,
    // The action is its contact's only open next step: the person can plan another and end it.
    OnlyNextAction
};

template <class Kind>
struct UnavailableReason {
    Kind kind;
    // Only for an invariant violation: the rules' refusal, which the view says in the person's
    // words.
    std::optional<error::Error> refusal;
    friend bool operator==(const UnavailableReason&, const UnavailableReason&) = default;
};

struct TaskDeleteAvailability {
    bool available = false;
    std::optional<RemovalCounts> impact;
    std::optional<UnavailableReason<DeleteUnavailableKind>> unavailable_reason;
    bool requires_next_action = false;
    friend bool operator==(const TaskDeleteAvailability&, const TaskDeleteAvailability&) = default;
};

struct TaskEndAvailability {
    bool available = false;
    std::optional<RemovalCounts> impact;
    std::optional<UnavailableReason<EndUnavailableKind>> unavailable_reason;
    friend bool operator==(const TaskEndAvailability&, const TaskEndAvailability&) = default;
};

struct TaskActionProfile {
    std::string name;
    std::optional<Recurrence> recurrence;
    ActionId action_id;
    IndividualId target;
    ActionKind kind;
    Owner owner;
    friend bool operator==(const TaskActionProfile&, const TaskActionProfile&) = default;
};

struct TaskOccurrenceProfile {
    std::optional<temporal::time::Instant> completed_at;
    std::string name;
    OccurrenceId occurrence_id;
    ActionId action_id;
    IndividualId target;
    ActionKind kind;
    Owner owner;
    documents::work::occurrence::OccurrenceState state;
    temporal::date::Date date;
    // Scheduled, not completed, for the user or an existing active contact.
    bool is_active = false;
    friend bool operator==(const TaskOccurrenceProfile&, const TaskOccurrenceProfile&) = default;
};

// The completed journal entry that deferred to a schedule task's day.
struct TaskSourceSnapshot {
    EntryId entry_id;
    OccurrenceId occurrence_id;
    ActionId action_id;
    friend bool operator==(const TaskSourceSnapshot&, const TaskSourceSnapshot&) = default;
};

struct TaskProfileDetails {
    struct Journal {
        TaskDeleteAvailability delete_availability;
        TaskEndAvailability end;
        TaskActionProfile action;
        TaskOccurrenceProfile occurrence;
        ActionId action_id;
        OccurrenceId occurrence_id;
        std::optional<TaskEntryProfile> entry;
        std::optional<EntryId> entry_id;
        friend bool operator==(const Journal&, const Journal&) = default;
    };
    struct Schedule {
        std::optional<TaskSourceSnapshot> source;
        friend bool operator==(const Schedule&, const Schedule&) = default;
    };

    Variant<Journal, Schedule> value;

    friend bool operator==(const TaskProfileDetails&, const TaskProfileDetails&) = default;
};

struct TaskProfile {
    std::optional<temporal::time::Instant> completed_at;
    TaskProfileDetails details;
    IndividualSummary individual;
    TaskId task_id;
    IndividualId individual_id;
    temporal::date::Date created;
    temporal::date::Date due;

    // None when a record it needs is missing.
    static std::optional<TaskProfile> from_document(
        const WorkspaceDocument& document, const work_index::WorkspaceWorkIndex& index,
        const TaskId& task_id, const documents::work::task::TaskDocument& task);

    // (due, 0 for a schedule task and 1 for a journal task, task id text).
    std::tuple<temporal::date::Date, std::uint8_t, std::string> sort_key() const;

    // Completed schedule task: its completion day in the zone; completed journal task: the
    // occurrence's date; open task: its due date.
    Result<temporal::date::Date, temporal::error::Error> date(
        const temporal::timezone::Timezone& timezone) const;

    friend bool operator==(const TaskProfile&, const TaskProfile&) = default;
};

// The page integration queries cut from an ordered list: skip `offset`, then at most `limit`.
template <class T>
std::span<const T> page(std::span<const T> list, std::size_t offset,
                        std::optional<std::size_t> limit) {
    if (offset >= list.size()) {
        return {};
    }
    const std::size_t remaining = list.size() - offset;
    return list.subspan(offset, limit ? std::min(*limit, remaining) : remaining);
}

// A list in chunks that copies share: a cached list a reader holds is copied by its chunks, and
// an in-place refresh then copies only the chunks it changes.
using TaskList = ChunkedList<TaskProfile>;

struct TaskListSnapshot {
    TaskList due_by_today;
    TaskList due_after_today;

    // Where a listed profile is: its list (0: due by today, 1: due after today), its index there.
    struct Place {
        std::uint8_t list = 0;
        std::size_t index = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };
    const TaskProfile& at(Place place) const {
        return (place.list == 0 ? due_by_today : due_after_today)[place.index];
    }
    // The profile at `place`, to change; its chunk is copied first while a copy shares it.
    TaskProfile& edit(Place place) {
        return (place.list == 0 ? due_by_today : due_after_today).edit(place.index);
    }

    static TaskListSnapshot from_document_where(
        const WorkspaceDocument& document, const work_index::WorkspaceWorkIndex& index,
        const std::function<bool(const TaskProfile&)>& filter, temporal::date::Date today);
    static TaskListSnapshot for_workspace(const WorkspaceDocument& document,
                                          const work_index::WorkspaceWorkIndex& index,
                                          temporal::date::Date today);
    static TaskListSnapshot for_individual(const WorkspaceDocument& document,
                                           const work_index::WorkspaceWorkIndex& index,
                                           const IndividualId& individual,
                                           temporal::date::Date today);
    static TaskListSnapshot for_targets(const WorkspaceDocument& document,
                                        const work_index::WorkspaceWorkIndex& index,
                                        const std::unordered_set<IndividualId>& targets,
                                        temporal::date::Date today);

    // The profiles of this list for the individuals `wanted` accepts, in this list's order.
    // Taken from the workspace's list, they are the ones for_targets would build from the same
    // document, index and day, in the same order.
    template <class Wanted>
    TaskListSnapshot selected(const Wanted& wanted) const {
        TaskListSnapshot chosen;
        for (const auto& [from, into] : {std::pair{&due_by_today, &chosen.due_by_today},
                                         std::pair{&due_after_today, &chosen.due_after_today}}) {
            std::copy_if(from->begin(), from->end(), std::back_inserter(*into),
                         [&](const TaskProfile& profile) { return wanted(profile.individual_id); });
        }
        return chosen;
    }

    // Takes `summary` into the listed profiles of its individual's tasks, which keep their
    // places; gives the tasks whose profiles it changed.
    std::vector<TaskId> refresh_summary(const WorkspaceDocument& document,
                                        const work_index::WorkspaceWorkIndex& index,
                                        const IndividualSummary& summary);

    friend bool operator==(const TaskListSnapshot&, const TaskListSnapshot&) = default;

  private:
    // The profiles of the listed tasks that the filter accepts, split at today and sorted.
    static TaskListSnapshot from_tasks(const WorkspaceDocument& document,
                                       const work_index::WorkspaceWorkIndex& index,
                                       std::span<const TaskId> task_ids,
                                       const std::function<bool(const TaskProfile&)>& filter,
                                       temporal::date::Date today);
};

struct TasksProfile {
    IndividualSummary user;
    TaskListSnapshot tasks;
    // What the refreshes below changed; bookkeeping, not part of what the profile shows.
    TaskListChanges changes;

    static TasksProfile from_document(const WorkspaceDocument& document,
                                      const work_index::WorkspaceWorkIndex& index,
                                      temporal::date::Date today);
    // The listed profile of this task; none when the document does not hold the task or no
    // profile of it is listed.
    const TaskProfile* find(const WorkspaceDocument& document, const TaskId& task_id) const;
    // Where that profile is listed.
    std::optional<TaskListSnapshot::Place> place_of(const WorkspaceDocument& document,
                                                    const TaskId& task_id) const;
    // Rebuilds the entry part of the journal profiles of these entries; nothing is re-sorted.
    void refresh_entry_details(const WorkspaceDocument& document,
                               const work_index::WorkspaceWorkIndex& index,
                               std::span<const EntryId> entry_ids);
    // Builds the profiles of these tasks again, in their places of the lists split at `today`:
    // replaced, removed when a record they need is gone, inserted when new. Every task must be
    // in the document, with the due date and kind its listed profile has. Gives the individuals
    // of the profiles replaced, removed or inserted.
    std::vector<IndividualId> refresh_tasks(const WorkspaceDocument& document,
                                            const work_index::WorkspaceWorkIndex& index,
                                            std::span<const TaskId> task_ids,
                                            temporal::date::Date today);
    // Removes the listed profiles of these tasks as they were (their due date and kind then,
    // which place them), for tasks a change removed or moved. Gives the individuals of the
    // profiles removed.
    std::vector<IndividualId> remove_tasks_as_were(
        std::span<const std::pair<TaskId, documents::work::task::TaskDocument>> tasks);
    // Takes the individual's summary as the document now holds it into the user and the
    // individual's profiles; nothing moves.
    void refresh_summary(const WorkspaceDocument& document,
                         const work_index::WorkspaceWorkIndex& index,
                         const IndividualSummary& summary);
    // Works out again the delete and end previews of the journal profiles of these actions,
    // which depend on which entries name the actions' occurrences.
    void refresh_action_availability(const WorkspaceDocument& document,
                                     const work_index::WorkspaceWorkIndex& index,
                                     std::span<const ActionId> action_ids);

    friend bool operator==(const TasksProfile& left, const TasksProfile& right) {
        return left.user == right.user && left.tasks == right.tasks;
    }
};

}  // namespace orvella::domain::profile
