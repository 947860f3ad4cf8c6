// What the invariant repair after an operation changed.
#pragma once

#include <string>
#include <utility>

#include "app/core/domain/operations/impact.hpp"

namespace orvella::domain::workspace {

class WorkspaceRepairImpact {
  public:
    explicit WorkspaceRepairImpact(operations::TransactionImpact impact)
        : impact_(std::move(impact)) {}

    // A copy, for the projection cache.
    operations::TransactionImpact cache_impact() const { return impact_; }

    friend bool operator==(const WorkspaceRepairImpact&, const WorkspaceRepairImpact&) = default;

  private:
    operations::TransactionImpact impact_;
};

inline std::string debug_string(const WorkspaceRepairImpact& repair) {
    return "WorkspaceRepairImpact(" + operations::debug_string(repair.cache_impact()) + ")";
}

}  // namespace orvella::domain::workspace
