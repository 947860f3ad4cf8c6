/*
 * Keeps three text fields beside the stored texts they started from and works out, at save time,
 * which of them differ. Edits only replace state inside the workflow; changed_field and patch_of
 * turn that state into patches, and both can_save and update rely on this pair, so the two agree
 * on what may be saved. A Save either returns the workflow unchanged or leaves as an attempt
 * holding the patches and the workflow itself. That attempt then yields the command request, and
 * its workflow the separate picture event.
 */
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"

#include <type_traits>
#include <utility>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/workspace_activity/trimmed_text.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::user {

namespace {

constexpr const char* kUserWorkflowTarget = "workspace_activity::workflows::user";

using Continuing = UserWorkflowOutcome::Continuing;
using Completing = UserWorkflowOutcome::Completing;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using Patch = documents::OperationValue<std::string>;

// The field's patch; none when it is invalid.
std::optional<Patch> patch_of(const ChangedField& change) {
    // None means the field blocks the save, while an unchanged patch is a real value that lets it
    // through. Callers test only for presence, so folding the two together would make every
    // untouched field refuse the save.
    if (orvella::holds_alternative<ChangedField::Invalid>(change.value)) {
        return std::nullopt;
    }
    if (const auto* changed = orvella::get_if<ChangedField::Changed>(&change.value)) {
        return Patch::changed(changed->text);
    }
    return Patch::unchanged();
}

}  // namespace

// With the baseline "Ann", the content "Ann" stops at the first test, " Ann " resolves to "Ann"
// and is unchanged, and " Anna " gives Changed with "Anna".
ChangedField changed_field(const forms::forms::text::field::Field& field,
                           const std::string& baseline) {
    // Compares the raw text before any validation, so this test has to stay ahead of the resolve
    // step: a stored text the field would reject must not block a save that edits something else.
    if (field.content().value == baseline) {
        return {ChangedField::Unchanged{}};
    }
    auto resolved = field.resolved_trimmed_text();
    if (!resolved) {
        return {ChangedField::Invalid{}};
    }
    // The baseline is trimmed too, as stored text may carry outer spaces; without that, "Ann"
    // against a stored " Ann" would count as a change.
    if (resolved->as_str() == trimmed_text(baseline)) {
        return {ChangedField::Unchanged{}};
    }
    return {ChangedField::Changed{std::move(*resolved).into_string()}};
}

std::string to_string(const UserWorkflowEvent& event) {
    using E = UserWorkflowEvent;
    using forms::forms::text::content::to_string;
    // The fixed labels are wrapped in std::string so that each handler returns the same type as
    // those that concatenate.
    return orvella::visit(
        orvella::Overloaded{
            [](const E::EditFirstName& e) {
                return "edit first name (" + to_string(e.content) + ")";
            },
            [](const E::EditLastName& e) {
                return "edit last name (" + to_string(e.content) + ")";
            },
            [](const E::EditContext& e) { return "edit context (" + to_string(e.content) + ")"; },
            [](const E::SetAvatar&) { return std::string("set avatar"); },
            [](const E::RemoveAvatar&) { return std::string("remove avatar"); },
            [](const E::Save&) { return std::string("save"); },
            [](const E::Cancel&) { return std::string("cancel"); }},
        event.value);
}

UserWorkflow UserWorkflow::open(std::string first_name, std::string last_name,
                                std::string context) {
    UserWorkflow workflow;
    // The fields take copies first and the baselines take the strings by move afterwards; the
    // other way round, the fields would be filled from moved-from strings.
    workflow.first_name.set_content(TextContent{first_name, ContentSource::System});
    workflow.last_name.set_content(TextContent{last_name, ContentSource::System});
    workflow.context.set_content(TextContent{context, ContentSource::System});
    workflow.first_name_baseline = std::move(first_name);
    workflow.last_name_baseline = std::move(last_name);
    workflow.context_baseline = std::move(context);
    return workflow;
}

// True as well when nothing was edited, since unchanged fields pass. The picture plays no part.
bool UserWorkflow::can_save() const {
    return patch_of(changed_field(first_name, first_name_baseline)) &&
           patch_of(changed_field(last_name, last_name_baseline)) &&
           patch_of(changed_field(context, context_baseline));
}

