// The events of a verification-code screen: sign-in, recovery and the recovery-key rotation all
// use it, each under its own route.
#pragma once

#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized::authenticating::verify::verify_code {

struct VerifyCodeEvent {
    // The field's whole current text.
    struct Code {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const Code&, const Code&) = default;
    };
    struct Submit {
        friend bool operator==(const Submit&, const Submit&) = default;
    };
    struct Resend {
        friend bool operator==(const Resend&, const Resend&) = default;
    };
    struct Dismiss {
        friend bool operator==(const Dismiss&, const Dismiss&) = default;
    };
    Variant<Code, Submit, Resend, Dismiss> value;
    friend bool operator==(const VerifyCodeEvent&, const VerifyCodeEvent&) = default;
};

}  // namespace orvella::model::initialized::authenticating::verify::verify_code

ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticating::verify::verify_code::VerifyCodeEvent,
    "VerifyCodeEvent", 4, code, submit, resend, dismiss);
