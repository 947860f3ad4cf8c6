#include "lib/crdt/src/change_intake.hpp"

namespace orvella::crdt::detail {

Result<void, Error> DecodeAtOnce::take_parts(const ChangeParts& parts, const ChangeHash& hash) {
    auto change = decode_change_parts(parts, hash, arena_, row_bytes_);
    if (!change) {
        return Unexpected{change.error()};
    }
    return sink_(std::move(*change));
}

Result<void, Error> DecodeAtOnce::take_whole(std::span<const std::uint8_t> bytes,
                                             std::span<const std::uint8_t> compressed,
                                             const ChangeHash& hash,
                                             std::vector<std::uint8_t>* room) {
    auto change = decode_change(bytes, {compressed.begin(), compressed.end()}, hash, arena_);
    if (room != nullptr) {
        // A large change: its inflated bytes are freed before it is applied.
        std::vector<std::uint8_t>().swap(*room);
    }
    if (!change) {
        return Unexpected{change.error()};
    }
    return sink_(std::move(*change));
}

}  // namespace orvella::crdt::detail
