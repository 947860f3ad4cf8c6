/*
 * Builds the view models of the e-mail entry and the code entry from values the caller passes in,
 * with no state kept between calls. Texts come from the authentication catalogue, and each command
 * carries a complete root event, wrapped from the screen's own event outwards, so that choosing it
 * needs no further lookup. The code screen's route decides that wrapping and is also stored in the
 * view model, so its commands and its route field name the same flow.
 */
#include "app/core/view/authenticating/verify/screens.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticating::verify {

namespace {

using components::command::Command;
using components::command::CommandAction;
using model::initialized::authenticating::AuthenticatingEvent;
using model::initialized::authenticating::verify::VerifyEvent;
using model::initialized::authenticating::verify::enter_email::EnterEmailEvent;
using model::initialized::authenticating::verify::verify_code::VerifyCodeEvent;

// Gives the view model its own copy of the translation, since its text fields are owning strings.
std::string auth_text(std::string_view key, std::string_view locale) {
    return std::string(auth_strings::catalog::translate(key, locale));
}

// Wraps from the inside out: Login becomes EnterEmail, then VerifyEmail, then the authenticating
// root event.
model::Event enter_email_event(EnterEmailEvent event) {
    return events::authenticating(AuthenticatingEvent{
        AuthenticatingEvent::VerifyEmail{VerifyEvent{VerifyEvent::EnterEmail{std::move(event)}}}});
}

// The code screen's event, sent to the flow the route names.
model::Event code_event(VerifyCodeEventRoute route, VerifyCodeEvent event) {
    namespace recovery = model::initialized::authenticating::recovery;
    namespace ready = model::initialized::authenticated::active::ready;
    using model::initialized::authenticated::AuthenticatedEvent;
    using model::initialized::authenticated::active::ActiveModelEvent;
    // There is no default case: Authentication breaks out to the return below the switch, and so
    // would a value outside the enumerators, which keeps a return on every path.
    switch (route) {
        case VerifyCodeEventRoute::Recovery:
            return events::authenticating(AuthenticatingEvent{AuthenticatingEvent::Recovery{
                recovery::RecoveryEvent{recovery::RecoveryEvent::VerificationCode{event}}}});
        // Rotation belongs to a session already signed in, so its event goes through the
        // authenticated root, by way of Active, Ready and Workflow, while the two other routes use
        // the authenticating one.
        case VerifyCodeEventRoute::RotateRecoveryKey: {
            const ready::workflow::ReadyWorkflowEvent workflow{
                ready::workflow::ReadyWorkflowEvent::RotateRecoveryKey{
                    ready::workflow::rotate::RotateRecoveryKeyWorkflowEvent{
                        ready::workflow::rotate::RotateRecoveryKeyWorkflowEvent::VerificationCode{
                            event}}}};
            return events::authenticated(AuthenticatedEvent{AuthenticatedEvent::Active{
                ActiveModelEvent{ActiveModelEvent::Ready{ready::ReadyActiveModelEvent{
                    ready::ReadyActiveModelEvent::Workflow{workflow}}}}}});
        }
        case VerifyCodeEventRoute::Authentication:
            break;
    }
    return events::authenticating(AuthenticatingEvent{
        AuthenticatingEvent::VerifyEmail{VerifyEvent{VerifyEvent::VerifyCode{event}}}});
}

}  // namespace

EnterEmailScreenViewModel EnterEmailScreenViewModel::make(
    std::string_view locale, forms::forms::text::content::TextContent email,
    std::optional<std::string> warning, bool can_submit) {
    // The values follow the field order of the struct. The warning and the notice have the same
    // type and stand side by side, so swapping them would still compile; the empty one is the
    // notice, which is not set here. Neither command's event carries the address.
    return {
        auth_text("auth.enter_email_heading", locale),
        auth_text("auth.enter_email_subtext", locale),
        std::move(warning),
        std::nullopt,
        components::text::TextInputViewModel::single_line_with_placeholder(
            auth_text("auth.email_label", locale), auth_text("auth.email_placeholder", locale),
            std::move(email)),
        Command{auth_text("auth.enter_email_login", locale), std::nullopt, CommandAction::Login,
                enter_email_event(EnterEmailEvent{EnterEmailEvent::Login{}}), can_submit},
        Command{auth_text("auth.enter_email_recover", locale), std::nullopt, CommandAction::Recover,
                enter_email_event(EnterEmailEvent{EnterEmailEvent::Recover{}}), can_submit}};
}

VerifyCodeScreenViewModel VerifyCodeScreenViewModel::make(
    localization::Locale locale, forms::forms::text::content::TextContent code,
    std::optional<std::string> warning, VerifyCodeSource source, VerifyCodeEventRoute route) {
    const std::string_view tag = localization::as_ref(locale);
    // The screen has no submit button, so a code typed with a space or a letter is said to be
    // wrong as soon as it can no longer become one; nothing else would tell the person.
    if (!warning && !primitives::verification_code::can_become_code(code.value)) {
        // A warning from the caller wins, because the check runs only when there is none. It has
        // to come before the return, which moves the code into the input.
        warning = auth_text("auth.wrong_code_warning", tag);
    }
    // Dismiss and resend are enabled whatever the code or warning, so a person with a wrong code
    // can still leave or ask for another. The source is only stored and changes no text here. With
    // the Recovery route, dismiss carries Recovery, then VerificationCode, then Dismiss.
    return {
        auth_text("auth.verify_code_heading", tag),
        auth_text("auth.verify_code_subtext", tag),
        std::move(warning),
        auth_text("auth.verify_code_have_code", tag),
        components::text::TextInputViewModel::verification_code_for_locale(locale, std::move(code)),
        source,
        route,
        Command{auth_text("auth.back", tag), icon::AppIcon::Back, CommandAction::Dismiss,
                code_event(route, VerifyCodeEvent{VerifyCodeEvent::Dismiss{}}), true},
        Command{auth_text("auth.resend_code", tag), std::nullopt, CommandAction::ResendCode,
                code_event(route, VerifyCodeEvent{VerifyCodeEvent::Resend{}}), true}};
}

}  // namespace orvella::view::authenticating::verify
