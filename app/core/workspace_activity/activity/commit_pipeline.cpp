/*
 * Carries the commits of one workspace step into the document store and turns their outcome into
 * commands. The slots are emptied in a fixed order, and feed requests, avatar events and answers
 * to the tasks screen are collected behind the step's own command. A refused change goes back to
 * the workspace as a reopened form or a shown refusal, or is just logged. Completions that need
 * the current time wait in pending_completions until complete_at finishes them. Changes noted in
 * workspace.unstored can be made again by store_kept_changes after a refused save.
 */
#include "app/core/workspace_activity/activity/commit_pipeline.hpp"

#include <string>
#include <utility>
#include <vector>

#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/domain/work/entry/operations.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/state_machine/route.hpp"
#include "app/core/workspace_activity/activity_commits/entity_commits.hpp"
#include "app/core/workspace_activity/activity_commits/entry_text_commit.hpp"
#include "app/core/workspace_activity/activity_commits/group_commits.hpp"
#include "app/core/workspace_activity/command_feed/action_requests.hpp"
#include "app/core/workspace_activity/command_feed/entry_requests.hpp"
#include "app/core/workspace_activity/command_feed/publish.hpp"
#include "app/core/workspace_activity/screens/tasks/record_interaction_commit.hpp"
#include "app/core/workspace_activity/task_selection/context.hpp"
#include "app/core/workspace_activity/workflows/recipients.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::activity_commits {

namespace {

constexpr const char* kPipelineTarget = "workspace_activity::activity_commits";

using active::ActiveWorkspace;
using active::ActiveWorkspaceEvent;
using active::ActiveWorkspaceUpdate;
using orvella::commands::request::CommandRequest;
using PipelineCommand = runtime::Command<ActiveWorkspaceEvent>;

// Callers may build this command before a commit and append it only once the commit succeeded.
// When the change is refused the command is dropped, so the feed is not told of it.
PipelineCommand feed(CommandRequest request) {
    return command_feed::publish<ActiveWorkspaceEvent>(std::move(request));
}

// An empty change gives an empty command, so callers can append the result without checking first.
PipelineCommand avatar_event(std::optional<avatar::AvatarEvent> change) {
    if (!change) {
        return PipelineCommand::done();
    }
    return PipelineCommand::event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::Avatar{std::move(*change)}});
}

// Requests carry ids in their id_value form, so document ids pass through here on their way into a
// CommandRequest. Id has to name a nested id_value type with a static from().
template <class Id>
auto id_value(const Id& id) {
    return Id::id_value::from(id);
}

// The prefix must bring its own separator, as in "entry sentiment commit failed: ", because the
// error text is joined on directly.
void warn_with(const std::string& prefix, const domain::error::Error& error) {
    ORVELLA_LOG_WARN(kPipelineTarget, prefix + domain::error::to_string(error));
}

using screens::tasks::TasksChangeRefusal;

// A typed text stored, answered to the tasks screen with its result; kept until a save stores it.
PipelineCommand text_result(const screens::tasks::EntryTextCommit& text, ActiveWorkspace& workspace,
                            WorkspaceStore& store) {
    // The text is noted as unstored only if the document took it. Noting a refused one would make
    // store_kept_changes try it again after a refused save.
    auto result = apply_entry_text_commit(text, store);
    if (!result.failure) {
        workspace.unstored.note({active::UnstoredChange::Text{text}});
    }
    // Sent on success and on failure, so the screen hears of a refusal too. The result is moved
    // into the event, which is why its failure is checked before this point.
    return PipelineCommand::event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::Tasks{
        {screens::tasks::TasksScreenEvent::EntryTextCommitted{std::move(result)}}}});
}

