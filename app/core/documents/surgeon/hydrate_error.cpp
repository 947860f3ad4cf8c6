/*
 * Builds the errors that reading stored values can give and turns them into text. Readers report
 * what they found through unexpected_kind or HydrateError::unexpected, and to_string later joins
 * the two parts into one message, or gives the document's own. The expected and found texts are
 * copied into the error, so it can outlive the value it reports.
 */
#include "app/core/documents/surgeon/hydrate_error.hpp"

namespace orvella::documents::surgeon {

HydrateError HydrateError::unexpected(std::string_view expected, std::string_view found) {
    return HydrateError{UnexpectedValue{std::string(expected), std::string(found)}};
}

HydrateError HydrateError::document(crdt::Error error) {
    return HydrateError{error};
}

std::string to_string(const HydrateError& error) {
    if (const auto* unexpected = orvella::get_if<UnexpectedValue>(&error.value)) {
        return "unexpected " + unexpected->found + ", expected " + unexpected->expected;
    }
    return std::string(orvella::get<crdt::Error>(error.value).message());
}

std::string_view describe(const std::optional<crdt::Value>& value) {
    if (!value) {
        return "nothing";
    }
    // The results are views of literals, so they stay valid after the value is gone.
    switch (value->kind) {
        case crdt::ValueKind::map:
            return "a map";
        case crdt::ValueKind::list:
            return "a list";
        case crdt::ValueKind::text:
            return "a text object";
        case crdt::ValueKind::string:
            return "a string";
        case crdt::ValueKind::unsigned_integer:
            return "an unsigned integer";
        case crdt::ValueKind::signed_integer:
            return "a signed integer";
        case crdt::ValueKind::null:
            return "null";
    }
    return "an unknown value";
}

HydrateError unexpected_kind(std::string_view expected, const std::optional<crdt::Value>& found) {
    return HydrateError::unexpected(expected, describe(found));
}

std::string one_of(std::initializer_list<std::string_view> texts) {
    std::string out = "One of(";
    // Empty before the first text and a comma from then on, so no comma leads or trails; an empty
    // list gives One of().
    const char* separator = "";
    for (const std::string_view text : texts) {
        out += separator;
        out += '"';
        out += text;
        out += '"';
        separator = ", ";
    }
    return out + ")";
}

HydrateError no_variant_key() {
    // Through to_string this reads "unexpected something else, expected A map with one key".
    return HydrateError::unexpected("A map with one key", "something else");
}

}  // namespace orvella::documents::surgeon
