// Records shaped like the larger bridged values: ids, short texts, optional notes and payloads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/wire/wire.hpp"

namespace orvella::wire::bench {

struct Entry {
    std::uint64_t id = 0;
    std::string title;
    std::optional<std::string> note;
    std::vector<std::uint8_t> payload;
    bool archived = false;
    bool operator==(const Entry&) const = default;
};

struct Entries {
    std::vector<Entry> entries;
    bool operator==(const Entries&) const = default;
};

struct Attachment {
    std::string text;
    std::vector<std::uint8_t> bytes;
    bool operator==(const Attachment&) const = default;
};

}  // namespace orvella::wire::bench

ORVELLA_WIRE_DECLARE(orvella::wire::bench::Entries);
ORVELLA_WIRE_DECLARE(orvella::wire::bench::Attachment);
