// The time zone the core works in and where it came from: the device's, which follows the
// device, or the one the start event fixed, which never changes during a run.
#pragma once

#include <utility>
#include <variant>

#include "lib/temporal/timezone.hpp"

namespace orvella::model::initialized::system {

struct SelectedTimezone {
    struct Device {
        temporal::timezone::Timezone zone;
        friend bool operator==(const Device&, const Device&) = default;
    };
    struct Overridden {
        temporal::timezone::Timezone zone;
        friend bool operator==(const Overridden&, const Overridden&) = default;
    };
    std::variant<Device, Overridden> value;

    const temporal::timezone::Timezone& zone() const {
        return std::visit([](const auto& selected) -> const auto& { return selected.zone; },
                          value);
    }
    bool is_overridden() const { return std::holds_alternative<Overridden>(value); }
    // The same kind of selection with another zone.
    void adopt(temporal::timezone::Timezone zone) {
        std::visit([&zone](auto& selected) { selected.zone = std::move(zone); }, value);
    }

    friend bool operator==(const SelectedTimezone&, const SelectedTimezone&) = default;
};

}  // namespace orvella::model::initialized::system
