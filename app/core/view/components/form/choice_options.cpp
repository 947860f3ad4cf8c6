/*
 * Builds the options for the owner, action-kind and sentiment choices. Each builder walks a fixed
 * constexpr array, so the order of that array is the order of the result. `choose` runs once per
 * value while the options are being built, not when the user picks one, and the event it returns
 * is stored in the option. The owner and kind builders attach an event to every option, while the
 * sentiment builder also accepts that there is none.
 */
#include "app/core/view/components/form/choice_options.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::components::form {

namespace {

using documents::work::reaction::Sentiment;

// The part of a sentiment option that depends on neither the locale nor the current value.
// `label_key` is a view of a catalog key, so it must point at text that outlives the table, as
// string literals do.
struct SentimentLook {
    Sentiment sentiment;
    std::string_view label_key;
    icon::AppIcon icon;
    color::AppColor color;
};

// In the order offered: positive first.
constexpr std::array kSentimentLooks{
    SentimentLook{Sentiment::Positive, "active.tasks.journal.sentiment.positive",
                  icon::AppIcon::SentimentPositive, color::AppColor::SentimentPositive},
    SentimentLook{Sentiment::Neutral, "active.tasks.journal.sentiment.neutral",
                  icon::AppIcon::SentimentNeutral, color::AppColor::SentimentNeutral},
    SentimentLook{Sentiment::Negative, "active.tasks.journal.sentiment.negative",
                  icon::AppIcon::SentimentNegative, color::AppColor::SentimentNegative},
};
}  // namespace

std::vector<FormChoiceOptionViewModel> owner_choice_options(
    documents::work::action_kind::Owner current, localization::Locale locale,
    const std::function<model::Event(documents::work::action_kind::Owner)>& choose) {
    using documents::work::action_kind::Owner;
    // A value left out of this array is not offered, and if it were `current`, no option would
    // come out selected.
    constexpr std::array owners{Owner::Mine, Owner::Theirs};
    std::vector<FormChoiceOptionViewModel> options;
    options.reserve(owners.size());
    for (const Owner owner : owners) {
        // The id is made without the locale, so it stays the same when the label changes language.
        // With `current` Theirs, the first option is Mine with `selected` false and the second is
        // Theirs with `selected` true.
        options.push_back(FormChoiceOptionViewModel{
            std::string(documents::work::action_kind::to_string(owner)),
            authenticated::active::ready::ownership::owner_label(owner, locale), std::nullopt,
            std::nullopt, owner == current, wire::Boxed<model::Event>(choose(owner))});
    }
    return options;
}

std::vector<FormChoiceOptionViewModel> action_kind_choice_options(
    documents::work::action_kind::ActionKind current, localization::Locale locale,
    const std::function<model::Event(documents::work::action_kind::ActionKind)>& choose) {
    using documents::work::action_kind::ActionKind;
    constexpr std::array kinds{ActionKind::Event, ActionKind::Commitment};
    std::vector<FormChoiceOptionViewModel> options;
    options.reserve(kinds.size());
    for (const ActionKind kind : kinds) {
        // Any kind other than Event takes the commitment label, so a value added to `kinds` also
        // needs its own key here.
        options.push_back(FormChoiceOptionViewModel{
            std::string(documents::work::action_kind::to_string(kind)),
            catalog_text(kind == ActionKind::Event ? "active.tasks.action.event"
                                                   : "active.tasks.action.commitment",
                         locale),
            std::nullopt, std::nullopt, kind == current, wire::Boxed<model::Event>(choose(kind))});
    }
    return options;
}

FormSentimentFieldViewModel sentiment_field(
    std::optional<Sentiment> current, localization::Locale locale,
    const std::function<std::optional<model::Event>(Sentiment)>& choose) {
    FormSentimentFieldViewModel field{
        FormFieldId::Sentiment, catalog_text("active.tasks.journal.sentiment_label", locale), {}};
    field.options.reserve(kSentimentLooks.size());
    for (const auto& look : kSentimentLooks) {
        // Stays empty when `choose` returns nothing; the option is still listed, with its label
        // and look.
        std::optional<wire::Boxed<model::Event>> select;
        if (auto event = choose(look.sentiment)) {
            select = wire::Boxed<model::Event>(std::move(*event));
        }
        // Comparing an empty optional with a value gives false, so without a `current` no option
        // is selected.
        field.options.push_back(FormSentimentOptionViewModel{
            catalog_text(look.label_key, locale), current == look.sentiment, look.sentiment,
            look.icon, look.color, std::move(select)});
    }
    return field;
}

}  // namespace orvella::view::components::form