// A sentiment stored, or the refusal shown on the tasks screen.
void store_sentiment(const screens::tasks::EntrySentimentCommit& sentiment,
                     ActiveWorkspace& workspace, WorkspaceStore& store) {
    // The commit holds just an id, while the operation needs the resolved entry. An entry that
    // cannot be resolved is refused here, before any change is attempted.
    auto entry = store.reader().resolve_entry(sentiment.entry_id);
    if (!entry) {
        warn_with("entry sentiment commit could not resolve entry: ", entry.error());
        workspace.fail_tasks_change(TasksChangeRefusal::of_rules(entry.error()));
        return;
    }
    auto applied = store.apply_operation(
        domain::work::entry::edit::EditEntrySentimentOperation{sentiment.sentiment, *entry});
    if (!applied) {
        warn_with("entry sentiment commit failed: ", applied.error());
        workspace.fail_tasks_change(TasksChangeRefusal::of_rules(applied.error()));
        return;
    }
    // Reached only when the entry was resolved and the operation applied. store_kept_changes comes
    // through here as well, so a sentiment made again is also noted again, ready for a further
    // refused save.
    workspace.unstored.note({active::UnstoredChange::Sentiment{sentiment}});
}

// A change made without a form is in the document: kept until a save stores it.
void note_formless(ActiveWorkspace& workspace, active::KeptCommand command) {
    // To be called only after the change succeeded: whatever is noted here is handed to redo after
    // a refused save, so a refused change noted by mistake would be attempted again.
    workspace.unstored.note({active::UnstoredChange::Formless{std::move(command)}});
}

using Kept = active::KeptCommand;

// Slots 1, 2: the contact move and the reschedule.
void apply_moves(ActiveWorkspaceUpdate& update, ActiveWorkspace& workspace, WorkspaceStore& store,
                 PipelineCommand& out) {
    // The slot is emptied as it is read, so applying the same update twice cannot make the move
    // twice. The other slots are taken in the same way.
    if (auto move = std::exchange(update.move_contact, std::nullopt)) {
        auto moved = move->execute(store);
        // There are three outcomes. An error is logged through route::invalid, false is passed
        // over without a note or a request, and true is both noted for a later redo and published.
        if (!moved) {
            out.append(state_machine::route::invalid<ActiveWorkspaceEvent>(
                "move contact group failed: " +
                commands::move_contact_group::to_string(moved.error())));
        } else if (*moved) {
            note_formless(workspace, {Kept::MoveContact{*move}});
            // The request marks the group as changed and the avatar as Unchanged; the three values
            // between the id and the group are left at their defaults.
            out.append(feed({CommandRequest::UpdateContact{
                {id_value(move->contact),
                 {},
                 {},
                 {},
                 documents::OperationValue<documents::people::group::ContactGroup>::changed(
                     move->group),
                 {orvella::commands::avatar::AvatarEdit::Unchanged{}}}}}));
        }
    }
    if (auto reschedule = std::exchange(update.reschedule_occurrence, std::nullopt)) {
        // A refused date is shown on the tasks screen, unlike a refused contact move, which is
        // only logged. The command is noted by copy because the request below still reads its
        // occurrence and date.
        if (auto rescheduled = reschedule->execute(store); !rescheduled) {
            workspace.fail_tasks_change(TasksChangeRefusal::of_date(rescheduled.error()));
        } else {
            note_formless(workspace, {Kept::Reschedule{*reschedule}});
            out.append(feed({CommandRequest::RescheduleOccurrence{
                {id_value(reschedule->occurrence),
                 domain::date_value::DateValue::from(reschedule->date)}}}));
        }
    }
}

// Slots 3, 4: action edits from the workflow (published) and from the tasks screen.
void apply_action_edits(ActiveWorkspaceUpdate& update, ActiveWorkspace& workspace,
                        WorkspaceStore& store, temporal::date::Date today, PipelineCommand& out) {
    if (auto edit = std::exchange(update.workflow_action_edit, std::nullopt)) {
        // Built before the edit: the edit may remove the occurrence the request is read from.
        auto request = command_feed::action_edit_request(*edit, store.reader());
        // The edit is moved into the commit, so nothing after this may read it. On refusal both
        // halves of the error pair go to fail_action_edit. On success the request is published
        // only if one could be built, so an edit can be applied without anything reaching the
        // feed.
        auto applied = action_commit::apply_action_edit(std::move(*edit), store, today);
        if (!applied) {
            workspace.fail_action_edit(applied.error().second, std::move(applied.error().first));
        } else if (request) {
            out.append(feed(std::move(*request)));
        }
    }
    if (auto edit = std::exchange(update.tasks_action_edit, std::nullopt)) {
        auto applied = action_commit::apply_action_edit(std::move(*edit), store, today);
        if (!applied) {
            workspace.fail_action_edit(applied.error().second, std::move(applied.error().first));
        }
    }
}

