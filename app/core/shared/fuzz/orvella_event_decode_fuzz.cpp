// The core's reading of update input: unframe, then decode a root event. Whatever decodes must
// encode back to exactly the bytes it was read from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/core/model/event.hpp"
#include "app/core/shared/ffi/framing.hpp"
#include "lib/wire/wire.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto payload = orvella::shared::ffi::unframe(data, size);
    if (!payload) {
        return 0;
    }
    const auto event =
        orvella::wire::decode<orvella::model::Event>(*payload, orvella::wire::Side::core);
    if (!event) {
        return 0;
    }
    const auto again = orvella::wire::encode(*event);
    if (!again || again->size() > payload->size() ||
        !std::equal(again->begin(), again->end(), payload->begin())) {
        std::abort();
    }
    return 0;
}
