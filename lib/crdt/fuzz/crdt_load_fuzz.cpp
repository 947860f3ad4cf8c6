// Loads arbitrary bytes as a full save.
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/crdt/fuzz/document_walk.hpp"
#include "lib/crdt/fuzz/max_len.hpp"

// Raises the default input limit at start-up, then loads each input as one document and
// round-trips those that load; a refused input simply returns 0.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    orvella::crdt::fuzz::raise_default_max_len(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto document = orvella::crdt::Document::load(std::span(data, size));
    if (document) {
        orvella::crdt::fuzz::check_round_trip(*document);
    }
    return 0;
}
