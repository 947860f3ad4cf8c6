// Identifiers of the mergeable document library: change hashes, actor ids and object handles.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lib/crdt/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::crdt {

// SHA-256 of a change's canonical bytes; names the change everywhere.
struct ChangeHash {
    std::array<std::uint8_t, 32> bytes{};

    // 64 lower-case hexadecimal digits.
    std::string to_hex() const;
    // Accepts exactly 64 hexadecimal digits of either case.
    static Result<ChangeHash, Error> from_hex(std::string_view text);

    friend auto operator<=>(const ChangeHash&, const ChangeHash&) = default;
};

// Whether two lists of heads name the same changes, in any order; duplicates count, so a list
// naming one change twice differs from the list naming it once.
bool same_heads(std::span<const ChangeHash> left, std::span<const ChangeHash> right);

// The author of changes; every document (new, loaded, forked) writes under a fresh random one.
struct ActorId {
    std::array<std::uint8_t, 16> bytes{};

    std::string to_hex() const;
    static ActorId random();

    friend auto operator<=>(const ActorId&, const ActorId&) = default;
};

// Handle of a map, list or text inside one document. A handle stays valid for the document that
// returned it and for its forks; a loaded document hands out its own handles.
struct ObjectId {
    std::uint32_t index = 0;

    friend constexpr bool operator==(ObjectId, ObjectId) noexcept = default;
};

// The root map every document has.
inline constexpr ObjectId root{0};

}  // namespace orvella::crdt
