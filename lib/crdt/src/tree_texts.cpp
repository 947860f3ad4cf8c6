#include "lib/crdt/src/tree_texts.hpp"

#include <algorithm>
#include <cstring>

namespace orvella::crdt::detail {

TreeTexts::TreeTexts(const TreeTexts& other) : shared_(other.shared_) {
    if (other.own_) {
        shared_.push_back(other.own_);
    }
}

TreeTexts& TreeTexts::operator=(const TreeTexts& other) {
    TreeTexts copy(other);
    *this = std::move(copy);
    return *this;
}

std::string_view TreeTexts::keep(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (!own_) {
        own_ = std::make_shared<TextArena>();
    }
    if (alone()) {
        for (std::span<char>& room : spare_) {
            if (room.size() >= text.size()) {
                // The text may be the one released last, viewed by the caller.
                std::memmove(room.data(), text.data(), text.size());
                const std::string_view kept(room.data(), text.size());
                room = room.subspan(text.size());
                return kept;
            }
        }
    }
    return own_->append(text);
}

void TreeTexts::release(std::string_view text) {
    if (text.empty() || !alone()) {
        return;
    }
    // Views of this store's own texts: they were kept through `keep`, into room it owns.
    const auto smallest =
        std::min_element(spare_.begin(), spare_.end(),
                         [](std::span<char> a, std::span<char> b) { return a.size() < b.size(); });
    if (smallest->size() < text.size()) {
        *smallest = {const_cast<char*>(text.data()), text.size()};
    }
}

}  // namespace orvella::crdt::detail
