#include "app/core/view/authenticated/active/ready/sidebar/sidebar_row_memo.hpp"

#include <utility>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/profile/summary.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/workspace_activity/contact_selection/selected_contact.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

namespace {

using ::orvella::workspace_activity::contact_selection::SelectedContact;

// Whether the kept row shows the contact as it is now, as sidebar_contact_row would build it.
bool shows(const SidebarContactViewModel& row, const SelectedContact& contact,
           const avatar::AvatarStatusViewModel& avatar) {
    return row.group.group == contact.group && row.lifecycle.value == contact.lifecycle &&
           row.name == contact.summary->display_name && row.avatar == avatar;
}

}  // namespace

std::shared_ptr<SidebarRowMemo> SidebarRowMemo::of(
    const domain::cache::CachedWorkspaceDocument& document) {
    auto kept = document.view_cache([]() -> std::shared_ptr<domain::cache::ProjectionViewCache> {
        return std::make_shared<SidebarRowMemo>();
    });
    return std::dynamic_pointer_cast<SidebarRowMemo>(std::move(kept));
}

std::vector<wire::Shared<SidebarContactViewModel>> SidebarRowMemo::rows(
    std::span<const SelectedContact> page, const SidebarGroupDisplays& groups,
    const avatar::WorkspaceAvatarStatuses& avatars, bool interactive, localization::Locale locale,
    std::size_t contacts) {
    const std::lock_guard lock(mutex_);
    start(groups, interactive, locale);
    std::optional<SidebarRowLabels> labels;
    std::vector<wire::Shared<SidebarContactViewModel>> rows;
    rows.reserve(page.size());
    for (const auto& contact : page) {
        const auto& avatar = avatars.contact(contact.id);
        auto& kept = kept_[contact.id];
        if (!kept.row || !shows(*std::as_const(*kept.row), contact, avatar)) {
            if (!labels) {
                labels = SidebarRowLabels::make(groups, locale);
            }
            kept.row = sidebar_contact_row(contact, groups, avatar, *labels, interactive, locale);
            ++builds_;
        }
        kept.used = renders_;
        rows.push_back(*kept.row);
    }
    trim(contacts);
    return rows;
}

std::uint64_t SidebarRowMemo::builds() const {
    const std::lock_guard lock(mutex_);
    return builds_;
}

void SidebarRowMemo::start(const SidebarGroupDisplays& groups, bool interactive,
                           localization::Locale locale) {
    if (locale_ != locale || interactive_ != interactive || looks_ != groups.looks) {
        kept_ = {};
        locale_ = locale;
        interactive_ = interactive;
        looks_ = groups.looks;
    }
    ++renders_;
}

void SidebarRowMemo::trim(std::size_t contacts) {
    if (kept_.size() <= 2 * contacts + 64) {
        return;
    }
    decltype(kept_) listed;
    for (auto& [id, kept] : kept_) {
        if (kept.used == renders_) {
            listed.try_emplace(id, std::move(kept));
        }
    }
    kept_ = std::move(listed);
}

}  // namespace orvella::view::authenticated::active::ready::sidebar
