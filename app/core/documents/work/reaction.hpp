// How an occurrence went, as the user judged it in its journal entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/documents/text_table.hpp"

namespace orvella::documents::work::reaction {

enum class Sentiment : std::uint32_t { Negative, Neutral, Positive };

// The stored and Display texts.
inline constexpr TextTable<Sentiment, 3> kSentimentTexts{{
    {Sentiment::Negative, "negative"},
    {Sentiment::Neutral, "neutral"},
    {Sentiment::Positive, "positive"},
}};

inline constexpr std::string_view to_string(Sentiment sentiment) {
    return text_of(kSentimentTexts, sentiment);
}

// "Negative", "Neutral", "Positive".
std::string_view debug_string(Sentiment sentiment);
// "None", or "Some(" the sentiment's Debug text ")".
std::string debug_string(const std::optional<Sentiment>& sentiment);

}  // namespace orvella::documents::work::reaction
