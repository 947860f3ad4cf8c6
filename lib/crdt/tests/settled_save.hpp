// A document's save once settled: a save deflates one chunk thoroughly at most and each later
// save one more, so equal histories save equally once saved until nothing is left to settle.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/crdt/document.hpp"

namespace orvella::crdt::testing {

// Saves the document until a save writes what the one before it wrote, and returns that save.
std::vector<std::uint8_t> settled_save(Document& document);

}  // namespace orvella::crdt::testing
