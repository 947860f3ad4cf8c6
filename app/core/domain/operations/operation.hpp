// Any one domain operation, for callers that hold operations of every kind (the avatar
// handling, the conductor's generic apply). The outcome of the wrapped operation is dropped.
#pragma once

#include <optional>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/domain/onboarding/finish.hpp"
#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/people/group/update.hpp"
#include "app/core/domain/people/user/update.hpp"
#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/action/delete.hpp"
#include "app/core/domain/work/action/edit_series.hpp"
#include "app/core/domain/work/action/end.hpp"
#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/domain/work/entry/operations.hpp"
#include "app/core/domain/work/occurrence/reschedule.hpp"
#include "app/core/domain/work/occurrence/skip.hpp"
#include "app/core/domain/work/task/defer.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::domain::operations {

// The user's new avatar; none removes it.
struct SetUserAvatar {
    // Moved out when the operation is fulfilled, so it must not be read from the operation
    // afterwards.
    std::optional<documents::assets::WorkspaceAssetReference> avatar;
};

// Has the same shape as the operations it holds (an Output, `fulfill` and `apply`), so the writer
// can take it through `apply_typed` like any of them. A case added to the variant needs a
// `fulfill` on an rvalue that fits the Fulfill concept, or else its own branch in each visitor, as
// SetUserAvatar has.
struct Operation {
    using Output = Nothing;

    // In declaration order; the index is the case number.
    Variant<people::user::update::UpdateUserOperation, people::group::UpdateGroupOperation,
            people::contact::update::UpdateContactOperation,
            people::contact::upsert::UpsertContactOperation,
            people::contact::remove::RemoveContactOperation,
            people::contact::deactivate::DeactivateContactOperation,
            people::contact::activate::ActivateContactOperation, SetUserAvatar,
            people::contact::avatar::SetContactAvatarOperation,
            onboarding::FinishOnboardingOperation, work::action::create::CreateActionOperation,
            work::action::edit_series::EditActionSeriesOperation,
            work::action::deletion::DeleteActionOperation, work::action::end::EndActionOperation,
            work::occurrence::RescheduleOccurrenceOperation,
            work::occurrence::SkipOccurrenceOperation, work::task::defer::DeferTaskOperation,
            work::entry::edit::EditEntryOperation, work::entry::edit::EditEntrySentimentOperation,
            work::entry::edit::EditEntryTextOperation,
            work::entry::complete::CompleteEntryOperation,
            work::entry::record_interaction::RecordInteractionOperation>
        value;

    // Consumes the held case, whose values are moved into the document. Success says only that the
    // case did not fail, not what it gave back.
    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // To be asked before `fulfill`, for two reasons: `before` must still show the old state, such
    // as the group a contact is moving out of, and fulfilling moves values out of the held case.
    TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    // True for SetUserAvatar; for the other cases it is their own answer, or false when they give
    // none.
    bool leaves_work_alone() const;
    // Hands the whole Operation to the writer, not the case inside it, so the result carries
    // Nothing as its output.
    Result<AppliedOperation<Output>, error::Error> apply(workspace::WorkspaceWriter& writer,
                                                         temporal::date::Date today) &&;
};

}  // namespace orvella::domain::operations
