// The one rule for free text a person writes (names, titles, contexts, observations): how long it
// may be and which characters it may hold. Every entrance (window field, bus command and so the
// command-line client, live text) checks its text with it, so nothing stored is too large for the
// document loader or reads differently on a terminal or a screen than it was typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvella::validation {

enum class TextShape : std::uint8_t {
    // One line: a name or a title. No line break, no control character, no direction override.
    Line,
    // Paragraphs: a context, an observation, a comment. Line breaks and tabs are its only control
    // characters.
    Prose,
};

// Characters (Unicode scalar values), not bytes: a limit means the same in every script.
// The longest names people carry run to about a hundred characters; titles are shorter still.
inline constexpr std::size_t kMaxLineCharacters = 300;
// A few pages of notes. At four bytes a character the largest text is 40 KB, two hundred times
// below the eight megabytes the document loader always accepts, so no single edit can bring a
// workspace near that limit.
inline constexpr std::size_t kMaxProseCharacters = 10'000;

std::size_t max_characters(TextShape shape);

// Why a text is refused. Invalid UTF-8 is told first and a text too long before any character
// in it; otherwise the first refused character tells.
enum class TextRefusal : std::uint32_t {
    InvalidUtf8,
    TooLong,
    Nul,
    ControlCharacter,
    LineBreak,
    DirectionOverride,
};

// "invalid UTF-8", "too long", …: the fixed English reason.
std::string to_string(TextRefusal refusal);
// For example "line", "prose".
std::string to_string(TextShape shape);

// Nothing when `text` is acceptable as `shape`, otherwise the first reason it is not.
std::optional<TextRefusal> text_refusal(std::string_view text, TextShape shape);

}  // namespace orvella::validation
