// The activating and failed screens of the signed-in session.
#include <optional>
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/authenticated/activating.hpp"
#include "app/core/view/authenticated/failed.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticated {

// The access state is passed through as it is and doesn't affect the wording: heading and guidance
// are the same whatever its value.
ActivatingActivityViewModel ActivatingActivityViewModel::make(
    std::string_view locale, api::client::ClientAccessState access) {
    using account_strings::catalog::translate;
    return {std::string(translate("active.activating", locale)),
            std::string(translate("active.activating.guidance", locale)), access};
}

namespace {

using components::command::Command;
using components::command::CommandAction;
using model::initialized::authenticated::AuthenticatedEvent;
using model::initialized::authenticated::failed::FailedEvent;

// A button of the failed screen, sending the failed state's own event.
Command failed_command(std::string text, std::optional<icon::AppIcon> icon, CommandAction action,
                       FailedEvent event) {
    // Wrapping in AuthenticatedEvent::Failed is what addresses the event to the failed state. The
    // final true leaves the button enabled, since no failed screen here has a condition for
    // disabling one.
    return Command{std::move(text), icon, action,
                   events::authenticated(AuthenticatedEvent{AuthenticatedEvent::Failed{event}}),
                   true};
}

// Shared by all the failed screens: heading and sign-out are fixed, and the caller supplies the
// reason and the first button. The values are placed by position, so their order must follow the
// struct's fields. The first button lands in the field named restart even when it is the download
// command.
failed::FailedActivityViewModel failed_screen(std::string_view locale, std::string reason,
                                              Command first) {
    return {std::string(common_strings::catalog::translate("active.failed.heading", locale)),
            std::move(reason), std::move(first),
            failed_command(
                std::string(security_strings::catalog::translate("authenticated.logout", locale)),
                icon::AppIcon::Logout, CommandAction::Logout, FailedEvent{FailedEvent::Logout{}})};
}

}  // namespace

// The reason is moved in without a lookup, so the caller must pass text that is ready to show, not
// a catalog key.
failed::FailedActivityViewModel failed::FailedActivityViewModel::make(std::string_view locale,
                                                                      std::string reason) {
    return failed_screen(
        locale, std::move(reason),
        failed_command(
            std::string(common_strings::catalog::translate("active.failed.restart", locale)),
            std::nullopt, CommandAction::Proceed, FailedEvent{FailedEvent::Restart{}}));
}

namespace {

// Returning a view is sound because each key is a string literal, which lives as long as the
// program. Unexplained, and any value without a case, ends on the general key after the switch.
std::string_view stopped_key(model::initialized::authenticated::failed::StoppedCause cause) {
    using model::initialized::authenticated::failed::StoppedCause;
    switch (cause) {
        case StoppedCause::DiskFull:
            return "active.failed.disk_full";
        case StoppedCause::NotWritable:
            return "active.failed.not_writable";
        case StoppedCause::UnreadableData:
            return "active.failed.unreadable_data";
        case StoppedCause::Server:
            return "active.failed.server";
        case StoppedCause::Unexplained:
            break;
    }
    return "active.failed.unexplained";
}

}  // namespace

// Translates the cause first, then hands the finished text to make, which adds the restart button.
// DiskFull, for example, becomes active.failed.disk_full, then that entry's text in the locale,
// then the reason on the screen.
failed::FailedActivityViewModel failed::FailedActivityViewModel::stopped(
    std::string_view locale, model::initialized::authenticated::failed::StoppedCause cause) {
    return make(locale,
                std::string(common_strings::catalog::translate(stopped_key(cause), locale)));
}

namespace {

// Uses the same Proceed action as the restart button and also has no icon, so only the label and
// the DownloadAgain event set the two apart. Code that handles these commands must go by the
// event, not the action.
Command download_again(std::string_view locale) {
    return failed_command(
        std::string(common_strings::catalog::translate("active.failed.download_again", locale)),
        std::nullopt, CommandAction::Proceed, FailedEvent{FailedEvent::DownloadAgain{}});
}

}  // namespace

// Calls failed_screen directly, because make would put the restart command in the first button's
// place.
failed::FailedActivityViewModel failed::FailedActivityViewModel::damaged_workspace(
    std::string_view locale) {
    return failed_screen(
        locale,
        std::string(common_strings::catalog::translate("active.failed.damaged_workspace", locale)),
        download_again(locale));
}

// Differs from damaged_workspace only in the key of its reason. Keep the two keys apart, since the
// text is all that tells the person which case this is.
failed::FailedActivityViewModel failed::FailedActivityViewModel::unreadable_workspace(
    std::string_view locale) {
    return failed_screen(locale,
                         std::string(common_strings::catalog::translate(
                             "active.failed.unreadable_workspace", locale)),
                         download_again(locale));
}

}  // namespace orvella::view::authenticated
