// The three fields of a journal entry's form, as the tasks screen's journal form and the journal
// workflows show them: what happened, the reaction and the comments, each text shown as typed.
// Every journal save needs all three, so both texts are required fields and a refused save names
// the ones left blank. Invalid input never shows as a field error; it only keeps saving
// unavailable.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/core/documents/work/reaction.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/components/form/form.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// Observations, the sentiment options (positive first, `sentiment` selected) and comments;
// `choose` gives each sentiment option its event, none for an option that chooses nothing.
std::vector<components::form::FormFieldViewModel> journal_entry_fields(
    forms::forms::text::content::TextContent observations,
    std::optional<documents::work::reaction::Sentiment> sentiment,
    forms::forms::text::content::TextContent comments, localization::Locale locale,
    const std::function<std::optional<model::Event>(documents::work::reaction::Sentiment)>& choose);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
