/*
 * Builds the lock screen from the model's locked activity: a translated heading over one of four
 * stages. The activity's stage decides which one is shown, and only the editing stage also reads
 * its error, its passphrase text and whether it can submit. Nothing here changes the activity.
 * Each button instead carries a ready-made model event, a LockedEvent wrapped in an
 * AuthenticatedEvent, for the window to send back.
 */
#include "app/core/view/authenticated/locked.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/locked/locked_activity.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticated::locked {

namespace {

using components::command::Command;
using components::command::CommandAction;
using model::initialized::authenticated::AuthenticatedEvent;
using model::initialized::authenticated::locked::LockedEvent;
using model::initialized::authenticated::locked::UnlockError;
using model::initialized::authenticated::locked::UnlockStage;

std::string locked_text(std::string_view key, std::string_view locale) {
    return std::string(security_strings::catalog::translate(key, locale));
}

model::Event locked_event(LockedEvent event) {
    return events::authenticated(AuthenticatedEvent{AuthenticatedEvent::Locked{event}});
}

// The two errors compared here get a message; any other value of error() leaves the field empty,
// so the screen shows the entry without an explanation. The field is refilled from the activity's
// own content on each build, so the typed text lasts as long as the activity keeps it.
UnlockStageViewModel enter_passphrase(
    const model::initialized::authenticated::locked::LockedActivity& activity,
    std::string_view locale) {
    std::optional<std::string> error;
    if (activity.error() == UnlockError::WrongPassphrase) {
        error = locked_text("locked.wrong_passphrase", locale);
    } else if (activity.error() == UnlockError::TooManyAttempts) {
        error = locked_text("locked.too_many_attempts", locale);
    }
    // Starts from the shared command and changes only enabled, so label, icon and event stay the
    // same wherever the unlock command appears.
    auto submit = default_submit(locale);
    submit.enabled = activity.can_submit();
    return {UnlockStageViewModel::EnterPassphrase{
        components::text::TextInputViewModel{locked_text("locked.passphrase_label", locale),
                                             std::nullopt, activity.passphrase().content(),
                                             components::text::TextInputKind::SingleLine,
                                             components::text::TextInputDisplay::Masked},
        std::move(error), std::move(submit)}};
}

}  // namespace

// The Submit event is built without a passphrase, so the model has to use the text it already
// holds. Starting disabled means a caller that doesn't ask the activity can't offer an unlock by
// accident.
Command default_submit(std::string_view locale) {
    return Command{locked_text("locked.submit", locale), icon::AppIcon::Unlock,
                   CommandAction::UnlockPassphrase,
                   locked_event(LockedEvent{LockedEvent::Submit{}}), false};
}

LockedActivityViewModel LockedActivityViewModel::make(std::string_view locale,
                                                      UnlockStageViewModel unlock) {
    return {locked_text("locked.heading", locale), std::move(unlock)};
}

LockedActivityViewModel locked_activity_view_model(
    const model::initialized::authenticated::locked::LockedActivity& activity,
    std::string_view locale) {
    // No default label, so a compiler that warns about unhandled enumerators points here when a
    // stage is added; until it gets a case, it ends on the failed screen below.
    switch (activity.stage()) {
        case UnlockStage::Editing:
            return LockedActivityViewModel::make(locale, enter_passphrase(activity, locale));
        case UnlockStage::Validating:
            return LockedActivityViewModel::make(
                locale,
                {UnlockStageViewModel::Validating{locked_text("locked.validating", locale)}});
        case UnlockStage::Persisting:
            return LockedActivityViewModel::make(
                locale,
                {UnlockStageViewModel::Persisting{locked_text("locked.persisting", locale)}});
        // Both failures leave the switch for the same screen and text, so the person isn't told
        // whether checking or saving went wrong.
        case UnlockStage::ValidationFailed:
        case UnlockStage::PersistenceFailed:
            break;
    }
    return LockedActivityViewModel::make(
        locale,
        {UnlockStageViewModel::Failed{
            locked_text("locked.unlock_failed", locale),
            Command{locked_text("locked.retry", locale), std::nullopt, CommandAction::Retry,
                    locked_event(LockedEvent{LockedEvent::Retry{}}), true},
            Command{locked_text("locked.cancel", locale), std::nullopt, CommandAction::Cancel,
                    locked_event(LockedEvent{LockedEvent::Cancel{}}), true}}});
}

}  // namespace orvella::view::authenticated::locked
