// The projections of the open workspace, built on first use, handed out as shared immutable
// snapshots, and dropped exactly when a committed change made them stale. A snapshot handed out
// stays as it was: invalidation only drops the cache's own reference.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/cache/projection_view_cache.hpp"
#include "app/core/domain/operations/impact.hpp"
#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/work_index/work_index.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::domain::cache {

using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using documents::workspace::WorkspaceDocument;

struct WorkspaceProjectionCacheStorage {
    std::unordered_map<IndividualId, std::shared_ptr<const profile::IndividualProfile>>
        individual_profiles;
    std::map<ContactGroup, std::shared_ptr<profile::GroupProfile>> group_profiles;
    // Held as changeable values so that a change followed in place may update one nobody else
    // holds; handed out as immutable snapshots.
    std::shared_ptr<work_index::WorkspaceWorkIndex> work_index;
    std::shared_ptr<profile::WorkspaceProfile> workspace_profile;
    std::shared_ptr<profile::TasksProfile> tasks_profile;
    // The tasks profile was built from the document as it is now, with the cached work index:
    // group profiles then copy their task profiles from it instead of building them again. A
    // scoped change that keeps the tasks profile (or refreshes it) clears this.
    bool tasks_profile_current = false;
    // The day the cached profiles were built for; the work index does not depend on it.
    std::optional<temporal::date::Date> profile_date;

    std::shared_ptr<const work_index::WorkspaceWorkIndex> work_index_for(
        const WorkspaceDocument& document);
    // The cached work index, if any, taken to the document after an edit that changed the
    // records `changes` names.
    void follow_work_index(const WorkspaceDocument& document,
                           const documents::workspace::WorkspaceEditLog& changes);
    // A new day drops every profile and keeps the work index.
    void move_to(temporal::date::Date today);
    // The workspace's task list to copy from, when it is current.
    const profile::TaskListSnapshot* current_tasks() const;
    // The individual's profile and, for a contact the document holds, its group's.
    void drop_individual(const WorkspaceDocument& document, const IndividualId& individual);
};

struct WorkBefore;

class WorkspaceProjectionCache {
  public:
    // Exclusive access to the storage for as long as the guard lives. A holder that fails while
    // holding it poisons the cache: every later access warns and starts from an empty storage,
    // and so stays correct at the price of rebuilding.
    class Guard {
      public:
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard();

        WorkspaceProjectionCacheStorage& operator*() const { return *storage_; }
        WorkspaceProjectionCacheStorage* operator->() const { return storage_; }

      private:
        friend class WorkspaceProjectionCache;
        explicit Guard(WorkspaceProjectionCache& cache);

        std::unique_lock<std::mutex> lock_;
        WorkspaceProjectionCacheStorage* storage_;
        bool* poisoned_;
        int uncaught_on_entry_;
    };

    Guard write_provider();

    // With no impact or Everything: all of it goes, but for a work index that can follow the
    // changed records. With scopes: only what they name. Work the
    // impact names is followed in place from what `before` noted of it before the change. The
    // work index follows the records `changes` names, when given, instead of being built again.
    void invalidate(const std::optional<operations::TransactionImpact>& impact,
                    const WorkspaceDocument& document, const WorkBefore* before = nullptr,
                    const documents::workspace::WorkspaceEditLog* changes = nullptr);
    // Empties the cache, handing over what it held.
    std::shared_ptr<WorkspaceProjectionCacheStorage> take_all();

    // A view's own cache, one for each `make`, made by it on first use; neither invalidation nor
    // `take_all` drops it.
    std::shared_ptr<ProjectionViewCache> view_cache(std::shared_ptr<ProjectionViewCache> (*make)());

  private:
    std::mutex mutex_;
    WorkspaceProjectionCacheStorage storage_;
    std::vector<
        std::pair<std::shared_ptr<ProjectionViewCache> (*)(), std::shared_ptr<ProjectionViewCache>>>
        view_caches_;
    bool poisoned_ = false;
};

}  // namespace orvella::domain::cache
