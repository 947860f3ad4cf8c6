// The e-mail verification flow: enter the address, then the code the server sends.
#pragma once

#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_code.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized::authenticating::verify {

namespace enter_email {

// What the address entry reports. It reaches that entry wrapped in VerifyEvent, and only while the
// address entry is the current stage.
struct EnterEmailEvent {
    struct Email {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const Email&, const Email&) = default;
    };
    // Continue as a sign-in.
    struct Login {
        friend bool operator==(const Login&, const Login&) = default;
    };
    // Continue as an account recovery.
    struct Recover {
        friend bool operator==(const Recover&, const Recover&) = default;
    };
    Variant<Email, Login, Recover> value;
    friend bool operator==(const EnterEmailEvent&, const EnterEmailEvent&) = default;
};

}  // namespace enter_email

// One event type for the four stages: the first two alternatives carry the events of the entry
// screens, the last two the server's answers.
struct VerifyEvent {
    struct EnterEmail {
        enter_email::EnterEmailEvent event;
        friend bool operator==(const EnterEmail&, const EnterEmail&) = default;
    };
    struct VerifyCode {
        verify_code::VerifyCodeEvent event;
        friend bool operator==(const VerifyCode&, const VerifyCode&) = default;
    };
    // The server's answers: to the code request, and to the submitted code.
    struct RequestingVerificationCode {
        // The request stage resolves this into requested, rate-limited or failed.
        effects::http::types::EmptyCloudResponse response;
        friend bool operator==(const RequestingVerificationCode&,
                               const RequestingVerificationCode&) = default;
    };
    struct VerifyingCodeWithCloud {
        // The check stage resolves this into verified, wrong code, expired, rate-limited,
        // exhausted or failed, which decides whether the flow ends, asks for the code again or
        // goes back to the address.
        effects::http::types::VerifyCloudResponse response;
        friend bool operator==(const VerifyingCodeWithCloud&,
                               const VerifyingCodeWithCloud&) = default;
    };
    // VerifyEmailScreen::update indexes its tables by this order, which isn't that of the stages:
    // VerifyCode is 1 here, but the code entry is stage 2. Reordering the alternatives means
    // changing those tables too.
    Variant<EnterEmail, VerifyCode, RequestingVerificationCode, VerifyingCodeWithCloud> value;
    friend bool operator==(const VerifyEvent&, const VerifyEvent&) = default;
};

}  // namespace orvella::model::initialized::authenticating::verify

// The names stand in the order of the variant's alternatives, so the two lists must be kept in
// step.
ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticating::verify::enter_email::EnterEmailEvent,
    "EnterEmailEvent", 3, email, login, recover);
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticating::verify::VerifyEvent,
                     "VerifyEvent", 2, enterEmail, verifyCode, RequestingVerificationCode,
                     VerifyingCodeWithCloud);
