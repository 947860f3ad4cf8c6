// A change's actors or dependencies. Nearly every change has one author and one dependency, so
// one id is kept in place and only more take storage of their own: a vector and its separate
// allocation made each change of a load 48 bytes larger.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>

namespace orvella::crdt::detail {

// `capacity_` tells which union member is in use: at 1 the id sits in `one`, above 1 `many` points
// to an array this list owns. Code that changes one must change the other with it.
template <class Id>
class InlineIds {
    static_assert(std::is_trivially_copyable_v<Id>);

  public:
    using value_type = Id;
    using iterator = Id*;
    using const_iterator = const Id*;

    InlineIds() noexcept = default;
    InlineIds(std::initializer_list<Id> ids) { assign(ids.begin(), ids.end()); }
    InlineIds(const InlineIds& other) { assign(other.begin(), other.end()); }
    // The new list starts empty and inline, so the swap leaves `other` that way.
    InlineIds(InlineIds&& other) noexcept { swap(other); }
    InlineIds& operator=(const InlineIds& other) {
        if (this != &other) {
            assign(other.begin(), other.end());
        }
        return *this;
    }
    InlineIds& operator=(InlineIds&& other) noexcept {
        // The temporary takes over the contents of `other`, then leaves with this list's old
        // storage and frees it. Moving a list onto itself keeps its ids.
        InlineIds(std::move(other)).swap(*this);
        return *this;
    }
    ~InlineIds() { release(); }

    // From outside this list: its own elements may move.
    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        // With the size at 0, a grow copies none of the old ids, which are about to be
        // overwritten.
        size_ = 0;
        resize(static_cast<std::size_t>(std::distance(first, last)));
        std::copy(first, last, begin());
    }
    // Grows to exactly `size`, unlike push_back; shrinking keeps the storage, and new places hold
    // `Id{}`.
    void resize(std::size_t size) {
        if (size > capacity_) {
            grow(size);
        }
        if (size > size_) {
            std::fill(end(), begin() + size, Id{});
        }
        size_ = static_cast<std::uint32_t>(size);
    }
    void push_back(const Id& id) {
        const Id copy = id;  // `id` may be one of this list's
        if (size_ == capacity_) {
            // Capacity is at least 1, so doubling always makes room: 1, 2, 4, 8.
            grow(std::size_t{capacity_} * 2);
        }
        data()[size_++] = copy;
    }

    Id* data() noexcept { return capacity_ > 1 ? storage_.many : &storage_.one; }
    const Id* data() const noexcept { return capacity_ > 1 ? storage_.many : &storage_.one; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    Id* begin() noexcept { return data(); }
    Id* end() noexcept { return data() + size_; }
    const Id* begin() const noexcept { return data(); }
    const Id* end() const noexcept { return data() + size_; }
    Id& operator[](std::size_t index) noexcept { return data()[index]; }
    const Id& operator[](std::size_t index) const noexcept { return data()[index]; }
    const Id& front() const noexcept { return data()[0]; }

    // No member points into the list itself, so the union can be exchanged whole, whichever member
    // is in use.
    void swap(InlineIds& other) noexcept {
        std::swap(storage_, other.storage_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    friend bool operator==(const InlineIds& left, const InlineIds& right) {
        return std::equal(left.begin(), left.end(), right.begin(), right.end());
    }

  private:
    union Storage {
        Id one;
        Id* many;
    };

    // Callers ask for more than the current capacity, hence at least 2, which is what makes data()
    // turn to `many`.
    void grow(std::size_t capacity) {
        Id* const many = new Id[capacity];
        // Copied before `many` is set, as the pointer shares its bytes with the inline id.
        // Allocating first also leaves the list intact if `new` throws.
        std::copy(begin(), end(), many);
        release();
        storage_.many = many;
        capacity_ = static_cast<std::uint32_t>(capacity);
    }
    void release() noexcept {
        if (capacity_ > 1) {
            delete[] storage_.many;
        }
    }

    Storage storage_{Id{}};
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 1;
};

}  // namespace orvella::crdt::detail
