// A large load in a process where no kept block serves it gives back the heap's free pages as it
// ends, so they do not add to the peak memory of what follows it.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/save_format.hpp"

namespace orvella::crdt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A save of `count` changes, one text each, made in a child process: the blocks of a document made
// here would be kept once it closes and serve the load, as a device's earlier open does.
Bytes save_made_elsewhere(int count) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        Document document;
        for (int index = 0; index < count; ++index) {
            const std::string text = "text " + std::to_string(index * 7919) + std::string(40, 'x');
            static_cast<void>(document.put(root, "key-" + std::to_string(index), text));
            document.commit();
        }
        const Bytes save = document.save();
        std::size_t written = 0;
        while (written < save.size()) {
            const ssize_t step = write(pipe_ends[1], save.data() + written, save.size() - written);
            if (step <= 0) {
                _exit(1);
            }
            written += static_cast<std::size_t>(step);
        }
        _exit(0);
    }
    close(pipe_ends[1]);
    Bytes save;
    std::uint8_t chunk[65536];
    for (ssize_t step = 0; (step = read(pipe_ends[0], chunk, sizeof chunk)) > 0;) {
        save.insert(save.end(), chunk, chunk + step);
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? save : Bytes{};
}

// Resident kilobytes of the whole process, counted page by page.
std::size_t resident_kib() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string field;
    std::size_t kib = 0;
    while (rollup >> field) {
        if (field == "Rss:" && rollup >> kib) {
            return kib;
        }
    }
    return 0;
}

TEST(LoadHeap, AFreshLargeLoadLeavesNoFreedHeapResident) {
    const Bytes save = save_made_elsewhere(6000);
    ASSERT_GE(save.size(), detail::read_ahead_min_save);
    const auto loaded = Document::load(save);
    ASSERT_TRUE(loaded);
    const std::size_t after_load = resident_kib();
    malloc_trim(0);
    const std::size_t trimmed = resident_kib();
    ASSERT_GT(after_load, 0U);
    EXPECT_LE(after_load - std::min(after_load, trimmed), 64U)
        << after_load << " KiB resident after the load, " << trimmed << " once trimmed";
}

}  // namespace
}  // namespace orvella::crdt
