// What the fuzz targets do with a document they managed to load: read every object, then check
// that a save loads back to the same heads. A mismatch is a finding.
#pragma once

#include <cstdlib>
#include <vector>

#include "lib/crdt/document.hpp"

namespace orvella::crdt::fuzz {

inline void read_everything(const Document& document) {
    std::vector<ObjectId> pending{root};
    while (!pending.empty()) {
        const ObjectId object = pending.back();
        pending.pop_back();
        const auto kind = document.object_kind(object);
        if (!kind) {
            std::abort();
        }
        if (*kind == ObjectKind::text) {
            (void)document.text(object);
            continue;
        }
        if (*kind == ObjectKind::list) {
            (void)document.elements(object);
            continue;
        }
        const auto entries = document.entries(object);
        for (const MapEntry& entry : *entries) {
            const auto values = document.get_all(object, entry.key);
            for (const Value& value : *values) {
                if (value.is_object()) {
                    pending.push_back(value.object);
                }
            }
        }
    }
}

inline void check_round_trip(Document& document) {
    read_everything(document);
    const auto heads = document.heads();
    const auto queued = document.queued_change_count();
    auto reloaded = Document::load(document.save());
    if (!reloaded || reloaded->heads() != heads || reloaded->queued_change_count() != queued) {
        std::abort();
    }
}

}  // namespace orvella::crdt::fuzz
