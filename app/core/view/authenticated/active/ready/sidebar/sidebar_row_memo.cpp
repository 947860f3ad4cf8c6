/*
 * Keeps contact rows between renders and rebuilds only those whose content has changed. The kept
 * rows lie in the order of the profile's summaries, one place for each summary, so a page's
 * contacts can be matched by position instead of by a lookup each. A render first drops everything
 * if a setting shared by all rows has changed, then finds the page's places, then checks and
 * reuses or rebuilds each row. When the summaries have shifted, the rows are laid out afresh by
 * contact id. One mutex guards the kept rows and the build count.
 */
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_row_memo.hpp"

#include <limits>
#include <utility>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/work/id_keys.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/workspace_activity/contact_selection/selected_contact.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

namespace {

using domain::profile::ContactSummaries;
using ::orvella::workspace_activity::contact_selection::SelectedContact;

// The largest size, so it also fails the check against the number of kept rows.
constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

// Whether the kept row shows the contact as it is now, as sidebar_contact_row would build it.
bool shows(const SidebarContactViewModel& row, const SelectedContact& contact,
           const avatar::AvatarStatusViewModel& avatar) {
    // Compares only what can differ per contact. The id is matched by kept_at, and the locale, the
    // interactive flag and the group looks are handled by start, which drops all rows when one
    // changes.
    return row.group.group == contact.group && row.lifecycle.value == contact.lifecycle &&
           row.name == contact.summary->display_name && row.avatar == avatar;
}

// Each page contact's place in the summaries, found by walking them once beside the page, which
// follows their order; kNowhere for a contact that is not among them.
std::vector<std::size_t> places_of(std::span<const SelectedContact> page,
                                   const ContactSummaries& summaries) {
    std::vector<std::size_t> places;
    places.reserve(page.size());
    auto at = summaries.begin();
    std::size_t place = 0;
    for (const auto& contact : page) {
        auto walked = at;
        auto walked_place = place;
        // Matches by address, so the page's summary pointers must point into these very summaries;
        // an equal copy elsewhere is not found.
        while (walked != summaries.end() && &*walked != contact.summary) {
            ++walked;
            ++walked_place;
        }
        // A miss leaves the starting point where it was, so later contacts can still be found.
        // With summaries A, B, C, D and a page B, X, D, the places are 1, kNowhere, 3.
        if (walked == summaries.end()) {
            places.push_back(kNowhere);
            continue;
        }
        places.push_back(walked_place);
        // The next search starts at this match and never goes back, so a page in summary order
        // costs one walk. A contact out of order gets kNowhere and its row is built without being
        // kept.
        at = walked;
        place = walked_place;
    }
    return places;
}

// A kept row's lines are asked for this many rows before it is checked, and its texts half as many:
// early enough for the lines to arrive, late enough for them to stay in the cache.
constexpr std::size_t kAskAhead = 8;

// Asks for what checking a kept row reads: the row's fields, the count its copy changes and the
// summary's name.
void ask_for_fields(const std::optional<wire::Shared<SidebarContactViewModel>>& kept,
                    const SelectedContact& contact) {
    __builtin_prefetch(&contact.summary->display_name);
    if (!kept) {
        return;
    }
    kept->prefetch();
    const auto& row = **kept;
    __builtin_prefetch(&row.name);
    __builtin_prefetch(&row.avatar);
    __builtin_prefetch(&row.group.group);
    __builtin_prefetch(&row.lifecycle.value);
}

// Asks for the names' texts, once the fields holding where they lie have arrived.
void ask_for_names(const std::optional<wire::Shared<SidebarContactViewModel>>& kept,
                   const SelectedContact& contact) {
    __builtin_prefetch(contact.summary->display_name.data());
    if (kept) {
        __builtin_prefetch((**kept).name.data());
    }
}

// Empty for an individual that is not a contact.
std::optional<documents::id::ContactId> contact_of(
    const domain::profile::IndividualSummary& summary) {
    const auto* contact = orvella::get_if<documents::people::individual::IndividualId::Contact>(
        &summary.individual_id.value);
    return contact == nullptr ? std::nullopt : std::optional(contact->id);
}

}  // namespace

std::shared_ptr<SidebarRowMemo> SidebarRowMemo::of(
    const domain::cache::CachedWorkspaceDocument& document) {
    auto kept = document.view_cache([]() -> std::shared_ptr<domain::cache::ProjectionViewCache> {
        return std::make_shared<SidebarRowMemo>();
    });
    // Gives null if the cache held by the document is of another type.
    return std::dynamic_pointer_cast<SidebarRowMemo>(std::move(kept));
}

