// The change-passphrase workflow as the account-workflow sheet shows it: the form of the current,
// new and repeated passphrase, then a progress message, or a failure with a retry.
#pragma once

#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::change_passphrase {
class ChangePassphraseWorkflow;
}  // namespace
   // orvella::model::initialized::authenticated::active::ready::workflow::change_passphrase

namespace orvella::view::authenticated::active::ready::workflow::change_passphrase {

struct ChangePassphraseFormViewModel {
    std::string message;
    components::text::TextInputViewModel old_passphrase;
    components::text::TextInputViewModel new_passphrase;
    components::text::TextInputViewModel confirmation;
    // Why the workflow sent the form back.
    std::optional<std::string> error;
    // Enabled while all three inputs hold text; a mismatch is reported after submit.
    components::command::Command submit;
    friend bool operator==(const ChangePassphraseFormViewModel&,
                           const ChangePassphraseFormViewModel&) = default;
};

struct ChangePassphraseStageViewModel {
    struct EnterPassphrases {
        ChangePassphraseFormViewModel form;
        friend bool operator==(const EnterPassphrases&, const EnterPassphrases&) = default;
    };
    struct Changing {
        std::string message;
        friend bool operator==(const Changing&, const Changing&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<EnterPassphrases, Changing, Failed> value;
    friend bool operator==(const ChangePassphraseStageViewModel&,
                           const ChangePassphraseStageViewModel&) = default;
};

struct ChangePassphraseWorkflowViewModel {
    std::string heading;
    ChangePassphraseStageViewModel stage;
    // Only after a failure.
    std::optional<components::command::Command> retry;
    // In the form, and after a failure that left nothing to undo.
    std::optional<components::command::Command> dismiss;
    friend bool operator==(const ChangePassphraseWorkflowViewModel&,
                           const ChangePassphraseWorkflowViewModel&) = default;
};

ChangePassphraseWorkflowViewModel change_passphrase_workflow_view_model(
    const model::initialized::authenticated::active::ready::workflow::change_passphrase::
        ChangePassphraseWorkflow& workflow,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workflow::change_passphrase

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workflow::change_passphrase::
                         ChangePassphraseStageViewModel,
                     "ChangePassphraseStageViewModel", 3, enterPassphrases, changing, failed);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::change_passphrase::
                         ChangePassphraseFormViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::change_passphrase::
                         ChangePassphraseStageViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::change_passphrase::
                         ChangePassphraseWorkflowViewModel);
