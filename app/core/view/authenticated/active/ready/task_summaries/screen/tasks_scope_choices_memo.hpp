// The tasks section's list of every contact as a scope choice, kept between renders: it is listed
// again only when a contact's id or name, the locale or the section's scope changed. The projection
// cache takes a new people snapshot whenever a contact or the user changes (one held elsewhere is
// copied, never changed in place), so while the snapshot kept here stays nothing is compared; a new
// one (a completion changes a contact's summary, say) has the contacts' names compared with those
// listed (in the map's order: another order only lists them again).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_section_view_model.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"

namespace orvella::domain::profile {
struct WorkspaceProfile;
}  // namespace orvella::domain::profile

namespace orvella::documents::workspace {
struct WorkspaceDocument;
}  // namespace orvella::documents::workspace

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

class TasksScopeChoicesMemo {
  public:
    // The choices `list` builds, or those kept; without a snapshot they are listed every time.
    IndividualChoices individuals(
        const std::shared_ptr<const domain::profile::WorkspaceProfile>& people,
        const documents::workspace::WorkspaceDocument& document, localization::Locale locale,
        const ::orvella::workspace_activity::screens::tasks::TasksSectionScope& scope,
        const std::function<std::vector<TasksScopeFilterChoiceViewModel>()>& list);

    // How often the choices were listed, so far.
    std::uint64_t listings() const { return listings_; }

  private:
    // Whether the document's contacts have the ids and names listed, in order.
    bool names_listed(const documents::workspace::WorkspaceDocument& document) const;

    std::shared_ptr<const domain::profile::WorkspaceProfile> people_;
    localization::Locale locale_ = localization::Locale::English;
    std::optional<::orvella::workspace_activity::screens::tasks::TasksSectionScope> scope_;
    std::optional<IndividualChoices> kept_;
    std::vector<std::tuple<documents::id::ContactId, std::string, std::string>> names_;
    std::uint64_t listings_ = 0;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
