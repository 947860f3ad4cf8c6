/*
 * Edits the name and context of one group and turns a save into an attempt that a commit can
 * apply. `open` fills both fields and their stored baselines from the workspace, and `update`
 * takes the workflow by value and either hands it back or completes it. `name_change` and
 * `context_change` compare the fields with the baselines, and both `can_save` and the save branch
 * of `update` rest on them. The attempt keeps the whole workflow, so `validate_for_commit` can
 * repeat the name check against fresh names and return the form when it fails.
 */
#include "app/core/workspace_activity/workflows/group/group_workflow.hpp"

#include <algorithm>

#include "app/core/commands/request/command_request.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::group {

namespace {

constexpr const char* kGroupWorkflowTarget = "workspace_activity::workflows::group";

using Continuing = GroupWorkflowOutcome::Continuing;
using Completing = GroupWorkflowOutcome::Completing;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;

}  // namespace

std::string to_string(const GroupWorkflowEvent& event) {
    using E = GroupWorkflowEvent;
    using forms::forms::text::content::to_string;
    // The two fixed texts are wrapped in std::string so that all four branches return the same
    // type.
    return orvella::visit(
        orvella::Overloaded{
            [](const E::EditName& e) { return "edit name (" + to_string(e.content) + ")"; },
            [](const E::EditContext& e) { return "edit context (" + to_string(e.content) + ")"; },
            [](const E::Save&) { return std::string("save"); },
            [](const E::Cancel&) { return std::string("cancel"); }},
        event.value);
}

// Each stored value goes into both the baseline and the field, because the change checks work by
// comparing the two. The baselines stay as read here for the life of the workflow.
GroupWorkflow GroupWorkflow::open(documents::people::group::ContactGroup group,
                                  const domain::workspace::WorkspaceReader& reader) {
    GroupWorkflow workflow;
    workflow.stored_name = domain::workspace::group_name(reader.document(), group);
    workflow.name.set_content(TextContent{workflow.stored_name, ContentSource::System});
    workflow.other_group_names = reader.other_group_names(group);
    workflow.stored_context = domain::workspace::group_context(reader.document(), group);
    workflow.context.set_content(TextContent{workflow.stored_context, ContentSource::System});
    workflow.group = group;
    return workflow;
}

// Sorts the typed name into unchanged, changed or refused. The raw comparison comes first, so an
// untouched name is never refused, even if it would not parse or another group has it.
NameChange GroupWorkflow::name_change() const {
    const auto& typed = name.content().value;
    if (typed == stored_name) {
        return {NameChange::Unchanged{}};
    }
    auto parsed = GroupName::from_str(typed);
    if (!parsed) {
        return {NameChange::Refused{parsed.error()}};
    }
    // Compared again after parsing, since different typed text may still parse to the stored name;
    // that counts as no change and skips the taken check.
    if (parsed->as_str() == stored_name) {
        return {NameChange::Unchanged{}};
    }
    // `GroupName::matches` decides what counts as the same name, not plain equality. With no other
    // names nothing is taken.
    const bool taken = std::any_of(
        other_group_names.begin(), other_group_names.end(),
        [&](const std::string& other) { return GroupName::matches(other, parsed->as_str()); });
    if (taken) {
        return {NameChange::Refused{GroupNameRefusal::Taken}};
    }
    return {NameChange::Changed{std::move(*parsed)}};
}

// Compares the resolved text, not the typed one: with "Plan" stored, " Plan " trims to "Plan" and
// is Unchanged, while "Plans" is Changed. Text that does not resolve is Invalid, apart from the
// case below.
ContextChange GroupWorkflow::context_change() const {
    auto resolved = context.resolved_trimmed_text();
    if (resolved) {
        if (resolved->as_str() == stored_context) {
            return {ContextChange::Unchanged{}};
        }
        return {ContextChange::Changed{std::move(*resolved)}};
    }
    // A blank stored context may stay as it is only beside a new name.
    if (context.content().value == stored_context &&
        orvella::holds_alternative<NameChange::Changed>(name_change().value)) {
        return {ContextChange::Unchanged{}};
    }
    return {ContextChange::Invalid{}};
}

std::optional<GroupNameRefusal> GroupWorkflow::name_refusal() const {
    const auto change = name_change();
    if (const auto* refused = orvella::get_if<NameChange::Refused>(&change.value)) {
        return refused->refusal;
    }
    return std::nullopt;
}

