#include "app/core/workspace_activity/task_selection/text_search.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <bit>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvella::workspace_activity::task_selection::filter {

namespace {

std::string lowered(std::string_view text) {
    auto unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

// Without an early exit, so the loop runs over whole words.
bool is_ascii(std::string_view text) {
    unsigned char bits = 0;
    for (const char c : text) {
        bits = static_cast<unsigned char>(bits | static_cast<unsigned char>(c));
    }
    return bits < 0x80;
}

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `search` (ASCII, at least two characters) at `at` in `text`, ignoring case, once its first
// character is known to stand there.
bool ascii_rest_matches_at(std::string_view text, std::string_view search, std::size_t at) {
    for (std::size_t i = 1; i < search.size(); ++i) {
        if (ascii_lower(text[at + i]) != ascii_lower(search[i])) {
            return false;
        }
    }
    return true;
}

// `search` in `text`, both ASCII, ignoring case. Candidates are the places where the search's first
// and last characters stand in either case, sixteen places at a time where the machine can, the
// last sixteen overlapping the others: a search whose first letter is common (every "a" of a long
// context) then costs no call per candidate.
bool ascii_contains_ignoring_case(std::string_view text, std::string_view search) {
    if (text.size() < search.size()) {
        return false;
    }
    const char first_lower = ascii_lower(search.front());
    const char first_upper = ascii_upper(search.front());
    const auto starts = text.size() - search.size() + 1;
#if defined(__SSE2__)
    constexpr std::size_t block = 16;
    if (starts >= block) {
        const auto firsts_lower = _mm_set1_epi8(first_lower);
        const auto firsts_upper = _mm_set1_epi8(first_upper);
        const auto lasts_lower = _mm_set1_epi8(ascii_lower(search.back()));
        const auto lasts_upper = _mm_set1_epi8(ascii_upper(search.back()));
        const auto last_offset = search.size() - 1;
        const auto found_in_block = [&](std::size_t at) {
            const auto firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const auto lasts =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at + last_offset));
            const auto candidates =
                _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(firsts, firsts_lower),
                                           _mm_cmpeq_epi8(firsts, firsts_upper)),
                              _mm_or_si128(_mm_cmpeq_epi8(lasts, lasts_lower),
                                           _mm_cmpeq_epi8(lasts, lasts_upper)));
            for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(candidates)); mask != 0;
                 mask &= mask - 1) {
                if (ascii_rest_matches_at(text, search,
                                          at + static_cast<unsigned>(std::countr_zero(mask)))) {
                    return true;
                }
            }
            return false;
        };
        for (std::size_t at = 0; at + block <= starts; at += block) {
            if (found_in_block(at)) {
                return true;
            }
        }
        return starts % block != 0 && found_in_block(starts - block);
    }
#endif
    for (std::size_t at = 0; at < starts; ++at) {
        if ((text[at] == first_lower || text[at] == first_upper) &&
            ascii_rest_matches_at(text, search, at)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool contains_ignoring_case(std::string_view text, std::string_view search) {
    if (search.empty()) {
        return true;
    }
    if (is_ascii(search)) {
        // ASCII lower-cases alike in full Unicode, and no other character lower-cases into a run
        // that splits an ASCII match: found among the text's ASCII characters is found.
        if (ascii_contains_ignoring_case(text, search)) {
            return true;
        }
        // A few other characters lower-case into ASCII (the Kelvin sign into "k").
        if (is_ascii(text)) {
            return false;
        }
    }
    return lowered(text).find(lowered(search)) != std::string::npos;
}

bool narrows_search(std::string_view narrower, std::string_view wider) {
    // ASCII lower-cases character by character, so a text holding the narrower search holds each
    // part of it, in the ASCII test and the full one alike.
    return wider.empty() ||
           (is_ascii(narrower) && is_ascii(wider) && ascii_contains_ignoring_case(narrower, wider));
}

}  // namespace orvella::workspace_activity::task_selection::filter
