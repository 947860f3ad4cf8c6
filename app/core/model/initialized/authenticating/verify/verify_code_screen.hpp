// The six-digit code entry with resend and dismiss. Sign-in, the account recovery and the
// recovery-key rotation each hold one and act on its completion in their own way.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/core/forms/text/field.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_code.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::verify::verify_code {

// How the user arrived: from the e-mail entry, or after a refused or malformed code (the view
// shows the wrong-code warning).
enum class VerifyCodeSource : std::uint32_t { EnterEmail, WrongCode };

struct VerifyCodeTransition {
    struct Submit {
        primitives::verification_code::VerificationCode code;
    };
    struct Resend {};
    struct Dismiss {};
    Variant<Submit, Resend, Dismiss> value;
};

// The server refused to send another code yet: the wait it asked for, when it named one.
struct ResendRefused {
    std::optional<std::uint64_t> retry_after_seconds;
};

struct VerifyCodeScreen {
    using Outcome = state_machine::outcome::dual::Outcome<VerifyCodeScreen, VerifyCodeTransition,
                                                          VerifyCodeEvent>;

    primitives::email::EmailAddress email;
    forms::forms::text::field::Field code;
    VerifyCodeSource source = VerifyCodeSource::EnterEmail;
    // Set when asking for a new code was refused: the person stays here, told how long to wait.
    std::optional<ResendRefused> resend_refused = std::nullopt;

    // An empty code field for the address.
    static VerifyCodeScreen start(primitives::email::EmailAddress email, VerifyCodeSource source);
    // The sixth digit submits at once; a malformed submit empties the field and warns. A step
    // that stays renders; a completion carries no command, since its owner's next step renders.
    static Outcome update(VerifyCodeScreen screen, VerifyCodeEvent event);
};

// "update code", "submit", "resend" or "dismiss".
std::string_view to_string(const VerifyCodeEvent& event);

}  // namespace orvella::model::initialized::authenticating::verify::verify_code
