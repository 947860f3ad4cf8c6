// Fixed texts of enumerations without data, one table per enumeration, read both ways.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace orvella::documents {

template <class E, std::size_t N>
using TextTable = std::array<std::pair<E, std::string_view>, N>;

// Every value of an enumeration has a row, so this always finds one.
template <class E, std::size_t N>
constexpr std::string_view text_of(const TextTable<E, N>& table, E value) {
    for (const auto& [candidate, text] : table) {
        if (candidate == value) {
            return text;
        }
    }
    return {};
}

// Exact, case-sensitive.
template <class E, std::size_t N>
constexpr std::optional<E> value_of(const TextTable<E, N>& table, std::string_view text) {
    for (const auto& [value, candidate] : table) {
        if (candidate == text) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace orvella::documents