// Slots 5 to 7: the completed-entry correction, the group and the user.
void apply_profile_edits(ActiveWorkspaceUpdate& update, ActiveWorkspace& workspace,
                         WorkspaceStore& store, PipelineCommand& out) {
    if (auto attempt = std::exchange(update.edit_completed_entry, std::nullopt)) {
        // Built first because the commit takes the attempt by move. On refusal this command is
        // dropped, and the workflow that comes back in the error is what the workspace reopens.
        // The group and the user below follow the same order.
        auto published = feed(command_feed::entry_correction(*attempt));
        auto committed = entry_commit::commit_edit_completed_entry(std::move(*attempt), store);
        if (committed) {
            out.append(std::move(published));
        } else {
            workspace.fail_edit_completed_entry_workflow(std::move(*committed.error().workflow),
                                                         committed.error().refused);
        }
    }
    if (auto attempt = std::exchange(update.group, std::nullopt)) {
        auto published = feed(attempt->as_command_request());
        auto committed = group_commit::commit_group(std::move(*attempt), store);
        if (committed) {
            out.append(std::move(published));
        } else {
            workspace.fail_group_workflow(std::move(*committed.error()));
        }
    }
    if (auto attempt = std::exchange(update.user, std::nullopt)) {
        auto published = feed(attempt->as_command_request());
        auto committed = user_commit::commit_user(std::move(*attempt), store);
        if (committed) {
            out.append(std::move(published));
            // The avatar event follows the profile request in the command. If the commit returned
            // no picture change, nothing is added here.
            out.append(avatar_event(std::move(*committed)));
        } else {
            workspace.fail_user_workflow(std::move(*committed.error()));
        }
    }
}

// Slots 8 to 11: the confirmed removals and (de)activation.
void apply_confirmations(ActiveWorkspaceUpdate& update, ActiveWorkspace& workspace,
                         WorkspaceStore& store, temporal::date::Date today, PipelineCommand& out) {
    // Unlike the profile edits above, a confirmation closes its workflow here, and only after the
    // commit succeeded. Calling complete_workflow() earlier would close a dialog that a refusal
    // still has to bring back.
    if (auto attempt = std::exchange(update.contact_delete, std::nullopt)) {
        auto published =
            feed({CommandRequest::DeleteContact{{id_value(attempt->workflow.contact)}}});
        auto committed =
            contact_deletion_commit::commit_contact_deletion(std::move(*attempt), store);
        if (committed) {
            workspace.complete_workflow();
            out.append(std::move(published));
        } else {
            workspace.fail_contact_delete_workflow(std::move(*committed.error()));
        }
    }
    if (auto attempt = std::exchange(update.contact_lifecycle, std::nullopt)) {
        // Both the contact id and next_action are read before the attempt is moved into the
        // commit. next_action picks the request: true publishes ActivateContact, false publishes
        // DeactivateContact.
        const auto contact = id_value(attempt->workflow.contact.id);
        auto published = attempt->workflow.next_action
                             ? feed({CommandRequest::ActivateContact{{contact}}})
                             : feed({CommandRequest::DeactivateContact{{contact}}});
        auto committed =
            contact_lifecycle_commit::commit_contact_lifecycle(std::move(*attempt), store, today);
        if (committed) {
            workspace.complete_workflow();
            out.append(std::move(published));
        } else {
            workspace.fail_contact_lifecycle_workflow(std::move(*committed.error()));
        }
    }
    if (auto attempt = std::exchange(update.action_delete, std::nullopt)) {
        auto published =
            feed({CommandRequest::DeleteAction{{id_value(attempt->workflow.action.action)}}});
        auto committed =
            action_deletion_commit::commit_action_deletion(std::move(*attempt), store, today);
        if (committed) {
            workspace.complete_workflow();
            out.append(std::move(published));
        } else {
            workspace.fail_action_delete_workflow(std::move(*committed.error()));
        }
    }
    // The workflow holds an action of its own, whose action member is the id that goes into the
    // request; it too must be read before the move below.
    if (auto attempt = std::exchange(update.action_end, std::nullopt)) {
        auto published =
            feed({CommandRequest::EndAction{{id_value(attempt->workflow.action.action)}}});
        auto committed = action_end_commit::commit_action_end(std::move(*attempt), store);
        if (committed) {
            workspace.complete_workflow();
            out.append(std::move(published));
        } else {
            workspace.fail_action_end_workflow(std::move(*committed.error()));
        }
    }
}

