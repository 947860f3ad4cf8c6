/*
 * Both overloads fill the reason slot of the same catalog sentence, so a refusal by the rules and
 * one by the disk read alike and differ only in which helper words the reason.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/not_saved.hpp"

#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/catalog/save_refusal_text.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {

std::optional<std::string> not_saved(const std::optional<domain::error::Error>& refusal,
                                     localization::Locale locale) {
    // No refusal gives nullopt rather than a sentence with a blank reason, so a caller can pass an
    // optional refusal on without testing it first.
    if (!refusal) {
        return std::nullopt;
    }
    return components::catalog_text_with(
        "onboarding.not_saved", locale,
        {{"reason", task_summaries::refusal_words(refusal, locale)}});
}

std::string not_saved(effects::storage::StorageFailureKind reason, localization::Locale locale) {
    return components::catalog_text_with(
        "onboarding.not_saved", locale,
        {{"reason", components::save_refusal_text(reason, locale)}});
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
