// The first onboarding step as the shell draws it: the user's first and last name, the context
// of their work under a label that names them, and the one button that submits the step.
#pragma once

#include <optional>
#include <string>

#include "app/core/forms/text/content.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::user {

struct UserScreenViewModel {
    std::string heading;
    std::string subtext;
    components::text::TextInputViewModel first_name;
    components::text::TextInputViewModel last_name;
    // Its label names the user by the first name, trimmed.
    components::text::TextInputViewModel context;
    // Enabled only when the step may be submitted.
    components::command::Command continue_command;
    // Why the last submitted texts were not stored, above the button.
    std::optional<std::string> failure = std::nullopt;

    static UserScreenViewModel make(localization::Locale locale,
                                    forms::forms::text::content::TextContent first_name,
                                    forms::forms::text::content::TextContent last_name,
                                    forms::forms::text::content::TextContent context,
                                    bool can_submit,
                                    std::optional<std::string> failure = std::nullopt);

    friend bool operator==(const UserScreenViewModel&, const UserScreenViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::user

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         user::UserScreenViewModel);
