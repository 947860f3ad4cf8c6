// model::initialized::authenticated::active::ready::ConductorRead: the ready model's reads of the
// conductor's cached document for the activity's start and its stage reconciliation, which need
// the tasks projection of the day but no edit, so they borrow no store.
#pragma once

#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/workspace_activity/task_selection/context.hpp"
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

class ConductorRead {
  public:
    ConductorRead(const workspace_sync::conductor::WorkspaceConductor& conductor,
                  temporal::date::Date today, const temporal::timezone::Timezone& time_zone)
        : conductor_(conductor), today_(today), time_zone_(time_zone) {}

    // Runs `use` once with a tasks context over the open document and gives back what it returns.
    template <class Use>
    decltype(auto) tasks(Use&& use) const {
        const auto& cache = conductor_.document().cache();
        const domain::workspace::WorkspaceReader reader(cache.document());
        auto profile = cache.tasks_profile(today_);
        return std::forward<Use>(use)(workspace_activity::task_selection::context::TasksContext{
            reader, profile->tasks, today_, time_zone_, profile});
    }

  private:
    const workspace_sync::conductor::WorkspaceConductor& conductor_;
    temporal::date::Date today_;
    const temporal::timezone::Timezone& time_zone_;
};

}  // namespace orvella::model::initialized::authenticated::active::ready
