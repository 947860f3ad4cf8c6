// A sequence kept in chunks that copies of it share. Copying the list copies one handle per
// chunk; changing an element, inserting or erasing copies only the chunk it touches, and only
// while another list still shares that chunk. So a snapshot handed to readers stays as it was
// while the owner's copy changes a few elements, at the price of a few chunks.
//
// Elements never move between chunks except when a full chunk splits. Indexing finds the chunk
// by a binary search over the chunks' first indexes.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace orvella {

template <class T>
class ChunkedList {
    using Chunk = std::vector<T>;

  public:
    // A chunk holds at most this many elements, about 64 KiB of them: a copy stays small and
    // below the allocator's threshold for mapping fresh pages. A full chunk that grows splits.
    static constexpr std::size_t max_chunk = std::max<std::size_t>(8, (64 * 1024) / sizeof(T));

    using value_type = T;
    using size_type = std::size_t;
    using reference = const T&;
    using const_reference = const T&;

    class const_iterator {
      public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;

        reference operator*() const { return (*list_->chunks_[chunk_])[offset_]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type steps) const { return *(*this + steps); }

        const_iterator& operator++() {
            if (++offset_ == list_->chunks_[chunk_]->size()) {
                ++chunk_;
                offset_ = 0;
            }
            return *this;
        }
        const_iterator operator++(int) {
            auto before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--() {
            if (offset_ == 0) {
                --chunk_;
                offset_ = list_->chunks_[chunk_]->size();
            }
            --offset_;
            return *this;
        }
        const_iterator operator--(int) {
            auto before = *this;
            --*this;
            return before;
        }
        const_iterator& operator+=(difference_type steps) {
            *this = list_->at_index(
                static_cast<std::size_t>(static_cast<difference_type>(index()) + steps));
            return *this;
        }
        const_iterator& operator-=(difference_type steps) { return *this += -steps; }
        friend const_iterator operator+(const_iterator at, difference_type steps) {
            return at += steps;
        }
        friend const_iterator operator+(difference_type steps, const_iterator at) {
            return at += steps;
        }
        friend const_iterator operator-(const_iterator at, difference_type steps) {
            return at -= steps;
        }
        friend difference_type operator-(const const_iterator& left, const const_iterator& right) {
            return static_cast<difference_type>(left.index()) -
                   static_cast<difference_type>(right.index());
        }
        friend bool operator==(const const_iterator& left, const const_iterator& right) {
            return left.chunk_ == right.chunk_ && left.offset_ == right.offset_;
        }
        friend std::strong_ordering operator<=>(const const_iterator& left,
                                                const const_iterator& right) {
            if (const auto chunks = left.chunk_ <=> right.chunk_; chunks != 0) {
                return chunks;
            }
            return left.offset_ <=> right.offset_;
        }

        // The element's index in the list.
        std::size_t index() const {
            return chunk_ < list_->chunks_.size() ? list_->starts_[chunk_] + offset_ : list_->size_;
        }

      private:
        friend class ChunkedList;
        const_iterator(const ChunkedList* list, std::size_t chunk, std::size_t offset)
            : list_(list), chunk_(chunk), offset_(offset) {}

        const ChunkedList* list_ = nullptr;
        std::size_t chunk_ = 0;
        std::size_t offset_ = 0;
    };
    using iterator = const_iterator;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const_iterator begin() const { return {this, 0, 0}; }
    const_iterator end() const { return {this, chunks_.size(), 0}; }
    const T& operator[](std::size_t index) const {
        const auto [chunk, offset] = locate(index);
        return (*chunks_[chunk])[offset];
    }
    const T& front() const { return chunks_.front()->front(); }
    const T& back() const { return chunks_.back()->back(); }

    // The element at `index`, to change; its chunk is copied first while another list shares
    // it, so the element's address may differ from the one reading gave.
    T& edit(std::size_t index) {
        const auto [chunk, offset] = locate(index);
        return own(chunk)[offset];
    }

    void push_back(T value) { insert(size_, std::move(value)); }

    // The chunks this list, and those it was copied from, copied because another list shared
    // them: while it stays the same, every element read earlier is still where it was read,
    // unless an insertion or removal moved it within its chunk.
    std::uint64_t chunk_copies() const { return chunk_copies_; }

    // Inserts before the element at `index` (at the end for the size).
    void insert(std::size_t index, T value) {
        if (chunks_.empty()) {
            chunks_.push_back(std::make_shared<Chunk>());
            starts_.push_back(0);
        }
        // An index between two chunks goes to the end of the earlier one, so appends fill the
        // last chunk.
        const auto chunk = index == 0 ? std::size_t{0} : locate(index - 1).first;
        auto& items = own(chunk);
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(index - starts_[chunk]),
                     std::move(value));
        ++size_;
        if (items.size() > max_chunk) {
            // Appending starts a new chunk, so a list built by appends has full chunks; any
            // other insert splits the chunk in halves.
            const bool appended = chunk + 1 == chunks_.size() && index == size_ - 1;
            const auto half = appended
                                  ? items.end() - 1
                                  : items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2);
            auto upper = std::make_shared<Chunk>(std::make_move_iterator(half),
                                                 std::make_move_iterator(items.end()));
            items.erase(half, items.end());
            chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1,
                           std::move(upper));
            starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, 0);
        }
        restart_from(chunk);
    }

    void erase(std::size_t index) {
        const auto [chunk, offset] = locate(index);
        auto& items = own(chunk);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(offset));
        --size_;
        if (items.empty()) {
            chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
            starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(chunk));
        }
        restart_from(chunk);
    }

    friend bool operator==(const ChunkedList& left, const ChunkedList& right) {
        return left.size_ == right.size_ && std::equal(left.begin(), left.end(), right.begin());
    }

  private:
    // The chunk holding the element at `index` (below the size), and its place there.
    std::pair<std::size_t, std::size_t> locate(std::size_t index) const {
        const auto chunk = static_cast<std::size_t>(
            std::upper_bound(starts_.begin(), starts_.end(), index) - starts_.begin() - 1);
        return {chunk, index - starts_[chunk]};
    }
    const_iterator at_index(std::size_t index) const {
        if (index >= size_) {
            return end();
        }
        const auto [chunk, offset] = locate(index);
        return {this, chunk, offset};
    }
    Chunk& own(std::size_t chunk) {
        auto& held = chunks_[chunk];
        if (held.use_count() > 1) {
            held = std::make_shared<Chunk>(*held);
            ++chunk_copies_;
        }
        return *held;
    }
    // The first indexes of the chunks after `chunk`, whose sizes before them changed.
    void restart_from(std::size_t chunk) {
        for (auto at = std::max<std::size_t>(chunk, 1); at < chunks_.size(); ++at) {
            starts_[at] = starts_[at - 1] + chunks_[at - 1]->size();
        }
    }

    std::vector<std::shared_ptr<Chunk>> chunks_;
    // The index of each chunk's first element.
    std::vector<std::size_t> starts_;
    std::size_t size_ = 0;
    std::uint64_t chunk_copies_ = 0;
};

}  // namespace orvella
