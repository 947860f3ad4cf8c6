// A small open workspace for the query tests: Ada's, grown through the domain operations, with
// the context every read is given.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "app/core/domain/work/materialization.hpp"
#include "app/core/integration/query/read.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"

namespace orvella::integration::testing {

using temporal::date::Date;

Date day(std::string_view iso);

class Workspace {
  public:
    // Active unless `onboarding`; today is 2026-03-10 in UTC.
    explicit Workspace(bool onboarding = false);

    documents::id::ContactId add_contact(std::string_view first_name, std::string_view last_name,
                                         documents::people::group::ContactGroup group);
    void deactivate(const documents::id::ContactId& contact);
    domain::work::ActionReferences add_action(
        const documents::people::individual::IndividualId& target, std::string_view name,
        Date date);
    domain::work::ActionReferences add_series(
        const documents::people::individual::IndividualId& target, std::string_view name,
        std::string_view repeats, Date starting);
    // Completes the entry at noon today, deferring the next step to `defer_to`.
    void complete(const documents::id::EntryId& entry, Date defer_to);
    void set_user_context(std::string_view context);
    void rename_group(documents::people::group::ContactGroup group, std::string_view name);

    query::QueryAnswer read(const query::QueryRequest& request) const;
    query::ReadContext context() const {
        return {store_->projections(), today_, store_->time_zone(), avatars_};
    }
    Date today() const { return today_; }
    // The store commands change the workspace through.
    workspace_activity::MemoryWorkspaceStore& store() { return *store_; }
    const snapshots::AvatarResolver& avatars() const { return avatars_; }

  private:
    Date today_;
    std::unique_ptr<workspace_activity::MemoryWorkspaceStore> store_;
    snapshots::AvatarResolver avatars_;
};

}  // namespace orvella::integration::testing
