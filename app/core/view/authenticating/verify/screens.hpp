// The e-mail entry and the verification-code entry. The code screen also serves the account
// recovery and the recovery-key rotation; its route says whose events its commands carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/forms/text/content.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticating/verify/verify_code_event_route.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticating::verify {

// How the code screen was reached: the code was just requested, or the last one was wrong.
enum class VerifyCodeSource : std::uint32_t { EnterEmail, WrongCode };

struct EnterEmailScreenViewModel {
    std::string heading;
    std::string subtext;
    std::optional<std::string> warning;
    // News the person should have, said calmly rather than as a warning.
    std::optional<std::string> notice;
    components::text::TextInputViewModel input;
    components::command::Command login;
    components::command::Command recover;

    // Sign-in and recovery are enabled together, exactly when the address can be submitted.
    static EnterEmailScreenViewModel make(std::string_view locale,
                                          forms::forms::text::content::TextContent email,
                                          std::optional<std::string> warning, bool can_submit);
    friend bool operator==(const EnterEmailScreenViewModel&,
                           const EnterEmailScreenViewModel&) = default;
};

struct VerifyCodeScreenViewModel {
    std::string heading;
    std::string subtext;
    std::optional<std::string> warning;
    std::string have_code_label;
    components::text::TextInputViewModel input;
    VerifyCodeSource source = VerifyCodeSource::EnterEmail;
    VerifyCodeEventRoute event_route = VerifyCodeEventRoute::Authentication;
    components::command::Command dismiss;
    components::command::Command resend;

    static VerifyCodeScreenViewModel make(localization::Locale locale,
                                          forms::forms::text::content::TextContent code,
                                          std::optional<std::string> warning,
                                          VerifyCodeSource source, VerifyCodeEventRoute route);
    friend bool operator==(const VerifyCodeScreenViewModel&,
                           const VerifyCodeScreenViewModel&) = default;
};

}  // namespace orvella::view::authenticating::verify

ORVELLA_WIRE_ENUM(orvella::view::authenticating::verify::VerifyCodeSource, "VerifyCodeSource",
                  EnterEmail, WrongCode);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::verify::VerifyCodeSource);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::verify::EnterEmailScreenViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::verify::VerifyCodeScreenViewModel);
