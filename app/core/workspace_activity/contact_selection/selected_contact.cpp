/*
 * Narrows an individual's summary to a listable contact and cuts one page out of a selection.
 */
#include "app/core/workspace_activity/contact_selection/selected_contact.hpp"

#include <algorithm>

namespace orvella::workspace_activity::contact_selection {

std::optional<SelectedContact> SelectedContact::from_summary(
    const domain::profile::IndividualSummary& summary) {
    const auto* contact = orvella::get_if<documents::people::individual::IndividualId::Contact>(
        &summary.individual_id.value);
    if (contact == nullptr || !summary.group || !summary.lifecycle) {
        return std::nullopt;
    }
    return SelectedContact{contact->id, &summary, *summary.group, *summary.lifecycle};
}

std::vector<SelectedContact> page(const std::vector<SelectedContact>& selection,
                                  std::uint64_t offset, std::uint64_t limit) {
    // An offset at or past the end gives an empty page, and the subtraction below cannot wrap.
    if (offset >= selection.size()) {
        return {};
    }
    const auto first = selection.begin() + static_cast<std::ptrdiff_t>(offset);
    // The count is capped before the iterator moves, so it never passes the end. With 10 contacts,
    // offset 8 and limit 5, it is 2.
    const auto count = std::min<std::uint64_t>(limit, selection.size() - offset);
    return {first, first + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace orvella::workspace_activity::contact_selection
