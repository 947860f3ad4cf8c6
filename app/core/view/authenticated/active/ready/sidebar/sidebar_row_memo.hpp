// The sidebar's contact rows, kept between renders beside the projections, one per contact: a row
// is built again only when its contact's name, avatar, group or lifecycle changed, or when the
// groups' looks, the locale or whether the sidebar is interactive did. The rows are shared with
// every view model listing them, and so are the bytes encoded of them: a search typed or taken
// back lists kept rows and writes their bytes again. Rows lie in one array in the order of the
// profile's contact summaries, so a render finds each listed row at its contact's place there, in
// the order it reads them, rather than through a hashed look-up per row that misses the cache at
// thousands of contacts; they are laid out again by contact only when the summaries' order changed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/domain/cache/projection_view_cache.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_contact_rows.hpp"

namespace orvella {
template <class T>
class ChunkedList;
}  // namespace orvella

namespace orvella::domain::cache {
class CachedWorkspaceDocument;
}  // namespace orvella::domain::cache

namespace orvella::domain::profile {
struct IndividualSummary;
using ContactSummaries = ChunkedList<IndividualSummary>;
}  // namespace orvella::domain::profile

namespace orvella::view::authenticated::active::ready::avatar {
struct WorkspaceAvatarStatuses;
}  // namespace orvella::view::authenticated::active::ready::avatar

namespace orvella::view::authenticated::active::ready::sidebar {

class SidebarRowMemo final : public domain::cache::ProjectionViewCache {
  public:
    // The one the document's projection cache keeps, made on first use.
    static std::shared_ptr<SidebarRowMemo> of(
        const domain::cache::CachedWorkspaceDocument& document);

    // One row per contact of the page, in page order, each reused while it is current. The page
    // holds contacts selected from `summaries`, in their order. One row at most is kept per
    // summary: a contact gone from the summaries loses its row once the rows are laid out again.
    std::vector<wire::Shared<SidebarContactViewModel>> rows(
        std::span<const ::orvella::workspace_activity::contact_selection::SelectedContact> page,
        const domain::profile::ContactSummaries& summaries, const SidebarGroupDisplays& groups,
        const avatar::WorkspaceAvatarStatuses& avatars, bool interactive,
        localization::Locale locale);

    // Rows built, not reused, so far.
    std::uint64_t builds() const;

  private:
    // The row of the contact at one place of the summaries.
    struct Kept {
        // Absent for a summary of no contact.
        std::optional<documents::id::ContactId> contact;
        std::optional<wire::Shared<SidebarContactViewModel>> row;
    };

    // Drops every row when what all rows are built with changed.
    void start(const SidebarGroupDisplays& groups, bool interactive, localization::Locale locale);
    // The kept row at `place` of the summaries, laid out again first when it is another contact's.
    Kept& kept_at(std::size_t place, const documents::id::ContactId& contact,
                  const domain::profile::ContactSummaries& summaries);
    // One place per summary, each with the row its contact had wherever it was kept.
    void lay_out(const domain::profile::ContactSummaries& summaries);

    // Renders of one document may run side by side.
    mutable std::mutex mutex_;
    std::optional<localization::Locale> locale_;
    bool interactive_ = false;
    std::array<contact_group::ContactGroupViewModel, 4> looks_;
    std::uint64_t builds_ = 0;
    // By the place of their contact in the summaries they were laid out for.
    std::vector<Kept> kept_;
};

}  // namespace orvella::view::authenticated::active::ready::sidebar
