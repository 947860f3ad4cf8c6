// The ready workspace's delete-account workflow, as far as its view reads it: the stage with the
// typed code or phrase and the failure recorded there. The workflow's steps arrive with the
// account workflows themselves.
#pragma once

#include <cstdint>
#include <optional>

#include "app/core/forms/text/content.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::delete_account {

// What went wrong; the stage that holds it is the one the user can act from again.
struct DeleteAccountFailure {
    struct RequestRateLimited {
        std::optional<std::uint64_t> retry_after_seconds;
    };
    struct RequestFailed {};
    struct CodeRejected {};
    struct VerificationRateLimited {
        std::optional<std::uint64_t> retry_after_seconds;
    };
    struct VerificationFailed {};
    struct AuthorizationExpired {};
    struct SubmissionFailed {};
    Variant<RequestRateLimited, RequestFailed, CodeRejected, VerificationRateLimited,
            VerificationFailed, AuthorizationExpired, SubmissionFailed>
        value;
};

struct DeleteAccountStage {
    struct Review {
        std::optional<DeleteAccountFailure> failure;
    };
    struct RequestingVerification {};
    struct EnteringCode {
        forms::forms::text::content::TextContent code;
        std::optional<DeleteAccountFailure> failure;
    };
    struct VerifyingCode {};
    struct Confirming {
        forms::forms::text::content::TextContent phrase;
        std::optional<DeleteAccountFailure> failure;
    };
    struct Submitting {};
    Variant<Review, RequestingVerification, EnteringCode, VerifyingCode, Confirming, Submitting>
        value;
};

struct DeleteAccountWorkflow {
    DeleteAccountStage stage;
};

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::delete_account
