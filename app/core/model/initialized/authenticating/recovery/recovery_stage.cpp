/*
 * Names stages and failure reasons as text, decides from a retry point whether the ceremony may
 * still be cancelled, and makes the empty key field. The text for a failed stage is built from the
 * text for its reason. The workflow asks allows_cancel only in the failure stage; for the others
 * it decides by stage type.
 */
#include "app/core/model/initialized/authenticating/recovery/recovery_stage.hpp"

#include <type_traits>

namespace orvella::model::initialized::authenticating::recovery {

std::string to_string(RecoveryFailureReason reason) {
    switch (reason) {
        case RecoveryFailureReason::ActiveClient:
            return "active client";
        case RecoveryFailureReason::Cloud:
            return "cloud";
        case RecoveryFailureReason::Storage:
            return "storage";
        case RecoveryFailureReason::LocalIdentity:
            return "local identity";
        // Leaves the switch so that the return below serves this case and also a number that
        // matches no enumerator, which keeps every path returning a text.
        case RecoveryFailureReason::UnexpectedOutcome:
            break;
    }
    return "unexpected outcome";
}

// Lists the points that allow it, so a new point refuses cancelling until it is added here.
// VerifyRecovery, FetchClient, StoreIdentity and RestartAfterAcceptance give false.
bool RecoveryRetryPoint::allows_cancel() const {
    return orvella::holds_alternative<RequestVerification>(value) ||
           orvella::holds_alternative<ReturnToLogin>(value) ||
           orvella::holds_alternative<GenerateIdentity>(value) ||
           orvella::holds_alternative<Restart>(value);
}

std::string to_string(const RecoveryStage& stage) {
    return orvella::visit(
        [](const auto& current) -> std::string {
            using Stage = std::remove_cvref_t<decltype(current)>;
            if constexpr (std::is_same_v<Stage, RecoveryStage::RequestingVerification>) {
                return "requesting verification";
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::EnteringVerificationCode>) {
                return "entering verification code";
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::VerifyingEmail>) {
                return "verifying email";
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::EnteringRecoveryKey>) {
                return "entering recovery key";
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::GeneratingIdentity>) {
                return "generating identity";
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::VerifyingRecovery>) {
                return "verifying recovery";
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::FetchingClient>) {
                return "fetching client";
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::StoringIdentity>) {
                return "storing identity";
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::StoringSecurity>) {
                return "storing security";
            } else {
                // A cloud failure, for example, reads "failed: cloud". The retry point is not part
                // of the text.
                return "failed: " + to_string(current.reason);
            }
        },
        stage.value);
}

// Used on entering the key stage and again after each refused key. The exact-text kind matches
// key_submitted, which reads the field through resolved_exact_text.
forms::forms::text::field::Field empty_recovery_key_field() {
    return forms::forms::text::field::Field(
        forms::forms::text::field::FieldKind::ExactText,
        {"", forms::forms::text::content::ContentSource::System});
}

}  // namespace orvella::model::initialized::authenticating::recovery
