// Deleting the account from an open workspace: a fresh e-mail code is exchanged for a deletion
// token, the user types the confirmation phrase, and the deletion is sent. Server failures keep
// the workflow open at the stage the user can act from again; only an accepted deletion, or a
// reply saying the account is already gone, ends it as deleted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/api/token.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/server_context.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/workflow_events.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::delete_account {

using DeleteCommand = runtime::Command<DeleteAccountWorkflowEvent>;

// What the view explains; kept in the stage the workflow returned to.
struct DeleteAccountFailure {
    struct RequestRateLimited {
        std::optional<std::uint64_t> retry_after_seconds;
        friend bool operator==(const RequestRateLimited&, const RequestRateLimited&) = default;
    };
    struct RequestUnavailable {
        friend bool operator==(const RequestUnavailable&, const RequestUnavailable&) = default;
    };
    struct InvalidCode {
        friend bool operator==(const InvalidCode&, const InvalidCode&) = default;
    };
    struct VerificationRateLimited {
        std::optional<std::uint64_t> retry_after_seconds;
        friend bool operator==(const VerificationRateLimited&,
                               const VerificationRateLimited&) = default;
    };
    struct VerificationUnavailable {
        friend bool operator==(const VerificationUnavailable&,
                               const VerificationUnavailable&) = default;
    };
    struct AuthorizationExpired {
        friend bool operator==(const AuthorizationExpired&, const AuthorizationExpired&) = default;
    };
    struct SubmissionUnavailable {
        friend bool operator==(const SubmissionUnavailable&,
                               const SubmissionUnavailable&) = default;
    };
    Variant<RequestRateLimited, RequestUnavailable, InvalidCode, VerificationRateLimited,
            VerificationUnavailable, AuthorizationExpired, SubmissionUnavailable>
        value;
    friend bool operator==(const DeleteAccountFailure&, const DeleteAccountFailure&) = default;
};

struct DeleteAccountStage {
    struct Review {
        std::optional<DeleteAccountFailure> failure;
    };
    struct RequestingVerification {};
    struct EnteringCode {
        std::optional<DeleteAccountFailure> failure;
        forms::forms::text::field::Field code_field{
            forms::forms::text::field::FieldKind::VerificationCode};
    };
    struct VerifyingCode {
        primitives::verification_code::VerificationCode code;
    };
    struct Confirming {
        std::optional<DeleteAccountFailure> failure;
        api::token::DeletionToken deletion_token;
        // As typed: the phrase is never trimmed or case-folded.
        forms::forms::text::field::Field phrase_field{
            forms::forms::text::field::FieldKind::ExactText};
    };
    struct Submitting {
        api::token::DeletionToken deletion_token;
    };
    Variant<Review, RequestingVerification, EnteringCode, VerifyingCode, Confirming, Submitting>
        value;
};

enum class DeleteAccountTransition : std::uint8_t { Cancelled, Deleted };

struct DeleteAccountWorkflow {
    using Outcome =
        state_machine::outcome::dual::Outcome<DeleteAccountWorkflow, DeleteAccountTransition,
                                              DeleteAccountWorkflowEvent>;

    DeleteAccountStage stage;

    // At the review; nothing is sent before the user begins.
    static DeleteAccountWorkflow start();
    static Outcome update(DeleteAccountWorkflow workflow, DeleteAccountWorkflowEvent event,
                          const WorkflowServerContext& context);
};

// "begin verification", "code verified", ...: what the logs show.
std::string_view to_string(const DeleteAccountWorkflowEvent& event);

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::delete_account
