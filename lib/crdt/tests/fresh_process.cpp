/*
 * Runs work in a forked child and brings its result back through a pipe, and reads the memory
 * figures the Linux kernel keeps under /proc. `counted_in_child` sends its number as raw bytes
 * through `made_in_child`.
 */
#include "lib/crdt/tests/fresh_process.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

namespace orvella::crdt::testing {

std::vector<std::uint8_t> made_in_child(const std::function<std::vector<std::uint8_t>()>& make) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        const std::vector<std::uint8_t> bytes = make();
        std::size_t written = 0;
        // A pipe may accept fewer bytes than offered, so the rest is offered again.
        while (written < bytes.size()) {
            const ssize_t step =
                write(pipe_ends[1], bytes.data() + written, bytes.size() - written);
            if (step <= 0) {
                _exit(1);
            }
            written += static_cast<std::size_t>(step);
        }
        // Leaves without running the exit handlers or flushing the stream buffers inherited from
        // the parent.
        _exit(0);
    }
    // While the parent held this end open, the read loop would never see the end of the data.
    close(pipe_ends[1]);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    // Drained before waiting: a child blocked on a full pipe could not exit.
    for (ssize_t step = 0; (step = read(pipe_ends[0], chunk, sizeof chunk)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + step);
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? bytes : std::vector<std::uint8_t>{};
}

std::uint64_t counted_in_child(const std::function<std::uint64_t()>& count) {
    const std::vector<std::uint8_t> bytes = made_in_child([&count] {
        const std::uint64_t counted = count();
        std::vector<std::uint8_t> out(sizeof counted);
        std::memcpy(out.data(), &counted, sizeof counted);
        return out;
    });
    // Stays 0 unless exactly eight bytes arrive, so a failed child looks like a count of zero.
    std::uint64_t counted = 0;
    if (bytes.size() == sizeof counted) {
        std::memcpy(&counted, bytes.data(), sizeof counted);
    }
    return counted;
}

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

// The peak is read before it is reset; the other way round it would be lost.
std::size_t peak_resident_kib() {
    std::size_t kib = 0;
    {
        std::ifstream status("/proc/self/status");
        std::string field;
        while (status >> field) {
            if (field == "VmHWM:" && status >> kib) {
                break;
            }
        }
    }
    // Starts the count again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    return kib;
}

}  // namespace orvella::crdt::testing