// Moves the picture content out of the workflow, so call it once, and only after
// as_command_request, which copies from the same avatar value. None when the picture was left
// alone.
std::optional<avatar::AvatarEvent> UserWorkflow::into_avatar_event() && {
    const avatar::AvatarTarget user{avatar::AvatarTarget::User{}};
    if (auto* set = orvella::get_if<AvatarChange::Set>(&avatar.value)) {
        return avatar::AvatarEvent{avatar::AvatarEvent::Set{user, std::move(set->content)}};
    }
    if (orvella::holds_alternative<AvatarChange::Remove>(avatar.value)) {
        return avatar::AvatarEvent{avatar::AvatarEvent::Remove{user}};
    }
    return std::nullopt;
}

UserWorkflowOutcome update(UserWorkflow workflow, UserWorkflowEvent event) {
    using E = UserWorkflowEvent;
    // Cancelling drops the workflow with all typed text and any picture choice.
    if (orvella::holds_alternative<E::Cancel>(event.value)) {
        return Completing::rendering(UserWorkflowTransition{UserWorkflowTransition::Cancelled{}});
    }
    if (!orvella::holds_alternative<E::Save>(event.value)) {
        orvella::visit(
            orvella::Overloaded{
                [&](E::EditFirstName& e) { workflow.first_name.set_content(std::move(e.content)); },
                [&](E::EditLastName& e) { workflow.last_name.set_content(std::move(e.content)); },
                [&](E::EditContext& e) { workflow.context.set_content(std::move(e.content)); },
                [&](E::SetAvatar& e) {
                    // The latest picture choice replaces the earlier one: a set followed by a
                    // remove leaves Remove, and no event leads back to Unchanged.
                    workflow.avatar = {AvatarChange::Set{std::move(e.content)}};
                },
                [&](E::RemoveAvatar&) { workflow.avatar = {AvatarChange::Remove{}}; },
                [](auto&) {}},
            event.value);
        return Continuing::rendering(std::move(workflow));
    }
    // The fields are checked in turn and the first invalid one ends the save, so at most one
    // warning is logged. The workflow goes back with its edits intact and stays open.
    auto first_name = patch_of(changed_field(workflow.first_name, workflow.first_name_baseline));
    if (!first_name) {
        ORVELLA_LOG_WARN(kUserWorkflowTarget, "user edit save fired with an invalid first name");
        return Continuing::rendering(std::move(workflow));
    }
    auto last_name = patch_of(changed_field(workflow.last_name, workflow.last_name_baseline));
    if (!last_name) {
        ORVELLA_LOG_WARN(kUserWorkflowTarget, "user edit save fired with an invalid last name");
        return Continuing::rendering(std::move(workflow));
    }
    auto context = patch_of(changed_field(workflow.context, workflow.context_baseline));
    if (!context) {
        ORVELLA_LOG_WARN(kUserWorkflowTarget, "user edit save fired with invalid context");
        return Continuing::rendering(std::move(workflow));
    }
    // The patches own their text, so moving the workflow into the attempt does not disturb them.
    // It travels along because the picture choice lives only there.
    return Completing::rendering(
        UserWorkflowTransition{UserWorkflowTransition::Saved{std::make_unique<UserCommitAttempt>(
            UserCommitAttempt{std::move(workflow), std::move(*first_name), std::move(*last_name),
                              std::move(*context)})}});
}

}  // namespace orvella::workspace_activity::workflows::user

namespace orvella::workspace_activity::workflows::user {

// Copies the picture content and leaves the change as it was. The last branch takes whatever is
// neither Set nor Remove, so a new alternative would silently be sent as unchanged.
orvella::commands::avatar::AvatarEdit to_avatar_edit(const AvatarChange& change) {
    using orvella::commands::avatar::AvatarEdit;
    return orvella::visit(
        [](const auto& chosen) -> AvatarEdit {
            using Change = std::decay_t<decltype(chosen)>;
            if constexpr (std::is_same_v<Change, AvatarChange::Set>) {
                return {AvatarEdit::Set{chosen.content}};
            } else if constexpr (std::is_same_v<Change, AvatarChange::Remove>) {
                return {AvatarEdit::Remove{}};
            } else {
                return {AvatarEdit::Unchanged{}};
            }
        },
        change.value);
}

// The values are matched by position, and the three patches share one type: swapping two of them
// would still compile.
orvella::commands::request::CommandRequest UserCommitAttempt::as_command_request() const {
    return {orvella::commands::request::CommandRequest::UpdateUser{
        {first_name, last_name, context, to_avatar_edit(workflow.avatar)}}};
}

}  // namespace orvella::workspace_activity::workflows::user
