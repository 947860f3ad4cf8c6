// The tasks section's list of every contact as a scope choice, kept between renders one choice per
// contact: a choice is built again only when its contact's name or whether it is the one scoped
// changed, and all of them when the locale did; a contact added gets its choice in its place. The
// projection cache takes a new people snapshot whenever a contact or the user changes (one held
// elsewhere is copied, never changed in place), so while the snapshot kept here stays the contacts
// are not compared; a new one (a completion changes a contact's summary, say) has their names
// compared with those listed, or only those the document's revisions name as changed when given.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_section_view_model.hpp"
#include "app/core/view/kept_contact_rows.hpp"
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
    // The choices individual_choices lists, those kept shared as they were; without a snapshot
    // every one is built again.
    IndividualChoices individuals(
        const std::shared_ptr<const domain::profile::WorkspaceProfile>& people,
        const documents::workspace::WorkspaceDocument& document,
        const domain::cache::ContactRevisions* revisions, localization::Locale locale,
        const ::orvella::workspace_activity::screens::tasks::TasksSectionScope& scope);

    // Choices built, not reused, so far.
    std::uint64_t builds() const { return choices_.builds(); }

  private:
    std::shared_ptr<const domain::profile::WorkspaceProfile> people_;
    std::optional<localization::Locale> locale_;
    KeptContactRows<TasksScopeFilterChoiceViewModel> choices_;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