// Slots 12, 13: the contact and the action from their workflows.
void apply_creations(ActiveWorkspaceUpdate& update, ActiveWorkspace& workspace,
                     WorkspaceStore& store, temporal::date::Date today, PipelineCommand& out) {
    // Comes before the action slot, so when one update fills both, the recipient check below
    // already reads a store that holds the new contact.
    if (auto attempt = std::exchange(update.contact, std::nullopt)) {
        auto published = feed(attempt->as_command_request());
        auto committed = contact_commit::commit_contact(std::move(*attempt), store, today);
        if (committed) {
            out.append(std::move(published));
            out.append(avatar_event(std::move(committed->avatar)));
        } else {
            workspace.fail_contact_workflow(std::move(*committed.error().workflow));
        }
    }
    if (auto attempt = std::exchange(update.action, std::nullopt)) {
        // The recipient is checked against the document as it is now, not as it was when the form
        // was filled in. If the target is no longer permitted, the commit is not attempted, and
        // the form reopens with its input and the RecipientUnavailable failure.
        if (!attempt->workflow.recipients.permits(attempt->commit.target, store.reader())) {
            ORVELLA_LOG_WARN(kPipelineTarget,
                             "action commit refused: recipient left the workflow's recipients");
            auto reopened = std::move(attempt->workflow);
            reopened.form.failure = {
                {workflows::action::ActionWorkflowFailure::RecipientUnavailable{}}};
            workspace.fail_action_workflow(std::move(reopened));
            // Leaving early skips nothing because the action is the last slot in this function. A
            // slot added further down would be skipped by this return and by the two after it.
            return;
        }
        // Read from the commit while the attempt is still whole; commit_action takes it by move.
        auto published =
            feed({CommandRequest::AddAction{command_feed::action_add(attempt->commit)}});
        auto committed = action_commit::commit_action(std::move(*attempt), store, today);
        if (committed) {
            out.append(std::move(published));
            return;
        }
        using Failure = workflows::action::ActionWorkflowFailure;
        // A duplicate reopens the form with the action that already exists, so the failure can
        // point to it. Whatever is not a Duplicate is read as Plain below, so a new kind of
        // failure needs its own branch before that.
        if (auto* duplicate = orvella::get_if<action_commit::ActionCommitFailure::Duplicate>(
                &committed.error().value)) {
            auto reopened = std::move(duplicate->attempt->workflow);
            reopened.form.failure = {{Failure::DuplicateAction{duplicate->existing}}};
            workspace.fail_action_workflow(std::move(reopened));
            return;
        }
        // Any other refusal reopens the form too: closing it would drop what was typed.
        auto& plain =
            orvella::get<action_commit::ActionCommitFailure::Plain>(committed.error().value);
        // The failure hands back the attempt, and with it the workflow the user filled in. The
        // refusal inside it is optional, which is why a fallback is chosen below.
        auto reopened = std::move(plain.attempt->workflow);
        // Only an empty name is refused before the document is asked.
        reopened.form.failure = {{Failure::Refused{
            plain.refusal.value_or(domain::error::Error::missing("action name"))}}};
        workspace.fail_action_workflow(std::move(reopened));
    }
}

