// The lock workflow as the account-workflow sheet shows it: the passphrase form (with a repeated
// passphrase the first time one is chosen), then a progress message, or a failure with a retry.
#pragma once

#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::lock {
class LockWorkflow;
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::lock

namespace orvella::view::authenticated::active::ready::workflow::lock {

struct LockPassphraseViewModel {
    std::string message;
    components::text::TextInputViewModel passphrase;
    // Only while no passphrase is configured on the device.
    std::optional<components::text::TextInputViewModel> confirmation;
    std::optional<std::string> error;
    // Enabled while the inputs hold text and the confirmation repeats the passphrase exactly.
    components::command::Command submit;
    friend bool operator==(const LockPassphraseViewModel&,
                           const LockPassphraseViewModel&) = default;
};

struct LockStageViewModel {
    struct EnterPassphrase {
        LockPassphraseViewModel form;
        friend bool operator==(const EnterPassphrase&, const EnterPassphrase&) = default;
    };
    struct Locking {
        std::string message;
        friend bool operator==(const Locking&, const Locking&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<EnterPassphrase, Locking, Failed> value;
    friend bool operator==(const LockStageViewModel&, const LockStageViewModel&) = default;
};

struct LockWorkflowViewModel {
    std::string heading;
    LockStageViewModel stage;
    // Only after a failure.
    std::optional<components::command::Command> retry;
    // Returns to the workspace without locking: in the form, and after a failure that left
    // nothing to undo.
    std::optional<components::command::Command> dismiss;
    friend bool operator==(const LockWorkflowViewModel&, const LockWorkflowViewModel&) = default;
};

LockWorkflowViewModel lock_workflow_view_model(
    const model::initialized::authenticated::active::ready::workflow::lock::LockWorkflow& workflow,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workflow::lock

ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::workflow::lock::LockStageViewModel,
    "LockStageViewModel", 3, enterPassphrase, locking, failed);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workflow::lock::LockPassphraseViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workflow::lock::LockStageViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workflow::lock::LockWorkflowViewModel);
