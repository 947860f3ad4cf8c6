// The record the cached tasks profile keeps of its own in-place refreshes, so that values derived
// from its lists can follow what changed instead of deriving everything again, and need not hold
// the profile (which would make the next refresh copy every profile first).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/core/documents/id.hpp"

namespace orvella::domain::profile {

class TaskListChanges {
  public:
    // One profile inserted into or removed from a list (0: due by today, 1: due after today) at
    // its index there when it happened: the profiles after it moved by one place.
    struct Shift {
        std::uint8_t list = 0;
        bool inserted = false;
        std::size_t at = 0;
        friend bool operator==(const Shift&, const Shift&) = default;
    };
    struct Since {
        // The tasks whose profiles changed, were inserted or were removed; a task may repeat.
        std::vector<documents::id::TaskId> tasks;
        // Every insertion and removal, in the order they happened; with none, no profile moved.
        std::vector<Shift> shifts;
    };

    // Bumped by every in-place refresh.
    std::uint64_t version() const { return version_; }

    // What changed after `version`; none when the record no longer reaches back that far.
    std::optional<Since> since(std::uint64_t version) const;

    // One in-place refresh, the tasks it touched and the profiles it inserted or removed.
    void record(std::span<const documents::id::TaskId> tasks, std::span<const Shift> shifts);

  private:
    template <class Change>
    struct Recorded {
        std::uint64_t version;
        Change change;
    };

    std::uint64_t version_ = 0;
    // Every change after this version is recorded.
    std::uint64_t recorded_after_ = 0;
    std::vector<Recorded<documents::id::TaskId>> tasks_;
    std::vector<Recorded<Shift>> shifts_;
};

// Where the profile at `index` of `list` is after these shifts; none when one removed it.
std::optional<std::size_t> shifted(std::uint8_t list, std::size_t index,
                                   std::span<const TaskListChanges::Shift> shifts);

}  // namespace orvella::domain::profile
