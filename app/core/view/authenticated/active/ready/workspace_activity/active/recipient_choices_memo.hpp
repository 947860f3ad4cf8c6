// The recipient choices of an action form, kept in the form between its renders, so a keystroke
// in the form hands out the choices and the bytes encoded of them instead of building and
// encoding an event for every active contact again. The recipients are listed again only when
// the people snapshot changed, and the choices built again only when the listing, the locale or
// the selected recipient did. The projection cache takes a new people snapshot whenever a
// contact or the user changes (one held elsewhere is copied, never changed in place), so the
// snapshot kept here stands for the people as they were listed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/commands/individual.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form_fields.hpp"
#include "app/core/workspace_activity/workflows/action/recipients_view_cache.hpp"

namespace orvella::domain::profile {
struct WorkspaceProfile;
}  // namespace orvella::domain::profile

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

using RecipientListing =
    std::function<std::vector<::orvella::commands::individual::IndividualTarget>()>;

class RecipientChoicesMemo final
    : public ::orvella::workspace_activity::workflows::action::RecipientsViewCache {
  public:
    // The one the form keeps, made on first use.
    static RecipientChoicesMemo& of(
        const ::orvella::workspace_activity::workflows::action::ActionForm& form);

    // The form's recipient choices: `list` gives the recipients in order. Without a snapshot (a
    // render over a bare document) they are listed and built every time and nothing is kept.
    // `route` is that of the form's workflow, the same for the form's whole life.
    RecipientChoices choices(const std::shared_ptr<const domain::profile::WorkspaceProfile>& people,
                             const RecipientListing& list,
                             const domain::workspace::WorkspaceReader& reader,
                             localization::Locale locale,
                             const ::orvella::commands::individual::IndividualTarget& current,
                             const ActionFormEventRoute& route);

    // How often the recipients were listed, and the choices built, so far.
    std::uint64_t listings() const { return listings_; }
    std::uint64_t builds() const { return builds_; }

  private:
    std::shared_ptr<const domain::profile::WorkspaceProfile> people_;
    std::vector<::orvella::commands::individual::IndividualTarget> listed_;
    localization::Locale locale_ = localization::Locale::English;
    std::optional<::orvella::commands::individual::IndividualTarget> current_;
    std::optional<RecipientChoices> choices_;
    std::uint64_t listings_ = 0;
    std::uint64_t builds_ = 0;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
