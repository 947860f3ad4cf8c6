// A group name that passed validation, and why a text is not one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/primitives/string.hpp"
#include "lib/result/result.hpp"

namespace orvella::domain::people::group_name {

// HiddenCharacters: a control character, NUL, a direction override or bytes that are not UTF-8,
// which the free text rule refuses in every name.
enum class GroupNameRefusal : std::uint32_t {
    Blank,
    MultipleLines,
    TooLong,
    Taken,
    HiddenCharacters
};

// The fixed English message.
std::string_view to_string(GroupNameRefusal refusal);

class GroupName {
  public:
    static constexpr std::size_t kMaxCharacters = 40;

    // Trims, then refuses a line break, more than 40 characters, what the free text rule refuses
    // in a line, or nothing left, in that order.
    // Never gives Taken: that needs the other groups' names.
    static Result<GroupName, GroupNameRefusal> from_str(std::string_view text);

    // The same name ignoring case and surrounding white space of `text`.
    static bool matches(std::string_view stored, std::string_view text);

    const std::string& as_str() const { return text_.as_str(); }

    friend bool operator==(const GroupName&, const GroupName&) = default;

  private:
    explicit GroupName(primitives::string::NonEmptyString text) : text_(std::move(text)) {}

    primitives::string::NonEmptyString text_;
};

}  // namespace orvella::domain::people::group_name
