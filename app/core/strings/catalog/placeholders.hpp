// "%{name}" placeholders: finding them and filling them in.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvella::strings::catalog {

struct Placeholder {
    // Offset of the "%" and the length up to and including the "}".
    std::size_t offset;
    std::size_t length;
    std::string_view name;
};

// The first complete "%{name}" at or after `from`, if any. A "%" that opens no complete
// placeholder is ordinary text.
std::optional<Placeholder> next_placeholder(std::string_view text, std::size_t from);

// One named value of a translate_with call, already turned into its display text.
struct Argument {
    Argument(std::string_view argument_name, std::string display)
        : name(argument_name), value(std::move(display)) {}
    Argument(std::string_view argument_name, const char* display)
        : name(argument_name), value(display) {}
    template <std::integral Number>
    requires(!std::same_as<Number, bool> && !std::same_as<Number, char>)
        Argument(std::string_view argument_name, Number number)
        : name(argument_name), value(std::to_string(number)) {}

    std::string_view name;
    std::string value;
};

// Copies `text`, replacing every placeholder whose name is one of `names` by the value at the
// same position (the first pair wins for a repeated name; only as many pairs count as the shorter
// list holds). Other placeholders stay as they are, and values are not scanned again.
std::string replace_placeholders(std::string_view text, std::span<const std::string_view> names,
                                 std::span<const std::string_view> values);

// replace_placeholders with the names and values of `arguments`.
std::string fill_placeholders(std::string_view text, std::span<const Argument> arguments);

}  // namespace orvella::strings::catalog
