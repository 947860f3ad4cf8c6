// The stored-workspace reader on any loadable document: reading never crashes, and a workspace
// it reads, written into a fresh document, reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/core/documents/workspace/stored_workspace.hpp"
#include "lib/crdt/document.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvella;
    const auto document = crdt::Document::load(std::span<const std::uint8_t>(data, size));
    if (!document) {
        return 0;
    }
    const auto workspace = documents::workspace::read_workspace(*document);
    if (!workspace) {
        return 0;
    }
    crdt::Document written;
    if (!documents::workspace::reconcile_workspace(*workspace, written)) {
        std::abort();
    }
    const auto again = documents::workspace::read_workspace(written);
    if (!again || *again != *workspace) {
        std::abort();
    }
    return 0;
}
