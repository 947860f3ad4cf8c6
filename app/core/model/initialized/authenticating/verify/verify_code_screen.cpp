/*
 * Turns one screen and one event into an outcome: either the screen goes on, or it ends with a
 * transition for its owner. Typing and submitting both try to resolve the field to a code and
 * share one way of completing, while resend and dismiss complete at once and leave the screen's
 * state behind.
 */
#include "app/core/model/initialized/authenticating/verify/verify_code_screen.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating::verify::verify_code {

using forms::forms::text::field::Field;
using forms::forms::text::field::FieldKind;

namespace {

constexpr auto target = "model::initialized::authenticating::verify::verify_code";

VerifyCodeScreen::Outcome submitting(primitives::verification_code::VerificationCode code) {
    return VerifyCodeScreen::Outcome::completing({VerifyCodeTransition::Submit{std::move(code)}});
}

}  // namespace

VerifyCodeScreen VerifyCodeScreen::start(primitives::email::EmailAddress email,
                                         VerifyCodeSource source) {
    return {std::move(email), Field(FieldKind::VerificationCode), source, std::nullopt};
}

VerifyCodeScreen::Outcome VerifyCodeScreen::update(VerifyCodeScreen screen, VerifyCodeEvent event) {
    if (auto* typed = orvella::get_if<VerifyCodeEvent::Code>(&event.value)) {
        screen.code.set_content(std::move(typed->content));
        // Tried after each edit, so a pasted full code submits just as the last typed digit does.
        // Text that doesn't resolve yet is kept without a warning.
        if (auto code = screen.code.resolved_verification_code()) {
            return submitting(std::move(code).value());
        }
        return Outcome::Continuing::rendering(std::move(screen));
    }
    if (orvella::holds_alternative<VerifyCodeEvent::Submit>(event.value)) {
        if (auto code = screen.code.resolved_verification_code()) {
            return submitting(std::move(code).value());
        }
        ORVELLA_LOG_INFO(target, "invalid verification code format, showing wrong code warning");
        // A fresh field drops the refused text, and the source is switched so that the view warns
        // although no request was sent. The address stays.
        screen.code = Field(FieldKind::VerificationCode);
        screen.source = VerifyCodeSource::WrongCode;
        return Outcome::Continuing::rendering(std::move(screen));
    }
    if (orvella::holds_alternative<VerifyCodeEvent::Resend>(event.value)) {
        return Outcome::completing({VerifyCodeTransition::Resend{}});
    }
    return Outcome::completing({VerifyCodeTransition::Dismiss{}});
}

std::string_view to_string(const VerifyCodeEvent& event) {
    // The cases follow the order of the alternatives in the event's variant, so index 2 is Resend
    // and the default is Dismiss.
    switch (event.value.index()) {
        case 0:
            return "update code";
        case 1:
            return "submit";
        case 2:
            return "resend";
        default:
            return "dismiss";
    }
}

}  // namespace orvella::model::initialized::authenticating::verify::verify_code
