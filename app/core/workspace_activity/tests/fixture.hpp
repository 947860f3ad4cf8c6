// Small workspaces for the activity's tests: an active workspace of one user, grown through the
// domain operations themselves, held by either kind of store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::workspace_activity::testing {

using temporal::date::Date;

Date day(std::string_view iso);

// Ada Lovelace's active workspace with no contacts.
documents::workspace::WorkspaceDocument active_workspace();

enum class StoreKind { Memory, Document };
std::string to_string(StoreKind kind);

// A store of the given kind over `document`, with its count of fulfilled changes.
class StoreUnderTest {
  public:
    StoreUnderTest(StoreKind kind, documents::workspace::WorkspaceDocument document, Date today);
    ~StoreUnderTest();

    WorkspaceStore& store() { return *store_; }
    const documents::workspace::WorkspaceDocument& document() const;
    std::uint64_t change_count() const;

    // An active contact whose next step is a deferral to today.
    documents::id::ContactId add_contact(std::string_view first_name);

  private:
    std::unique_ptr<domain::cache::CachedWorkspaceDocument> owned_;
    std::shared_ptr<std::uint64_t> hook_count_;
    std::unique_ptr<WorkspaceStore> store_;
};

// The refusal's message, or "accepted".
template <class R>
std::string outcome_message(const R& result) {
    return result ? std::string("accepted") : domain::error::to_string(result.error());
}

}  // namespace orvella::workspace_activity::testing
