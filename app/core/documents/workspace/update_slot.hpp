// Applying one slot of an update record: a present slot replaces the field, an absent one keeps
// it.
#pragma once

#include <optional>
#include <utility>

namespace orvella::documents::workspace {

template <class T, class Slot>
void replace_if_present(T& field, std::optional<Slot>& slot) {
    if (slot) {
        field = std::move(*slot);
    }
}

}  // namespace orvella::documents::workspace
