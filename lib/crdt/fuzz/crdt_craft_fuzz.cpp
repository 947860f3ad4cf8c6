// Delivers crafted histories (see crafter.hpp) to three replicas: one message at a time in the
// order made, one at a time in reverse, and all at once as one save. All three must end with the
// same heads and the same tree; the first must also survive a save and load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "lib/crdt/fuzz/crafter.hpp"
#include "lib/crdt/fuzz/document_walk.hpp"
#include "lib/crdt/tests/tree_dump.hpp"

namespace {

using orvella::crdt::Document;
using orvella::crdt::Error;

// Whether the message reads as a save, whatever becomes of its changes.
bool readable(const std::vector<std::uint8_t>& message) {
    const auto loaded = Document().load_incremental(message);
    return loaded || (loaded.error().code() != Error::Code::corrupt_data &&
                      loaded.error().code() != Error::Code::oversized_data);
}

// Saves share one header; what follows it is a list of records, so saves join by their records.
// A save with one unreadable record is refused whole, so those stay out.
std::vector<std::uint8_t> joined(const std::vector<std::vector<std::uint8_t>>& messages) {
    constexpr std::size_t header_size = 5;
    std::vector<std::uint8_t> save{'O', 'R', 'V', 'D', 1};
    for (const auto& message : messages) {
        if (readable(message)) {
            save.insert(save.end(), message.begin() + header_size, message.end());
        }
    }
    return save;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto messages = orvella::crdt::fuzz::craft_messages(std::span(data, size));
    Document in_order;
    Document reversed;
    for (std::size_t index = 0; index < messages.size(); ++index) {
        static_cast<void>(in_order.load_incremental(messages[index]));
        static_cast<void>(reversed.load_incremental(messages[messages.size() - 1 - index]));
    }
    Document at_once;
    static_cast<void>(at_once.load_incremental(joined(messages)));

    const auto heads = in_order.heads();
    const std::string tree = orvella::crdt::testing::dump_tree(in_order);
    for (Document* other : {&reversed, &at_once}) {
        if (other->heads() != heads || orvella::crdt::testing::dump_tree(*other) != tree) {
            std::abort();
        }
    }
    orvella::crdt::fuzz::check_round_trip(in_order);
    return 0;
}
