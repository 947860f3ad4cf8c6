/*
 * Runs the recovery key screen as a small state machine over the key and the state of its
 * clipboard copy. start requests a copy at once, and update takes the screen by value and hands it
 * back in the outcome, until a YesSaved answer completes it without the screen. The clipboard's
 * reply returns through update as an event and settles the copy state.
 */
#include "app/core/model/initialized/authenticating/registration/recovery_key_screen.hpp"

#include <string>
#include <utility>

#include "app/core/effects/clipboard/clipboard.hpp"
#include "app/core/effects/request.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticating::registration::recovery_key {

namespace {
constexpr auto target = "model::initialized::authenticating::registration::recovery_key";

using effects::clipboard::ClipboardRequest;
using effects::clipboard::ClipboardResponse;
}  // namespace

RecoveryKeyScreen::Started RecoveryKeyScreen::start(encryption::SecretBytes recovery_key) {
    RecoveryKeyScreen screen(std::move(recovery_key));
    // The command must be built before the screen is moved into Started, because copy reads the
    // key from it. The new screen's default state, Copying, already matches this outstanding
    // write.
    auto copy = screen.copy();
    return Started{std::move(screen), runtime::Command<RecoveryKeyEvent>::all(
                                          effects::render<RecoveryKeyEvent>(), std::move(copy))};
}

RecoveryKeyScreen::Outcome RecoveryKeyScreen::update(RecoveryKeyScreen screen,
                                                     RecoveryKeyEvent event) {
    return orvella::visit(
        Overloaded{
            [&](RecoveryKeyEvent::CopyToClipboard&) -> Outcome {
                // The state goes back to Copying even after an earlier success, so the view
                // follows the new request. As in start, the command is taken before the screen is
                // moved.
                screen.copy_state_ = CopyState::Copying;
                auto copy = screen.copy();
                return Outcome::Continuing{
                    std::move(screen), runtime::Command<RecoveryKeyEvent>::all(
                                           effects::render<RecoveryKeyEvent>(), std::move(copy))};
            },
            [&](RecoveryKeyEvent::ClipboardResult& result) -> Outcome {
                // A failed copy is not logged: the copy command comes back for another try.
                screen.copy_state_ =
                    orvella::holds_alternative<ClipboardResponse::Copied>(result.response.value)
                        ? CopyState::Copied
                        : CopyState::Ready;
                return Outcome::Continuing::rendering(std::move(screen));
            },
            [&](RecoveryKeyEvent::Acknowledge& acknowledge) -> Outcome {
                // Only YesSaved ends the screen. NotPayingAttention and ShowAgain both fall
                // through and keep the same key and copy state, with a fresh render.
                if (acknowledge.choice == AcknowledgmentChoice::YesSaved) {
                    ORVELLA_LOG_INFO(target, "recovery key saved, completing registration");
                    return Outcome::Completing::rendering(RecoveryKeySaved{});
                }
                return Outcome::Continuing::rendering(std::move(screen));
            },
        },
        event.value);
}

// The clipboard takes its own copy of the text.
runtime::Command<RecoveryKeyEvent> RecoveryKeyScreen::copy() const {
    return effects::request_once<RecoveryKeyEvent>(
        ClipboardRequest{ClipboardRequest::WriteText{std::string(recovery_key_.as_text())}},
        [](ClipboardResponse response) {
            // Wraps the reply as the ClipboardResult event, which update turns into Copied on
            // success and Ready on anything else.
            return RecoveryKeyEvent{RecoveryKeyEvent::ClipboardResult{std::move(response)}};
        });
}

}  // namespace orvella::model::initialized::authenticating::registration::recovery_key
