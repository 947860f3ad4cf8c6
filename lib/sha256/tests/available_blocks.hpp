// The compressions this processor has, so each test runs on every one of them.
#pragma once

#include <vector>

#include "lib/sha256/src/blocks.hpp"

namespace orvella::sha256::detail {

inline std::vector<const Blocks*> available_blocks() {
    std::vector<const Blocks*> available;
    for (const Blocks& blocks : block_functions()) {
        if (blocks.available()) {
            available.push_back(&blocks);
        }
    }
    return available;
}

}  // namespace orvella::sha256::detail
