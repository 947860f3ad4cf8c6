// Why a stored workspace could not be read: the document's own failure, or a value that is not
// what the layout expects ("unexpected <found>, expected <expected>").
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "lib/crdt/error.hpp"
#include "lib/crdt/value.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::documents::surgeon {

struct UnexpectedValue {
    std::string expected;
    std::string found;
    friend bool operator==(const UnexpectedValue&, const UnexpectedValue&) = default;
};

struct HydrateError {
    Variant<crdt::Error, UnexpectedValue> value;

    static HydrateError unexpected(std::string_view expected, std::string_view found);
    static HydrateError document(crdt::Error error);

    friend bool operator==(const HydrateError&, const HydrateError&) = default;
};

template <class T>
using Hydrated = Result<T, HydrateError>;

// "unexpected <found>, expected <expected>", or the document's message.
std::string to_string(const HydrateError& error);

// The kind of a value as failures name it: "a map", "a list", "a text object", "a string",
// "an unsigned integer", "a signed integer", "null", or "nothing" for a missing value.
std::string_view describe(const std::optional<crdt::Value>& value);

// A value of the wrong kind, named only by its kind.
HydrateError unexpected_kind(std::string_view expected, const std::optional<crdt::Value>& found);

// `One of("A", "B")`: the expected text of a closed set of stored texts.
std::string one_of(std::initializer_list<std::string_view> texts);

// A data-carrying enumeration stored as a map that holds none of its variants' keys.
HydrateError no_variant_key();

// The document's own failure, passed on unchanged.
template <class T>
Hydrated<T> lift(Result<T, crdt::Error> result) {
    return std::move(result).transform_error(
        [](crdt::Error error) { return HydrateError::document(error); });
}

}  // namespace orvella::documents::surgeon
