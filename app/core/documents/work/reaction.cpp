/*
 * Turns a sentiment into its capitalised text through a fixed table, and wraps that text when the
 * sentiment is optional, so both overloads share one spelling.
 */
#include "app/core/documents/work/reaction.hpp"

namespace orvella::documents::work::reaction {

namespace {

constexpr TextTable<Sentiment, 3> kDebugTexts{{
    {Sentiment::Negative, "Negative"},
    {Sentiment::Neutral, "Neutral"},
    {Sentiment::Positive, "Positive"},
}};

}  // namespace

std::string_view debug_string(Sentiment sentiment) {
    return text_of(kDebugTexts, sentiment);
}

std::string debug_string(const std::optional<Sentiment>& sentiment) {
    return sentiment ? "Some(" + std::string(debug_string(*sentiment)) + ")" : "None";
}

}  // namespace orvella::documents::work::reaction