// A taken name leaves saving enabled without a look at the context, which agrees with `update`: it
// checks the name first and stops there. Two unchanged fields with a valid context also pass.
bool GroupWorkflow::can_save() const {
    if (const auto refusal = name_refusal()) {
        // Saving shows that the name is taken.
        return *refusal == GroupNameRefusal::Taken;
    }
    return !orvella::holds_alternative<ContextChange::Invalid>(context_change().value);
}

// Consumes the attempt. Only the other groups' names are read afresh; the name is then checked
// from the field still held in the workflow, not from the patch. On refusal the workflow alone
// goes back and the patches are dropped.
Result<std::pair<GroupCommitAttempt, domain::people::group::UpdateGroupOperation>, GroupWorkflow>
GroupCommitAttempt::validate_for_commit(const domain::workspace::WorkspaceReader& reader) && {
    workflow.other_group_names = reader.other_group_names(workflow.group);
    if (const auto refusal = workflow.name_refusal()) {
        // Assigned rather than only set, so a refusal for another reason leaves the flag false.
        workflow.name_taken = *refusal == GroupNameRefusal::Taken;
        return Unexpected(std::move(workflow));
    }
    // Built before `*this` is moved from, as it reads the group and both patches. They are passed
    // without a move, so the returned attempt still has them for `as_command_request`.
    auto operation =
        domain::people::group::UpdateGroupOperation::patch(workflow.group, name, context);
    return std::pair{std::move(*this), std::move(operation)};
}

GroupWorkflowOutcome update(GroupWorkflow workflow, GroupWorkflowEvent event) {
    using E = GroupWorkflowEvent;
    if (auto* edit = orvella::get_if<E::EditName>(&event.value)) {
        workflow.name.set_content(std::move(edit->content));
        workflow.name_taken = false;
        return Continuing::rendering(std::move(workflow));
    }
    if (auto* edit = orvella::get_if<E::EditContext>(&event.value)) {
        // Leaves `name_taken` alone, since a context edit does not change the refused name.
        workflow.context.set_content(std::move(edit->content));
        return Continuing::rendering(std::move(workflow));
    }
    if (orvella::holds_alternative<E::Cancel>(event.value)) {
        return Completing::rendering(GroupWorkflowTransition{GroupWorkflowTransition::Cancelled{}});
    }
    // Reached only by a save. The name is judged before the context, so a taken name is reported
    // even when the context is invalid too.
    auto name_change = workflow.name_change();
    if (const auto* refused = orvella::get_if<NameChange::Refused>(&name_change.value)) {
        workflow.name_taken = refused->refusal == GroupNameRefusal::Taken;
        return Continuing::rendering(std::move(workflow));
    }
    auto context_change = workflow.context_change();
    if (orvella::holds_alternative<ContextChange::Invalid>(context_change.value)) {
        // `can_save` is false in this state, so a save arriving here did not follow it; the form
        // stays open with its edits.
        ORVELLA_LOG_WARN(kGroupWorkflowTarget, "group edit save fired with an invalid context");
        return Continuing::rendering(std::move(workflow));
    }
    // Both patches stay default-constructed unless their field changed.
    documents::OperationValue<GroupName> name_patch;
    if (auto* changed = orvella::get_if<NameChange::Changed>(&name_change.value)) {
        name_patch = documents::OperationValue<GroupName>::changed(std::move(changed->name));
    }
    documents::OperationValue<std::string> context_patch;
    if (auto* changed = orvella::get_if<ContextChange::Changed>(&context_change.value)) {
        context_patch = documents::OperationValue<std::string>::changed(
            std::move(changed->context).into_string());
    }
    // The change values own their text, so moving the workflow into the attempt does not disturb
    // the patches.
    return Completing::rendering(GroupWorkflowTransition{
        GroupWorkflowTransition::Saved{std::make_unique<GroupCommitAttempt>(GroupCommitAttempt{
            std::move(workflow), std::move(name_patch), std::move(context_patch)})}});
}

}  // namespace orvella::workspace_activity::workflows::group

namespace orvella::workspace_activity::workflows::group {

// Reads the attempt without consuming it. The name patch is mapped to plain text, while the
// context patch already holds a string.
orvella::commands::request::CommandRequest GroupCommitAttempt::as_command_request() const {
    return {orvella::commands::request::CommandRequest::UpdateGroup{
        {workflow.group, name.map([](const GroupName& text) { return text.as_str(); }), context}}};
}

}  // namespace orvella::workspace_activity::workflows::group
