#include "app/core/encryption/age/chunk_threads.hpp"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace orvella::encryption::age {

namespace {

// A thread costs tens of microseconds to start and join, a chunk about as much to seal or open:
// a thread pays once it takes over several chunks.
constexpr std::size_t chunks_per_thread = 8;
constexpr std::size_t most_threads = 4;

}  // namespace

std::size_t chunk_threads(std::size_t count) {
    const std::size_t processor_threads = std::max(1U, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(count / chunks_per_thread, 1,
                                   std::min(most_threads, processor_threads));
}

void for_each_chunk_range(
    std::size_t count, std::size_t parts,
    const std::function<void(std::size_t part, std::size_t first, std::size_t end)>& work) {
    const auto boundary = [count, parts](std::size_t part) { return count * part / parts; };
    std::vector<std::size_t> left_over;
    // Joined when leaving, after the calling thread's ranges.
    std::vector<std::jthread> helpers;
    helpers.reserve(parts);
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            helpers.emplace_back(work, part, boundary(part), boundary(part + 1));
        } catch (const std::system_error&) {
            left_over.push_back(part);
        }
    }
    work(0, 0, boundary(1));
    for (const std::size_t part : left_over) {
        work(part, boundary(part), boundary(part + 1));
    }
}

}  // namespace orvella::encryption::age
