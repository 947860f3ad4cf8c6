#include "app/core/shared/ffi/buffers.hpp"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "app/core/shared/logging/panic.hpp"

namespace orvella::shared::ffi {
namespace {

// Precedes a buffer's bytes in its allocation; aligned as malloc aligns, so the bytes after it are
// too, as the segment table's records need.
struct alignas(std::max_align_t) Header {
    // What the bytes point into, dropped with them.
    std::optional<wire::Segments> referred;
};

// The capacity counts the header, so that even a buffer of no bytes is given back.
CoreBuffer allocate(std::size_t size, std::optional<wire::Segments> referred) {
    void* allocation = std::malloc(sizeof(Header) + size);
    if (allocation == nullptr) {
        panic("out of memory");
    }
    new (allocation) Header{std::move(referred)};
    auto* data = static_cast<std::uint8_t*>(allocation) + sizeof(Header);
    return CoreBuffer{data, size, sizeof(Header) + size, 1};
}

Header& header_of(CoreBuffer buffer) {
    return *std::launder(reinterpret_cast<Header*>(buffer.data - sizeof(Header)));
}

}  // namespace

CoreBuffer failed_buffer() {
    return CoreBuffer{nullptr, 0, 0, 1};
}

CoreBuffer bytes_buffer(std::span<const std::uint8_t> bytes) {
    const CoreBuffer buffer = allocate(bytes.size(), std::nullopt);
    if (!bytes.empty()) {
        std::memcpy(buffer.data, bytes.data(), bytes.size());
    }
    return buffer;
}

CoreBuffer segment_table_buffer(wire::Segments segments) {
    const std::size_t count = segments.segments().size();
    const CoreBuffer buffer =
        allocate(sizeof count + count * sizeof(CoreViewSegment), std::move(segments));
    std::memcpy(buffer.data, &count, sizeof count);
    // The segments point into their own storage, which the move into the header kept where it was.
    std::uint8_t* record = buffer.data + sizeof count;
    for (const auto& segment : header_of(buffer).referred->segments()) {
        const CoreViewSegment written{segment.bytes.data(), segment.bytes.size(), segment.serial};
        std::memcpy(record, &written, sizeof written);
        record += sizeof written;
    }
    return buffer;
}

void free_buffer(CoreBuffer buffer) {
    if (buffer.data == nullptr || buffer.capacity == 0) {
        return;
    }
    Header& header = header_of(buffer);
    std::destroy_at(&header);
    std::free(&header);
}

}  // namespace orvella::shared::ffi
