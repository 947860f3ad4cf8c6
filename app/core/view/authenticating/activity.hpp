// The sign-in, registration and recovery flows as the sign-in window draws them. The screens are
// boxed and only declared here, so a file holding the root view model parses none of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/model/initialized/authenticating/api_health_probe.hpp"
#include "app/core/model/initialized/authenticating/failure_cause.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticating {
class AuthenticatingActivity;
namespace verify {
class VerifyEmailScreen;
namespace enter_email {
struct EnterEmailWarning;
}  // namespace enter_email
}  // namespace verify
namespace registration {
struct RegisterScreen;
}  // namespace registration
}  // namespace orvella::model::initialized::authenticating

namespace orvella::view::authenticating {

namespace verify {
struct EnterEmailScreenViewModel;
struct VerifyCodeScreenViewModel;
}  // namespace verify
namespace registration {
struct EnterNameScreenViewModel;
struct RecoveryKeyScreenViewModel;
}  // namespace registration
namespace recovery {
struct RecoveryWorkflowViewModel;
}  // namespace recovery

struct AuthenticatingStageViewModel {
    struct EnterEmail {
        wire::Boxed<verify::EnterEmailScreenViewModel> screen;
        friend bool operator==(const EnterEmail&, const EnterEmail&) = default;
    };
    struct WaitingForRequestVerification {
        std::string message;
        friend bool operator==(const WaitingForRequestVerification&,
                               const WaitingForRequestVerification&) = default;
    };
    struct VerifyCode {
        wire::Boxed<verify::VerifyCodeScreenViewModel> screen;
        friend bool operator==(const VerifyCode&, const VerifyCode&) = default;
    };
    struct WaitingForVerifyCodeResponse {
        std::string message;
        friend bool operator==(const WaitingForVerifyCodeResponse&,
                               const WaitingForVerifyCodeResponse&) = default;
    };
    struct EnterName {
        wire::Boxed<registration::EnterNameScreenViewModel> screen;
        friend bool operator==(const EnterName&, const EnterName&) = default;
    };
    struct WaitingForRegisterResponse {
        std::string message;
        friend bool operator==(const WaitingForRegisterResponse&,
                               const WaitingForRegisterResponse&) = default;
    };
    struct RecoveryKey {
        wire::Boxed<registration::RecoveryKeyScreenViewModel> screen;
        friend bool operator==(const RecoveryKey&, const RecoveryKey&) = default;
    };
    struct Recovery {
        wire::Boxed<recovery::RecoveryWorkflowViewModel> workflow;
        friend bool operator==(const Recovery&, const Recovery&) = default;
    };
    struct StoringCredentials {
        std::string message;
        friend bool operator==(const StoringCredentials&, const StoringCredentials&) = default;
    };
    // What failed and what the person can do, with the command that tries again.
    struct UnexpectedFailure {
        std::string message;
        components::command::Command retry;
        friend bool operator==(const UnexpectedFailure&, const UnexpectedFailure&) = default;
    };
    Variant<EnterEmail, WaitingForRequestVerification, VerifyCode, WaitingForVerifyCodeResponse,
            EnterName, WaitingForRegisterResponse, RecoveryKey, Recovery, StoringCredentials,
            UnexpectedFailure>
        value;
    friend bool operator==(const AuthenticatingStageViewModel&,
                           const AuthenticatingStageViewModel&) = default;
};

struct AuthenticatingActivityViewModel {
    // The current screen's, copied; absent while waiting.
    std::optional<std::string> heading;
    std::optional<std::string> subtext;
    AuthenticatingStageViewModel stage;
    model::initialized::authenticating::ApiHealthProbe api_health;
    // Why the server rejected the stored credentials, when that is how signing in began.
    std::optional<api::auth::authentication::ClientAuthenticationError> auth_rejection;

    // Heading and subtext taken from the stage.
    static AuthenticatingActivityViewModel from_stage(
        AuthenticatingStageViewModel stage,
        model::initialized::authenticating::ApiHealthProbe api_health,
        std::optional<api::auth::authentication::ClientAuthenticationError> auth_rejection);
    friend bool operator==(const AuthenticatingActivityViewModel&,
                           const AuthenticatingActivityViewModel&) = default;
};

AuthenticatingActivityViewModel authenticating_activity_view_model(
    const model::initialized::authenticating::AuthenticatingActivity& activity,
    localization::Locale locale);
// A failed sign-in: what failed in words a person can act on (the raw cause reaches only the
// log), and the command that tries again.
AuthenticatingStageViewModel::UnexpectedFailure unexpected_failure_view_model(
    model::initialized::authenticating::FailureCause cause, localization::Locale locale);

namespace verify {
// Why the e-mail entry was shown again; a wait is in whole minutes, rounded up.
std::optional<std::string> enter_email_warning(
    const model::initialized::authenticating::verify::enter_email::EnterEmailWarning& warning,
    std::string_view locale);
// What the e-mail entry tells the person calmly: the account was deleted.
std::optional<std::string> enter_email_notice(
    const model::initialized::authenticating::verify::enter_email::EnterEmailWarning& warning,
    std::string_view locale);

// One of the stage's first four cases.
AuthenticatingStageViewModel verify_email_screen_view_model(
    const model::initialized::authenticating::verify::VerifyEmailScreen& screen,
    localization::Locale locale);
}  // namespace verify

namespace registration {
AuthenticatingStageViewModel register_screen_view_model(
    const model::initialized::authenticating::registration::RegisterScreen& screen,
    localization::Locale locale);
}  // namespace registration

}  // namespace orvella::view::authenticating

ORVELLA_WIRE_VARIANT(orvella::view::authenticating::AuthenticatingStageViewModel,
                     "AuthenticatingStageViewModel", 10, enterEmail, waitingForRequestVerification,
                     verifyCode, waitingForVerifyCodeResponse, enterName,
                     waitingForRegisterResponse, recoveryKey, recovery, storingCredentials,
                     unexpectedFailure);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::AuthenticatingStageViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::AuthenticatingActivityViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticating::verify::EnterEmailScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticating::verify::VerifyCodeScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticating::registration::EnterNameScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticating::registration::RecoveryKeyScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticating::recovery::RecoveryWorkflowViewModel);
