#include "lib/crdt/src/change_intake.hpp"

#include <functional>

namespace orvella::crdt::detail {

Result<void, Error> DecodeAtOnce::hand(Result<SharedChange, Error> change, const ChangeHash& hash,
                                       std::uint32_t position) const {
    if (!change) {
        // The changes before it come first.
        if (auto released = release_held(); !released) {
            return released;
        }
        return Unexpected{change.error()};
    }
    if (hashes_ != nullptr) {
        // Made here and shared with no one yet.
        const_cast<Change&>(**change).read_hash = ReadHash{hashes_, &hash, position};
    }
    if (auto taken = sink_(std::move(*change)); !taken || batched_) {
        return taken;
    }
    return release_held();
}

Result<void, Error> DecodeAtOnce::take_parts(const ChangeParts& parts, const ChangeHash& hash,
                                             std::uint32_t position) {
    return hand(decode_change_parts(parts, hash, arena_, row_bytes_), hash, position);
}

Deflation DecodeAtOnce::deflation_of(std::span<const std::uint8_t> compressed) const {
    Deflation deflation;
    const std::less_equal<const std::uint8_t*> not_after;
    // Only a change that is most of the save views it: the view keeps the whole save alive for
    // as long as the change lives, beyond the document's own records if need be.
    if (save_ && !compressed.empty() && compressed.size() * 2 >= save_->size() &&
        not_after(save_->data(), compressed.data()) &&
        not_after(compressed.data() + compressed.size(), save_->data() + save_->size())) {
        deflation.viewed = std::shared_ptr<const std::uint8_t>(save_, compressed.data());
        deflation.viewed_size = compressed.size();
    } else {
        deflation.bytes.assign(compressed.begin(), compressed.end());
    }
    return deflation;
}

Result<void, Error> DecodeAtOnce::take_whole(std::span<const std::uint8_t> bytes,
                                             std::span<const std::uint8_t> compressed,
                                             const ChangeHash& hash, std::uint32_t position,
                                             std::vector<std::uint8_t>* room) {
    // A change deflated alone lets go of its bytes once loaded (see `let_go_of_bytes`): from the
    // heap, not the arena, which frees nothing.
    auto change = decode_change(bytes, deflation_of(compressed), hash,
                                compressed.empty() ? arena_ : nullptr, whole_, room);
    // Viewed rows are applied in the order read or the load starts again with copies, so such a
    // change lets go of its bytes once loaded, and its apply may use them up.
    if (change && row_bytes_ == RowBytes::viewed && !compressed.empty()) {
        // Made here and shared with no one yet.
        const_cast<Change&>(**change).read_once = true;
    }
    return hand(std::move(change), hash, position);
}

}  // namespace orvella::crdt::detail
