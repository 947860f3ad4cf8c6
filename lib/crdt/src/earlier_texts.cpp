/*
 * Numbers the long texts of a save and keeps recent ones, so that a later text can be expressed as
 * an earlier one plus what follows it. A text that fits the window goes from `add` to `number`,
 * which drops the kept text beginning alike and then the oldest ones. `extension_of` turns a kept
 * text into its distance from `count_`, and `back` turns the distance into the text. Beginnings
 * are found by a filter and a backward scan until that costs too much, then by an index.
 */
#include "lib/crdt/src/earlier_texts.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace orvella::crdt::detail {

EarlierTexts::~EarlierTexts() {
    for (Kept& kept : kept_) {
        drop(kept);
    }
}

// Setting `holding` back to viewed makes a second drop release nothing, and null `data` marks the
// place as a hole.
void EarlierTexts::drop(Kept& kept) noexcept {
    if (kept.holding == Holding::copy) {
        delete[] kept.data;
    } else if (kept.holding == Holding::shared) {
        SharedLongText::of(kept.data)->let_go();
    }
    kept.data = nullptr;
    kept.size = 0;
    kept.holding = Holding::viewed;
}

std::optional<EarlierTexts::Earlier> EarlierTexts::back(std::uint64_t distance) const {
    // With `count_` 10 and `first_` 4, distances 1 to 6 reach the search. The check also keeps the
    // subtraction below from wrapping.
    if (distance == 0 || distance > count_ - first_) {
        return std::nullopt;
    }
    const std::uint64_t number = count_ - distance;
    // Holes keep their numbers, so `kept_` stays ascending for this search. A closed hole fails
    // the number comparison, an open one the null test.
    const auto found = std::ranges::partition_point(
        kept_, [&](const Kept& kept) { return number_of(kept) < number; });
    if (found == kept_.end() || number_of(*found) != number || found->data == nullptr) {
        return std::nullopt;
    }
    return Earlier{found->text(), found->depth};
}

std::optional<EarlierTexts::Extension> EarlierTexts::extension_of(std::string_view text) const {
    const auto latest = kept_beginning_as(text, TextHasher{}(beginning(text)));
    if (!latest) {
        return std::nullopt;
    }
    const Kept& earlier = kept_[*latest];
    if (earlier.depth >= max_extension_depth || !text.starts_with(earlier.text())) {
        return std::nullopt;
    }
    return Extension{count_ - number_of(earlier), earlier.size, earlier.depth + 1u};
}

