// The tasks section's list of every contact as a scope choice, kept between renders: it is listed
// again only when the people snapshot, the locale or the section's scope changed. The projection
// cache takes a new people snapshot whenever a contact or the user changes (one held elsewhere is
// copied, never changed in place), so the snapshot kept here stands for the contacts as listed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_section_view_model.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"

namespace orvella::domain::profile {
struct WorkspaceProfile;
}  // namespace orvella::domain::profile

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

class TasksScopeChoicesMemo {
  public:
    // The choices `list` builds, or those kept; without a snapshot they are listed every time.
    IndividualChoices individuals(
        const std::shared_ptr<const domain::profile::WorkspaceProfile>& people,
        localization::Locale locale,
        const ::orvella::workspace_activity::screens::tasks::TasksSectionScope& scope,
        const std::function<std::vector<TasksScopeFilterChoiceViewModel>()>& list);

    // How often the choices were listed, so far.
    std::uint64_t listings() const { return listings_; }

  private:
    std::shared_ptr<const domain::profile::WorkspaceProfile> people_;
    localization::Locale locale_ = localization::Locale::English;
    std::optional<::orvella::workspace_activity::screens::tasks::TasksSectionScope> scope_;
    std::optional<IndividualChoices> kept_;
    std::uint64_t listings_ = 0;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
