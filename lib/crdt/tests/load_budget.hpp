// Runs a load and tells how long it took and how far it raised the process's peak memory, so a
// test can show a crafted input finishes (or is refused) within a small bound.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "lib/crdt/document.hpp"

namespace orvella::crdt::testing {

struct LoadCost {
    std::chrono::milliseconds time{};  // CPU time of the calling thread
    std::size_t peak_growth_mib = 0;   // 0 when the peak stayed below an earlier one
};

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
inline constexpr bool plain_build = true;
#else
inline constexpr bool plain_build = false;
#endif

// A time bound for an optimised build, stretched for builds that run several times slower
// (unoptimised or sanitized), where only gross blow-ups can be told from the build's own cost.
constexpr std::chrono::milliseconds time_budget(std::chrono::milliseconds optimised) {
    return plain_build ? optimised : optimised * 10;
}

// A memory bound for a plain build, stretched for sanitized builds, whose allocations carry
// guard zones and whose freed memory is held back for a while.
constexpr std::size_t memory_budget_mib(std::size_t plain) {
    return plain_build ? plain : plain * 4;
}

// The process's peak resident memory so far.
std::size_t peak_resident_mib();

// CPU time the calling thread has used. Loads run on the calling thread, so their bound holds
// however busy the machine is, which a wall clock does not.
std::chrono::nanoseconds thread_cpu_time();

template <class Body>
LoadCost measure_load(Body body) {
    const std::size_t peak_before = peak_resident_mib();
    const auto start = thread_cpu_time();
    body();
    const auto elapsed = thread_cpu_time() - start;
    const std::size_t peak_after = peak_resident_mib();
    return LoadCost{std::chrono::duration_cast<std::chrono::milliseconds>(elapsed),
                    peak_after > peak_before ? peak_after - peak_before : 0};
}

// What a measured load of a save gave: its refusal, or the loaded document's head count.
struct LoadOutcome {
    std::optional<Error::Code> refusal;  // nothing: loaded
    std::size_t heads = 0;
    LoadCost cost;
};

// Loads `save` under measure_load; `check`, when given, runs on a loaded document inside the
// measurement, so what it costs counts against the same bounds.
LoadOutcome measured_load(const std::vector<std::uint8_t>& save,
                          const std::function<void(Document&)>& check = {});

}  // namespace orvella::crdt::testing
