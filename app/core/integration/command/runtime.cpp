/*
 * Answers a request in two stages: checks that are given only the request, then a dispatch on the
 * type of its payload. The date changes and the group set are run here against the store, while
 * people, work and entry payloads go on to their own namespaces. Activating, deactivating or
 * deleting a contact and ending or deleting an action stop at awaiting_confirmation, which gets
 * the store as const. The helpers turn a command's error into a CommandFailure, and a change made
 * here finishes with a follow-up query or, for groups, with plain completion.
 */
#include "app/core/integration/command/runtime.hpp"

#include <vector>

#include "app/core/integration/command/destructive.hpp"
#include "app/core/integration/command/entry_commands.hpp"
#include "app/core/integration/command/people_commands.hpp"
#include "app/core/integration/command/refused_avatar.hpp"
#include "app/core/integration/command/refused_text.hpp"
#include "app/core/integration/command/work_commands.hpp"
#include "app/core/integration/known_refusal.hpp"
#include "app/core/workspace_activity/activity_commits/group_commits.hpp"
#include "app/core/workspace_activity/commands/date_and_move.hpp"

namespace orvella::integration::command {

namespace {

namespace date = workspace_activity::commands::date;
using commands::request::CommandRequest;
using snapshots::confirmation::ConfirmationTarget;
using workspace_activity::WorkspaceStore;

// The date commands below ask this before anything else, so while the workspace is in the
// Onboarding stage they answer Unavailable and never build their command.
bool onboarded(const WorkspaceStore& store) {
    return store.projections().document().stage != documents::workspace::Stage::Onboarding;
}

CommandProgress failed(CommandFailure failure) {
    return CommandProgress::failed(std::move(failure));
}

CommandProgress unavailable() {
    return failed({CommandFailure::Unavailable{}});
}

// Not found, not open or refused by the domain, as the windows' date commands report them; a
// refusal the rules name is answered with its reason.
CommandProgress date_command_failure(const date::DateCommandFailure& failure) {
    // Two codes have a fixed answer and never look at the refusal; any other code goes on to
    // refused_change, which picks the failure from the refusal. A kNotOpen failure therefore comes
    // back as InvalidInput with no reason attached.
    switch (failure.code) {
        case date::kNotFound:
            return failed({CommandFailure::NotFound{}});
        case date::kNotOpen:
            return failed({CommandFailure::InvalidInput{}});
        default:
            break;
    }
    return failed(refused_change(failure.refusal));
}

CommandProgress defer_task(const commands::defer_task::TaskDeferral& deferral,
                           WorkspaceStore& store) {
    if (!onboarded(store)) {
        return unavailable();
    }
    // The result is used only to tell success from failure, so the follow-up takes its task id
    // from the request.
    const auto deferred =
        date::DeferTaskCommand{deferral.date.date(), documents::id::TaskId::from(deferral.task_id)}
            .execute(store);
    if (!deferred) {
        return date_command_failure(deferred.error());
    }
    return CommandProgress::finished(
        CommandCompletion::follow_up({query::QueryRequest::Task{deferral.task_id}}));
}

CommandProgress reschedule_occurrence(
    const commands::reschedule_occurrence::OccurrenceReschedule& reschedule,
    WorkspaceStore& store) {
    if (!onboarded(store)) {
        return unavailable();
    }
    const auto rescheduled =
        date::RescheduleOccurrenceCommand{
            reschedule.date.date(), documents::id::OccurrenceId::from(reschedule.occurrence_id)}
            .execute(store);
    if (!rescheduled) {
        return date_command_failure(rescheduled.error());
    }
    return CommandProgress::finished(
        CommandCompletion::follow_up({query::QueryRequest::Occurrence{reschedule.occurrence_id}}));
}

CommandProgress skip_occurrence(const commands::skip_occurrence::OccurrenceSkip& skip,
                                WorkspaceStore& store) {
    if (!onboarded(store)) {
        return unavailable();
    }
    // Skipping also takes the store's current day, which the other two date commands do not pass.
    const auto skipped =
        date::SkipOccurrenceCommand{documents::id::OccurrenceId::from(skip.occurrence_id)}.execute(
            store, store.today());
    if (!skipped.has_value()) {
        return date_command_failure(skipped.error());
    }
    // The occurrence to read next is the one the command reports back, not the one in the request,
    // so its id is converted to the identifier type the query takes.
    return CommandProgress::finished(CommandCompletion::follow_up({query::QueryRequest::Occurrence{
        domain_identifiers::OccurrenceIdValue::from(skipped.value().occurrence_id)}}));
}

CommandProgress set_groups(const std::vector<commands::update_group::GroupEdit>& edits,
                           WorkspaceStore& store) {
    // The request is const, so its edits are copied into the commit's own GroupEdit type and that
    // copy is then given away. Order is kept, and an empty request reaches the commit as an empty
    // set.
    std::vector<workspace_activity::group_commit::GroupEdit> set;
    set.reserve(edits.size());
    for (const auto& edit : edits) {
        set.push_back({edit.group, edit.name, edit.context});
    }
    const auto committed =
        workspace_activity::group_commit::commit_group_set(std::move(set), store);
    if (!committed.has_value()) {
        // Only Invalid is put down to the caller's input; every other commit error is answered as
        // DocumentRejected.
        return failed(committed.error() ==
                              workspace_activity::group_commit::GroupSetCommitError::Invalid
                          ? CommandFailure{CommandFailure::InvalidInput{}}
                          : CommandFailure{CommandFailure::DocumentRejected{}});
    }
    return CommandProgress::finished(CommandCompletion::done());
}

CommandProgress awaiting(ConfirmationTarget target, const WorkspaceStore& store) {
    return destructive::awaiting_confirmation({std::move(target)}, store);
}

}  // namespace

CommandProgress CommandRuntime::execute(const CommandRequest& request, WorkspaceStore& store,
                                        localization::Locale locale) {
    using R = CommandRequest;
    using T = ConfirmationTarget;
    // Runs before the dispatch, so a refused text ends even a destructive request before its
    // preview is built. The order of the two checks also settles which failure is reported: a
    // request with both a refused text and a refused picture is answered for the text.
    if (auto refused = refused_text(request)) {
        return failed(std::move(*refused));
    }
    if (auto refused = refused_avatar(request)) {
        return failed(std::move(*refused));
    }
    // The branch is picked at compile time for each payload type, so a branch may name members
    // such as target or edit that other payloads lack. The decay strips the const reference from
    // the payload's type; without it none of the is_same_v tests would match.
    return orvella::visit(
        [&](const auto& payload) -> CommandProgress {
            using P = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<P, R::ActivateContact>) {
                return awaiting({T::ContactActivation{payload.target.contact_id}}, store);
            } else if constexpr (std::is_same_v<P, R::DeactivateContact>) {
                return awaiting({T::ContactDeactivation{payload.target.contact_id}}, store);
            } else if constexpr (std::is_same_v<P, R::DeleteContact>) {
                return awaiting({T::ContactDeletion{payload.target.contact_id}}, store);
            } else if constexpr (std::is_same_v<P, R::EndAction>) {
                return awaiting({T::ActionEnd{payload.target.action_id}}, store);
            } else if constexpr (std::is_same_v<P, R::DeleteAction>) {
                return awaiting({T::ActionDeletion{payload.target.action_id}}, store);
            } else if constexpr (std::is_same_v<P, R::DeferTask>) {
                return defer_task(payload.deferral, store);
            } else if constexpr (std::is_same_v<P, R::RescheduleOccurrence>) {
                return reschedule_occurrence(payload.reschedule, store);
            } else if constexpr (std::is_same_v<P, R::SkipOccurrence>) {
                return skip_occurrence(payload.skip, store);
            } else if constexpr (std::is_same_v<P, R::SetGroups>) {
                return set_groups(payload.edits, store);
            } else if constexpr (std::is_same_v<P, R::UpdateUser>) {
                return people::update_user(payload.edit, store);
            } else if constexpr (std::is_same_v<P, R::UpdateGroup>) {
                return people::update_group(payload.edit, store);
            } else if constexpr (std::is_same_v<P, R::UpdateContact>) {
                return people::update_contact(payload.edit, store);
            } else if constexpr (std::is_same_v<P, R::AddContact>) {
                return people::add_contact(payload.add, store);
            } else if constexpr (std::is_same_v<P, R::CompleteOnboarding>) {
                // The only branch that passes the locale on.
                return people::complete_onboarding(payload.completion, store, locale);
            } else if constexpr (std::is_same_v<P, R::AddAction>) {
                return work::add_action(payload.add, store);
            } else if constexpr (std::is_same_v<P, R::UpdateAction>) {
                return work::update_action(payload.edit, store);
            } else if constexpr (std::is_same_v<P, R::RecordInteraction>) {
                return work::record_interaction(payload.interaction, store);
            } else if constexpr (std::is_same_v<P, R::AddEntry>) {
                return entry::add_entry(payload.add, store);
            } else if constexpr (std::is_same_v<P, R::UpdateEntry>) {
                return entry::update_entry(payload.edit, store);
            } else {
                // What remains must be CompleteEntry. A new request type without a branch of its
                // own stops the build here instead of being handled as an entry completion.
                static_assert(std::is_same_v<P, R::CompleteEntry>);
                return entry::complete_entry(payload.completion, store);
            }
        },
        request.value);
}

// Names what a pending change is about, as a prefix and an id: for an action whose id is 42, both
// ending and deleting it give action:42. The kind of change is not part of the text, so two
// different changes to one action or contact share a subject.
std::string Confirming::subject() const {
    using T = ConfirmationTarget;
    return orvella::visit(
        [](const auto& target) -> std::string {
            using C = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<C, T::ActionEnd> || std::is_same_v<C, T::ActionDeletion>) {
                return "action:" + target.action.as_str();
            } else {
                // Any target other than the two action ones is read through its contact member, so
                // a new target without that member fails to compile here.
                return "contact:" + target.contact.as_str();
            }
        },
        change.value);
}

}  // namespace orvella::integration::command
