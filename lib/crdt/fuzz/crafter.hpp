// Turns fuzzer bytes into a list of messages (saves) a replica might receive: honest edits of one
// writer, a text grown by hundreds of appends, each version written whole, the same versions
// spelled as long chains of texts extending earlier ones, and the crafted shapes that once
// stalled, exhausted or split replicas (long insert runs, copies of a change, twins, re-encoded
// copies, crowded actor ids, false counts). Small inputs make large, mostly valid histories, so
// the fuzzer reaches these shapes without a large input or a dictionary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvella::crdt::fuzz {

std::vector<std::vector<std::uint8_t>> craft_messages(std::span<const std::uint8_t> program);

}  // namespace orvella::crdt::fuzz
