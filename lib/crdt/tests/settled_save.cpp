/*
 * Saves through the document itself at least twice, since only a repeat of the same bytes ends the
 * loop.
 */
#include "lib/crdt/tests/settled_save.hpp"

#include <utility>

namespace orvella::crdt::testing {

std::vector<std::uint8_t> settled_save(Document& document) {
    std::vector<std::uint8_t> saved = document.save();
    for (auto again = document.save(); again != saved; again = document.save()) {
        saved = std::move(again);
    }
    return saved;
}

}  // namespace orvella::crdt::testing
