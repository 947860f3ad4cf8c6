// The buffers the byte interface hands out. Each allocation starts with what its bytes refer to,
// so that core_buffer_free gives back a view's segments with the table that lists them.
#pragma once

#include <cstdint>
#include <span>

#include "app/core/shared/include/orvella_core.h"
#include "lib/wire/segments.hpp"

namespace orvella::shared::ffi {

// The record of a failed call: no data.
CoreBuffer failed_buffer();

// A copy of the bytes.
CoreBuffer bytes_buffer(std::span<const std::uint8_t> bytes);

// The table of core_ffi_view_segments, which keeps the segments it lists.
CoreBuffer segment_table_buffer(wire::Segments segments);

// Gives back any buffer above; ignores one without data.
void free_buffer(CoreBuffer buffer);

}  // namespace orvella::shared::ffi
