// The patch of one field: unchanged, or changed to a value.
#pragma once

#include <optional>
#include <utility>

namespace orvella::documents {

template <class T>
class OperationValue {
  public:
    OperationValue() = default;

    static OperationValue unchanged() { return OperationValue(); }
    static OperationValue changed(T value) { return OperationValue(std::move(value)); }

    bool is_changed() const { return value_.has_value(); }
    // The new value of a changed patch; none when unchanged.
    const std::optional<T>& value() const { return value_; }
    std::optional<T> into_value() && { return std::move(value_); }

    // Unchanged stays unchanged; changed to v becomes changed to convert(v).
    template <class F>
    auto map(F&& convert) const& -> OperationValue<decltype(convert(std::declval<const T&>()))> {
        using U = decltype(convert(std::declval<const T&>()));
        return value_ ? OperationValue<U>::changed(convert(*value_)) : OperationValue<U>();
    }

    friend bool operator==(const OperationValue&, const OperationValue&) = default;

  private:
    explicit OperationValue(T value) : value_(std::move(value)) {}

    std::optional<T> value_;
};

}  // namespace orvella::documents
