// A store that owns its workspace document: the store of tests and of anything that edits a
// workspace away from the conductor. It counts the changes a conductor would save.
#pragma once

#include <cstdint>

#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::workspace_activity {

class MemoryWorkspaceStore final : public WorkspaceStore {
  public:
    MemoryWorkspaceStore(
        documents::workspace::WorkspaceDocument document, temporal::date::Date today,
        temporal::timezone::Timezone time_zone = temporal::timezone::Timezone::utc());

    temporal::date::Date today() const override { return today_; }
    const temporal::timezone::Timezone& time_zone() const override { return time_zone_; }
    void set_today(temporal::date::Date today) { today_ = today; }

    const documents::workspace::WorkspaceDocument& document() const { return cached_.document(); }
    domain::cache::CachedWorkspaceDocument& cached() { return cached_; }
    // Fulfilled operations so far: the local saves a conductor would have queued.
    std::uint64_t change_count() const { return change_count_; }

  private:
    domain::cache::CachedWorkspaceDocument& open_document() override { return cached_; }
    const domain::cache::CachedWorkspaceDocument& open_document() const override { return cached_; }
    void record_change() override { ++change_count_; }

    domain::cache::CachedWorkspaceDocument cached_;
    temporal::date::Date today_;
    temporal::timezone::Timezone time_zone_;
    std::uint64_t change_count_ = 0;
};

}  // namespace orvella::workspace_activity
