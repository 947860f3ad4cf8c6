// Small values and their bytes shared by the components' layout tables.
#pragma once

#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::components::testing {

using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::text;

// The time-change root event: index 2 and nothing more.
inline model::Event time_changed() {
    return model::Event{model::Event::TimeChanged{}};
}
inline Bytes time_changed_bytes() {
    return index(2);
}

inline command::Command plain_command(std::string label, command::CommandAction action,
                                      bool enabled = true) {
    return {std::move(label), std::nullopt, action, time_changed(), enabled};
}

// A command without icon carrying the time-change event.
inline Bytes plain_command_bytes(const std::string& label, command::CommandAction action,
                                 bool enabled = true) {
    return concat({text(label), hex("00"), index(static_cast<std::uint32_t>(action)),
                   time_changed_bytes(), hex(enabled ? "01" : "00")});
}

}  // namespace orvella::view::components::testing
