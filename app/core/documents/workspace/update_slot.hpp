// Applying one slot of an update record: a present slot replaces the field, an absent one keeps
// it.
#pragma once

#include <optional>
#include <utility>

namespace orvella::documents::workspace {

template <class T>
void replace_if_present(T& field, std::optional<T>& slot) {
    if (slot) {
        field = std::move(*slot);
    }
}

}  // namespace orvella::documents::workspace