std::vector<wire::Shared<SidebarContactViewModel>> SidebarRowMemo::rows(
    std::span<const SelectedContact> page, const ContactSummaries& summaries,
    const SidebarGroupDisplays& groups, const avatar::WorkspaceAvatarStatuses& avatars,
    bool interactive, localization::Locale locale) {
    const std::lock_guard lock(mutex_);
    // Must come before the size check: dropping the rows empties kept_, which then makes lay_out
    // run.
    start(groups, interactive, locale);
    // Catches added or removed summaries before the loop. A change that keeps the count, such as
    // two swapped contacts, is caught later by kept_at.
    if (kept_.size() != summaries.size()) {
        lay_out(summaries);
    }
    const auto places = places_of(page, summaries);
    // Made on the first build only, so a render that reuses every row skips the label lookups.
    std::optional<SidebarRowLabels> labels;
    std::vector<wire::Shared<SidebarContactViewModel>> rows;
    rows.reserve(page.size());
    // The row kept at the place of the page's `index`th contact, if any.
    const auto kept_ahead = [&](std::size_t index) {
        return index < page.size() && places[index] < kept_.size()
                   ? &std::as_const(kept_[places[index]].row)
                   : nullptr;
    };
    for (std::size_t index = 0; index < page.size(); ++index) {
        // At index 0 this asks for the fields of row 8, whose texts are asked for at index 4. Near
        // the end of the page there is nothing ahead and the pointer is null.
        if (const auto* ahead = kept_ahead(index + kAskAhead)) {
            ask_for_fields(*ahead, page[index + kAskAhead]);
        }
        if (const auto* ahead = kept_ahead(index + kAskAhead / 2)) {
            ask_for_names(*ahead, page[index + kAskAhead / 2]);
        }
        const auto& contact = page[index];
        const auto& avatar = avatars.contact(contact.id);
        const auto build = [&] {
            if (!labels) {
                labels = SidebarRowLabels::make(groups, locale);
            }
            ++builds_;
            return wire::Shared<SidebarContactViewModel>(
                sidebar_contact_row(contact, groups, avatar, *labels, interactive, locale));
        };
        // Without a place there is nowhere to keep the row, so it is built anew at each render.
        if (places[index] == kNowhere) {
            rows.push_back(build());
            continue;
        }
        // The reference lasts only until the next lay_out, which replaces kept_, so it is fetched
        // again for each contact.
        auto& kept = kept_at(places[index], contact.id, summaries);
        if (!kept.row || !shows(*std::as_const(*kept.row), contact, avatar)) {
            kept.row = build();
        }
        // The returned list shares the row with the kept one.
        rows.push_back(*kept.row);
    }
    return rows;
}

std::uint64_t SidebarRowMemo::builds() const {
    const std::lock_guard lock(mutex_);
    return builds_;
}

// Expects the caller to hold the mutex, as do kept_at and lay_out. The help texts are not
// compared, because rows do not show them.
void SidebarRowMemo::start(const SidebarGroupDisplays& groups, bool interactive,
                           localization::Locale locale) {
    if (locale_ != locale || interactive_ != interactive || looks_ != groups.looks) {
        kept_ = {};
        locale_ = locale;
        interactive_ = interactive;
        looks_ = groups.looks;
    }
}

// `place` must come from these same summaries. That way one lay_out is enough to put the contact
// there, and the returned index is in range.
SidebarRowMemo::Kept& SidebarRowMemo::kept_at(std::size_t place,
                                              const documents::id::ContactId& contact,
                                              const ContactSummaries& summaries) {
    const auto holds = [&] {
        return place < kept_.size() && kept_[place].contact &&
               domain::work::IdEqual{}(*kept_[place].contact, contact);
    };
    if (!holds()) {
        lay_out(summaries);
    }
    return kept_[place];
}

// Covers all summaries, not just the page, so a row that is filtered or paged out is still there
// when its contact is listed again.
void SidebarRowMemo::lay_out(const ContactSummaries& summaries) {
    domain::work::IdMap<documents::id::ContactId, wire::Shared<SidebarContactViewModel>> by_contact;
    by_contact.reserve(kept_.size());
    for (auto& kept : kept_) {
        // Places never listed have no row yet and have nothing to carry over.
        if (kept.contact && kept.row) {
            by_contact.try_emplace(*kept.contact, std::move(*kept.row));
        }
    }
    std::vector<Kept> laid_out;
    laid_out.reserve(summaries.size());
    for (const auto& summary : summaries) {
        // An individual that is not a contact still takes an empty place, or the places after it
        // would no longer match the summaries.
        auto& kept = laid_out.emplace_back(Kept{contact_of(summary), std::nullopt});
        if (!kept.contact) {
            continue;
        }
        if (auto found = by_contact.find(*kept.contact); found != by_contact.end()) {
            kept.row = std::move(found->second);
        }
    }
    // Rows of contacts no longer among the summaries are let go here.
    kept_ = std::move(laid_out);
}

}  // namespace orvella::view::authenticated::active::ready::sidebar
