// Saves of texts extending earlier ones, spelled row by row as a writer elsewhere (or an attacker)
// may spell them: distances, prefixes and chains the writer here never makes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/crdt/ids.hpp"

namespace orvella::crdt::testing {

// A text written whole, or as the first `prefix` bytes of the long text `distance` long texts
// back, then `spelled`.
struct SpelledText {
    std::string spelled;
    std::optional<std::uint64_t> distance;
    std::uint64_t prefix = 0;
};

inline SpelledText whole(std::string text) {
    return {std::move(text), std::nullopt, 0};
}

inline SpelledText extending(std::uint64_t distance, std::uint64_t prefix, std::string more) {
    return {std::move(more), distance, prefix};
}

// A save of stored chunks, one per list of texts: each text is a change of `actor` (the first of
// its changes), on the one before, putting it at a field of the root of its own.
std::vector<std::uint8_t> extending_save(const std::vector<std::vector<SpelledText>>& chunks,
                                         const ActorId& actor);

}  // namespace orvella::crdt::testing
