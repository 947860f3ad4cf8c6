// model::initialized::authenticating::verify::VerifyEmailScreen: proves that the user controls an
// e-mail address. Sign-in asks the server for a six-digit code and submits it with the device's
// identity; recovery hands the address straight to the recovery workflow.
#pragma once

#include <string>

#include "app/core/api/auth/verify.hpp"
#include "app/core/model/initialized/authenticating/verify/cloud_stages.hpp"
#include "app/core/model/initialized/authenticating/verify/enter_email_screen.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_code_screen.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_event.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::verify {

struct VerifyStage {
    Variant<enter_email::EnterEmailScreen, RequestingVerificationCodeStage,
            verify_code::VerifyCodeScreen, VerifyingCodeWithCloudStage>
        value;
};

// "enter email", "requesting verification code", "verify code" or "verifying code with cloud".
std::string to_string(const VerifyStage& stage);

struct VerifyEmailTransition {
    struct Verified {
        api::auth::verify::PostAuthVerifyResponse response;
    };
    struct Recover {
        primitives::email::EmailAddress email;
    };
    struct Failed {
        std::string message;
    };
    Variant<Verified, Recover, Failed> value;
};

class VerifyEmailScreen {
  public:
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<VerifyEmailScreen, VerifyEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<VerifyEmailScreen, VerifyEmailTransition,
                                                          VerifyEvent>;

    // The e-mail entry, empty, with the warning saying why it is shown. The flag is set when the
    // device holds no encrypted context; it is sent with the code.
    static Started start(bool local_client_is_new, enter_email::EnterEmailWarning warning = {
                                                       enter_email::EnterEmailWarning::None{}});
    // Every result renders, except an event for another stage, which is ignored.
    static Outcome update(VerifyEmailScreen screen, VerifyEvent event,
                          const system::SystemContext& system);
    // The screen in the code request for the address, with the request; `resend` when asked
    // for from the code entry, to which a refusal then returns.
    static Started start_requesting_verification(VerifyEmailScreen screen,
                                                 primitives::email::EmailAddress email,
                                                 const system::SystemContext& system,
                                                 bool resend = false);

    const VerifyStage& stage() const { return stage_; }
    bool local_client_is_new() const { return local_client_is_new_; }

  private:
    VerifyEmailScreen(VerifyStage stage, bool local_client_is_new)
        : stage_(std::move(stage)), local_client_is_new_(local_client_is_new) {}

    static Outcome enter_email(VerifyEmailScreen screen, enter_email::EnterEmailEvent event,
                               const system::SystemContext& system);
    static Outcome requested(VerifyEmailScreen screen,
                             effects::http::types::EmptyCloudResponse response);
    static Outcome verify_code(VerifyEmailScreen screen, verify_code::VerifyCodeEvent event,
                               const system::SystemContext& system);
    static Outcome verified(VerifyEmailScreen screen,
                            effects::http::types::VerifyCloudResponse response);
    // Back to the e-mail entry with the address filled in.
    Outcome back_to_email(const primitives::email::EmailAddress& email,
                          enter_email::EnterEmailWarning warning) &&;

    VerifyStage stage_;
    bool local_client_is_new_;
};

// The stage's text.
std::string to_string(const VerifyEmailScreen& screen);

}  // namespace orvella::model::initialized::authenticating::verify
