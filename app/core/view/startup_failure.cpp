/*
 * Builds the failed stage of a stopped start-up from translated texts and commands that each carry
 * a complete event. Both variants offer the retry; the keyring flag picks the message and decides
 * whether signing in again is offered beside it.
 */
#include "app/core/view/startup_failure.hpp"

#include <string>
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/strings/common_strings/catalog.hpp"

namespace orvella::view::startup_failure {

namespace {

using components::command::Command;
using components::command::CommandAction;
using model::initializing::InitializingEvent;

// Wraps the initializing event in the `model::Event` a command holds, moving it rather than
// copying it on the way.
Command command(std::string_view key, std::string_view locale, CommandAction action,
                InitializingEvent event) {
    return Command{std::string(common_strings::catalog::translate(key, locale)), std::nullopt,
                   action, model::Event{model::Event::Initializing{std::move(event)}}, true};
}

}  // namespace

Stage stage(std::string_view locale, bool keyring) {
    auto retry =
        command("startup.failed.retry", locale, CommandAction::Retry, {InitializingEvent::Retry{}});
    if (keyring) {
        // `sign_in_again` is left out and so takes its default of `std::nullopt`, which leaves
        // this screen with one command.
        return Stage{Stage::Failed{
            std::string(common_strings::catalog::translate("startup.failed.keyring", locale)),
            std::move(retry)}};
    }
    return Stage{Stage::Failed{
        std::string(common_strings::catalog::translate("startup.failed.message", locale)),
        std::move(retry),
        command("startup.failed.sign_in_again", locale, CommandAction::Logout,
                {InitializingEvent::SignInAgain{}})}};
}

}  // namespace orvella::view::startup_failure
