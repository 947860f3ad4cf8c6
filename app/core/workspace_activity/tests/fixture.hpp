// Small workspaces for the activity's tests: an active workspace of one user, grown through the
// domain operations themselves, held by either kind of store.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/domain/work/materialization.hpp"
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

    // An active contact whose next step is a deferral to `plan_on` (default: today).
    documents::id::ContactId add_contact(std::string_view first_name,
                                         documents::people::group::ContactGroup group =
                                             documents::people::group::ContactGroup::Align,
                                         std::optional<Date> plan_on = std::nullopt);
    // A one-time action on `date`, with its occurrence, journal task and empty entry.
    domain::work::ActionReferences add_action(
        const documents::people::individual::IndividualId& target, std::string_view name, Date date,
        documents::work::action_kind::ActionKind kind =
            documents::work::action_kind::ActionKind::Event,
        documents::work::action_kind::Owner owner = documents::work::action_kind::Owner::Mine);
    // A repeating action from `starting`, with its first occurrence.
    domain::work::ActionReferences add_series(
        const documents::people::individual::IndividualId& target, std::string_view name,
        std::string_view repeats, Date starting);
    // Writes both texts and the sentiment and completes the entry at noon today, deferring the
    // next step to `defer_to`.
    void complete(const documents::id::EntryId& entry, std::string comments,
                  documents::work::reaction::Sentiment sentiment, Date defer_to);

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
