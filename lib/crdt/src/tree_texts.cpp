#include "lib/crdt/src/tree_texts.hpp"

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
    return own_->append(text);
}

}  // namespace orvella::crdt::detail
