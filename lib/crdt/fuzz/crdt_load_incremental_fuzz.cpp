// Loads arbitrary bytes as an incremental save into a document. The input starts with a 16-bit
// length: that many bytes are loaded first as the document's full save (an empty document when
// they do not load), the rest is the incremental save.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/crdt/fuzz/document_walk.hpp"
#include "lib/crdt/fuzz/max_len.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    orvella::crdt::fuzz::raise_default_max_len(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::span input(data, size);
    const std::size_t base_size = std::min<std::size_t>(
        size - 2, static_cast<std::size_t>(data[0]) | (static_cast<std::size_t>(data[1]) << 8));
    auto loaded = orvella::crdt::Document::load(input.subspan(2, base_size));
    orvella::crdt::Document document = loaded ? std::move(*loaded) : orvella::crdt::Document();
    (void)document.load_incremental(input.subspan(2 + base_size));
    orvella::crdt::fuzz::check_round_trip(document);
    return 0;
}
