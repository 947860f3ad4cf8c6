// The live content of a text field: the text and who produced it.
#pragma once

#include <cstdint>
#include <string>

namespace orvella::forms::forms::text::content {

enum class ContentSource : std::uint32_t { User, System };

// Display: "shell" for User, "core" for System.
std::string to_string(ContentSource source);
// Debug: "User" or "System".
std::string debug_string(ContentSource source);

struct TextContent {
    std::string value;
    ContentSource source = ContentSource::System;

    friend bool operator==(const TextContent&, const TextContent&) = default;
};

// Display, for logs: the length in Unicode scalar values and the source, never the text
// ("5 chars from shell").
std::string to_string(const TextContent& content);
// Debug: the source with the text redacted.
std::string debug_string(const TextContent& content);

}  // namespace orvella::forms::forms::text::content
