// Crafted copies of a change, as a compromised device of the account would send them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orvella::crdt::testing {

// A save holding a different change that claims the actor and sequence number of the first
// change of `save`; nothing when there is none (or `save` does not read) or it writes no value
// that can be altered.
std::optional<std::vector<std::uint8_t>> twin_of(const std::vector<std::uint8_t>& save);

// A save holding the first change of `save` spelled with an over-long number; nothing when
// `save` holds no change or does not read.
std::optional<std::vector<std::uint8_t>> reencoded(const std::vector<std::uint8_t>& save);

}  // namespace orvella::crdt::testing
