// The builders of the individual and group screens: from the projection cache's profile of the
// current screen when it has one, otherwise from the workspace itself. A task date that cannot be
// placed in the time zone fails the screen.
#pragma once

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"

namespace orvella::domain::profile {
struct IndividualProfile;
struct GroupProfile;
}  // namespace orvella::domain::profile

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::temporal::timezone {
class Timezone;
}  // namespace orvella::temporal::timezone

namespace orvella::view::authenticated::active::ready::avatar {
struct WorkspaceAvatarStatuses;
}  // namespace orvella::view::authenticated::active::ready::avatar

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// What every profile screen of one render reads.
struct ProfileScreenSources {
    const domain::workspace::WorkspaceReader& reader;
    const avatar::WorkspaceAvatarStatuses& avatars;
    temporal::date::Date today;
    const temporal::timezone::Timezone& time_zone;
    localization::Locale locale;
};

// Its move commands are enabled; the lifecycle command only comes with a profile.
Result<IndividualDetailsScreenViewModel, temporal::error::Error>
individual_details_screen_view_model(const documents::people::individual::IndividualId& individual,
                                     const domain::profile::IndividualProfile* profile,
                                     const ProfileScreenSources& sources);

// Its move target takes drops and holds no candidate; the rows' move commands are enabled.
// `add_enabled` enables the empty state's "Add Someone".
Result<GroupScreenViewModel, temporal::error::Error> group_screen_view_model(
    documents::people::group::ContactGroup group, const domain::profile::GroupProfile* profile,
    bool add_enabled, const ProfileScreenSources& sources);

// "1 person", else the counted plural text.
std::string group_contact_count_label(std::uint64_t count, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
