// Measures the largest single allocation made while a function runs, so tests can show that a
// forged count or length never turns into a large reservation.
#pragma once

#include <cstddef>
#include <functional>

namespace orvella::wire::test_types {

std::size_t largest_allocation_during(const std::function<void()>& run);

}  // namespace orvella::wire::test_types
