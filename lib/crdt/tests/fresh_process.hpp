// Helpers for tests of a process's memory: work done in a child process, whose heap and kept
// blocks then never serve the test's own loads, and the resident size of the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvella::crdt::testing {

// The bytes `make` returns, run in a child process; empty when the child fails.
std::vector<std::uint8_t> made_in_child(const std::function<std::vector<std::uint8_t>()>& make);

// The number `count` returns, run in a child process; 0 when the child fails.
std::uint64_t counted_in_child(const std::function<std::uint64_t()>& count);

// Resident kilobytes of the whole process, counted page by page.
std::size_t resident_kib();

// The most kilobytes the process held resident since the last call (since it started, at the
// first), from the kernel's count; 0 where the kernel keeps none.
std::size_t peak_resident_kib();

}  // namespace orvella::crdt::testing
