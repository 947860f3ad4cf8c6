/*
 * Renders a text field's content without revealing the text: the display form gives a character
 * count and the source, the debug form only the source.
 */
#include "app/core/forms/text/content.hpp"

#include <algorithm>
#include <cstddef>

namespace orvella::forms::forms::text::content {

namespace {

// UTF-8 continuation bytes (10xxxxxx) do not start a scalar value.
std::size_t scalar_count(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // The mask keeps the top two bits. For é, bytes C3 A9, C3 gives C0 and counts, while A9
        // gives 80 and is skipped.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::string to_string(ContentSource source) {
    return source == ContentSource::User ? "shell" : "core";
}

std::string debug_string(ContentSource source) {
    return source == ContentSource::User ? "User" : "System";
}

std::string to_string(const TextContent& content) {
    return std::to_string(scalar_count(content.value)) + " chars from " + to_string(content.source);
}

std::string debug_string(const TextContent& content) {
    return "TextContent { value: [REDACTED], source: " + debug_string(content.source) + " }";
}

}  // namespace orvella::forms::forms::text::content
