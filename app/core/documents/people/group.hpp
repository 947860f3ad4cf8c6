// The four fixed contact groups, always in this order.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/core/documents/text_table.hpp"

namespace orvella::documents::people::group {

enum class ContactGroup : std::uint32_t { Align, Partner, Guide, Network };

inline constexpr TextTable<ContactGroup, 4> kContactGroupTexts{{
    {ContactGroup::Align, "align"},
    {ContactGroup::Partner, "partner"},
    {ContactGroup::Guide, "guide"},
    {ContactGroup::Network, "network"},
}};

// Display and stored form: "align", "partner", "guide", "network".
inline constexpr std::string_view to_string(ContactGroup group) {
    return text_of(kContactGroupTexts, group);
}

// A group name in any letter case (full Unicode lower-casing); none for any other text.
std::optional<ContactGroup> contact_group_from_str(std::string_view text);

}  // namespace orvella::documents::people::group
