/*
 * Carries submitted forms into the store: entry corrections, actions, contacts, the user's
 * profile, and the ending or deletion of things. Each function takes its attempt by value and
 * applies a domain change built from it. Success returns what the caller needs next, such as the
 * created references or an avatar event. A refusal hands back the workflow or the whole attempt,
 * so that the person's input is not lost; the action edit is the exception and returns a failure
 * with the occurrence's id. No state is kept between calls beyond what the store holds.
 */
#include "app/core/workspace_activity/activity_commits/entity_commits.hpp"

#include "app/core/domain/people/user/update.hpp"
#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/action/delete.hpp"
#include "app/core/domain/work/action/edit_series.hpp"
#include "app/core/domain/work/action/end.hpp"
#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/workspace_activity/activity_commits/helpers.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_activity {

namespace {

constexpr const char* kCommitTarget = "workspace_activity::activity_commits";

// The prefix is joined to the error text as it stands, so it has to bring its own colon and space.
void warn_refused(std::string_view what, const domain::error::Error& error) {
    ORVELLA_LOG_WARN(kCommitTarget, std::string(what) + domain::error::to_string(error));
}

// A contact's next step from a resolved next-action form.
domain::people::contact::ContactNextStep next_step_of(
    const workflows::next_action_form::ResolvedNextAction& next) {
    using Step = domain::people::contact::ContactNextStep;
    using Resolved = workflows::next_action_form::ResolvedNextAction;
    if (const auto* event = orvella::get_if<Resolved::Event>(&next.value)) {
        return Step{Step::Schedule{event->name.as_str(), event->date}};
    }
    // Whatever is not an event is taken to be a deferral, so a third kind of resolved action would
    // need its own branch before this line.
    return Step{Step::PlanOn{orvella::get<Resolved::Defer>(next.value).date}};
}

}  // namespace

namespace entry_commit {

Result<std::monostate, EditCompletedEntryRefusal> commit_edit_completed_entry(
    workflows::edit_completed_entry::EditCompletedEntryAttempt attempt, WorkspaceStore& store) {
    const auto entry = attempt.workflow.entry;
    // An entry that is already gone ends here without an operation or a warning. The false marks
    // this case, the same value that a failed operation gives below for EntryNotFound.
    if (!store.reader().entry(entry)) {
        return Unexpected(EditCompletedEntryRefusal{
            std::make_unique<workflows::edit_completed_entry::EditCompletedEntryWorkflow>(
                std::move(attempt.workflow)),
            false});
    }
    // Only the draft is moved into the operation. The workflow stays whole in `attempt`, because a
    // failure below has to hand it back.
    auto applied = store.apply_operation(
        domain::work::entry::edit::EditEntryOperation{entry, std::move(attempt.draft)});
    if (!applied) {
        warn_refused("completed-entry correction commit failed: ", applied.error());
        // True when the entry exists but the correction was turned down, false when the entry
        // vanished, so the caller can tell the two apart.
        const bool refused =
            !orvella::holds_alternative<domain::error::Error::EntryNotFound>(applied.error().value);
        return Unexpected(EditCompletedEntryRefusal{
            std::make_unique<workflows::edit_completed_entry::EditCompletedEntryWorkflow>(
                std::move(attempt.workflow)),
            refused});
    }
    return std::monostate{};
}

}  // namespace entry_commit

