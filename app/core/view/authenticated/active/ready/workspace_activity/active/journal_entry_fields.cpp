/*
 * Builds the three journal fields in the order they are shown: observations, sentiment, comments.
 * Both texts go through one helper, so they get the same multiline input and the same check of
 * what was typed.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_entry_fields.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/form/choice_options.hpp"
#include "app/core/view/components/form/text_refusal.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

using components::catalog_text;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using forms::forms::text::content::TextContent;

FormFieldViewModel journal_text_field(FormFieldId id, const char* label, const char* placeholder,
                                      TextContent content, localization::Locale locale) {
    // The content is copied into the input, not moved, because its value is read again for the
    // refusal message. Braced initialisers run left to right, so a move there would leave the
    // check a moved-from text.
    return {FormFieldViewModel::Text{
        {id,
         components::text::TextInputViewModel::multiline_with_placeholder(
             catalog_text(label, locale), catalog_text(placeholder, locale), content),
         true,
         components::form::text_refusal_message(content.value, validation::TextShape::Prose,
                                                locale)}}};
}

}  // namespace

std::vector<FormFieldViewModel> journal_entry_fields(
    TextContent observations, std::optional<documents::work::reaction::Sentiment> sentiment,
    TextContent comments, localization::Locale locale,
    const std::function<std::optional<model::Event>(documents::work::reaction::Sentiment)>&
        choose) {
    std::vector<FormFieldViewModel> fields;
    // Room for exactly the three fields pushed below, so the vector does not reallocate.
    fields.reserve(3);
    fields.push_back(journal_text_field(
        FormFieldId::Observations, "active.tasks.journal.observations_label",
        "active.tasks.journal.observations_placeholder", std::move(observations), locale));
    // With no sentiment yet, the empty optional is passed through as it is; the events come from
    // the caller's function.
    fields.push_back({FormFieldViewModel::Sentiment{
        components::form::sentiment_field(sentiment, locale, choose)}});
    fields.push_back(journal_text_field(
        FormFieldId::Comments, "active.tasks.journal.comments_label",
        "active.tasks.journal.comments_placeholder", std::move(comments), locale));
    return fields;
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
