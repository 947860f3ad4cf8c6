// What an entity answer carries on the bus, as plain data shared by the service and the
// command-line client: each entity type's properties after its identifier "id", in their order,
// with their titles, and the properties that make its display title.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"

namespace orvella::kit::intents::catalog {

// The most items a list or a text query answers with: the first page, never a later one.
inline constexpr std::uint64_t first_page = 20;

// How a property's value travels in the entity's map: a text, a flag, or a day as "yyyy-MM-dd".
// An optional property is left out of the map while it has no value.
enum class PropertyValue { Text, Flag, Day };

struct Property {
    std::string_view name;
    Title title;
    PropertyValue value = PropertyValue::Text;
    bool optional = false;
    // The enumeration a text names one case of, by its case name; none for a free text.
    const Enumeration* cases = nullptr;
};

// The properties of the entity type `entity` ("Contact", "Task", …); none for another name.
std::span<const Property> properties(std::string_view entity);

// The title of `value` when the property names a case of its enumeration; the value otherwise.
std::string_view value_title(const Property& property, std::string_view value);

// The properties whose values, joined by one space, are the entity's display title.
std::span<const std::string_view> display_properties(std::string_view entity);

}  // namespace orvella::kit::intents::catalog
