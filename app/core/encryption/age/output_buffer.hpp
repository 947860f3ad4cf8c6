// Buffers for whole plaintexts and files. Faulting in a gibibyte of 4 KiB pages costs about as
// much as encrypting it, so large buffers ask the kernel for huge pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvella::encryption::age {

// `size` zero bytes.
std::vector<std::uint8_t> allocate_output(std::size_t size);

}  // namespace orvella::encryption::age