// The action that completes a schedule task, or the refusal shown on the tasks screen. True once
// it is in the document.
bool create_schedule_task_action(const active::ScheduleTaskCommit& scheduled,
                                 ActiveWorkspace& workspace, WorkspaceStore& store,
                                 temporal::date::Date today) {
    // Used for the first run and for redo alike. Completing the task on screen and publishing the
    // request are left to apply_schedule_task, so that making the action again does not publish it
    // a second time.
    const auto& commit = scheduled.commit;
    // The target is resolved separately from the creation, so a recipient that is gone gets its
    // own log line and refusal, and the store is not asked to create anything.
    auto target = store.reader().resolve_individual(commit.target);
    if (!target) {
        warn_with("schedule-task action target could not resolve: ", target.error());
        workspace.fail_tasks_change(TasksChangeRefusal::of_rules(target.error()));
        return false;
    }
    auto created = store.apply_operation(domain::work::action::create::CreateActionOperation{
        {commit.title.as_str(), commit.schedule, *target, commit.kind, commit.owner}, today});
    if (!created) {
        warn_with("schedule-task action commit failed: ", created.error());
        workspace.fail_tasks_change(TasksChangeRefusal::of_rules(created.error()));
        return false;
    }
    // The whole ScheduleTaskCommit is noted, not just the action in it, because redo passes it
    // back to this function.
    note_formless(workspace, {Kept::ScheduleTask{scheduled}});
    return true;
}

// Slot 14: the action that completes a schedule task on the tasks screen.
void apply_schedule_task(ActiveWorkspaceUpdate& update, ActiveWorkspace& workspace,
                         WorkspaceStore& store, temporal::date::Date today,
                         const temporal::timezone::Timezone& time_zone, bool automatic,
                         PipelineCommand& out) {
    auto scheduled = std::exchange(update.schedule_task, std::nullopt);
    if (!scheduled) {
        return;
    }
    // Built ahead of the outcome and appended at the very end, after the task is completed in the
    // workspace. The early return below drops it.
    auto published = feed({CommandRequest::AddAction{command_feed::action_add(scheduled->commit)}});
    // The task counts as done only once its action is in the document. On refusal the helper has
    // already set what the tasks screen shows, so there is nothing left to do but stop.
    if (!create_schedule_task_action(*scheduled, workspace, store, today)) {
        return;
    }
    // The context is read after the action was created, so the workspace picks its next selection
    // from a document that includes it. The context is used only inside the callback.
    task_selection::context::TasksContext::read(
        store, today, time_zone, [&](const task_selection::context::TasksContext& context) {
            workspace.complete_schedule_task(scheduled->task, context, automatic);
        });
    out.append(std::move(published));
}

// Slots 15 to 17: the deferral, the sentiments and the typed texts.
void apply_journal(ActiveWorkspaceUpdate& update, ActiveWorkspace& workspace, WorkspaceStore& store,
                   PipelineCommand& out) {
    if (auto deferral = std::exchange(update.defer_task, std::nullopt)) {
        // Follows the reschedule: a refusal is shown on the tasks screen, and success is noted for
        // redo before it is published.
        if (auto deferred = deferral->execute(store); !deferred) {
            workspace.fail_tasks_change(TasksChangeRefusal::of_date(deferred.error()));
        } else {
            note_formless(workspace, {Kept::Defer{*deferral}});
            out.append(feed({CommandRequest::DeferTask{
                {id_value(deferral->task), domain::date_value::DateValue::from(deferral->date)}}}));
        }
    }
    // The exchange leaves an empty list in the update and returns the old one as a temporary,
    // which the range-for keeps alive until the loop ends.
    for (const auto& sentiment : std::exchange(update.entry_sentiments, {})) {
        store_sentiment(sentiment, workspace, store);
    }
    // Gives one answer per text, in list order: three texts append three events, even if the
    // second is refused.
    for (const auto& text : std::exchange(update.entry_texts, {})) {
        out.append(text_result(text, workspace, store));
    }
}

