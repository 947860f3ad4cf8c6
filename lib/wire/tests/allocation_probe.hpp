// Measures the allocations made while a function runs, so tests can show that a forged count or
// length never turns into a large reservation, nor into many small ones.
#pragma once

#include <cstddef>
#include <functional>

namespace orvella::wire::test_types {

struct Allocations {
    std::size_t largest = 0;
    std::size_t total = 0;
};

Allocations allocations_during(const std::function<void()>& run);

}  // namespace orvella::wire::test_types
