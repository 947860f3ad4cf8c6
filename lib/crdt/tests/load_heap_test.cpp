// A large load in a process where no kept block serves it gives back the heap's free pages as it
// ends, so they do not add to the peak memory of what follows it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/tests/fresh_process.hpp"

namespace orvella::crdt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A save of `count` changes, one text each, made in a child process: the blocks of a document made
// here would be kept once it closes and serve the load, as a device's earlier open does.
Bytes save_made_elsewhere(int count) {
    return testing::made_in_child([count] {
        Document document;
        for (int index = 0; index < count; ++index) {
            const std::string text = "text " + std::to_string(index * 7919) + std::string(40, 'x');
            static_cast<void>(document.put(root, "key-" + std::to_string(index), text));
            document.commit();
        }
        return document.save();
    });
}

TEST(LoadHeap, AFreshLargeLoadLeavesNoFreedHeapResident) {
    const Bytes save = save_made_elsewhere(6000);
    ASSERT_GE(save.size(), detail::read_ahead_min_save);
    const auto loaded = Document::load(save);
    ASSERT_TRUE(loaded);
    const std::size_t after_load = testing::resident_kib();
    malloc_trim(0);
    const std::size_t trimmed = testing::resident_kib();
    ASSERT_GT(after_load, 0U);
    EXPECT_LE(after_load - std::min(after_load, trimmed), 64U)
        << after_load << " KiB resident after the load, " << trimmed << " once trimmed";
}

}  // namespace
}  // namespace orvella::crdt