// A stored entry completed at the time fetched for it, or the refusal shown on the tasks screen,
// the journal form staying with what was typed. True once it is in the document.
bool complete_entry_at(const Kept::CompleteEntry& completion, ActiveWorkspace& workspace,
                       WorkspaceStore& store) {
    const auto& command = completion.command;
    std::optional<commands::entry::EntryCommandRefusal> failure;
    // The draft is made from the document as it stands when the time has arrived, not when the
    // completion was asked for, so the entry may have changed or gone meanwhile. A failed draft
    // has no rule error to pass on, hence the nullopt.
    auto draft = command.completion_draft(store.reader());
    if (!draft) {
        failure = {draft.error(), std::nullopt};
    } else {
        auto completed =
            store.apply_operation(domain::work::entry::complete::CompleteEntryOperation{
                std::move(draft->draft), draft->entry, completion.completed_at, completion.day});
        if (!completed) {
            warn_with("entry completion commit failed: ", completed.error());
            // Looks the entry up again to tell two cases apart: still in the document means the
            // rules rejected the completion, absent means it was not found. The rule's error is
            // passed along in both.
            failure = {store.reader().entry(command.entry)
                           ? commands::entry::EntryCommandFailure::Rejected
                           : commands::entry::EntryCommandFailure::NotFound,
                       completed.error()};
        }
    }
    // Both ways of failing meet here, so the screen gets its refusal from one place. An operation
    // the rules refused leaves two warnings, one with the rule's error and this one with the
    // failure kind.
    if (failure) {
        ORVELLA_LOG_WARN(kPipelineTarget, "stored entry completion failed",
                         {{"failure", commands::entry::to_string(failure->failure)}});
        workspace.fail_tasks_change(TasksChangeRefusal::of_entry(*failure));
        return false;
    }
    workspace.complete_stored_entry(command.entry);
    // The note holds completed_at and day along with the command, so a redo completes the entry at
    // the time already fetched instead of asking for another.
    note_formless(workspace, {completion});
    return true;
}

// Slots 18 to 20: the completions that wait for the time, and the skip.
void apply_waiting(ActiveWorkspaceUpdate& update, ActiveWorkspace& workspace, WorkspaceStore& store,
                   temporal::date::Date today, PipelineCommand& out) {
    // Keeps the key next to the instant: it is how complete_at finds the completion that was
    // waiting for this time.
    const auto lift_time = [](completion::CompletionTimeFetched fetched) {
        return ActiveWorkspaceEvent{
            ActiveWorkspaceEvent::CompletionTimeFetched{fetched.key, fetched.instant}};
    };
    if (auto completion = std::exchange(update.complete_entry, std::nullopt)) {
        // These texts go in before the completion starts to wait, because complete_entry_at later
        // drafts from the store and should find them there.
        for (const auto& text : completion->texts) {
            out.append(text_result(text, workspace, store));
        }
        // Nothing is completed yet; this only asks for the time. today goes in with the
        // completion, and complete_at gets a day back beside it rather than taking one from its
        // caller.
        out.append(
            workspace.pending_completions
                .start({completion::Completion::Entry{std::move(completion->command)}}, today)
                .map(lift_time));
    }
    // The form travels with the commit through the wait, so that complete_at can reopen it if the
    // recording is refused.
    if (auto recording = std::exchange(update.record_interaction, std::nullopt)) {
        out.append(workspace.pending_completions
                       .start({completion::Completion::Interaction{std::move(recording->commit),
                                                                   std::move(recording->form)}},
                              today)
                       .map(lift_time));
    }
    // A skip needs no fetched time and is made at once. If an update holds a completion and a
    // skip, the skip is in the document while the completion is still waiting.
    if (auto skip = std::exchange(update.skip_occurrence, std::nullopt)) {
        if (auto skipped = skip->execute(store, today); !skipped) {
            workspace.fail_tasks_change(TasksChangeRefusal::of_date(skipped.error()));
        } else {
            note_formless(workspace, {Kept::Skip{*skip}});
            out.append(feed({CommandRequest::SkipOccurrence{{id_value(skip->occurrence)}}}));
        }
    }
}

