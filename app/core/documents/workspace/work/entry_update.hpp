// A change of some fields of a journal entry: an absent slot keeps the field, a present slot
// holding none clears it. The entry's occurrence never changes.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/work/next_action.hpp"
#include "app/core/documents/work/reaction.hpp"

namespace orvella::documents::workspace::work {

struct EntryUpdate {
    std::optional<std::optional<std::string>> observations{};
    std::optional<std::optional<documents::work::reaction::Sentiment>> sentiment{};
    std::optional<std::optional<std::string>> comments{};
    std::optional<std::optional<documents::work::entry::NextActionDocument>> next_action{};
};

}  // namespace orvella::documents::workspace::work
