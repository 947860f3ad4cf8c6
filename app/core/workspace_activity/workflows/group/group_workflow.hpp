// Editing the name and context of one of the four groups. A save hands an attempt with the two
// patches to the commit pipeline, which checks the name against the other groups once more.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/domain/people/group/update.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow_event.hpp"

namespace orvella::commands::request {
struct CommandRequest;
}  // namespace orvella::commands::request

namespace orvella::workspace_activity::workflows::group {

using domain::people::group_name::GroupName;
using domain::people::group_name::GroupNameRefusal;

struct NameChange {
    struct Unchanged {};
    struct Changed {
        GroupName name;
    };
    struct Refused {
        GroupNameRefusal refusal;
    };
    Variant<Unchanged, Changed, Refused> value;
};

struct ContextChange {
    struct Unchanged {};
    struct Changed {
        primitives::string::NonEmptyString context;
    };
    struct Invalid {};
    Variant<Unchanged, Changed, Invalid> value;
};

// "edit name (…)", "edit context (…)", "save", "cancel".
std::string to_string(const GroupWorkflowEvent& event);

struct GroupWorkflow {
    std::string stored_name;
    forms::forms::text::field::Field name{forms::forms::text::field::FieldKind::TrimmedLine};
    std::vector<std::string> other_group_names;
    std::string stored_context;
    forms::forms::text::field::Field context{forms::forms::text::field::FieldKind::TrimmedText};
    documents::people::group::ContactGroup group = documents::people::group::ContactGroup::Align;
    // Set by a save that found the name taken; cleared by the next name edit.
    bool name_taken = false;

    static GroupWorkflow open(documents::people::group::ContactGroup group,
                              const domain::workspace::WorkspaceReader& reader);

    NameChange name_change() const;
    ContextChange context_change() const;
    std::optional<GroupNameRefusal> name_refusal() const;
    bool can_save() const;
};

struct GroupCommitAttempt;

struct GroupWorkflowTransition {
    struct Cancelled {};
    struct Saved {
        std::unique_ptr<GroupCommitAttempt> attempt;
    };
    Variant<Cancelled, Saved> value;
};

struct GroupCommitAttempt {
    GroupWorkflow workflow;
    documents::OperationValue<GroupName> name;
    documents::OperationValue<std::string> context;

    // The operation to apply, or the workflow back (with the taken flag when the name has been
    // taken since the save) when the name no longer passes.
    Result<std::pair<GroupCommitAttempt, domain::people::group::UpdateGroupOperation>,
           GroupWorkflow>
    validate_for_commit(const domain::workspace::WorkspaceReader& reader) &&;

    // The updateGroup request the feed publishes once the group is updated.
    orvella::commands::request::CommandRequest as_command_request() const;
};

using GroupWorkflowOutcome =
    state_machine::outcome::dual::Outcome<GroupWorkflow, GroupWorkflowTransition,
                                          GroupWorkflowEvent>;

// Every outcome carries one render request.
GroupWorkflowOutcome update(GroupWorkflow workflow, GroupWorkflowEvent event);

}  // namespace orvella::workspace_activity::workflows::group
