// The one port through which every commit of the workspace activity reaches the open workspace
// document. A store runs each operation as one edit transaction of the cached document, so a
// refusal leaves the document and its projections as they were; every fulfilled operation, even
// one that wrote nothing, counts as one local change. Implementations say only where the
// document lives and what a change sets off, so every commit behaves the same with each.
#pragma once

#include <memory>
#include <utility>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/error/error.hpp"
#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::workspace_activity {

class WorkspaceStore {
  public:
    virtual ~WorkspaceStore() = default;

    // The operation's output, or the refusal; a refused operation changes nothing.
    template <domain::operations::WorkspaceOperation Op>
    Result<typename Op::Output, domain::error::Error> apply_operation(Op operation) {
        auto applied = open_document().try_edit_transaction(std::move(operation), today());
        if (applied) {
            record_change();
        }
        return applied;
    }

    // Repairs the open document's invariants for the store's day, as after a merge; a repair
    // that changed anything counts as one local change. True when it changed anything.
    bool reconcile_domain_invariants() {
        const auto impact = open_document().reconcile_domain_invariants(today()).cache_impact();
        if (!impact.is_everything() && impact.is_empty()) {
            return false;
        }
        record_change();
        return true;
    }

    domain::workspace::WorkspaceReader reader() const {
        return domain::workspace::WorkspaceReader(open_document());
    }

    // The projections of the open document, shared and built once until a change drops them.
    const domain::cache::CachedWorkspaceDocument& projections() const { return open_document(); }

    // The day and zone of the update the store serves.
    virtual temporal::date::Date today() const = 0;
    virtual const temporal::timezone::Timezone& time_zone() const = 0;

  protected:
    WorkspaceStore() = default;
    WorkspaceStore(const WorkspaceStore&) = default;
    WorkspaceStore& operator=(const WorkspaceStore&) = default;

    virtual domain::cache::CachedWorkspaceDocument& open_document() = 0;
    virtual const domain::cache::CachedWorkspaceDocument& open_document() const = 0;
    // After every fulfilled operation: count one local change and queue a local save.
    virtual void record_change() = 0;
};

}  // namespace orvella::workspace_activity
