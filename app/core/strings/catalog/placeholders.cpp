/*
 * Scans text for "%{name}" and builds a filled copy. fill_placeholders splits its arguments into
 * parallel lists for replace_placeholders, which walks the text with next_placeholder.
 */
#include "app/core/strings/catalog/placeholders.hpp"

#include <algorithm>
#include <vector>

namespace orvella::strings::catalog {

std::optional<Placeholder> next_placeholder(std::string_view text, std::size_t from) {
    const std::size_t open = text.find("%{", from);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    // The first "}" closes the name, whatever lies between: "%{a %{b}" is one placeholder named "a
    // %{b".
    const std::size_t close = text.find('}', open + 2);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // In "Hi %{name}!" open is 3 and close is 9, so the length is 7 and the name has 4 bytes.
    return Placeholder{open, close + 1 - open, text.substr(open + 2, close - open - 2)};
}

std::string replace_placeholders(std::string_view text, std::span<const std::string_view> names,
                                 std::span<const std::string_view> values) {
    const std::size_t pairs = std::min(names.size(), values.size());
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    for (auto placeholder = next_placeholder(text, 0); placeholder;
         placeholder = next_placeholder(text, placeholder->offset + placeholder->length)) {
        const auto named =
            std::find(names.begin(), names.begin() + static_cast<long>(pairs), placeholder->name);
        // copied stays where it was, so an unknown placeholder goes out unchanged with the next
        // stretch of text.
        if (named == names.begin() + static_cast<long>(pairs)) {
            continue;
        }
        result.append(text.substr(copied, placeholder->offset - copied));
        result.append(values[static_cast<std::size_t>(named - names.begin())]);
        copied = placeholder->offset + placeholder->length;
    }
    result.append(text.substr(copied));
    return result;
}

std::string fill_placeholders(std::string_view text, std::span<const Argument> arguments) {
    // These views point into arguments, which outlives the call below, so no name or value is
    // copied here.
    std::vector<std::string_view> names;
    std::vector<std::string_view> values;
    names.reserve(arguments.size());
    values.reserve(arguments.size());
    for (const Argument& argument : arguments) {
        names.push_back(argument.name);
        values.push_back(argument.value);
    }
    return replace_placeholders(text, names, values);
}

}  // namespace orvella::strings::catalog
