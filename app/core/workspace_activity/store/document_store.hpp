// A store over an open document that someone else owns (the conductor's): it borrows the cached
// document for one update and hands every fulfilled change to the owner's hook, which counts it
// and queues the local save.
#pragma once

#include <functional>

#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::workspace_activity {

class DocumentWorkspaceStore final : public WorkspaceStore {
  public:
    using ChangeHook = std::move_only_function<void()>;

    DocumentWorkspaceStore(domain::cache::CachedWorkspaceDocument& document,
                           temporal::date::Date today, temporal::timezone::Timezone time_zone,
                           ChangeHook on_change);

    temporal::date::Date today() const override { return today_; }
    const temporal::timezone::Timezone& time_zone() const override { return time_zone_; }

  private:
    domain::cache::CachedWorkspaceDocument& open_document() override { return *document_; }
    const domain::cache::CachedWorkspaceDocument& open_document() const override {
        return *document_;
    }
    void record_change() override { on_change_(); }

    domain::cache::CachedWorkspaceDocument* document_;
    temporal::date::Date today_;
    temporal::timezone::Timezone time_zone_;
    ChangeHook on_change_;
};

}  // namespace orvella::workspace_activity