namespace action_commit {

Result<domain::work::ActionReferences, ActionCommitFailure> commit_action(
    workflows::action::ActionCommitAttempt attempt, WorkspaceStore& store,
    temporal::date::Date today) {
    const auto& commit = attempt.commit;
    // Moves the whole attempt into the failure, so it can be called once and only as the last
    // step: `commit` refers into the same attempt and must not be read afterwards.
    const auto refused = [&attempt](std::optional<domain::error::Error> refusal) {
        return Unexpected(ActionCommitFailure{ActionCommitFailure::Plain{
            std::make_unique<workflows::action::ActionCommitAttempt>(std::move(attempt)),
            std::move(refusal)}});
    };
    // The title is checked before the store is touched. An empty one is refused with no domain
    // error, which sets it apart from the refusals further down that carry one.
    auto title = workflows::action::ActionTitle{commit.title.as_str()}.into_non_empty();
    if (!title) {
        ORVELLA_LOG_WARN(kCommitTarget, "action commit title was empty");
        return refused(std::nullopt);
    }
    auto target = store.reader().resolve_individual(commit.target);
    if (!target) {
        warn_refused("action commit could not resolve target: ", target.error());
        return refused(target.error());
    }
    // The fields are read through the const `commit` and not moved out, so the attempt is still
    // complete if the operation fails and it has to be returned.
    auto created = store.apply_operation(domain::work::action::create::CreateActionOperation{
        {std::move(*title).into_string(), commit.schedule, *target, commit.kind, commit.owner},
        today});
    if (created) {
        return *created;
    }
    // A duplicate gets its own kind of failure because it carries the id of the action that is
    // already open; the plain failure has no place for that id.
    if (const auto* duplicate =
            orvella::get_if<domain::error::Error::DuplicateOpenAction>(&created.error().value)) {
        ORVELLA_LOG_WARN(kCommitTarget,
                         "action commit failed because a duplicate open action exists");
        return Unexpected(ActionCommitFailure{ActionCommitFailure::Duplicate{
            std::make_unique<workflows::action::ActionCommitAttempt>(std::move(attempt)),
            duplicate->id}});
    }
    warn_refused("action commit failed: ", created.error());
    return refused(created.error());
}

Result<std::monostate, std::pair<screens::tasks::ActionEditFailure, documents::id::OccurrenceId>>
apply_action_edit(screens::tasks::ActionEditCommit commit, WorkspaceStore& store,
                  temporal::date::Date today) {
    auto schedule = activity_commits::resolve_schedule_edit(store.reader(), commit.occurrence_id,
                                                            commit.date, commit.schedule);
    if (!schedule) {
        return Unexpected(std::pair{std::move(schedule).error(), commit.occurrence_id});
    }
    using documents::work::schedule::Schedule;
    // The resolved schedule has two layers. An error has already returned above; an empty optional
    // inside a success means that the schedule is left unchanged, and a value in it is written as
    // a change. Testing only the outer layer would lose the unchanged case.
    auto applied =
        store.apply_operation(domain::work::action::edit_series::EditActionSeriesOperation{
            commit.occurrence_id,
            commit.title.map(
                [](const primitives::string::NonEmptyString& title) { return title.as_str(); }),
            commit.kind, commit.owner,
            *schedule ? documents::OperationValue<Schedule>::changed(**schedule)
                      : documents::OperationValue<Schedule>::unchanged(),
            commit.date, today});
    if (!applied) {
        warn_refused("action edit commit failed: ", applied.error());
        // The commit itself is not returned, so the occurrence's id goes along to tell the caller
        // which edit failed.
        return Unexpected(
            std::pair{screens::tasks::ActionEditFailure::from_domain_error(applied.error()),
                      commit.occurrence_id});
    }
    return std::monostate{};
}

}  // namespace action_commit

namespace contact_commit {

Result<ContactCommitted, ContactCommitRefusal> commit_contact(
    workflows::contact::ContactCommitAttempt attempt, WorkspaceStore& store,
    temporal::date::Date today) {
    // Applying consumes `attempt.commit` but not `attempt.workflow`, which is what both outcomes
    // below still need.
    auto applied = std::move(attempt.commit).apply(store, today);
    if (!applied) {
        warn_refused("contact commit failed: ", applied.error());
        return Unexpected(ContactCommitRefusal{
            std::make_unique<workflows::contact::ContactWorkflow>(std::move(attempt.workflow)),
            std::move(applied).error()});
    }
    // The avatar event is built from the value that the commit returned, so it cannot be made
    // before the contact has been stored.
    return ContactCommitted{*applied, std::move(attempt.workflow).into_avatar_event(*applied)};
}

}  // namespace contact_commit

namespace user_commit {

Result<std::optional<avatar::AvatarEvent>, std::unique_ptr<workflows::user::UserWorkflow>>
commit_user(workflows::user::UserCommitAttempt attempt, WorkspaceStore& store) {
    // With all three fields unchanged no operation runs, and an edit of the picture alone goes
    // straight to the avatar event. One changed field is enough to send all three, with the others
    // still marked as unchanged.
    if (attempt.first_name.is_changed() || attempt.last_name.is_changed() ||
        attempt.context.is_changed()) {
        auto applied =
            store.apply_operation(domain::people::user::update::UpdateUserOperation::profile(
                attempt.first_name, attempt.last_name, attempt.context));
        if (!applied) {
            warn_refused("user profile commit failed: ", applied.error());
            // Returning here holds the avatar event back, so a refused profile does not let the
            // picture through on its own.
            return Unexpected(
                std::make_unique<workflows::user::UserWorkflow>(std::move(attempt.workflow)));
        }
    }
    return std::move(attempt.workflow).into_avatar_event();
}

}  // namespace user_commit

