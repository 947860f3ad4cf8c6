// Texts for tests that deflate little, so a save is large without many records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvella::crdt::testing {

// `size` letters drawn from `state`, which it advances.
std::string noise(std::uint64_t& state, std::size_t size);

}  // namespace orvella::crdt::testing
