// The figure on a sidebar tile: a number, or, when there is nothing to count, the text read out
// in its place.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/localization/locale.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::sidebar_count_view_model {

struct SidebarCountViewModel {
    // No figure is drawn; the label is read out instead.
    struct Empty {
        std::string accessibility_label;
        friend bool operator==(const Empty&, const Empty&) = default;
    };
    struct Count {
        std::uint64_t value = 0;
        friend bool operator==(const Count&, const Count&) = default;
    };
    Variant<Empty, Count> value;
    friend bool operator==(const SidebarCountViewModel&, const SidebarCountViewModel&) = default;

    // The members of a group: the count, or the empty-group text when there are none.
    static SidebarCountViewModel group_members(std::uint64_t count, localization::Locale locale);
    // The due tasks: always the count, zero included.
    static SidebarCountViewModel due_tasks(std::uint64_t count);
};

}  // namespace orvella::view::authenticated::active::ready::sidebar_count_view_model

ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::sidebar_count_view_model::SidebarCountViewModel,
    "SidebarCountViewModel", 2, empty, count);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::sidebar_count_view_model::SidebarCountViewModel);
