// The third onboarding step: the first contacts are added, edited and deleted with the same
// workflows the active workspace uses, at most one of each open, committed by the screen itself.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/onboard/activity/people_screen_event.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"

namespace orvella::workspace_activity::onboard::people {

// "avatar (…)", "add", "edit <id>", "delete <id>", "contact delete (…)", "contact (…)",
// "proceed", "back".
std::string to_string(const PeopleScreenEvent& event);

struct PeopleScreen {
    std::unique_ptr<workflows::contact::ContactWorkflow> contact;
    std::unique_ptr<workflows::contact_delete::ContactDeleteWorkflow> delete_workflow;
};

// "people".
std::string to_string(const PeopleScreen& screen);

enum class PeopleTransition { Proceed, Back };

using PeopleScreenOutcome =
    state_machine::outcome::dual::Outcome<PeopleScreen, PeopleTransition, PeopleScreenEvent>;

// The contact the value names when the workspace holds it; a warning "<label> could not resolve
// contact: …" otherwise.
std::optional<documents::id::ContactId> resolve_contact_id(
    const domain_identifiers::ContactIdValue& value,
    const domain::workspace::WorkspaceReader& reader, std::string_view label);

PeopleScreenOutcome update(PeopleScreen screen, PeopleScreenEvent event, WorkspaceStore& store,
                           temporal::date::Date today);

}  // namespace orvella::workspace_activity::onboard::people
