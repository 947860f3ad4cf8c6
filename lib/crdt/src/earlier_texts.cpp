#include "lib/crdt/src/earlier_texts.hpp"

namespace orvella::crdt::detail {

const EarlierTexts::Kept* EarlierTexts::back(std::uint64_t distance) const {
    if (distance == 0 || distance > count_ - first_) {
        return nullptr;
    }
    const Kept& kept = kept_[static_cast<std::size_t>(count_ - distance - first_)];
    return kept.dropped ? nullptr : &kept;
}

std::optional<EarlierTexts::Extension> EarlierTexts::extension_of(std::string_view text) const {
    const auto latest = latest_.find(beginning(text));
    if (latest == latest_.end()) {
        return std::nullopt;
    }
    const Kept& earlier = kept_[static_cast<std::size_t>(latest->second - first_)];
    if (earlier.depth >= max_extension_depth || !text.starts_with(earlier.text)) {
        return std::nullopt;
    }
    return Extension{count_ - latest->second, earlier.text.size(), earlier.depth + 1};
}

void EarlierTexts::add(std::string_view text, std::uint32_t depth, Lifetime lifetime) {
    const std::uint64_t number = count_++;
    if (const auto replaced = latest_.find(beginning(text)); replaced != latest_.end()) {
        Kept& older = at(replaced->second);
        // The key views the text dropped: out of the index first.
        latest_.erase(replaced);
        kept_size_ -= older.text.size();
        // Swapped out: assigned an empty text, a string keeps its room.
        std::string().swap(older.owned);
        older.text = {};
        older.dropped = true;
    }
    Kept& kept = kept_.emplace_back();
    kept.depth = depth;
    if (lifetime == Lifetime::copied) {
        kept.owned = text;
        kept.text = kept.owned;
    } else {
        kept.text = text;
    }
    latest_.emplace(beginning(kept.text), number);
    kept_size_ += text.size();
    while (kept_size_ > earlier_texts_window) {
        const Kept& oldest = kept_.front();
        if (!oldest.dropped) {
            latest_.erase(beginning(oldest.text));
            kept_size_ -= oldest.text.size();
        }
        kept_.pop_front();
        ++first_;
    }
    // Those a later text replaced leave once they reach the front.
    while (!kept_.empty() && kept_.front().dropped) {
        kept_.pop_front();
        ++first_;
    }
}

}  // namespace orvella::crdt::detail
