#include "lib/crdt/src/tree_texts.hpp"

#include <algorithm>
#include <cstring>

namespace orvella::crdt::detail {

TreeTexts::TreeTexts(const TreeTexts& other) : shared_(other.shared_) {
    if (other.own_) {
        shared_.push_back(other.own_);
    }
    if (other.adopted_) {
        shared_.push_back(other.adopted_);
    }
}

TreeTexts& TreeTexts::operator=(const TreeTexts& other) {
    TreeTexts copy(other);
    *this = std::move(copy);
    return *this;
}

std::string_view TreeTexts::write_into(std::span<char> room, std::string_view text) noexcept {
    const std::size_t prefix = size_prefix(text.size());
    // The text may be the one released last, viewed by the caller: moved before its size is
    // written over its start.
    std::memmove(room.data() + prefix, text.data(), text.size());
    if (prefix == 1) {
        room[0] = static_cast<char>(text.size());
    } else {
        const auto size = static_cast<std::uint32_t>(text.size());
        std::memcpy(room.data(), &size, sizeof size);
        room[prefix - 1] = static_cast<char>(long_size);
    }
    return {room.data() + prefix, text.size()};
}

std::string_view TreeTexts::keep(std::string_view text) {
    if (text.empty()) {
        // A size and no text: every empty value shares it.
        static constexpr std::array<char, 2> empty{};
        return {empty.data() + 1, 0};
    }
    const std::size_t needed = size_prefix(text.size()) + text.size();
    if (!own_) {
        own_ = std::make_shared<TextArena>();
    }
    if (alone()) {
        for (std::span<char>& room : spare_) {
            if (room.size() >= needed) {
                const std::string_view kept = write_into(room, text);
                room = room.subspan(needed);
                return kept;
            }
        }
    }
    return write_into(own_->room(needed), text);
}

std::string_view TreeTexts::adopt(SharedLongText& shared) {
    if (!adopted_) {
        adopted_ = std::make_shared<LongTextHolds>();
    }
    adopted_->hold(shared);
    return shared.text();
}

void TreeTexts::release(std::string_view text) {
    if (text.empty() || !alone()) {
        return;
    }
    if (static_cast<std::uint8_t>(text.data()[-1]) == shared_long_size) {
        adopted_->let_go(*SharedLongText::of(text.data()));
        return;
    }
    // Views of this store's own texts: they were kept through `keep`, into room it owns.
    const std::size_t prefix = size_prefix(text.size());
    std::span<char> room{const_cast<char*>(text.data()) - prefix, prefix + text.size()};
    // Rooms side by side join. Texts kept one after another and replaced in the same order, as a
    // round of edits over many records does, then make one room that takes each next text even
    // when it grew: a load of notes appended to kept every earlier version of each beside it.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::span<char>& spare : spare_) {
            if (spare.empty()) {
                continue;
            }
            if (spare.data() + spare.size() == room.data()) {
                room = {spare.data(), spare.size() + room.size()};
            } else if (room.data() + room.size() == spare.data()) {
                room = {room.data(), room.size() + spare.size()};
            } else {
                continue;
            }
            spare = {};
            joined = true;
        }
    }
    const auto smallest =
        std::min_element(spare_.begin(), spare_.end(),
                         [](std::span<char> a, std::span<char> b) { return a.size() < b.size(); });
    if (smallest->size() < room.size()) {
        *smallest = room;
    }
}

}  // namespace orvella::crdt::detail
