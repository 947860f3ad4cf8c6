/*
 * Resolves the admit workflow's current request. The returned reference points into the workflow
 * itself, so it must not outlive a change to `current` or `pending`.
 */
#include "app/core/view/authenticated/active/ready/workflow/state/admit_workflow.hpp"

#include "app/core/shared/logging/panic.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::admit {

const PendingClient& AdmitClientsWorkflow::current_client() const {
    if (current) {
        return *current;
    }
    // Calling front() on an empty vector is undefined, so an empty list has to be caught first.
    if (pending.empty()) {
        shared::panic("an active admit workflow must have a current client");
    }
    return pending.front();
}

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::admit
