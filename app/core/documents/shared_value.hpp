// An optional value that copies share rather than duplicate, held outside the record that holds
// it: a record whose optional part is rarely present stays small, so a walk over many records reads
// little memory, and copies of one value are known equal without reading it. It never changes once
// made: a new value is assigned whole, and is a new one whatever it holds.
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace orvella::documents {

template <class T>
class SharedValue {
  public:
    SharedValue() noexcept = default;
    SharedValue(std::nullopt_t) noexcept {}
    SharedValue(T value) : value_(std::make_shared<const T>(std::move(value))) {}
    SharedValue(std::optional<T> value)
        : value_(value ? std::make_shared<const T>(std::move(*value)) : nullptr) {}

    bool has_value() const noexcept { return value_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    const T& operator*() const noexcept { return *value_; }
    const T* operator->() const noexcept { return value_.get(); }
    void reset() noexcept { value_.reset(); }

    friend bool operator==(const SharedValue& left, const SharedValue& right) {
        return left.value_ == right.value_ ||
               (left.value_ != nullptr && right.value_ != nullptr && *left.value_ == *right.value_);
    }
    friend bool operator==(const SharedValue& left, std::nullopt_t) noexcept {
        return !left.has_value();
    }

  private:
    std::shared_ptr<const T> value_;
};

}  // namespace orvella::documents
