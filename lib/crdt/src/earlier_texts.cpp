#include "lib/crdt/src/earlier_texts.hpp"

namespace orvella::crdt::detail {

const EarlierTexts::Kept* EarlierTexts::back(std::uint64_t distance) const {
    if (distance == 0 || distance > count_) {
        return nullptr;
    }
    const auto found = kept_.find(count_ - distance);
    return found == kept_.end() ? nullptr : &found->second;
}

std::optional<EarlierTexts::Extension> EarlierTexts::extension_of(std::string_view text) const {
    const auto latest = latest_.find(beginning(text));
    if (latest == latest_.end()) {
        return std::nullopt;
    }
    const Kept& earlier = kept_.at(latest->second);
    if (earlier.depth >= max_extension_depth || !text.starts_with(earlier.text)) {
        return std::nullopt;
    }
    return Extension{count_ - latest->second, earlier.text.size(), earlier.depth + 1};
}

void EarlierTexts::add(std::string_view text, std::uint32_t depth) {
    const std::uint64_t number = count_++;
    if (const auto superseded = latest_.find(beginning(text)); superseded != latest_.end()) {
        const std::uint64_t older = superseded->second;
        latest_.erase(superseded);
        drop(older);
    }
    const Kept& kept = kept_.emplace(number, Kept{std::string(text), depth}).first->second;
    latest_.emplace(beginning(kept.text), number);
    order_.push_back(number);
    kept_size_ += text.size();
    while (kept_size_ > earlier_texts_window) {
        const auto oldest = kept_.find(order_.front());
        order_.pop_front();
        if (oldest != kept_.end()) {
            latest_.erase(beginning(oldest->second.text));
            drop(oldest->first);
        }
    }
    // Those a later text superseded leave the order once they reach its front.
    while (!order_.empty() && !kept_.contains(order_.front())) {
        order_.pop_front();
    }
}

void EarlierTexts::drop(std::uint64_t number) {
    const auto found = kept_.find(number);
    kept_size_ -= found->second.text.size();
    kept_.erase(found);
}

}  // namespace orvella::crdt::detail
