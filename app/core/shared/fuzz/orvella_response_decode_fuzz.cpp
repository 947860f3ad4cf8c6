// The core's reading of the shell's answers: the first byte picks the kind of request that was
// answered, the rest is the answer. Decoding must fail cleanly on anything that is not one.
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/core/shared/ffi/native_effect.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvella;
    using shared::ffi::NativeEffectFfi;
    if (size == 0) {
        return 0;
    }
    static const NativeEffectFfi answered_kinds[] = {
        {effects::http::HttpEffect{}},
        {effects::time::TimeRequest{}},
        {effects::secret::SecretRequest{}},
        {effects::device::DeviceRequest{}},
        {effects::sse::SseRequest{}},
        {effects::storage::StorageRequest{}},
        {effects::clipboard::ClipboardRequest{}},
        {effects::navigation::NavigationOperation{}},
    };
    const auto& kind = answered_kinds[data[0] % std::size(answered_kinds)];
    static_cast<void>(shared::ffi::response_decoder(kind)(std::span(data + 1, size - 1)));
    return 0;
}