namespace contact_deletion_commit {

Result<std::monostate, std::unique_ptr<workflows::contact_delete::ContactDeleteWorkflow>>
commit_contact_deletion(workflows::contact_delete::ContactDeleteAttempt attempt,
                        WorkspaceStore& store) {
    auto applied = store.apply_operation(
        domain::people::contact::remove::RemoveContactOperation{attempt.workflow.contact});
    if (!applied) {
        warn_refused("contact delete commit failed: ", applied.error());
        // The error is turned into the workflow's own failure and stored in it, so the returned
        // form already holds the reason for the refusal.
        auto failure = workflows::contact_delete::ContactDeleteWorkflowFailure::from_domain_error(
            applied.error());
        return Unexpected(std::make_unique<workflows::contact_delete::ContactDeleteWorkflow>(
            std::move(attempt.workflow).with_failure(std::move(failure))));
    }
    return std::monostate{};
}

}  // namespace contact_deletion_commit

namespace contact_lifecycle_commit {

Result<std::monostate, std::unique_ptr<workflows::contact_lifecycle::ContactLifecycleWorkflow>>
commit_contact_lifecycle(workflows::contact_lifecycle::ContactLifecycleAttempt attempt,
                         WorkspaceStore& store, temporal::date::Date today) {
    using Workflow = workflows::contact_lifecycle::ContactLifecycleWorkflow;
    const auto contact = attempt.workflow.contact.id;
    // Starts as a success and is overwritten only on failure. The two operations can then return
    // different types and still share the failure handling below.
    Result<std::monostate, domain::error::Error> applied = std::monostate{};
    // The presence of a next action picks the direction: without one the contact is deactivated,
    // with one it is activated and given that step.
    if (!attempt.workflow.next_action) {
        auto deactivated = store.apply_operation(
            domain::people::contact::deactivate::DeactivateContactOperation{contact});
        if (!deactivated) {
            applied = Unexpected(std::move(deactivated).error());
        }
    } else {
        const auto next = attempt.next_action(today);
        // The form did not yield a next action, so its workflow goes back as it was: no operation,
        // no warning and no failure recorded in it.
        if (!next) {
            return Unexpected(std::make_unique<Workflow>(std::move(attempt.workflow)));
        }
        auto activated =
            store.apply_operation(domain::people::contact::activate::ActivateContactOperation{
                next_step_of(*next), contact, today});
        if (!activated) {
            applied = Unexpected(std::move(activated).error());
        }
    }
    if (!applied) {
        warn_refused("contact lifecycle commit failed: ", applied.error());
        auto failure =
            workflows::contact_lifecycle::ContactLifecycleWorkflowFailure::from_domain_error(
                applied.error());
        return Unexpected(std::make_unique<Workflow>(
            std::move(attempt.workflow).with_failure(std::move(failure))));
    }
    return std::monostate{};
}

}  // namespace contact_lifecycle_commit

namespace action_end_commit {

Result<std::monostate, std::unique_ptr<workflows::action_end::ActionEndWorkflow>> commit_action_end(
    workflows::action_end::ActionEndAttempt attempt, WorkspaceStore& store) {
    // Unlike a deletion, ending an action passes neither a date nor a replacement step; the
    // action's id is all that the operation gets.
    auto applied = store.apply_operation(
        domain::work::action::end::EndActionOperation{attempt.workflow.action.action});
    if (!applied) {
        warn_refused("action end commit failed: ", applied.error());
        auto failure =
            workflows::action_end::ActionEndWorkflowFailure::from_domain_error(applied.error());
        return Unexpected(std::make_unique<workflows::action_end::ActionEndWorkflow>(
            std::move(attempt.workflow).with_failure(std::move(failure))));
    }
    return std::monostate{};
}

}  // namespace action_end_commit

namespace action_deletion_commit {

Result<std::monostate, std::unique_ptr<workflows::action_delete::ActionDeleteWorkflow>>
commit_action_deletion(workflows::action_delete::ActionDeleteAttempt attempt, WorkspaceStore& store,
                       temporal::date::Date today) {
    std::optional<domain::people::contact::ContactNextStep> replacement;
    // A missing next action does not stop the deletion, unlike an activation above: `replacement`
    // stays empty and the operation decides whether that is acceptable.
    if (const auto next = attempt.next_action(today)) {
        replacement = next_step_of(*next);
    }
    auto applied = store.apply_operation(domain::work::action::deletion::DeleteActionOperation{
        std::move(replacement), attempt.workflow.action.action, today});
    if (!applied) {
        warn_refused("action delete commit failed: ", applied.error());
        auto failure = workflows::action_delete::ActionDeleteWorkflowFailure::from_domain_error(
            applied.error());
        // The workflow is moved only on this path, after the operation has read the action's id
        // from it.
        return Unexpected(std::make_unique<workflows::action_delete::ActionDeleteWorkflow>(
            std::move(attempt.workflow).with_failure(std::move(failure))));
    }
    return std::monostate{};
}

}  // namespace action_deletion_commit

}  // namespace orvella::workspace_activity
