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
    const auto latest = latest_.find(beginning(text), beginning_of_position());
    if (!latest) {
        return std::nullopt;
    }
    const std::uint64_t number = number_at(*latest);
    const Kept& earlier = kept_[static_cast<std::size_t>(number - first_)];
    if (earlier.depth >= max_extension_depth || !text.starts_with(earlier.text())) {
        return std::nullopt;
    }
    return Extension{count_ - number, earlier.size, earlier.depth + 1u};
}

void EarlierTexts::forget(Kept& kept) noexcept {
    latest_.erase(beginning(kept.text()), beginning_of_position());
    kept_size_ -= kept.size;
    drop(kept);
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
    if (const auto replaced = latest_.find(beginning(text), beginning_of_position())) {
        forget(at(number_at(*replaced)));
    }
    const std::uint64_t number = count_++;
    Kept& kept = kept_.emplace_back();
    kept.data = data;
    kept.size = static_cast<std::uint32_t>(text.size());
    kept.depth = static_cast<std::uint8_t>(depth);
    kept.holding = holding;
    latest_.insert(beginning(kept.text()), position_of(number), beginning_of_position());
    kept_size_ += text.size();
    while (kept_size_ > earlier_texts_window || count_ - first_ > max_earlier_places) {
        Kept& oldest = kept_.front();
        if (oldest.data != nullptr) {
            forget(oldest);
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
