/*
 * Builds the two registration screens that need more than a line of text: name entry and the
 * display of the recovery key. Both factories take their values and the submit or copy state from
 * the caller, add the translated texts and pair each button with its event. They fill the view
 * models by position, so the argument order here must follow the field order in the header. Name
 * entry creates its own submit event, whereas the key screen is handed its events and can
 * therefore serve more than one workflow.
 */
#include "app/core/view/authenticating/registration/screens.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/strings/contact_strings/catalog.hpp"
#include "app/core/view/components/form/text_refusal.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticating::registration {

namespace {

using components::command::Command;
using components::command::CommandAction;

// Used for texts from the auth catalog only; the name labels come from the contact catalog through
// translate.
std::string registration_text(std::string_view key, std::string_view locale) {
    return std::string(auth_strings::catalog::translate(key, locale));
}

}  // namespace

// The contents are taken by value and moved into the inputs, so the caller's own copies are not
// touched.
EnterNameScreenViewModel EnterNameScreenViewModel::make(
    localization::Locale language, forms::forms::text::content::TextContent first_name,
    forms::forms::text::content::TextContent last_name, bool can_submit) {
    const std::string_view locale = localization::as_ref(language);
    using contact_strings::catalog::translate;
    using model::initialized::authenticating::AuthenticatingEvent;
    using model::initialized::authenticating::registration::RegistrationEvent;
    using model::initialized::authenticating::registration::enter_name::EnterNameEvent;
    // The two inputs have the same type and are told apart only by their place, first name before
    // last name. The can_submit value goes into the command unchanged; the names are not examined
    // here.
    return {
        registration_text("auth.register.heading", locale),
        registration_text("auth.register.subtext", locale),
        components::form::refusing_line_input(
            std::string(translate("workspace.person.first_name_label", locale)),
            std::move(first_name), language),
        components::form::refusing_line_input(
            std::string(translate("workspace.person.last_name_label", locale)),
            std::move(last_name), language),
        Command{registration_text("auth.submit", locale), std::nullopt, CommandAction::SubmitName,
                events::authenticating(
                    AuthenticatingEvent{AuthenticatingEvent::Register{RegistrationEvent{
                        RegistrationEvent::EnterName{EnterNameEvent{EnterNameEvent::Submit{}}}}}}),
                can_submit}};
}

// Takes the key and the events by value and moves them out, so each may be used once below.
RecoveryKeyScreenViewModel RecoveryKeyScreenViewModel::make(
    std::string_view locale, std::string recovery_key, KeyCopy copy, Events events,
    std::optional<components::command::Command> dismiss) {
    CopyStateViewModel copy_status;
    // There is no default branch, so the compiler can warn when a KeyCopy value is added without a
    // case; each present value assigns copy_status.
    switch (copy) {
        case KeyCopy::Copying:
            copy_status.value =
                CopyStateViewModel::Copying{registration_text("auth.recovery_key_copying", locale)};
            break;
        case KeyCopy::Copied:
            copy_status.value =
                CopyStateViewModel::Copied{registration_text("auth.recovery_key_copied", locale)};
            break;
        case KeyCopy::Ready:
            // Only this state holds a command, so a second copy cannot be started from the screen
            // while one is running or after it is done. In the other two states events.copy is
            // simply dropped.
            copy_status.value = CopyStateViewModel::Ready{Command{
                registration_text("auth.recovery_key_copy", locale), icon::AppIcon::Clipboard,
                CommandAction::CopyRecoveryKey, std::move(events.copy), true}};
            break;
    }
    // Confirm and decline are offered in every copy state, so the user can answer without having
    // copied the key, for example after writing it down.
    return {std::move(recovery_key),
            registration_text("auth.recovery_key_heading", locale),
            registration_text("auth.recovery_key_warning", locale),
            std::move(copy_status),
            Command{registration_text("auth.recovery_key_confirm", locale), std::nullopt,
                    CommandAction::ConfirmRecoveryKey, std::move(events.confirm), true},
            Command{registration_text("auth.recovery_key_decline", locale), std::nullopt,
                    CommandAction::DeclineRecoveryKey, std::move(events.decline), true},
            std::move(dismiss),
            registration_text("auth.recovery_key_confirm_prompt", locale)};
}

}  // namespace orvella::view::authenticating::registration
