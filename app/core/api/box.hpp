// An owned value kept out of line, copied deeply: large parts of a value stay behind a pointer
// so that the value itself moves cheaply.
#pragma once

#include <memory>
#include <utility>

namespace orvella::api {

template <class T>
class Box {
  public:
    explicit Box(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Box(const Box& other) : value_(std::make_unique<T>(*other.value_)) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& other) {
        value_ = std::make_unique<T>(*other.value_);
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    ~Box() = default;

    const T& operator*() const { return *value_; }
    const T* operator->() const { return value_.get(); }

    friend bool operator==(const Box& left, const Box& right) { return *left == *right; }

  private:
    std::unique_ptr<T> value_;
};

}  // namespace orvella::api
