/*
 * Lowers the text before the lookup because the table holds lower-case names: "ALIGN" finds Align.
 */
#include "app/core/documents/people/group.hpp"

#include "lib/temporal/text.hpp"

namespace orvella::documents::people::group {

std::optional<ContactGroup> contact_group_from_str(std::string_view text) {
    return value_of(kContactGroupTexts, temporal::text::to_lower(text));
}

}  // namespace orvella::documents::people::group
