// The options of the choices with a fixed set of values, one option per value in the order
// offered, each with the event that picks it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/components/form/form.hpp"

namespace orvella::view::components::form {

// The user first ("mine"), then the contact ("theirs"); `current` is the one selected.
std::vector<FormChoiceOptionViewModel> owner_choice_options(
    documents::work::action_kind::Owner current, localization::Locale locale,
    const std::function<model::Event(documents::work::action_kind::Owner)>& choose);

// The event first ("event"), then the commitment ("commitment"); `current` is the one selected.
std::vector<FormChoiceOptionViewModel> action_kind_choice_options(
    documents::work::action_kind::ActionKind current, localization::Locale locale,
    const std::function<model::Event(documents::work::action_kind::ActionKind)>& choose);

// The journal entry's sentiment field: positive, neutral, negative, each with the icon and colour
// named after it; `current`, when there is one, is selected. An option `choose` gives no event
// for chooses nothing.
FormSentimentFieldViewModel sentiment_field(
    std::optional<documents::work::reaction::Sentiment> current, localization::Locale locale,
    const std::function<std::optional<model::Event>(documents::work::reaction::Sentiment)>& choose);

}  // namespace orvella::view::components::form
