/*
 * Draws text from a generator whose state the caller holds, so equal states give equal text and
 * successive calls continue one sequence.
 */
#include "lib/crdt/tests/noise.hpp"

#include <string_view>

namespace orvella::crdt::testing {

std::string noise(std::uint64_t& state, std::size_t size) {
    static constexpr std::string_view letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .";
    std::string text;
    for (std::size_t index = 0; index < size; ++index) {
        state = state * 6364136223846793005U + 1442695040888963407U;
        // The top six bits give 0 to 63, one for each of the 64 letters, so the index stays in
        // range.
        text += letters[static_cast<std::size_t>(state >> 58)];
    }
    return text;
}

}  // namespace orvella::crdt::testing
