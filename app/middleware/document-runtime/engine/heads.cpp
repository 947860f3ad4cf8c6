/*
 * Converts change hashes between the hexadecimal text carried by requests and answers and the hash
 * values the document library works with, one for one and in order.
 */
#include "app/middleware/document-runtime/engine/heads.hpp"

#include <string>

namespace orvella::document_runtime::engine {

Outcome<Heads> parse_heads(const effects::document::DocumentHeads& texts) {
    Heads heads;
    heads.reserve(texts.texts.size());
    for (const auto& text : texts.texts) {
        auto hash = crdt::ChangeHash::from_hex(text);
        if (!hash) {
            // Hashes parsed before the bad one are discarded with the failure; an empty list is
            // valid and gives empty heads.
            return fail<DocumentRuntimeError::Hydrate>("invalid crdt head " + text + ": " +
                                                       std::string(hash.error().message()));
        }
        heads.push_back(*hash);
    }
    return heads;
}

effects::document::DocumentHeads heads_text(std::span<const crdt::ChangeHash> heads) {
    effects::document::DocumentHeads texts;
    texts.texts.reserve(heads.size());
    for (const auto& head : heads) {
        texts.texts.push_back(head.to_hex());
    }
    return texts;
}

}  // namespace orvella::document_runtime::engine
