#include "lib/crdt/src/earlier_texts.hpp"

#include "lib/crdt/src/keyed_hash.hpp"

namespace orvella::crdt::detail {

void EarlierTexts::add(std::string_view text, std::uint32_t depth) {
    ++count_;
    kept_.push_back(Kept{std::string(text), depth});
    kept_size_ += text.size();
    while (kept_size_ > earlier_texts_window) {
        kept_size_ -= kept_.front().text.size();
        kept_.pop_front();
    }
}

std::uint64_t ExtendableTexts::lookup_key(std::string_view text) {
    return keyed_hash(text.substr(0, lookup_size));
}

std::optional<ExtendableTexts::Extension> ExtendableTexts::find(std::string_view text) const {
    const auto latest = latest_.find(lookup_key(text));
    if (latest == latest_.end()) {
        return std::nullopt;
    }
    const std::uint64_t distance = texts_.count() - latest->second;
    const EarlierTexts::Kept* const earlier = texts_.back(distance);
    if (earlier == nullptr || earlier->depth >= max_extension_depth ||
        !text.starts_with(earlier->text)) {
        return std::nullopt;
    }
    return Extension{distance, earlier->text.size(), earlier->depth + 1};
}

void ExtendableTexts::add(std::string_view text, std::uint32_t depth) {
    texts_.add(text, depth);
    latest_[lookup_key(text)] = texts_.count() - 1;
}

}  // namespace orvella::crdt::detail