std::optional<std::size_t> EarlierTexts::kept_beginning_as(std::string_view text,
                                                           std::size_t hash) const {
    const std::string_view start = beginning(text);
    if (indexed_) {
        const auto latest = latest_.find(start, hash, beginning_of_position());
        return latest ? std::optional(index_at(*latest)) : std::nullopt;
    }
    if (!distinct_.may_hold(hash)) {
        return std::nullopt;
    }
    // A text is most often replaced by one written soon after it; now and then a beginning the
    // filter takes for a kept one is none.
    const auto found = std::find_if(kept_.rbegin(), kept_.rend(), [&](const Kept& kept) {
        // A hole's size is 0, and `start` as long as a beginning is.
        return kept.size >= lookup_size && std::memcmp(kept.data, start.data(), lookup_size) == 0;
    });
    // Counts the places passed over, holes included: a match at the latest text adds 0, a miss
    // adds all of `kept_`.
    compared_ += static_cast<std::uint64_t>(found - kept_.rbegin());
    if (found == kept_.rend()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(kept_.rend() - found) - 1;
}

void EarlierTexts::index_kept() {
    indexed_ = true;
    distinct_ = HashFilter{};
    for (std::size_t index = 0; index < kept_.size(); ++index) {
        if (kept_[index].data != nullptr) {
            // Places count from `front_place_`, so popping the front leaves the positions of the
            // other texts valid.
            latest_.insert(beginning(kept_[index].text()), position_of(front_place_ + index),
                           beginning_of_position());
        }
    }
}

// `number` has already put the new text in `kept_`, so a filter made again from the kept texts
// covers `hash` too.
void EarlierTexts::tell_apart(std::size_t hash) {
    if (!distinct_.full()) {
        distinct_.add(hash);
        return;
    }
    // Made again for the texts kept, fewer than those added once the oldest leave.
    distinct_.make(kept_.size());
    for (const Kept& kept : kept_) {
        if (kept.data != nullptr) {
            distinct_.add(TextHasher{}(beginning(kept.text())));
        }
    }
}

// The index reads beginnings back through `kept_`, so the erase must come before `drop` clears the
// text, as must the size subtraction.
void EarlierTexts::forget(Kept& kept) noexcept {
    latest_.erase(beginning(kept.text()), beginning_of_position());
    kept_size_ -= kept.size;
    drop(kept);
    ++holes_;
}

bool EarlierTexts::numbered_past_window(std::string_view text) noexcept {
    if (text.size() <= earlier_texts_window) {
        return false;
    }
    for (Kept& kept : kept_) {
        drop(kept);
    }
    kept_.clear();
    holes_ = 0;
    latest_.clear();
    distinct_ = HashFilter{};
    kept_size_ = 0;
    // The text still uses up a number, so later distances agree between writer and reader. If
    // `count_` was 5, both fields become 6 and `back(1)` finds nothing until another text is
    // added.
    first_ = ++count_;
    return true;
}

void EarlierTexts::add(std::string_view text, std::uint32_t depth, Lifetime lifetime) {
    if (numbered_past_window(text)) {
        return;
    }
    if (lifetime == Lifetime::outlives) {
        number(text, depth, Holding::viewed, text.data());
        return;
    }
    auto* copy = new char[text.size()];
    std::memcpy(copy, text.data(), text.size());
    number(text, depth, Holding::copy, copy);
}

void EarlierTexts::add(SharedLongText& text, std::uint32_t depth) {
    if (numbered_past_window(text.text())) {
        return;
    }
    // Held before `number` runs, so adding a text that is already kept does not let go of the old
    // hold before the new one exists.
    text.hold();
    number(text.text(), depth, Holding::shared, text.text().data());
}

void EarlierTexts::number(std::string_view text, std::uint32_t depth, Holding holding,
                          const char* data) {
    const std::size_t hash = TextHasher{}(beginning(text));
    // Dropped before the new text enters, so a beginning has at most one kept text, as `latest_`
    // needs.
    if (const auto replaced = kept_beginning_as(text, hash)) {
        forget(kept_[*replaced]);
    }
    const std::uint64_t number = count_++;
    Kept& kept = kept_.emplace_back();
    kept.data = data;
    kept.size = static_cast<std::uint32_t>(text.size()) & ((1u << 24) - 1);
    kept.depth = depth & 63u;
    kept.holding = holding;
    kept.number = position_of(number);
    if (indexed_) {
        latest_.insert(beginning(kept.text()), position_of(front_place_ + kept_.size() - 1), hash,
                       beginning_of_position());
    } else if (compared_ > count_ * compared_per_text) {
        index_kept();
    } else {
        tell_apart(hash);
    }
    // The new text alone fits the window, so the loop below stops at it at the latest.
    kept_size_ += text.size();
    // The oldest leave past the window; the holes that reach the front go with them.
    while (!kept_.empty() && (kept_size_ > earlier_texts_window ||
                              count_ - number_of(kept_.front()) > max_earlier_places ||
                              kept_.front().data == nullptr)) {
        Kept& oldest = kept_.front();
        if (oldest.data != nullptr) {
            forget(oldest);
        }
        --holes_;
        kept_.pop_front();
        ++front_place_;
    }
    first_ = kept_.empty() ? count_ : number_of(kept_.front());
    // One hole among 9 places stays (8 against 8 texts); one among 8 is closed (8 against 7).
    if (holes_ * texts_per_hole > kept_.size() - holes_) {
        close_holes();
    }
}

void EarlierTexts::close_holes() {
    // The holes of each group of 32 places, and how many lie before the group: each text's new
    // place, for the index to follow it there without hashing every beginning again.
    constexpr std::size_t group = 32;
    std::vector<std::uint32_t> holes((kept_.size() + group - 1) / group);
    std::vector<std::uint32_t> holes_before(holes.size());
    for (std::size_t index = 0; index < kept_.size(); ++index) {
        if (kept_[index].data == nullptr) {
            holes[index / group] |= 1u << (index % group);
        }
    }
    for (std::size_t at = 1; at < holes.size(); ++at) {
        holes_before[at] =
            holes_before[at - 1] + static_cast<std::uint32_t>(std::popcount(holes[at - 1]));
    }
    // With holes at places 3 and 40, the text at 45 has one hole before its group and one before
    // it within the group, so it moves to 43. `front_place_` stays, since `number` has already
    // popped holes from the front.
    latest_.move_positions([&](std::uint32_t position) {
        const std::size_t index = index_at(position);
        const std::uint32_t earlier_holes = holes[index / group] & ((1u << (index % group)) - 1);
        return position_of(front_place_ + index - holes_before[index / group] -
                           static_cast<std::uint32_t>(std::popcount(earlier_holes)));
    });
    // Entries carry their numbers along, so distances name the same texts afterwards.
    std::erase_if(kept_, [](const Kept& kept) { return kept.data == nullptr; });
    holes_ = 0;
}

}  // namespace orvella::crdt::detail
