// What kind of work an action is, and who owes it; stored and shown by these texts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/core/documents/text_table.hpp"

namespace orvella::documents::work::action_kind {

enum class ActionKind { Event, Commitment };
enum class Owner : std::uint32_t { Mine, Theirs };

// In the order they are offered.
inline constexpr TextTable<ActionKind, 2> kActionKindTexts{{
    {ActionKind::Event, "event"},
    {ActionKind::Commitment, "commitment"},
}};
inline constexpr TextTable<Owner, 2> kOwnerTexts{{
    {Owner::Mine, "mine"},
    {Owner::Theirs, "theirs"},
}};

inline constexpr std::string_view to_string(ActionKind kind) {
    return text_of(kActionKindTexts, kind);
}
inline constexpr std::string_view to_string(Owner owner) {
    return text_of(kOwnerTexts, owner);
}

}  // namespace orvella::documents::work::action_kind
