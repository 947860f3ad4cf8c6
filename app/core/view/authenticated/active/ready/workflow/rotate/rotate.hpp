// The rotate-recovery-key workflow as the account-workflow sheet shows it: the e-mail code, the
// current key, the new key to save, the waits while the rotation is carried out, and the end.
#pragma once

#include <optional>
#include <string>

#include "app/core/forms/text/content.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticating/registration/screens.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::rotate {
// Taken only by reference below, so the model header is not needed here.
class RotateRecoveryKeyWorkflow;
// Naming the underlying type makes the enum complete without its enumerators, which is what lets
// std::optional hold it by value below. The type must match the one in the full definition.
enum class RecoveryKeyWarning : std::uint8_t;
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::rotate

namespace orvella::view::authenticated::active::ready::workflow::rotate {

// The prompt for the current recovery key.
struct RotateRecoveryKeyPromptViewModel {
    std::string subtext;
    // Empty when there is nothing to warn about; the prompt then has no warning line.
    std::optional<std::string> warning;
    components::text::TextInputViewModel input;
    // Enabled once the key holds more than white space.
    components::command::Command submit;
    // Comes from the caller and may be empty, in which case the prompt offers no way out. The
    // rotation's own stage passes a back command.
    std::optional<components::command::Command> dismiss;
    friend bool operator==(const RotateRecoveryKeyPromptViewModel&,
                           const RotateRecoveryKeyPromptViewModel&) = default;
};

// What the sheet shows below the heading. Several model stages may share one case, so the model's
// stage cannot be read back from this value.
struct RotateRecoveryKeyStageViewModel {
    // Stands for all the stages in which the app works and the user waits: sending and verifying
    // the code, rotating, waiting for the new ring and rekeying. Only the message tells them
    // apart.
    struct Waiting {
        std::string message;
        // The stage mapping leaves this empty for each wait.
        std::optional<components::command::Command> dismiss;
        friend bool operator==(const Waiting&, const Waiting&) = default;
    };
    struct VerifyCode {
        // The code screen of the authenticating views, reused for the rotation. A wrong code
        // travels inside it as a warning and a source, not as a failure case.
        wire::Boxed<authenticating::verify::VerifyCodeScreenViewModel> screen;
        friend bool operator==(const VerifyCode&, const VerifyCode&) = default;
    };
    // Holds its prompt directly, where the two screens borrowed from the authenticating views sit
    // in boxes.
    struct CurrentRecoveryKey {
        RotateRecoveryKeyPromptViewModel prompt;
        friend bool operator==(const CurrentRecoveryKey&, const CurrentRecoveryKey&) = default;
    };
    // The screen is built with the text of the new key, so this value contains the key itself and
    // stays readable apart from the workflow.
    struct ReplacementRecoveryKey {
        wire::Boxed<authenticating::registration::RecoveryKeyScreenViewModel> screen;
        friend bool operator==(const ReplacementRecoveryKey&,
                               const ReplacementRecoveryKey&) = default;
    };
    struct Complete {
        std::string message;
        // Not optional: it is the only command of this case, and without it the user could not
        // leave the finished workflow.
        components::command::Command acknowledge;
        friend bool operator==(const Complete&, const Complete&) = default;
    };
    struct Failed {
        std::string message;
        // Present after every failure, unlike the dismiss command.
        components::command::Command retry;
        // Absent once the rotation was submitted: it can then only be retried.
        std::optional<components::command::Command> dismiss;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    // The wire variant at the end of the header lists its names in this order, so a case added or
    // moved here has to be added or moved there too.
    Variant<Waiting, VerifyCode, CurrentRecoveryKey, ReplacementRecoveryKey, Complete, Failed>
        value;
    friend bool operator==(const RotateRecoveryKeyStageViewModel&,
                           const RotateRecoveryKeyStageViewModel&) = default;
};

// The heading is fixed for the workflow, so moving from stage to stage changes only `stage`.
struct RotateRecoveryKeyWorkflowViewModel {
    std::string heading;
    RotateRecoveryKeyStageViewModel stage;
    friend bool operator==(const RotateRecoveryKeyWorkflowViewModel&,
                           const RotateRecoveryKeyWorkflowViewModel&) = default;
};

// Builds a new view from the workflow's present stage; call it again after the stage changes, as
// the result keeps no link to the workflow.
RotateRecoveryKeyWorkflowViewModel rotate_recovery_key_workflow_view_model(
    const model::initialized::authenticated::active::ready::workflow::rotate::
        RotateRecoveryKeyWorkflow& workflow,
    localization::Locale locale);

// `dismiss` is taken over unchanged.
RotateRecoveryKeyPromptViewModel current_recovery_key_prompt(
    localization::Locale locale, const forms::forms::text::content::TextContent& key,
    std::optional<
        model::initialized::authenticated::active::ready::workflow::rotate::RecoveryKeyWarning>
        warning,
    std::optional<components::command::Command> dismiss);

}  // namespace orvella::view::authenticated::active::ready::workflow::rotate

// Six names for the six alternatives of `value`, in the same order, from Waiting as `waiting` to
// Failed as `failed`.
ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::workflow::rotate::RotateRecoveryKeyStageViewModel,
    "RotateRecoveryKeyStageViewModel", 6, waiting, verifyCode, currentRecoveryKey,
    replacementRecoveryKey, complete, failed);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::rotate::
                         RotateRecoveryKeyPromptViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workflow::rotate::RotateRecoveryKeyStageViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::rotate::
                         RotateRecoveryKeyWorkflowViewModel);
// The two screens held in boxes belong to the authenticating views, and their boxed form is
// declared here, where the rotation needs it.
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticating::verify::VerifyCodeScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticating::registration::RecoveryKeyScreenViewModel);
