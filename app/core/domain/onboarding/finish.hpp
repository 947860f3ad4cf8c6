// The end of onboarding: the group contexts are stored, the workspace becomes active and the
// user's first check-in is planned.
#pragma once

#include <string>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/work/materialization.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::domain::onboarding {

struct GroupContext {
    std::string context;
    documents::people::group::ContactGroup group;
};

// Nothing was written: the user has no context yet, or there is no contact.
struct NotReady {
    friend bool operator==(NotReady, NotReady) = default;
};

using FinishOnboardingResult = Variant<work::ActionReferences, NotReady>;

struct FinishOnboardingOperation {
    using Output = FinishOnboardingResult;

    // A later context for the same group wins.
    std::vector<GroupContext> group_contexts;
    std::string check_in_name;
    temporal::date::Date check_in_date;
    temporal::date::Date today;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) &&;
};

}  // namespace orvella::domain::onboarding
