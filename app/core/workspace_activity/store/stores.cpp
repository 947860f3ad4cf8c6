/*
 * Constructs both stores: one moves a document into a cache it owns, the other keeps only the
 * address of a cache held elsewhere.
 */
#include <utility>

#include "app/core/workspace_activity/store/document_store.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"

namespace orvella::workspace_activity {

MemoryWorkspaceStore::MemoryWorkspaceStore(documents::workspace::WorkspaceDocument document,
                                           temporal::date::Date today,
                                           temporal::timezone::Timezone time_zone)
    : cached_(std::move(document)), today_(today), time_zone_(std::move(time_zone)) {}

// The cached document must outlive this store. Each recorded change calls on_change unchecked, so
// it must hold a callable.
DocumentWorkspaceStore::DocumentWorkspaceStore(domain::cache::CachedWorkspaceDocument& document,
                                               temporal::date::Date today,
                                               temporal::timezone::Timezone time_zone,
                                               ChangeHook on_change)
    : document_(&document),
      today_(today),
      time_zone_(std::move(time_zone)),
      on_change_(std::move(on_change)) {}

}  // namespace orvella::workspace_activity
