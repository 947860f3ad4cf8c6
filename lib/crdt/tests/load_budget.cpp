/*
 * Reads the process's peak memory and the calling thread's CPU time, and loads a save under
 * measurement, recording its cost with either the refusal code or the head count.
 */
#include "lib/crdt/tests/load_budget.hpp"

#include <sys/resource.h>
#include <time.h>

namespace orvella::crdt::testing {

std::size_t peak_resident_mib() {
    // The peak covers the process's whole life and never falls, so earlier work can hide a smaller
    // load.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

std::chrono::nanoseconds thread_cpu_time() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

LoadOutcome measured_load(const std::vector<std::uint8_t>& save,
                          const std::function<void(Document&)>& check) {
    LoadOutcome outcome;
    outcome.cost = measure_load([&] {
        auto loaded = Document::load(save);
        if (!loaded) {
            outcome.refusal = loaded.error().code();
            return;
        }
        outcome.heads = loaded->heads().size();
        // Runs inside the measured callable, while the loaded document still exists; an empty
        // function is skipped.
        if (check) {
            check(*loaded);
        }
    });
    return outcome;
}

}  // namespace orvella::crdt::testing
