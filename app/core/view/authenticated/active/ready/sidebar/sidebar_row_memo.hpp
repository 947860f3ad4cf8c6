// The sidebar's contact rows, kept between renders beside the projections, one per contact: a row
// is built again only when its contact's name, avatar, group or lifecycle changed, or when the
// groups' looks, the locale or whether the sidebar is interactive did. The rows are shared with
// every view model listing them, and so are the bytes encoded of them: a search typed or taken
// back lists kept rows and writes their bytes again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "app/core/domain/cache/projection_view_cache.hpp"
#include "app/core/domain/work/id_keys.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_contact_rows.hpp"

namespace orvella::domain::cache {
class CachedWorkspaceDocument;
}  // namespace orvella::domain::cache

namespace orvella::view::authenticated::active::ready::avatar {
struct WorkspaceAvatarStatuses;
}  // namespace orvella::view::authenticated::active::ready::avatar

namespace orvella::view::authenticated::active::ready::sidebar {

class SidebarRowMemo final : public domain::cache::ProjectionViewCache {
  public:
    // The one the document's projection cache keeps, made on first use.
    static std::shared_ptr<SidebarRowMemo> of(
        const domain::cache::CachedWorkspaceDocument& document);

    // One row per contact of the page, in page order, each reused while it is current. Once the
    // rows kept outnumber twice the workspace's `contacts`, those this render did not list are
    // forgotten.
    std::vector<wire::Shared<SidebarContactViewModel>> rows(
        std::span<const ::orvella::workspace_activity::contact_selection::SelectedContact> page,
        const SidebarGroupDisplays& groups, const avatar::WorkspaceAvatarStatuses& avatars,
        bool interactive, localization::Locale locale, std::size_t contacts);

    // Rows built, not reused, so far.
    std::uint64_t builds() const;

  private:
    struct Kept {
        std::optional<wire::Shared<SidebarContactViewModel>> row;
        std::uint64_t used = 0;
    };

    // Drops every row when what all rows are built with changed.
    void start(const SidebarGroupDisplays& groups, bool interactive, localization::Locale locale);
    void trim(std::size_t contacts);

    // Renders of one document may run side by side.
    mutable std::mutex mutex_;
    std::optional<localization::Locale> locale_;
    bool interactive_ = false;
    std::array<contact_group::ContactGroupViewModel, 4> looks_;
    std::uint64_t renders_ = 0;
    std::uint64_t builds_ = 0;
    domain::work::IdMap<documents::id::ContactId, Kept> kept_;
};

}  // namespace orvella::view::authenticated::active::ready::sidebar
