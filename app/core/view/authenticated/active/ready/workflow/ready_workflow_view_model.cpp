/*
 * Maps the open workflow to its view by visiting the variant and calling the matching workflow's
 * builder with the same locale. The workflow headers are included here because the view models are
 * only declared in this unit's own header, and a builder that returns one by value can be called
 * only where the type is complete.
 */
#include "app/core/view/authenticated/active/ready/workflow/ready_workflow_view_model.hpp"

#include <type_traits>

#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"

namespace orvella::view::authenticated::active::ready::workflow {

ReadyWorkflowViewModel ready_workflow_view_model(
    const model::initialized::authenticated::active::ready::workflow::ReadyWorkflow& workflow,
    localization::Locale locale) {
    using Open = model::initialized::authenticated::active::ready::workflow::ReadyWorkflow;
    using View = ReadyWorkflowViewModel;
    // The return type has to be spelled out: the branches return braced lists, from which a lambda
    // cannot deduce one.
    return visit(
        [&](const auto& open) -> View {
            using Case = std::remove_cvref_t<decltype(open)>;
            // The test must be `if constexpr`: with a plain `if`, each branch would be compiled
            // for each case, and the builders would be handed workflows of the wrong type.
            if constexpr (std::is_same_v<Case, Open::Admit>) {
                return {
                    View::Admit{admit::admit_clients_workflow_view_model(open.workflow, locale)}};
            } else if constexpr (std::is_same_v<Case, Open::ChangePassphrase>) {
                return {
                    View::ChangePassphrase{change_passphrase::change_passphrase_workflow_view_model(
                        open.workflow, locale)}};
            } else if constexpr (std::is_same_v<Case, Open::DeleteAccount>) {
                return {View::DeleteAccount{
                    delete_account::delete_account_workflow_view_model(open.workflow, locale)}};
            } else if constexpr (std::is_same_v<Case, Open::Lock>) {
                return {View::Lock{lock::lock_workflow_view_model(open.workflow, locale)}};
            } else {
                // The last case is not tested by name. A sixth case would land here and be checked
                // only by whether its workflow fits the rotate builder.
                return {View::RotateRecoveryKey{
                    rotate::rotate_recovery_key_workflow_view_model(open.workflow, locale)}};
            }
        },
        workflow.value);
}

}  // namespace orvella::view::authenticated::active::ready::workflow
