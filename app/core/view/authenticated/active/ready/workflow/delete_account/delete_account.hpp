// The delete-account workflow as the account-workflow sheet shows it: the review, the e-mail
// code, the typed confirmation phrase and the submission, with the failure recorded where the
// user can act again.
#pragma once

#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::delete_account {
// Declaring these two names is enough because the functions below take them by reference. Code
// that reads their members must include the model's header.
struct DeleteAccountWorkflow;
struct DeleteAccountFailure;
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::delete_account

namespace orvella::view::authenticated::active::ready::workflow::delete_account {

// Typed to confirm the deletion, in every language.
inline constexpr std::string_view confirmation_phrase = "DELETE MY ACCOUNT";

// Filled by position in the source file, so the order of the fields matters: the two commands have
// one type, and swapping them would compile and exchange the buttons.
struct DeleteAccountReviewViewModel {
    std::string verification_guidance;
    // Absent when the review stage records no failure.
    std::optional<std::string> failure;
    // Its label asks to verify again after an expired authorization and to continue otherwise; the
    // event it carries is the same.
    components::command::Command continue_deletion;
    components::command::Command cancel;
    friend bool operator==(const DeleteAccountReviewViewModel&,
                           const DeleteAccountReviewViewModel&) = default;
};

// No submit command: the workflow verifies the code as soon as it is complete.
struct DeleteAccountCodeViewModel {
    std::string message;
    components::text::TextInputViewModel code;
    // Holds the failure the workflow recorded or, without one, a warning that the typed text can
    // no longer become a code. The two are never shown together.
    std::optional<std::string> failure;
    components::command::Command cancel;
    // Sends a new code, for one that was wrong or has expired.
    components::command::Command resend;
    friend bool operator==(const DeleteAccountCodeViewModel&,
                           const DeleteAccountCodeViewModel&) = default;
};

// Holds the shared confirmation component in its review form, with the phrase field and a confirm
// button enabled only on an exact match.
struct DeleteAccountConfirmationViewModel {
    components::confirmation::ConfirmationViewModel confirmation;
    friend bool operator==(const DeleteAccountConfirmationViewModel&,
                           const DeleteAccountConfirmationViewModel&) = default;
};

// The wire names at the end of the file are listed in the same order as the alternatives of
// `value`, with their count. Adding, removing or moving an alternative means changing that list
// too.
struct DeleteAccountStageViewModel {
    struct Review {
        DeleteAccountReviewViewModel review;
        friend bool operator==(const Review&, const Review&) = default;
    };
    // A waiting stage, like `VerifyingCode` and `Submitting`: it carries no command, so the user
    // can only wait for the next stage.
    struct RequestingVerification {
        std::string message;
        friend bool operator==(const RequestingVerification&,
                               const RequestingVerification&) = default;
    };
    struct EnteringCode {
        DeleteAccountCodeViewModel code;
        friend bool operator==(const EnteringCode&, const EnteringCode&) = default;
    };
    struct VerifyingCode {
        std::string message;
        friend bool operator==(const VerifyingCode&, const VerifyingCode&) = default;
    };
    struct Confirming {
        DeleteAccountConfirmationViewModel confirmation;
        friend bool operator==(const Confirming&, const Confirming&) = default;
    };
    // Has the same field type as the confirmation component used in `Confirming`, but filled with
    // its submitting form, which carries a heading and a message.
    struct Submitting {
        components::confirmation::ConfirmationViewModel confirmation;
        friend bool operator==(const Submitting&, const Submitting&) = default;
    };
    Variant<Review, RequestingVerification, EnteringCode, VerifyingCode, Confirming, Submitting>
        value;
    // Equality goes through the active alternative down to its texts and commands, so a button
    // that merely becomes enabled already makes two stages unequal.
    friend bool operator==(const DeleteAccountStageViewModel&,
                           const DeleteAccountStageViewModel&) = default;
};

struct DeleteAccountWorkflowViewModel {
    std::string heading;
    // Spoken for the whole sheet.
    std::string accessibility_label;
    DeleteAccountStageViewModel stage;
    friend bool operator==(const DeleteAccountWorkflowViewModel&,
                           const DeleteAccountWorkflowViewModel&) = default;
};

// All text is resolved for `locale` during the call, so a change of language needs a new view
// model, as does a change in the workflow.
DeleteAccountWorkflowViewModel delete_account_workflow_view_model(
    const model::initialized::authenticated::active::ready::workflow::delete_account::
        DeleteAccountWorkflow& workflow,
    localization::Locale locale);

// The message of a failure the workflow recorded.
std::string failure_message(const model::initialized::authenticated::active::ready::workflow::
                                delete_account::DeleteAccountFailure& failure,
                            localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workflow::delete_account

// Stands outside the namespace, as do the declarations after it, hence the full type names.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workflow::delete_account::
                         DeleteAccountStageViewModel,
                     "DeleteAccountStageViewModel", 6, review, requestingVerification, enteringCode,
                     verifyingCode, confirming, submitting);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::delete_account::
                         DeleteAccountReviewViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::delete_account::
                         DeleteAccountCodeViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::delete_account::
                         DeleteAccountConfirmationViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::delete_account::
                         DeleteAccountStageViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::delete_account::
                         DeleteAccountWorkflowViewModel);