// A formless change a refused save took back, made again; a picture goes to `pictures`.
void redo(Kept command, ActiveWorkspace& workspace, WorkspaceStore& store,
          std::vector<avatar::AvatarEvent>& pictures) {
    // A change that succeeds here is noted again, so another refused save can hand it back once
    // more. No command is built, so nothing is published. A picture is the exception: it is
    // neither made nor noted here, just passed on to the caller.
    orvella::visit(
        Overloaded{
            [&](Kept::MoveContact& move) {
                // As in the first run, a move that reports false is not noted. A refusal goes to
                // the log and not to the tasks screen.
                auto moved = move.command.execute(store);
                if (!moved) {
                    ORVELLA_LOG_WARN(kPipelineTarget,
                                     "kept contact move could not be made again: " +
                                         commands::move_contact_group::to_string(moved.error()));
                } else if (*moved) {
                    note_formless(workspace, {std::move(move)});
                }
            },
            [&](Kept::Reschedule& reschedule) {
                // The command has to run before it is moved into the note; the deferral and the
                // skip below depend on the same order.
                if (auto done = reschedule.command.execute(store); !done) {
                    workspace.fail_tasks_change(TasksChangeRefusal::of_date(done.error()));
                } else {
                    note_formless(workspace, {std::move(reschedule)});
                }
            },
            [&](Kept::Defer& deferral) {
                if (auto done = deferral.command.execute(store); !done) {
                    workspace.fail_tasks_change(TasksChangeRefusal::of_date(done.error()));
                } else {
                    note_formless(workspace, {std::move(deferral)});
                }
            },
            [&](Kept::Skip& skip) {
                // The date comes from the store because redo, unlike apply_waiting, is not given
                // one.
                if (auto done = skip.command.execute(store, store.today()); !done) {
                    workspace.fail_tasks_change(TasksChangeRefusal::of_date(done.error()));
                } else {
                    note_formless(workspace, {std::move(skip)});
                }
            },
            [&](Kept::ScheduleTask& scheduled) {
                // The returned bool can be ignored: the helper has by then either noted the action
                // or shown its refusal. The same holds for the entry completion below.
                create_schedule_task_action(scheduled.scheduled, workspace, store, store.today());
            },
            [&](Kept::CompleteEntry& completion) {
                complete_entry_at(completion, workspace, store);
            },
            [&](Kept::Picture& picture) { pictures.push_back(std::move(picture.edit)); },
        },
        command.value);
}

}  // namespace

// The calls run one after another on the same store, so each sees the document as the earlier ones
// left it, and their order is part of the result. A refusal in one does not stop the next. The two
// exit flags are not touched here and stay for the caller to read.
void apply_active_workspace_update(ActiveWorkspaceUpdate& update, ActiveWorkspace& workspace,
                                   WorkspaceStore& store, temporal::date::Date today,
                                   const temporal::timezone::Timezone& time_zone,
                                   bool automatic_selection) {
    // Taking the step's own command first keeps it ahead of everything the slots append.
    // update.command is empty from here until the last line puts the collected command back.
    auto out = std::exchange(update.command, PipelineCommand::done());
    apply_moves(update, workspace, store, out);
    apply_action_edits(update, workspace, store, today, out);
    apply_profile_edits(update, workspace, store, out);
    apply_confirmations(update, workspace, store, today, out);
    apply_creations(update, workspace, store, today, out);
    apply_schedule_task(update, workspace, store, today, time_zone, automatic_selection, out);
    // Goes before apply_waiting, so this step's sentiments and texts are in the store before a
    // completion is queued.
    apply_journal(update, workspace, store, out);
    apply_waiting(update, workspace, store, today, out);
    update.command = std::move(out);
}

