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
    struct Since {
        // The tasks whose profiles changed, were inserted or were removed; a task may repeat.
        std::vector<documents::id::TaskId> tasks;
        // Profiles were inserted or removed, so the others may have moved in memory.
        bool moved = false;
    };

    // Bumped by every in-place refresh.
    std::uint64_t version() const { return version_; }

    // What changed after `version`; none when the record no longer reaches back that far.
    std::optional<Since> since(std::uint64_t version) const;

    // One in-place refresh and the tasks it touched.
    void record(std::span<const documents::id::TaskId> tasks, bool moved);

  private:
    struct Recorded {
        std::uint64_t version;
        documents::id::TaskId task;
    };

    std::uint64_t version_ = 0;
    // The last refresh that inserted or removed a profile.
    std::uint64_t moved_at_ = 0;
    // Every change after this version is recorded.
    std::uint64_t recorded_after_ = 0;
    std::vector<Recorded> recorded_;
};

}  // namespace orvella::domain::profile
