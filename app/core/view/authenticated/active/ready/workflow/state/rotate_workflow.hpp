// The ready workspace's rotate-recovery-key workflow, as far as its view reads it: its stage
// with the entered code or key and the new key. The workflow's steps arrive with the account
// workflows themselves.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/forms/text/content.hpp"
#include "app/core/model/initialized/authenticating/registration/recovery_key_screen.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::rotate {

enum class RecoveryKeyError : std::uint8_t { None, InvalidFormat, InvalidKey };

struct RotateRecoveryKeyStage {
    struct RequestingVerification {};
    struct EnteringCode {
        forms::forms::text::content::TextContent code;
        bool wrong_code = false;
    };
    struct VerifyingCode {};
    struct EnteringCurrentKey {
        forms::forms::text::content::TextContent key;
        RecoveryKeyError error = RecoveryKeyError::None;
    };
    struct ShowingReplacementKey {
        // The new key for the user to write down.
        std::string recovery_key;
        authenticating::registration::recovery_key::CopyState copy_state =
            authenticating::registration::recovery_key::CopyState::Ready;
    };
    struct SubmittingRotation {};
    struct WaitingForRefreshedAccess {};
    struct Rekeying {};
    struct Completed {};
    struct Failed {
        // Once set, the workflow refuses cancel and a retry resubmits the stored rotation.
        bool rotation_submitted = false;
    };
    Variant<RequestingVerification, EnteringCode, VerifyingCode, EnteringCurrentKey,
            ShowingReplacementKey, SubmittingRotation, WaitingForRefreshedAccess, Rekeying,
            Completed, Failed>
        value;
};

struct RotateRecoveryKeyWorkflow {
    RotateRecoveryKeyStage stage;
};

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::rotate
