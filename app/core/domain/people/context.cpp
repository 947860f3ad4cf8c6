/*
 * Shortens a context text to a one-sentence summary by segmenting it with ICU. Context::summary
 * trims the text, takes the first sentence that holds a letter or digit, and keeps at most 160
 * grapheme clusters of it. Both steps walk their text through Segments, which yields byte offsets,
 * so sentences stay views into the text the Context owns and only the result is copied. A failing
 * ICU status surfaces as an exception, not as an empty summary.
 */
#include "app/core/domain/people/context.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/core/primitives/white_space.hpp"

namespace orvella::domain::people::context {

namespace {

using primitives::text::trim_trailing_white_space;
using primitives::text::trim_white_space;

constexpr std::int32_t summary_clusters = 160;
// Comes on top of the 160 clusters, so a cut summary can show 161 characters.
constexpr std::string_view ellipsis = "\u2026";

void check(UErrorCode status) {
    // Only missing ICU data fails here: an installation fault, not a property of the text.
    if (U_FAILURE(status)) {
        throw std::runtime_error("unicode text segmentation is unavailable");
    }
}

// Takes ownership before looking at the status, so an iterator handed over along with a failure is
// freed when check throws.
std::unique_ptr<icu::BreakIterator> created(icu::BreakIterator* iterator, UErrorCode status) {
    std::unique_ptr<icu::BreakIterator> owned(iterator);
    check(status);
    return owned;
}

// Building an iterator from the rules is costly; each call clones a shared, never-used one.
std::unique_ptr<icu::BreakIterator> sentence_iterator() {
    // Built on the first call, once even under concurrent calls; if building throws, the next call
    // tries again.
    static const auto prototype = [] {
        UErrorCode status = U_ZERO_ERROR;
        return created(icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status),
                       status);
    }();
    return std::unique_ptr<icu::BreakIterator>(prototype->clone());
}

std::unique_ptr<icu::BreakIterator> grapheme_iterator() {
    static const auto prototype = [] {
        UErrorCode status = U_ZERO_ERROR;
        return created(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status),
                       status);
    }();
    return std::unique_ptr<icu::BreakIterator>(prototype->clone());
}

// The iterator walks the UTF-8 text in place, so its boundaries are byte offsets.
class Segments {
  public:
    // The bytes behind `text` are referenced, not copied, and must outlive this object unchanged.
    Segments(std::unique_ptr<icu::BreakIterator> iterator, std::string_view text)
        : iterator_(std::move(iterator)) {
        UErrorCode status = U_ZERO_ERROR;
        text_.adoptInstead(
            utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status));
        check(status);
        iterator_->setText(text_.getAlias(), status);
        check(status);
    }

    std::size_t first() { return static_cast<std::size_t>(iterator_->first()); }
    // The next boundary, or none at the end of the text.
    std::optional<std::size_t> next() {
        const std::int32_t boundary = iterator_->next();
        if (boundary == icu::BreakIterator::DONE) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(boundary);
    }

  private:
    icu::LocalUTextPointer text_;
    std::unique_ptr<icu::BreakIterator> iterator_;
};

// U8_NEXT moves `offset` past each sequence and gives a negative value for ill-formed bytes, which
// are skipped. The number mask covers more than decimal digits: "½" counts too. The length must
// fit int32_t, which summary ensures by capping the text.
bool has_alphanumeric(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, offset, length, c);
        if (c >= 0 && (u_isUAlphabetic(c) || (U_GET_GC_MASK(c) & U_GC_N_MASK) != 0)) {
            return true;
        }
    }
    return false;
}

// Each sentence starts where the last one ended, so no byte is passed over. In "!!! Met Anna.
// Likes tea." the first segment "!!! " has no letter or digit, so the result is "Met Anna. " with
// its trailing space, which summary trims.
std::optional<std::string_view> first_sentence_with_alphanumeric(std::string_view text) {
    Segments sentences(sentence_iterator(), text);
    std::size_t start = sentences.first();
    while (const auto end = sentences.next()) {
        const std::string_view sentence = text.substr(start, *end - start);
        if (has_alphanumeric(sentence)) {
            return sentence;
        }
        start = *end;
    }
    return std::nullopt;
}

std::string shortened(std::string_view sentence) {
    Segments clusters(grapheme_iterator(), sentence);
    clusters.first();
    // Byte offset just past the last counted cluster; cutting there never splits a character or an
    // emoji sequence.
    std::size_t cut = 0;
    for (std::int32_t counted = 0; counted < summary_clusters; ++counted) {
        const auto boundary = clusters.next();
        if (!boundary) {
            return std::string(sentence);
        }
        cut = *boundary;
    }
    // Exactly 160 clusters end here with the cut at the end of the sentence and need no ellipsis;
    // with 161 the last one is dropped and the ellipsis added.
    if (cut == sentence.size()) {
        return std::string(sentence);
    }
    std::string summary(trim_trailing_white_space(sentence.substr(0, cut)));
    summary += ellipsis;
    return summary;
}

}  // namespace

Result<Context, primitives::error::Error> Context::from_str(std::string_view text) {
    return primitives::string::NonEmptyString::from_str(text).transform(
        [](primitives::string::NonEmptyString value) { return Context(std::move(value)); });
}

std::string Context::summary() const {
    std::string_view text = trim_white_space(text_.as_str());
    // The segmentation offsets are int32_t; the summary only ever reads the start of a text.
    text = text.substr(0, static_cast<std::size_t>(INT32_MAX));
    const auto sentence = first_sentence_with_alphanumeric(text);
    // A valid context can still lack a summary: "!!!" holds no letter or digit.
    if (!sentence) {
        return {};
    }
    return shortened(trim_white_space(*sentence));
}

std::string debug_string(const Context&) {
    return "Context([REDACTED])";
}

}  // namespace orvella::domain::people::context
