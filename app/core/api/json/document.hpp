// Strict reading and compact writing of server API documents. A document is one JSON value with
// only white space after it; an object repeating a key is refused, and so is nesting deeper than
// any server body goes. Readers walk the parsed value and refuse what their type does not declare.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/core/api/json/codec.hpp"
#include "lib/result/result.hpp"

namespace orvella::api::json {

using Value = nlohmann::json;
using Written = nlohmann::ordered_json;

// Thrown by a reader that refuses the value; caught where the whole document is read.
class DecodeFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(std::string message);
// "invalid type: <what the value is>, expected <expected>".
[[noreturn]] void invalid_type(const Value& value, std::string_view expected);
[[noreturn]] void unknown_variant(std::string_view found,
                                  std::initializer_list<std::string_view> expected);

// Parses one document; the failure is the parser's message.
Result<Value, std::string> parse(std::span<const std::uint8_t> bytes);
Result<Value, std::string> parse(std::string_view text);
// As parse, and refuses a document of more than `most_values` values (objects, sequences and
// scalars; keys are not counted) as soon as it reaches the next one: "more than N values".
Result<Value, std::string> parse(std::string_view text, std::size_t most_values);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

std::string read_string(const Value& value);
bool read_bool(const Value& value);
// Any integer literal that fits a signed 64-bit integer; 12.0 is not an integer.
std::int64_t read_i64(const Value& value);
// A non-negative integer literal up to 18446744073709551615.
std::uint64_t read_u64(const Value& value);

template <class T>
T read(const Value& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return read_string(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return read_bool(value);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return read_i64(value);
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        return read_u64(value);
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            invalid_type(value, "a sequence");
        }
        T items;
        for (const Value& item : value) {
            items.push_back(read<typename T::value_type>(item));
        }
        return items;
    } else {
        return Codec<T>::read(value);
    }
}

template <class T>
Written write(const T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t> ||
                  std::is_same_v<T, std::uint32_t>) {
        return Written(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? write(*value) : Written(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Written items = Written::array();
        for (const auto& item : value) {
            items.push_back(write(item));
        }
        return items;
    } else {
        return Codec<T>::write(value);
    }
}

// The members of one object, read by name. Every key must be asked for (required, optional or
// tag) before finish(), which refuses the others; a variant without fields skips them instead.
class ObjectReader {
  public:
    // `expected` names the type for an invalid-type refusal, for example "struct Ring".
    ObjectReader(const Value& value, std::string_view expected);

    template <class T>
    T required(std::string_view key) {
        return read<T>(member(key, true));
    }

    // Absent when missing or null.
    template <class T>
    std::optional<T> optional(std::string_view key) {
        const Value& value = member(key, false);
        if (value.is_null()) {
            return std::nullopt;
        }
        return read<T>(value);
    }

    // The member itself, for a nested table read by hand.
    const Value& required_value(std::string_view key) { return member(key, true); }

    // The text of a tag member, which must be one of `variants`.
    std::string tag(std::string_view key, std::initializer_list<std::string_view> variants);

    // Refuses a key no call above asked for.
    void finish() const;

  private:
    const Value& member(std::string_view key, bool required);

    const Value& object_;
    std::vector<std::string_view> declared_;
};

// Reads a whole document as T; the failure is the reader's message.
template <class T>
Result<T, std::string> decode(std::span<const std::uint8_t> bytes) {
    auto parsed = parse(bytes);
    if (!parsed) {
        return Unexpected(std::move(parsed).error());
    }
    try {
        return read<T>(*parsed);
    } catch (const DecodeFailure& failure) {
        return Unexpected(std::string(failure.what()));
    }
}

template <class T>
Result<T, std::string> decode(std::string_view text) {
    return decode<T>(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The compact text of a written value; out of line, so only one file instantiates the writer.
std::string dump(const Written& value);

// The compact text of a value, keys in declaration order.
template <class T>
std::string encode(const T& value) {
    return dump(write(value));
}

}  // namespace orvella::api::json

namespace orvella::api::json {

// A plain enumeration written as one of `names` (indexed by the enumerator's value).
template <class E, std::size_t N>
E read_name(const Value& value, const std::array<std::string_view, N>& names,
            std::string_view expected) {
    if (!value.is_string()) {
        invalid_type(value, expected);
    }
    const auto& text = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            return static_cast<E>(i);
        }
    }
    std::string message = "unknown variant `" + text + "`, expected one of ";
    for (std::size_t i = 0; i < N; ++i) {
        message += (i == 0 ? "`" : ", `") + std::string(names[i]) + "`";
    }
    fail(std::move(message));
}

template <class E, std::size_t N>
Written write_name(E value, const std::array<std::string_view, N>& names) {
    return std::string(names.at(static_cast<std::size_t>(value)));
}

}  // namespace orvella::api::json

namespace orvella::api::json {

// The value when it reads as T, nothing when T refuses it.
template <class T>
std::optional<T> try_read(const Value& value) {
    try {
        return read<T>(value);
    } catch (const DecodeFailure&) {
        return std::nullopt;
    }
}

}  // namespace orvella::api::json
