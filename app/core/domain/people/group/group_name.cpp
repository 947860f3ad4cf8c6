/*
 * Validates text as a group name and compares names for equality. GroupName::from_str trims first
 * and judges only what is left, so the stored name is the trimmed text; the first refusal that
 * applies is the one reported, and to_string gives its message.
 */
#include "app/core/domain/people/group/group_name.hpp"

#include <algorithm>

#include "app/core/primitives/white_space.hpp"
#include "app/core/validation/free_text.hpp"
#include "lib/temporal/text.hpp"

namespace orvella::domain::people::group_name {

namespace {

// Unicode scalar values of UTF-8 text: every byte that does not continue a sequence.
std::size_t scalar_count(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx. "é" is C3 A9: C3 counts, A9 masks to 80 and does
    // not, giving 1.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    }));
}

}  // namespace

std::string_view to_string(GroupNameRefusal refusal) {
    switch (refusal) {
        case GroupNameRefusal::Blank:
            return "a group name cannot be blank";
        case GroupNameRefusal::MultipleLines:
            return "a group name must fit on one line";
        case GroupNameRefusal::TooLong:
            return "a group name can be at most 40 characters";
        case GroupNameRefusal::HiddenCharacters:
            return "a group name cannot hold control characters or direction overrides";
        case GroupNameRefusal::Taken:
            break;
    }
    return "another group already has that name";
}

Result<GroupName, GroupNameRefusal> GroupName::from_str(std::string_view text) {
    const std::string_view trimmed = primitives::text::trim_white_space(text);
    if (trimmed.find_first_of("\n\r") != std::string_view::npos) {
        return Unexpected(GroupNameRefusal::MultipleLines);
    }
    // Comes before the free text rule, so a long name with control characters is reported as too
    // long.
    if (scalar_count(trimmed) > kMaxCharacters) {
        return Unexpected(GroupNameRefusal::TooLong);
    }
    // The search above knows only \n and \r; a line break that only this rule reports still gets
    // the same refusal.
    if (const auto refusal = validation::text_refusal(trimmed, validation::TextShape::Line)) {
        return Unexpected(*refusal == validation::TextRefusal::LineBreak
                              ? GroupNameRefusal::MultipleLines
                              : GroupNameRefusal::HiddenCharacters);
    }
    auto name = primitives::string::NonEmptyString::from_str(trimmed);
    if (!name) {
        return Unexpected(GroupNameRefusal::Blank);
    }
    return GroupName(std::move(*name));
}

// Only `text` is trimmed; `stored` is expected in the trimmed form from_str leaves. " family "
// matches a stored "Family".
bool GroupName::matches(std::string_view stored, std::string_view text) {
    return temporal::text::to_lower(stored) ==
           temporal::text::to_lower(primitives::text::trim_white_space(text));
}

}  // namespace orvella::domain::people::group_name
