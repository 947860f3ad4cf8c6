// Identifier texts in the canonical form of the documents' record ids (lower-case hyphenated
// UUIDs) travel as their 16 bytes inside changes: less to hash, deflate and store.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvella::crdt::detail {

using UuidBytes = std::array<std::uint8_t, 16>;
using UuidText = std::array<char, 36>;

// The bytes of a text in canonical form ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case);
// nothing for any other text.
std::optional<UuidBytes> canonical_uuid(std::string_view text);

UuidText uuid_text(const UuidBytes& bytes);

}  // namespace orvella::crdt::detail
