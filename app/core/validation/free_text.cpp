#include "app/core/validation/free_text.hpp"

#include <array>
#include <span>

#include "lib/wire/detail/utf8.hpp"

namespace orvella::validation {

namespace {

constexpr std::array<std::string_view, 6> refusal_texts = {
    "invalid UTF-8",         "too long",
    "holds a NUL character", "holds a control character",
    "holds a line break",    "holds a direction override"};
constexpr std::array<std::string_view, 2> shape_texts = {"line", "prose"};

// The scalar value starting at `text[at]`, which the caller has checked is valid UTF-8; `at`
// moves past it.
char32_t next_scalar(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t value = length == 1   ? lead
                     : length == 2 ? lead & 0x1Fu
                     : length == 3 ? lead & 0x0Fu
                                   : lead & 0x07u;
    for (std::size_t index = 1; index < length; ++index) {
        value = (value << 6) | (static_cast<unsigned char>(text[at + index]) & 0x3Fu);
    }
    at += length;
    return value;
}

bool is_line_break(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\u2028' || c == U'\u2029';
}

// C0, DEL and C1: characters a terminal acts on instead of showing.
bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Embeddings, overrides and isolates reorder what follows them on screen.
bool is_direction_override(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::optional<TextRefusal> character_refusal(char32_t c, TextShape shape) {
    if (c == 0) {
        return TextRefusal::Nul;
    }
    if (is_line_break(c)) {
        return shape == TextShape::Line ? std::optional{TextRefusal::LineBreak} : std::nullopt;
    }
    // Pasted notes indent and align with tabs; a tab moves no cursor a screen or terminal keeps.
    if (c == U'\t' && shape == TextShape::Prose) {
        return std::nullopt;
    }
    if (is_control(c)) {
        return TextRefusal::ControlCharacter;
    }
    if (shape == TextShape::Line && is_direction_override(c)) {
        return TextRefusal::DirectionOverride;
    }
    return std::nullopt;
}

}  // namespace

std::size_t max_characters(TextShape shape) {
    return shape == TextShape::Line ? kMaxLineCharacters : kMaxProseCharacters;
}

std::string to_string(TextRefusal refusal) {
    return std::string(refusal_texts.at(static_cast<std::size_t>(refusal)));
}

std::string to_string(TextShape shape) {
    return std::string(shape_texts.at(static_cast<std::size_t>(shape)));
}

std::optional<TextRefusal> text_refusal(std::string_view text, TextShape shape) {
    // A text longer than four bytes a character allow is refused before it is read.
    const std::size_t limit = max_characters(shape);
    if (text.size() > limit * 4) {
        return TextRefusal::TooLong;
    }
    if (!wire::detail::is_valid_utf8(
            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
        return TextRefusal::InvalidUtf8;
    }
    std::size_t characters = 0;
    std::optional<TextRefusal> refused;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = next_scalar(text, at);
        if (!refused) {
            refused = character_refusal(c, shape);
        }
        ++characters;
    }
    if (characters > limit) {
        return TextRefusal::TooLong;
    }
    return refused;
}

}  // namespace orvella::validation
