/*
 * Decides when the change-passphrase and lock forms may be submitted, solely from whether each
 * field's exact text resolves. The form's recorded `error` is not consulted, so it does not block
 * another attempt.
 */
#include "app/core/view/authenticated/active/ready/workflow/state/passphrase_workflows.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow {

namespace change_passphrase {

bool ChangePassphraseForm::can_submit() const {
    return current.resolved_exact_text().has_value() &&
           replacement.resolved_exact_text().has_value() &&
           confirmation.resolved_exact_text().has_value();
}

}  // namespace change_passphrase

namespace lock {

bool LockPassphraseForm::can_submit() const {
    // A missing confirmation counts as satisfied, while one that is present must resolve as well.
    return passphrase.resolved_exact_text().has_value() &&
           (!confirmation || confirmation->resolved_exact_text().has_value());
}

}  // namespace lock

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow
