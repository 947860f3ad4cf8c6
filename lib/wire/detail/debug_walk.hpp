// Debug forms for logs: records as `Name { field, ... }` (fields by position), enumerations as
// `Name::case(payload, ...)`. A record or enumeration with payloads prints "Name([REDACTED])"
// unless marked with ORVELLA_WIRE_DEBUG_SAFE, so secrets and user text stay out of logs.
#pragma once

#include <string>
#include <type_traits>

#include "lib/wire/detail/debug_text.hpp"
#include "lib/wire/detail/shape.hpp"
#include "lib/wire/detail/type_name.hpp"
#include "lib/wire/quoted_text.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::wire::detail {

// Declared ahead because the walk is recursive: the helpers below call it for each part, and its
// definition at the end leads back to them through debug_shape.
template <class T>
void debug_value(std::string& out, const T& value);

// The fields of a record, comma separated.
template <Record T>
void debug_fields(std::string& out, const T& value) {
    bool first = true;
    for_each_field(value, [&](const auto& field) {
        out.append(first ? "" : ", ");
        first = false;
        debug_value(out, field);
    });
}

inline void debug_redacted(std::string& out, std::string_view name) {
    out.append(name);
    out.append("([REDACTED])");
}

template <PayloadEnum T>
void debug_payload_enum(std::string& out, const T& value) {
    static_assert(payload_enum_is_well_formed<T>());
    using Description = VariantEnum<T>;
    // Decided at compile time: an unmarked enumeration hides even which case it holds, and the
    // walk of its payloads is not instantiated.
    if constexpr (!debug_safe<T>) {
        debug_redacted(out, Description::name);
    } else {
        const auto& cases = field<0>(value);
        out.append(Description::name);
        out.append("::");
        out.append(Description::case_names[cases.index()]);
        // Internal payloads are not walked: their case name is all that prints.
        visit_bridge_case<T>(cases, [&](const auto& payload) {
            using Payload = std::remove_cvref_t<decltype(payload)>;
            // A case with an empty payload prints as `Name::case`, without parentheses.
            if constexpr (field_count<Payload> != 0) {
                out.push_back('(');
                // The payload's fields are printed directly, so neither its type name nor its own
                // debug-safe mark plays a part: the enumeration's mark covers it. Records nested
                // in those fields still need their own.
                debug_fields(out, payload);
                out.push_back(')');
            }
        });
    }
}

template <Record T>
void debug_record(std::string& out, const T& value) {
    constexpr std::string_view name = type_name<T>();
    // The mark is not inherited: a marked Outer holding an unmarked Inner prints `Outer {
    // Inner([REDACTED]) }`. This test comes before the one for no fields, so an unmarked empty
    // record is redacted too.
    if constexpr (!debug_safe<T>) {
        debug_redacted(out, name);
    } else if constexpr (field_count<T> == 0) {
        out.append(name);
    } else {
        out.append(name);
        out.append(" { ");
        debug_fields(out, value);
        out.append(" }");
    }
}

template <class Range>
void debug_sequence(std::string& out, const Range& elements) {
    out.push_back('[');
    bool first = true;
    for (const auto& element : elements) {
        out.append(first ? "" : ", ");
        first = false;
        // Naming the element type converts a proxy, such as a std::vector<bool> may yield, to the
        // value type instead of deducing the proxy's own type.
        debug_value<typename Range::value_type>(out, element);
    }
    out.push_back(']');
}

// Entries print in the map's own iteration order, as `{key: value, key: value}`, and an empty map
// as `{}`.
template <class T>
void debug_map(std::string& out, const T& value) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, mapped] : value) {
        out.append(first ? "" : ", ");
        first = false;
        debug_value(out, key);
        out.append(": ");
        debug_value(out, mapped);
    }
    out.push_back('}');
}

// The first matching branch wins, so the order of the tests matters for a type that meets several.
// Redaction happens at records and enumerations with payloads; a leaf reached outside them or
// through marked ones is printed.
template <class T>
void debug_shape(std::string& out, const T& value) {
    if constexpr (Boolean<T>) {
        out.append(value ? "true" : "false");
    } else if constexpr (Integer<T> || Integer128<T> || Floating<T>) {
        // A float is promoted to the double overload, so 0.1f prints as 0.10000000149011612.
        append_number(out, value);
    } else if constexpr (Text<T>) {
        append_quoted(out, value);
    } else if constexpr (ByteArray<T>) {
        // Just the size is shown, such as `<32 bytes>`, not the contents.
        out.push_back('<');
        append_number(out, value.size());
        out.append(" bytes>");
    } else if constexpr (List<T>) {
        debug_sequence(out, value);
    } else if constexpr (Optional<T>) {
        if (value.has_value()) {
            out.append("some(");
            debug_value(out, *value);
            out.push_back(')');
        } else {
            out.append("none");
        }
    } else if constexpr (BoxedValue<T>) {
        // A box leaves no trace in the text: it prints as the value it holds.
        debug_value(out, *value);
    } else if constexpr (Map<T>) {
        debug_map(out, value);
    } else if constexpr (DescribedUnitEnum<T>) {
        const auto index = static_cast<std::size_t>(value);
        out.append(UnitEnum<T>::name);
        out.append("::");
        // An enumeration over std::uint32_t can hold a number with no listed case; with three
        // cases, 7 prints as `Name::7` instead of indexing past the names.
        if (index < UnitEnum<T>::case_names.size()) {
            out.append(UnitEnum<T>::case_names[index]);
        } else {
            append_number(out, index);
        }
    } else if constexpr (ValidatedLeaf<T>) {
        // A leaf prints as its wire value, so a leaf carried as text comes out quoted.
        debug_value<typename Leaf<T>::Wire>(out, Leaf<T>::to_wire(value));
    } else if constexpr (PayloadEnum<T>) {
        debug_payload_enum(out, value);
    } else if constexpr (Record<T>) {
        debug_record(out, value);
    } else {
        static_assert(unsupported<T>, "not a wire type: describe it (see lib/wire/describe.hpp)");
    }
}

// A type whose codec another module instantiates is walked there; every other type inline.
template <class T>
void debug_value(std::string& out, const T& value) {
    if constexpr (separately_instantiated<T>) {
        Codec<T>::debug_nested(out, value);
    } else {
        debug_shape(out, value);
    }
}

}  // namespace orvella::wire::detail
