// The account recovery with a recovery key, as the sign-in window shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticating::recovery {
// Declared here so that users of this header need not include the workflow model. The enum can be
// passed by value while only declared because its underlying type is fixed, and that type must
// match the one in its definition.
class RecoveryWorkflow;
enum class RecoveryKeyWarning : std::uint32_t;
}  // namespace orvella::model::initialized::authenticating::recovery

namespace orvella::view::authenticating::recovery {

// Filled by position in recovery_key_prompt_view_model, so the order of the fields matters:
// heading and subtext are both strings, and swapping them would still compile.
struct RecoveryKeyPromptViewModel {
    std::string heading;
    std::string subtext;
    // Empty when the last key entered drew no complaint about its format or its validity.
    std::optional<std::string> warning;
    components::text::TextInputViewModel input;
    // Present even for a blank key; the command then carries false as its last argument instead of
    // being left out.
    components::command::Command submit;
    std::optional<components::command::Command> dismiss;
    friend bool operator==(const RecoveryKeyPromptViewModel&,
                           const RecoveryKeyPromptViewModel&) = default;
};

// Exactly one of the four shapes is held at a time. Several workflow stages map to Waiting and
// differ only in message and dismiss.
struct RecoveryStageViewModel {
    struct Waiting {
        std::string message;
        // Empty while the step may not be cancelled.
        std::optional<components::command::Command> dismiss;
        friend bool operator==(const Waiting&, const Waiting&) = default;
    };
    // The screens stay boxed, so a file holding the stage does not compile their copies.
    struct VerifyCode {
        wire::Boxed<verify::VerifyCodeScreenViewModel> screen;
        friend bool operator==(const VerifyCode&, const VerifyCode&) = default;
    };
    struct Prompt {
        wire::Boxed<RecoveryKeyPromptViewModel> prompt;
        friend bool operator==(const Prompt&, const Prompt&) = default;
    };
    struct Failed {
        std::string heading;
        std::string message;
        // Always present, also for an active client, where its label speaks of going back to
        // login.
        components::command::Command retry;
        // Empty when the failure must be answered with retry, as decided in failed_stage.
        std::optional<components::command::Command> dismiss;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    // The wire names below are listed in this same order, so a change here needs the same change
    // there.
    Variant<Waiting, VerifyCode, Prompt, Failed> value;
    friend bool operator==(const RecoveryStageViewModel&, const RecoveryStageViewModel&) = default;
};

struct RecoveryWorkflowViewModel {
    RecoveryStageViewModel stage;
    friend bool operator==(const RecoveryWorkflowViewModel&,
                           const RecoveryWorkflowViewModel&) = default;
};

// Reads the workflow without changing it; the code and key contents are passed on to the input
// models.
RecoveryWorkflowViewModel recovery_workflow_view_model(
    const model::initialized::authenticating::recovery::RecoveryWorkflow& workflow,
    localization::Locale locale);

RecoveryKeyPromptViewModel recovery_key_prompt_view_model(
    std::string_view locale,
    model::initialized::authenticating::recovery::RecoveryKeyWarning warning,
    forms::forms::text::content::TextContent key, components::command::Command dismiss);

}  // namespace orvella::view::authenticating::recovery

// The count of 4 and the names follow the alternatives of value, one for one.
ORVELLA_WIRE_VARIANT(orvella::view::authenticating::recovery::RecoveryStageViewModel,
                     "RecoveryStageViewModel", 4, waiting, verifyCode, prompt, failed);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::recovery::RecoveryKeyPromptViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::recovery::RecoveryWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticating::verify::VerifyCodeScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticating::recovery::RecoveryKeyPromptViewModel);