// Finishes what apply_waiting began, once the time for the given key has arrived. The returned
// command holds the feed request of a completed entry, if there is one, followed by a render.
runtime::Command<ActiveWorkspaceEvent> complete_at(ActiveWorkspace& workspace,
                                                   WorkspaceStore& store, std::uint64_t key,
                                                   temporal::time::Instant fetched) {
    auto waiting = workspace.pending_completions.take(key);
    // A key with nothing waiting under it changes neither the document nor the workspace, and no
    // render is asked for.
    if (!waiting) {
        return state_machine::route::invalid<ActiveWorkspaceEvent>(
            "completion time arrived without a pending request");
    }
    auto& [completion, day] = *waiting;
    auto result = PipelineCommand::done();
    if (auto* recording = orvella::get_if<completion::Completion::Interaction>(&completion.value)) {
        // The commit is passed without a move, and the form is left whole, since one of the
        // branches below still needs it: a refusal reopens it, a success notes it.
        auto recorded = screens::tasks::execute(recording->commit, store, day, fetched);
        if (!recorded) {
            warn_with("interaction recording commit failed: ", recorded.error());
            // A recording that came without a form has nothing to reopen, so its refusal ends with
            // the log line above.
            if (recording->form) {
                using workflows::action::ActionWorkflowFailure;
                auto reopened = std::move(*recording->form);
                // A contact made inactive while the time was on its way is refused in the words
                // the open form uses for it, not in the rule's.
                reopened.action.failure =
                    workflows::recipients::is_available(reopened.action.target, store.reader())
                        ? ActionWorkflowFailure{ActionWorkflowFailure::Refused{recorded.error()}}
                        : ActionWorkflowFailure{ActionWorkflowFailure::RecipientUnavailable{}};
                workspace.fail_record_interaction_workflow(std::move(reopened));
            }
        } else if (recording->form) {
            // Noted as a form and not as a KeptCommand, so redo has no case for a recorded
            // interaction.
            workspace.unstored.note({active::UnstoredChange::Form{
                {workflows::WorkspaceActivityWorkflow::RecordInteraction{
                    std::move(*recording->form)}}}});
        }
    } else {
        // A pending completion that is not an Interaction is taken to be an Entry; a third kind
        // would need its own branch before this one.
        auto& command = orvella::get<completion::Completion::Entry>(completion.value).command;
        auto published =
            feed({CommandRequest::CompleteEntry{command_feed::entry_completion(command)}});
        // Appends the request only if the entry really was completed. On refusal the helper has
        // already told the tasks screen, and the request is dropped.
        if (complete_entry_at({command, day, fetched}, workspace, store)) {
            result.append(std::move(published));
        }
    }
    // Added after success and refusal alike, because both change what the workspace has to show.
    // It comes after the feed request.
    result.append(effects::render<ActiveWorkspaceEvent>());
    return result;
}

// Makes the changes again that a refused save took back: texts first, then sentiments, then
// formless commands. With that order an entry completion made again drafts from a document that
// already has its texts. A refusal stops only the change it concerns.
std::vector<avatar::AvatarEvent> store_kept_changes(ActiveWorkspace& workspace,
                                                    WorkspaceStore& store) {
    std::vector<avatar::AvatarEvent> pictures;
    // Takes over what was noted so far; whatever succeeds below is noted anew, so the notes again
    // match what is in the document but not yet saved.
    auto kept = workspace.unstored.take_kept();
    if (kept.empty()) {
        return pictures;
    }
    // The journal form on screen may hold a later text than the one taken back: that is stored.
    const auto* journal = std::as_const(workspace).shown_journal();
    for (auto& text : kept.texts) {
        // Replaces the kept text only if the form shows the same entry. If "call" was kept and the
        // form now reads "call back" in the same field, "call back" is stored; for another entry
        // the kept text goes in as it is.
        if (journal != nullptr && journal->entry_id() == text.entry_id) {
            // The field picks which of the form's two texts to read: Observations takes the
            // observations, anything else the comments.
            const auto& shown = text.field == screens::tasks::EntryTextField::Observations
                                    ? journal->observations_text()
                                    : journal->comments_text();
            text.text = primitives::string::NonEmptyString::from_optional(shown.content().value);
        }
        // Calls the commit directly instead of text_result, so no EntryTextCommitted event answers
        // the tasks screen; a refusal is only logged.
        auto result = apply_entry_text_commit(text, store);
        if (result.failure) {
            ORVELLA_LOG_WARN(kPipelineTarget, "kept journal text could not be stored again",
                             {{"failure", screens::tasks::to_string(*result.failure)}});
            // The refused text is not noted again, and the remaining texts still get their turn.
            continue;
        }
        workspace.unstored.note({active::UnstoredChange::Text{std::move(text)}});
    }
    for (const auto& sentiment : kept.sentiments) {
        store_sentiment(sentiment, workspace, store);
    }
    // Made again as the person made them; a change the workspace now refuses (the task done on
    // another device meanwhile) says why on the tasks screen. Told to the shell once already.
    for (auto& command : kept.commands) {
        redo(std::move(command), workspace, store, pictures);
    }
    // Holds the picture edits that redo set aside, in the order they were kept. They have not been
    // carried out here, so the caller has to act on them.
    return pictures;
}

}  // namespace orvella::workspace_activity::activity_commits
