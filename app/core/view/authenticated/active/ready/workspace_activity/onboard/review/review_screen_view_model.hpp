// The last onboarding step as the shell draws it: the user's direction, every group that has
// contacts with its editable outcome and its contacts, the first check-in date, and the buttons
// that go back or finish the onboarding.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/date/date_picker.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/temporal/date.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::onboard::review {
struct ReviewScreen;
}  // namespace orvella::workspace_activity::onboard::review

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::review {

struct ReviewContactViewModel {
    std::string id;
    std::string name;
    std::string context;
    // Data only: the review offers no delete. All zero when the deletion would be refused.
    active::ContactDeleteImpactViewModel delete_impact;
    friend bool operator==(const ReviewContactViewModel&, const ReviewContactViewModel&) = default;
};

struct ReviewContactGroupViewModel {
    documents::people::group::ContactGroup value = documents::people::group::ContactGroup::Align;
    std::string title;
    // The outcome the group should help build: as edited here, else as stored.
    components::text::TextInputViewModel context;
    std::string contacts_label;
    std::vector<ReviewContactViewModel> contacts;
    friend bool operator==(const ReviewContactGroupViewModel&,
                           const ReviewContactGroupViewModel&) = default;
};

struct ReviewScreenViewModel {
    std::string heading;
    std::string subtext;
    std::string user_context_label;
    std::string user_context;
    components::command::Command edit_user;
    // Only the groups that have contacts, in group order.
    std::vector<ReviewContactGroupViewModel> groups;
    std::string check_in_heading;
    std::string check_in_subtext;
    components::date::DatePickerViewModel check_in;
    components::command::Command back;
    // Enabled only when the onboarding can be finished.
    components::command::Command lets_go;
    // Why the last finish was refused, above the buttons.
    std::optional<std::string> failure = std::nullopt;
    // The finish was accepted and the workspace is being activated.
    bool completion_pending = false;

    static ReviewScreenViewModel make(localization::Locale locale, std::string user_context,
                                      std::vector<ReviewContactGroupViewModel> groups,
                                      components::date::DatePickerViewModel check_in,
                                      bool can_finish, bool completion_pending,
                                      std::optional<std::string> failure = std::nullopt);

    friend bool operator==(const ReviewScreenViewModel&, const ReviewScreenViewModel&) = default;
};

ReviewScreenViewModel review_screen_view_model_from_reader(
    const ::orvella::workspace_activity::onboard::review::ReviewScreen& screen,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::review

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         review::ReviewContactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         review::ReviewContactGroupViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         review::ReviewScreenViewModel);
