// Stand-ins for the code screen and the credential storing of the sign-in flow, until those land.
#pragma once

#include <utility>
#include <variant>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_code.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initialized::authenticating::verify::verify_code {

// Why the code field is being shown: EnterEmail is the default, and WrongCode marks a field that
// was reset after a submit that did not resolve to a code.
enum class VerifyCodeSource : std::uint32_t { EnterEmail, WrongCode };

// How the screen ends. A completing outcome carries this value and not the screen, so an owner
// that still needs the address afterwards, for example to act on Resend, has to hold its own copy.
struct VerifyCodeTransition {
    struct Submit {
        primitives::verification_code::VerificationCode code;
    };
    struct Resend {};
    struct Dismiss {};
    std::variant<Submit, Resend, Dismiss> value;
};

// An aggregate: start() fills it by position, so the order of email, code and source must match
// the braces there.
struct VerifyCodeScreen {
    using Outcome = state_machine::outcome::dual::Outcome<VerifyCodeScreen, VerifyCodeTransition,
                                                          VerifyCodeEvent>;

    primitives::email::EmailAddress email;
    forms::forms::text::field::Field code;
    VerifyCodeSource source = VerifyCodeSource::EnterEmail;

    // Begins with an empty code field whose content is marked as coming from the system, not from
    // the user. The same function also serves as the reset after a wrong code.
    static VerifyCodeScreen start(primitives::email::EmailAddress address, VerifyCodeSource from) {
        return {std::move(address),
                forms::forms::text::field::Field(
                    forms::forms::text::field::FieldKind::VerificationCode,
                    {"", forms::forms::text::content::ContentSource::System}),
                from};
    }

    static Outcome update(VerifyCodeScreen screen, VerifyCodeEvent event) {
        if (auto* typed = std::get_if<VerifyCodeEvent::Code>(&event.value)) {
            // The content must be set before resolving, since the resolved code is read from the
            // field and not from the event.
            screen.code.set_content(typed->content);
            // A code that resolves while typing completes the screen at once, without a separate
            // Submit event. A partial code only renders the field again.
            if (auto resolved = screen.code.resolved_verification_code()) {
                return Outcome::completing({VerifyCodeTransition::Submit{*resolved}});
            }
            return Outcome::Continuing::rendering(std::move(screen));
        }
        if (std::holds_alternative<VerifyCodeEvent::Submit>(event.value)) {
            // Reached with a field that has not resolved yet, as a resolving edit would already
            // have completed the screen, unless the code was there from elsewhere.
            if (auto resolved = screen.code.resolved_verification_code()) {
                return Outcome::completing({VerifyCodeTransition::Submit{*resolved}});
            }
            // Clears what was typed but keeps the address. The address is moved into the parameter
            // of start() before the result is assigned, so overwriting the screen does not lose
            // it.
            screen = start(std::move(screen.email), VerifyCodeSource::WrongCode);
            return Outcome::Continuing::rendering(std::move(screen));
        }
        if (std::holds_alternative<VerifyCodeEvent::Resend>(event.value)) {
            return Outcome::completing({VerifyCodeTransition::Resend{}});
        }
        // Fallthrough: an event alternative that is not Code, Submit or Resend ends the screen as
        // a dismissal. A new alternative needs its own branch above, or it will close the screen.
        return Outcome::completing({VerifyCodeTransition::Dismiss{}});
    }
};

}  // namespace orvella::model::initialized::authenticating::verify::verify_code

namespace orvella::model::initialized::authenticating::store {

// Carries no data, so two of these events compare equal.
struct StoringSecurityContextEvent {
    friend bool operator==(const StoringSecurityContextEvent&,
                           const StoringSecurityContextEvent&) = default;
};

struct StoringTransition {
    struct Stored {
        security::SecurityContext security;
        effects::storage::files::CloudFile cloud_file;
        effects::storage::files::layout::LocalClientScope scope;
    };
    struct Failed {
        std::string message;
    };
    std::variant<Stored, Failed> value;
};

class StoringSecurityContext {
  public:
    using Event = StoringSecurityContextEvent;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<StoringSecurityContext, Event>;
    using Outcome =
        state_machine::outcome::dual::Outcome<StoringSecurityContext, StoringTransition, Event>;

    static Started start_for_scope(security::SecurityContext security,
                                   effects::storage::files::layout::LocalClientScope scope,
                                   const api::client::ClientSnapshot&) {
        return Started::rendering(StoringSecurityContext{std::move(security), std::move(scope)});
    }
    static Outcome update(StoringSecurityContext state, Event, effects::environment::RuntimeKind) {
        return Outcome::continuing(std::move(state));
    }

    security::SecurityContext security;
    effects::storage::files::layout::LocalClientScope scope;
};

}  // namespace orvella::model::initialized::authenticating::store
