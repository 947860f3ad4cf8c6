// Hash map and set over identifiers in one flat array with linear probing: the indexes and the
// repair insert and look up tens of thousands of identifiers per pass, and a node per element
// (as the standard containers allocate) costs more than the look-ups themselves. Elements move
// when the table grows, so no reference into it survives an insertion; the walking order is
// unspecified, as with any hash map.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace orvella::domain::work {

template <class Key, class Value, class Hash, class Equal>
class FlatMap {
  public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;

    template <class Slot, class Item>
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FlatMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;

        Iterator() = default;
        Iterator(Slot* slot, Slot* end) : slot_(slot), end_(end) { skip_empty(); }

        reference operator*() const { return **slot_; }
        pointer operator->() const { return &**slot_; }
        Iterator& operator++() {
            ++slot_;
            skip_empty();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& left, const Iterator& right) {
            return left.slot_ == right.slot_;
        }

      private:
        void skip_empty() {
            while (slot_ != end_ && !slot_->has_value()) {
                ++slot_;
            }
        }

        Slot* slot_ = nullptr;
        Slot* end_ = nullptr;
    };

    using iterator = Iterator<std::optional<value_type>, value_type>;
    using const_iterator = Iterator<const std::optional<value_type>, const value_type>;

    FlatMap() = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Room for `count` elements without growing.
    void reserve(std::size_t count) {
        if (count * 2 > slots_.size()) {
            rehash(std::bit_ceil(count * 2));
        }
    }

    iterator begin() { return {slots_.data(), slots_.data() + slots_.size()}; }
    iterator end() { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
    const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    const_iterator end() const {
        return {slots_.data() + slots_.size(), slots_.data() + slots_.size()};
    }

    iterator find(const Key& key) {
        const std::size_t slot = find_slot(key);
        return slot == kAbsent ? end()
                               : iterator{slots_.data() + slot, slots_.data() + slots_.size()};
    }
    const_iterator find(const Key& key) const {
        const std::size_t slot = find_slot(key);
        return slot == kAbsent
                   ? end()
                   : const_iterator{slots_.data() + slot, slots_.data() + slots_.size()};
    }
    bool contains(const Key& key) const { return find_slot(key) != kAbsent; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        if ((size_ + 1) * 2 > slots_.size()) {
            rehash(slots_.empty() ? kInitialSlots : slots_.size() * 2);
        }
        std::size_t slot = home(key);
        while (slots_[slot]) {
            if (Equal{}(slots_[slot]->first, key)) {
                return {iterator{slots_.data() + slot, slots_.data() + slots_.size()}, false};
            }
            slot = (slot + 1) & mask();
        }
        slots_[slot].emplace(key, Value(std::forward<Args>(args)...));
        ++size_;
        return {iterator{slots_.data() + slot, slots_.data() + slots_.size()}, true};
    }

    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    // Whether the key was there. The elements after it in its probe run move back into the
    // hole when their home slot allows, so each stays reachable from its home.
    bool erase(const Key& key) {
        std::size_t hole = find_slot(key);
        if (hole == kAbsent) {
            return false;
        }
        slots_[hole].reset();
        --size_;
        for (std::size_t slot = (hole + 1) & mask(); slots_[slot]; slot = (slot + 1) & mask()) {
            const std::size_t wanted = home(slots_[slot]->first);
            if (((slot - wanted) & mask()) >= ((slot - hole) & mask())) {
                slots_[hole].emplace(std::move(*slots_[slot]));
                slots_[slot].reset();
                hole = slot;
            }
        }
        return true;
    }

  private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    static constexpr std::size_t kInitialSlots = 16;

    std::size_t mask() const { return slots_.size() - 1; }

    // Fibonacci hashing spreads the key's hash over the table's high bits.
    std::size_t home(const Key& key) const {
        const auto spread = static_cast<std::uint64_t>(Hash{}(key)) * 0x9e3779b97f4a7c15ULL;
        return static_cast<std::size_t>(spread >> (64 - std::countr_zero(slots_.size())));
    }

    std::size_t find_slot(const Key& key) const {
        if (slots_.empty()) {
            return kAbsent;
        }
        for (std::size_t slot = home(key); slots_[slot]; slot = (slot + 1) & mask()) {
            if (Equal{}(slots_[slot]->first, key)) {
                return slot;
            }
        }
        return kAbsent;
    }

    void rehash(std::size_t slot_count) {
        std::vector<std::optional<value_type>> old(slot_count);
        old.swap(slots_);
        for (auto& item : old) {
            if (!item) {
                continue;
            }
            std::size_t slot = home(item->first);
            while (slots_[slot]) {
                slot = (slot + 1) & mask();
            }
            slots_[slot].emplace(std::move(*item));
        }
    }

    std::vector<std::optional<value_type>> slots_;
    std::size_t size_ = 0;
};

template <class Key, class Hash, class Equal>
class FlatSet {
  public:
    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    void reserve(std::size_t count) { map_.reserve(count); }
    bool contains(const Key& key) const { return map_.contains(key); }
    // Whether the key was new.
    bool insert(const Key& key) { return map_.try_emplace(key).second; }
    // Whether the key was there.
    bool erase(const Key& key) { return map_.erase(key); }

    friend bool operator==(const FlatSet& left, const FlatSet& right) {
        if (left.size() != right.size()) {
            return false;
        }
        for (const auto& [key, nothing] : left.map_) {
            if (!right.contains(key)) {
                return false;
            }
        }
        return true;
    }

  private:
    struct Nothing {};
    FlatMap<Key, Nothing, Hash, Equal> map_;
};

}  // namespace orvella::domain::work
