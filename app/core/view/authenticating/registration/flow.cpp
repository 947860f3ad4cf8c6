// Registration's stages as the sign-in window's stage.
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticating/registration/register_screen.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/authenticating/registration/screens.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticating::registration {

namespace {

namespace model_registration = model::initialized::authenticating::registration;
using model_registration::recovery_key::AcknowledgmentChoice;
using model_registration::recovery_key::RecoveryKeyEvent;

// The event passes through three layers, RecoveryKey, RegistrationEvent and AuthenticatingEvent,
// before it becomes the application's event.
model::Event key_event(RecoveryKeyEvent event) {
    using model::initialized::authenticating::AuthenticatingEvent;
    return events::authenticating(
        AuthenticatingEvent{AuthenticatingEvent::Register{model_registration::RegistrationEvent{
            model_registration::RegistrationEvent::RecoveryKey{std::move(event)}}}});
}

// Keeps the view's KeyCopy separate from the model's CopyState, so the key screen can be built by
// a caller that has another model behind it. Ready leaves the switch and is also the result for
// any value not listed.
KeyCopy key_copy(model_registration::recovery_key::CopyState state) {
    using model_registration::recovery_key::CopyState;
    switch (state) {
        case CopyState::Copying:
            return KeyCopy::Copying;
        case CopyState::Copied:
            return KeyCopy::Copied;
        case CopyState::Ready:
            break;
    }
    return KeyCopy::Ready;
}

std::string stage_text(std::string_view key, std::string_view locale) {
    return std::string(auth_strings::catalog::translate(key, locale));
}

}  // namespace

// Tests the stage types one after another and returns at the first match. Name entry and the key
// display are full screens; the remaining stages are waits that differ in their text and, for the
// workspace, in their stage type.
AuthenticatingStageViewModel register_screen_view_model(
    const model_registration::RegisterScreen& screen, localization::Locale locale) {
    using Stage = AuthenticatingStageViewModel;
    const std::string_view tag = localization::as_ref(locale);
    const auto& stage = screen.stage.value;
    if (const auto* names =
            orvella::get_if<model_registration::enter_name::EnterNameStage>(&stage)) {
        // Whether the name may be submitted is the model's decision, taken over unchanged.
        return {Stage::EnterName{EnterNameScreenViewModel::make(
            locale, names->screen.first_name.content(), names->screen.last_name.content(),
            names->screen.can_submit())}};
    }
    if (const auto* key =
            orvella::get_if<model_registration::recovery_key::RecoveryKeyStage>(&stage)) {
        // The three events are matched by position to copy, confirm and decline. They share one
        // type, so swapping two of them would compile and make a button send the wrong answer.
        // Confirm and decline are both Acknowledge events and differ only in the choice they
        // carry. The final nullopt leaves the screen without a dismiss button during registration.
        return {Stage::RecoveryKey{RecoveryKeyScreenViewModel::make(
            tag, std::string(key->screen.recovery_key()), key_copy(key->screen.copy_state()),
            {key_event(RecoveryKeyEvent{RecoveryKeyEvent::CopyToClipboard{}}),
             key_event(
                 RecoveryKeyEvent{RecoveryKeyEvent::Acknowledge{AcknowledgmentChoice::YesSaved}}),
             key_event(RecoveryKeyEvent{
                 RecoveryKeyEvent::Acknowledge{AcknowledgmentChoice::NotPayingAttention}})},
            std::nullopt)}};
    }
    // Shares the StoringCredentials stage with the fallback at the end, so only the text tells the
    // two waits apart.
    if (orvella::holds_alternative<model_registration::storage::StoringEncryptionContextStage>(
            stage)) {
        return {Stage::StoringCredentials{stage_text("auth.storing_credentials", tag)}};
    }
    // Has to be tested before the fallback, which would otherwise show it as securing the account.
    if (orvella::holds_alternative<
            model_registration::initial_workspace::GeneratingInitialWorkspaceStage>(stage)) {
        return {Stage::WaitingForRegisterResponse{stage_text("auth.creating_account", tag)}};
    }
    // Generating the identity, or registering with the server.
    return {Stage::StoringCredentials{stage_text("auth.securing_account", tag)}};
}

}  // namespace orvella::view::authenticating::registration
