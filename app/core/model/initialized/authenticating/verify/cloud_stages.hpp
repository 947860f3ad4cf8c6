// The two stages of the verification that wait for the server: the code request and the check of
// the submitted code. Each sends its request when it starts and classifies the reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/api/auth/verify.hpp"
#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_event.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "app/core/runtime/command.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::verify {

struct RequestingVerificationCodeTransition {
    struct CodeRequested {
        primitives::email::EmailAddress email;
    };
    struct RateLimited {
        std::optional<std::uint64_t> retry_after_seconds;
        primitives::email::EmailAddress email;
    };
    struct Failed {
        std::string message;
    };
    Variant<CodeRequested, RateLimited, Failed> value;
};

struct RequestingVerificationCodeStage {
    primitives::email::EmailAddress email;
    // Asked for from the code entry: a refusal returns there rather than to the address.
    bool resend = false;

    // Sends POST "v2/auth/request-verification" for the address, with a render.
    static runtime::Command<VerifyEvent> start(const primitives::email::EmailAddress& email,
                                               const system::SystemContext& system);
    RequestingVerificationCodeTransition update(
        effects::http::types::EmptyCloudResponse response) &&;
};

struct VerifyingCodeWithCloudTransition {
    struct Verified {
        api::auth::verify::PostAuthVerifyResponse response;
    };
    struct WrongCode {
        primitives::email::EmailAddress email;
    };
    struct Expired {
        primitives::email::EmailAddress email;
    };
    struct RateLimited {
        std::optional<std::uint64_t> retry_after_seconds;
        primitives::email::EmailAddress email;
    };
    struct Exhausted {
        primitives::email::EmailAddress email;
    };
    struct Failed {
        std::string message;
    };
    Variant<Verified, WrongCode, Expired, RateLimited, Exhausted, Failed> value;
};

struct VerifyingCodeWithCloudStage {
    primitives::email::EmailAddress email;

    // Sends POST "v2/auth/verify" with the code and the device's identity, with a render.
    static runtime::Command<VerifyEvent> start(const primitives::email::EmailAddress& email,
                                               primitives::verification_code::VerificationCode code,
                                               bool local_client_is_new,
                                               const system::SystemContext& system);
    VerifyingCodeWithCloudTransition update(effects::http::types::VerifyCloudResponse response) &&;
};

}  // namespace orvella::model::initialized::authenticating::verify
