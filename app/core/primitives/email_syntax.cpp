/*
 * Checks an address from the outside in and reports the first rule found broken, or none. A
 * trailing "<...>" is peeled off together with its display name, then the rest is split at the
 * last "@" into a local part and a domain, which have separate checks. The small predicates
 * beneath work byte by byte and keep no state. The reasons are string literals, so a returned view
 * stays valid after the checked text is gone.
 */
#include "app/core/primitives/email_syntax.hpp"

#include <algorithm>
#include <cstddef>

namespace orvella::primitives::email {

namespace {

// The limits count bytes, so "é" uses two of them. The refusal messages spell out 64 and 254 and
// have to change together with these values.
constexpr std::size_t max_local_part = 64;
constexpr std::size_t max_domain = 254;
constexpr std::size_t max_label = 63;
constexpr std::size_t min_labels = 2;

bool is_non_ascii(char c) {
    // char may be signed, and without the cast a byte such as 0xC3 would then be negative and
    // never reach 0x80.
    return static_cast<unsigned char>(c) >= 0x80;
}
bool is_letter_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           is_non_ascii(c);
}
bool is_printable_ascii(char c) {
    return c >= 0x21 && c <= 0x7E;
}

// RFC 5322 atext.
bool is_atom_character(char c) {
    static constexpr std::string_view atom_symbols = "!#$%&'*+-/=?^_`{|}~";
    return is_letter_or_digit(c) || atom_symbols.find(c) != std::string_view::npos;
}

// dot-atom: atoms of atext joined by single dots.
bool is_dot_atom(std::string_view text) {
    bool previous_was_dot = true;  // a leading dot is refused
    for (const char c : text) {
        if (c == '.') {
            if (previous_was_dot) {
                return false;
            }
            previous_was_dot = true;
        } else if (is_atom_character(c)) {
            previous_was_dot = false;
        } else {
            return false;
        }
    }
    // The flag is still set for empty text and after a trailing dot, so both are refused.
    return !previous_was_dot;
}

// quoted-string: printable characters and spaces between double quotes, with backslash pairs.
bool is_quoted_string(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return false;
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (c == '\\') {
            ++i;
            // A backslash right before the closing quote escapes it, so "a\" counts as
            // unterminated.
            if (i == inner.size()) {
                return false;
            }
        } else if (c == '"' || !(is_printable_ascii(c) || c == ' ' || is_non_ascii(c))) {
            return false;
        }
    }
    return true;
}

// The length of the quoted string at the start of `text` (opening quote included), or 0.
std::size_t quoted_prefix(std::string_view text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Skipping the byte after a backslash keeps an escaped quote from ending the word: in
        // "a\"b" the closing quote is at index 5, so the result is 6.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return is_quoted_string(text.substr(0, i + 1)) ? i + 1 : 0;
        }
    }
    return 0;
}

// RFC 5322 phrase: words (atoms or quoted strings) separated by single spaces.
bool is_phrase(std::string_view text) {
    while (!text.empty()) {
        std::size_t word = 0;
        if (text.front() == '"') {
            word = quoted_prefix(text);
        } else {
            while (word < text.size() && is_atom_character(text[word])) {
                ++word;
            }
        }
        if (word == 0) {
            return false;
        }
        text.remove_prefix(word);
        if (text.empty()) {
            return true;
        }
        // A space must be followed by another word. In "Jane  Doe" the second space becomes the
        // start of the next word, which then has length 0 and is refused.
        if (text.front() != ' ' || text.size() == 1) {
            return false;
        }
        text.remove_prefix(1);
    }
    return false;
}

bool is_domain_literal(std::string_view text) {
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    // Only the characters are checked, not whether they form an IP address; spaces and non-ASCII
    // bytes are refused.
    return std::all_of(inner.begin(), inner.end(), [](char c) {
        return is_printable_ascii(c) && c != '[' && c != ']' && c != '\\';
    });
}

bool is_label(std::string_view label) {
    if (label.empty() || label.size() > max_label) {
        return false;
    }
    if (!is_letter_or_digit(label.front()) || !is_letter_or_digit(label.back())) {
        return false;
    }
    return std::all_of(label.begin(), label.end(),
                       [](char c) { return is_letter_or_digit(c) || c == '-'; });
}

std::optional<std::string_view> domain_refusal(std::string_view domain) {
    if (domain.empty()) {
        return "the domain is empty";
    }
    if (domain.size() > max_domain) {
        return "the domain is longer than 254 bytes";
    }
    if (domain.front() == '[') {
        if (!is_domain_literal(domain)) {
            return "the domain literal is malformed";
        }
        return std::nullopt;
    }
    std::size_t labels = 0;
    std::size_t start = 0;
    while (true) {
        // For the last label find gives npos, and substr cuts the oversized count at the end of
        // the domain. "example..com" yields "example", then an empty label, which is refused.
        const std::size_t dot = domain.find('.', start);
        if (!is_label(domain.substr(start, dot - start))) {
            return "a domain label is empty, too long or has an invalid character";
        }
        ++labels;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    // "localhost" has one label and stops here; a bracketed literal has already returned, so it is
    // exempt.
    if (labels < min_labels) {
        return "the domain needs at least two labels";
    }
    return std::nullopt;
}

std::optional<std::string_view> address_refusal(std::string_view address) {
    // The last "@" separates: a quoted local part may hold "@" itself.
    const std::size_t at = address.rfind('@');
    if (at == std::string_view::npos) {
        return "the address has no @ separator";
    }
    const std::string_view local = address.substr(0, at);
    if (local.empty()) {
        return "the local part is empty";
    }
    if (local.size() > max_local_part) {
        return "the local part is longer than 64 bytes";
    }
    if (!is_dot_atom(local) && !is_quoted_string(local)) {
        return "the local part has an invalid character";
    }
    return domain_refusal(address.substr(at + 1));
}

}  // namespace

std::optional<std::string_view> syntax_refusal(std::string_view text) {
    const std::size_t open = text.find('<');
    if (open != std::string_view::npos && text.ends_with('>')) {
        // Either nothing before the bracket, or a phrase and at most one space.
        if (std::string_view display_name = text.substr(0, open); !display_name.empty()) {
            if (display_name.ends_with(' ')) {
                display_name.remove_suffix(1);
            }
            if (!is_phrase(display_name)) {
                return "the display name is not a phrase";
            }
        }
        return address_refusal(text.substr(open + 1, text.size() - open - 2));
    }
    return address_refusal(text);
}

}  // namespace orvella::primitives::email
