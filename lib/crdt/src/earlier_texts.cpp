#include "lib/crdt/src/earlier_texts.hpp"

#include <cstring>

namespace orvella::crdt::detail {

EarlierTexts::~EarlierTexts() {
    for (Kept& kept : kept_) {
        drop(kept);
    }
}

void EarlierTexts::drop(Kept& kept) noexcept {
    if (kept.holding == Holding::copy) {
        delete[] kept.data;
    } else if (kept.holding == Holding::shared) {
        SharedLongText::of(kept.data)->let_go();
    }
    kept = Kept{};
}

std::optional<EarlierTexts::Earlier> EarlierTexts::back(std::uint64_t distance) const {
    if (distance == 0 || distance > count_ - first_) {
        return std::nullopt;
    }
    const Kept& kept = kept_[static_cast<std::size_t>(count_ - distance - first_)];
    if (kept.data == nullptr) {
        return std::nullopt;
    }
    return Earlier{kept.text(), kept.depth};
}

std::optional<EarlierTexts::Extension> EarlierTexts::extension_of(std::string_view text) const {
    const auto latest = latest_.find(beginning(text));
    if (latest == latest_.end()) {
        return std::nullopt;
    }
    const Kept& earlier = kept_[static_cast<std::size_t>(latest->second - first_)];
    if (earlier.depth >= max_extension_depth || !text.starts_with(earlier.text())) {
        return std::nullopt;
    }
    return Extension{count_ - latest->second, earlier.size, earlier.depth + 1};
}

void EarlierTexts::add(std::string_view text, std::uint32_t depth, Lifetime lifetime) {
    if (lifetime == Lifetime::outlives) {
        number(text, depth, Holding::viewed, text.data());
        return;
    }
    auto* copy = new char[text.size()];
    std::memcpy(copy, text.data(), text.size());
    number(text, depth, Holding::copy, copy);
}

void EarlierTexts::add(SharedLongText& text, std::uint32_t depth) {
    text.hold();
    number(text.text(), depth, Holding::shared, text.text().data());
}

void EarlierTexts::number(std::string_view text, std::uint32_t depth, Holding holding,
                          const char* data) {
    const std::uint64_t number = count_++;
    if (const auto replaced = latest_.find(beginning(text)); replaced != latest_.end()) {
        Kept& older = at(replaced->second);
        // The key views the text dropped: out of the index first.
        latest_.erase(replaced);
        kept_size_ -= older.size;
        drop(older);
    }
    Kept& kept = kept_.emplace_back();
    kept.data = data;
    kept.size = static_cast<std::uint32_t>(text.size());
    kept.depth = depth;
    kept.holding = holding;
    latest_.emplace(beginning(kept.text()), number);
    kept_size_ += text.size();
    while (kept_size_ > earlier_texts_window) {
        Kept& oldest = kept_.front();
        if (oldest.data != nullptr) {
            latest_.erase(beginning(oldest.text()));
            kept_size_ -= oldest.size;
            drop(oldest);
        }
        kept_.pop_front();
        ++first_;
    }
    // Those a later text replaced leave once they reach the front.
    while (!kept_.empty() && kept_.front().data == nullptr) {
        kept_.pop_front();
        ++first_;
    }
}

}  // namespace orvella::crdt::detail
