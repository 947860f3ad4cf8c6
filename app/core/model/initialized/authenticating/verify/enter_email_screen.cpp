#include "app/core/model/initialized/authenticating/verify/enter_email_screen.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating::verify::enter_email {

using forms::forms::text::field::Field;
using forms::forms::text::field::FieldKind;

namespace {
constexpr auto target = "model::initialized::authenticating::verify::enter_email";
}  // namespace

EnterEmailScreen EnterEmailScreen::make(std::string email, EnterEmailWarning warning) {
    return {Field(FieldKind::Email, {std::move(email)}), std::move(warning)};
}

EnterEmailScreen::Outcome EnterEmailScreen::update(EnterEmailScreen screen, EnterEmailEvent event) {
    if (auto* typed = orvella::get_if<EnterEmailEvent::Email>(&event.value)) {
        screen.email.set_content(std::move(typed->content));
        if (!screen.email.content().value.empty() &&
            orvella::holds_alternative<EnterEmailWarning::AccountDeleted>(screen.warning.value)) {
            screen.warning.value = EnterEmailWarning::None{};
        }
        return Outcome::Continuing::rendering(std::move(screen));
    }
    ORVELLA_LOG_INFO(target, "submitting email");
    auto address = screen.email.resolved_email_address();
    if (!address) {
        ORVELLA_LOG_WARN(target,
                         "submit called with invalid email, ignoring; submit should be gated by "
                         "can_submit");
        return Outcome::Continuing::rendering(std::move(screen));
    }
    const bool recover = orvella::holds_alternative<EnterEmailEvent::Recover>(event.value);
    return Outcome::completing({std::move(address).value(), recover});
}

}  // namespace orvella::model::initialized::authenticating::verify::enter_email
