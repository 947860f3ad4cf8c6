// Whatever the server's bytes and however they are cut into slices, the response parser says the
// same: the same heads, body and end, never more body than it was given, and never a header past
// its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/testing/response_reading.hpp"

namespace {

using orvella::capabilities::network::ResponseLimits;
using orvella::capabilities::network::testing::read_response;
using orvella::capabilities::network::testing::ResponseReading;

constexpr ResponseLimits limits{.head_bytes = 512, .chunk_line_bytes = 32, .trailer_bytes = 64};

bool same(const ResponseReading& a, const ResponseReading& b) {
    // Where a failure is noticed depends on the slices; where a response ends does not.
    return a.heads == b.heads && a.body == b.body && a.reusable == b.reusable &&
           a.failure == b.failure && (!a.reusable || a.taken == b.taken);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t slice = data[0] % 13 + 1;
    const bool body_expected = (data[0] & 0x80) == 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto whole = read_response(bytes, bytes.size() + 1, true, body_expected, limits);
    const auto slices = read_response(bytes, slice, true, body_expected, limits);
    if (!same(whole, slices) || whole.body.size() > bytes.size() || whole.taken > bytes.size() ||
        whole.reusable.has_value() == !whole.failure.empty()) {
        std::abort();
    }
    for (const auto& head : whole.heads) {
        for (const auto& [name, value] : head.headers) {
            if (name.size() + value.size() > limits.head_bytes) {
                std::abort();
            }
        }
    }
    return 0;
}
