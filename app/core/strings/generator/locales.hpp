// Which locale tables each kind of module carries.
#pragma once

#include <span>
#include <string_view>

#include "app/core/strings/generator/module.hpp"

namespace orvella::strings::generator {

enum class TableRole {
    // Holds every key of the English table.
    complete,
    // Holds some keys; the others come from its parents.
    partial,
    // The module has no table for this tag.
    absent,
};

TableRole table_role(ModuleKind kind, std::string_view tag);

// A shared table and a regional one that together hold every key.
struct SplitFamily {
    std::string_view shared;
    std::string_view regional;
};

std::span<const SplitFamily> split_families(ModuleKind kind);

}  // namespace orvella::strings::generator
