// The e-mail entry of the verification: the address, and why the user was sent back here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/forms/text/field.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_event.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::verify::enter_email {

struct EnterEmailWarning {
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };
    // The code expired.
    struct TokenExpired {
        friend bool operator==(const TokenExpired&, const TokenExpired&) = default;
    };
    struct RateLimited {
        std::optional<std::uint64_t> retry_after_seconds;
        friend bool operator==(const RateLimited&, const RateLimited&) = default;
    };
    // Too many wrong codes.
    struct Exhausted {
        friend bool operator==(const Exhausted&, const Exhausted&) = default;
    };
    // What this device stored of the session was damaged and set aside, so the person signs in
    // again.
    struct StoredSessionDamaged {
        friend bool operator==(const StoredSessionDamaged&, const StoredSessionDamaged&) = default;
    };
    // The person deleted their account; the notice goes once they type an address.
    struct AccountDeleted {
        friend bool operator==(const AccountDeleted&, const AccountDeleted&) = default;
    };
    Variant<None, TokenExpired, RateLimited, Exhausted, StoredSessionDamaged, AccountDeleted> value;
    friend bool operator==(const EnterEmailWarning&, const EnterEmailWarning&) = default;
};

// The address is submitted, for a sign-in or for an account recovery.
struct EnterEmailTransition {
    primitives::email::EmailAddress email;
    bool recover = false;
};

struct EnterEmailScreen {
    using Outcome = state_machine::outcome::dual::Outcome<EnterEmailScreen, EnterEmailTransition,
                                                          EnterEmailEvent>;

    forms::forms::text::field::Field email;
    EnterEmailWarning warning;

    // The field filled with the text.
    static EnterEmailScreen make(std::string email, EnterEmailWarning warning);
    // Whether the address is valid: the view enables sign-in and recover by it.
    bool can_submit() const { return email.is_valid(); }
    // A step that stays renders; a completion carries no command, since the owner's next step
    // renders.
    static Outcome update(EnterEmailScreen screen, EnterEmailEvent event);
};

}  // namespace orvella::model::initialized::authenticating::verify::enter_email
