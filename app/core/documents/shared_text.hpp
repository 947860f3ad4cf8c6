// A text that copies share rather than duplicate. It never changes once made, so a copy is one
// reference more, and two copies of one text are known equal without reading either: a workspace
// and the records kept beside it compare their long texts in constant time until one is given a
// new text. Every text made from characters is a new one, whatever it holds, so an edit is never
// taken for the text it replaced.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvella::documents {

class SharedText {
  public:
    SharedText() noexcept = default;
    explicit SharedText(std::string_view text);
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const char* text) : SharedText(std::string_view(text)) {}

    SharedText(const SharedText& other) noexcept : block_(other.block_) { hold(); }
    SharedText(SharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedText& operator=(const SharedText& other) noexcept {
        SharedText copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        SharedText taken(std::move(other));
        std::swap(block_, taken.block_);
        return *this;
    }
    ~SharedText() { release(); }

    std::string_view view() const noexcept {
        return block_ == nullptr ? std::string_view()
                                 : std::string_view(block_->bytes(), block_->size);
    }
    operator std::string_view() const noexcept { return view(); }
    bool empty() const noexcept { return block_ == nullptr; }
    std::size_t size() const noexcept { return block_ == nullptr ? 0 : block_->size; }

    // Copies of one text: equal without reading them.
    bool shares_with(const SharedText& other) const noexcept { return block_ == other.block_; }

    friend bool operator==(const SharedText& left, const SharedText& right) noexcept {
        return left.shares_with(right) || left.view() == right.view();
    }
    template <class Text>
    requires(std::convertible_to<const Text&, std::string_view> &&
             !std::same_as<Text, SharedText>) friend bool
    operator==(const SharedText& left, const Text& right) noexcept {
        return left.view() == std::string_view(right);
    }

  private:
    // The count of texts sharing it, then the characters' count, then the characters.
    struct Block {
        std::atomic<std::size_t> references;
        std::size_t size;
        const char* bytes() const noexcept { return reinterpret_cast<const char*>(this + 1); }
    };

    void hold() const noexcept {
        if (block_ != nullptr) {
            block_->references.fetch_add(1, std::memory_order_relaxed);
        }
    }
    void release() noexcept;

    // None for the empty text, which owns nothing.
    Block* block_ = nullptr;
};

// The text, or the empty one where there is none.
inline std::string_view view_or_empty(const std::optional<SharedText>& text) noexcept {
    return text ? text->view() : std::string_view();
}

}  // namespace orvella::documents
