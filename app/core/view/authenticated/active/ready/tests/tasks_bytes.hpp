// Small values and byte helpers shared by the tasks screen's layout tables.
#pragma once

#include <cstdint>
#include <optional>

#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::testing {

inline wire::testing::Bytes u64(std::uint64_t value) {
    wire::testing::Bytes bytes;
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

// A nested value as its own codec writes it; its own table checks those bytes.
template <class T>
wire::testing::Bytes bytes_of(const T& value) {
    return wire::encode(value, wire::Side::core).value();
}

// The user without a name or avatar: 17 bytes.
inline target::TargetViewModel user_target() {
    return {target::TargetKindViewModel::User,
            std::nullopt,
            "",
            {avatar::AvatarStatusViewModel::None{}}};
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::testing
