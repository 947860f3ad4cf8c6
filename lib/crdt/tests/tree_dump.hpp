// Writes a document's whole materialized tree, conflicts included, as one comparable text.
#pragma once

#include <string>

#include "lib/crdt/document.hpp"

namespace orvella::crdt::testing {

std::string dump_tree(const Document& document, ObjectId object = root);

}  // namespace orvella::crdt::testing
