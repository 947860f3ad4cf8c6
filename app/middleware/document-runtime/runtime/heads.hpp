// Heads as they cross the request boundary: each change hash as 64 lower-case hexadecimal
// digits. Lists of heads compare as sets that count duplicates.
#pragma once

#include <span>
#include <vector>

#include "app/core/effects/document/trace.hpp"
#include "app/middleware/document-runtime/runtime/failure.hpp"
#include "lib/crdt/ids.hpp"

namespace orvella::document_runtime::runtime {

using Heads = std::vector<crdt::ChangeHash>;

// Every text in order, duplicates kept; the first text that is no change hash fails the list
// with `Hydrate` naming it.
Outcome<Heads> parse_heads(const effects::document::DocumentHeads& texts);

effects::document::DocumentHeads heads_text(std::span<const crdt::ChangeHash> heads);

// Whether both lists hold the same hashes, whatever their order; duplicates count.
bool same_heads(std::span<const crdt::ChangeHash> left, std::span<const crdt::ChangeHash> right);

}  // namespace orvella::document_runtime::runtime
