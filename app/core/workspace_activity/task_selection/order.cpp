#include "app/core/workspace_activity/task_selection/order.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace orvella::workspace_activity::task_selection::order {

Result<TaskOrderKey, temporal::error::Error> TaskOrderKey::for_task(
    const domain::profile::TaskProfile& task, const temporal::timezone::Timezone& time_zone) {
    auto date = task.date(time_zone);
    if (!date) {
        return Unexpected(std::move(date).error());
    }
    using Details = domain::profile::TaskProfileDetails;
    const auto* journal = orvella::get_if<Details::Journal>(&task.details.value);
    return TaskOrderKey{journal != nullptr ? journal->action.name : task.individual.display_name,
                        documents::id::to_string(task.task_id), *date, journal != nullptr};
}

std::strong_ordering compare(const TaskOrderKey& left, bool left_completed,
                             const TaskOrderKey& right, bool right_completed, bool descending) {
    if (left_completed != right_completed) {
        return left_completed ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    // std::string compares its bytes as unsigned values, which is the UTF-8 order.
    auto ordering = left.date <=> right.date;
    if (ordering == 0) {
        ordering = left.journal <=> right.journal;
    }
    if (ordering == 0) {
        ordering = left.name.compare(right.name) <=> 0;
    }
    if (ordering == 0) {
        ordering = left.task_id.compare(right.task_id) <=> 0;
    }
    return descending ? 0 <=> ordering : ordering;
}

}  // namespace orvella::workspace_activity::task_selection::order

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

// `search` in `text`, both ASCII, ignoring case: candidates start where either case of the first
// character stands.
bool ascii_contains_ignoring_case(std::string_view text, std::string_view search) {
    const char lower = ascii_lower(search.front());
    const char upper = ascii_upper(search.front());
    const auto rest_matches = [&](std::size_t at) {
        for (std::size_t i = 1; i < search.size(); ++i) {
            if (ascii_lower(text[at + i]) != ascii_lower(search[i])) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t at = 0; at + search.size() <= text.size(); ++at) {
        const auto lower_at = text.find(lower, at);
        const auto upper_at = lower == upper ? lower_at : text.find(upper, at);
        at = std::min(lower_at, upper_at);
        if (at == std::string_view::npos || at + search.size() > text.size()) {
            return false;
        }
        if (rest_matches(at)) {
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
    // ASCII lower-cases alike in full Unicode, so the common case needs no conversion.
    if (is_ascii(text) && is_ascii(search)) {
        return ascii_contains_ignoring_case(text, search);
    }
    return lowered(text).find(lowered(search)) != std::string::npos;
}

}  // namespace orvella::workspace_activity::task_selection::filter
