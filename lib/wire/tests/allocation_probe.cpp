// Replaces the global allocation functions of the test binary (new and delete as a pair, both
// over malloc and free, so sanitizers see matching calls).
#include "lib/wire/tests/allocation_probe.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> probing{false};
std::atomic<std::size_t> largest{0};
std::atomic<std::size_t> total{0};

void* allocate(std::size_t size) {
    if (probing.load(std::memory_order_relaxed)) {
        total.fetch_add(size, std::memory_order_relaxed);
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace orvella::wire::test_types {

Allocations allocations_during(const std::function<void()>& run) {
    largest.store(0);
    total.store(0);
    probing.store(true);
    run();
    probing.store(false);
    return Allocations{largest.load(), total.load()};
}

}  // namespace orvella::wire::test_types
