// The journal form that follows the selected item's entry, and the exit protocol: leaving the
// entry (a filter or selection change, completing it, leaving the screen) waits until the texts
// typed into it are stored, and is abandoned when one of the awaited texts is refused.
#include <algorithm>
#include <string>
#include <utility>

#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::screens::tasks {

namespace {

constexpr const char* kJournalAttachmentTarget = "workspace_activity::screens::tasks";

// Refused, diverged from the workspace, or typed but not yet stored.
bool live_text_unsettled(const live_text::LiveTextContent& text) {
    return text.is_rejected() || text.divergence() != live_text::CommittedDivergence::InSync ||
           text.content().value != text.committed();
}

// The entry of the selected journal task's occurrence, found through the projection when the
// selection names the task, else by searching the workspace.
std::optional<documents::id::EntryId> entry_for_occurrence(
    const TasksContext& context, const TasksSelection& selection,
    const documents::id::OccurrenceId& occurrence) {
    // Only a selection that names a task can use the projection, and the projection may be absent;
    // in either case profile stays null and the workspace search below decides.
    const auto* task = orvella::get_if<TasksSelection::Task>(&selection.value);
    const auto* profile = task != nullptr && context.projection
                              ? context.projection->find(context.reader.document(),
                                                         documents::id::TaskId::from(task->id))
                              : nullptr;
    const auto* journal = profile == nullptr
                              ? nullptr
                              : orvella::get_if<domain::profile::TaskProfileDetails::Journal>(
                                    &profile->details.value);
    // The profile's entry counts only when it belongs to the occurrence asked for and has an id;
    // otherwise the search goes on.
    if (journal != nullptr && journal->occurrence_id == occurrence && journal->entry_id) {
        return journal->entry_id;
    }
    return domain::work::entry_id_for_occurrence(context.reader.document(), occurrence);
}

// Narrower than live_text_unsettled: a refused text whose value equals the committed one is
// unsettled but does not differ, so there is nothing to send for it.
bool live_text_differs_from_workspace(const live_text::LiveTextContent& text) {
    return text.content().value != text.committed();
}

// The revision an exit has to wait for; none for a settled text, which then cannot hold the exit
// back.
std::optional<live_text::LiveTextRevision> awaited_revision(
    const live_text::LiveTextContent& text) {
    if (live_text_unsettled(text)) {
        return text.revision();
    }
    return std::nullopt;
}

ActiveWorkspaceEvent journal_text_event(EntryTextField field,
                                        live_journal_form::AttachedLiveTextEvent event) {
    if (field == EntryTextField::Observations) {
        return ActiveWorkspaceEvent{ActiveWorkspaceEvent::Tasks{
            TasksScreenEvent{TasksScreenEvent::Observations{std::move(event)}}}};
    }
    return ActiveWorkspaceEvent{ActiveWorkspaceEvent::Tasks{
        TasksScreenEvent{TasksScreenEvent::Comments{std::move(event)}}}};
}

}  // namespace

bool TasksScreen::has_unsettled_text() const {
    return journal_form && (live_text_unsettled(journal_form->observations_text()) ||
                            live_text_unsettled(journal_form->comments_text()));
}

void TasksScreen::drop_form() {
    if (!journal_form) {
        return;
    }
    // The next form starts one past the higher generation of the two texts, so it shares none with
    // the dropped form: with observations at 4 and comments at 7 it starts at 8. The texts must be
    // read before the reset destroys them.
    next_debounce_generation = std::max(journal_form->observations_text().debounce_generation(),
                                        journal_form->comments_text().debounce_generation())
                                   .incremented();
    journal_form.reset();
}

// Takes the entry and attachment as parameters instead of reading journal_form, so the update of a
// form that has already been detached can still be sent under that form's own number.
ActiveWorkspaceUpdate TasksScreen::apply_live_journal_form_update_for(
    const documents::id::EntryId& entry, std::uint64_t attachment, LiveJournalFormUpdate update) {
    auto result = ActiveWorkspaceUpdate::done();
    // The attachment is captured by value because the mapped function can run after this call has
    // returned; the event then still carries the number of the form that started it.
    result.command =
        std::move(update.command).map([attachment](live_journal_form::LiveJournalFormEvent event) {
            using E = live_journal_form::LiveJournalFormEvent;
            return orvella::visit(
                orvella::Overloaded{[&](E::Observations& e) {
                                        return journal_text_event(EntryTextField::Observations,
                                                                  {attachment, std::move(e.event)});
                                    },
                                    [&](E::Comments& e) {
                                        return journal_text_event(EntryTextField::Comments,
                                                                  {attachment, std::move(e.event)});
                                    }},
                event.value);
        });
    for (const auto& commit : update.text_commits) {
        result.entry_texts.push_back(entry_text_commit(entry, attachment, commit));
    }
    for (const auto& sentiment : update.sentiment_commits) {
        // Unlike a text commit, this carries neither revision nor attachment, so a pending exit
        // does not wait for it.
        result.entry_sentiments.push_back(EntrySentimentCommit{entry, sentiment});
    }
    return result;
}

EntryTextCommit TasksScreen::entry_text_commit(const documents::id::EntryId& entry,
                                               std::uint64_t attachment,
                                               const LiveJournalFormTextCommit& commit) {
    using C = LiveJournalFormTextCommit;
    const bool observations = orvella::holds_alternative<C::Observations>(commit.value);
    const auto& text = observations ? orvella::get<C::Observations>(commit.value).commit
                                    : orvella::get<C::Comments>(commit.value).commit;
    // Revision and attachment travel with the text so that apply_entry_text_result can tell which
    // form and which state of the text an answer is about.
    return EntryTextCommit{
        entry, observations ? EntryTextField::Observations : EntryTextField::Comments,
        primitives::string::NonEmptyString::from_optional(text.text), text.revision, attachment};
}

// Brings the form in line with the selection: without an open entry it is dropped, for the same
// entry it is kept, and for another entry it is replaced.
void TasksScreen::reconcile_live_journal_form(const TasksContext& context) {
    const auto& reader = context.reader;
    std::optional<documents::id::EntryId> entry_id;
    std::optional<domain::workspace::StoredEntry> entry;
    if (section.selection) {
        if (const auto occurrence = occurrence_id_for_selection(*section.selection, reader)) {
            entry_id = entry_for_occurrence(context, *section.selection, *occurrence);
            if (entry_id) {
                entry = reader.entry(*entry_id);
            }
        }
    }
    if (!entry || entry->completed_at) {
        // Nothing to follow: unsaved texts go with the form, and an exit waiting for them could
        // never finish.
        drop_form();
        pending_exit.reset();
        return;
    }
    if (journal_form && journal_form->entry_id() == *entry_id) {
        // Keeping the form keeps its attachment number and any pending exit. A refused observation
        // is logged and the form stays attached.
        auto observed = journal_form->observe_entry(*entry_id, *entry);
        if (!observed) {
            ORVELLA_LOG_WARN(kJournalAttachmentTarget, observed.error());
        }
        return;
    }
    drop_form();
    pending_exit.reset();
    // Each form gets a new number, even for an entry attached before: if an entry was attached as
    // 3 and is later attached again as 5, an answer marked 3 is dropped. drop_form has to come
    // first, as it sets the debounce generation passed below.
    attachments_issued += 1;
    journal_form.emplace(*entry_id, *entry, attachments_issued, next_debounce_generation);
}

// Flushes only when a typed value differs from the committed one, and drops the form either way.
// None means there is nothing to send. The caller needs the entry id and attachment read
// beforehand, because the form is gone on return.
std::optional<LiveJournalFormUpdate> TasksScreen::detach_live_journal_form() {
    if (!journal_form) {
        return std::nullopt;
    }
    std::optional<LiveJournalFormUpdate> flushed;
    if (live_text_differs_from_workspace(journal_form->observations_text()) ||
        live_text_differs_from_workspace(journal_form->comments_text())) {
        flushed = journal_form->flush();
    }
    drop_form();
    return flushed;
}

// None tells the caller that no text is awaited; otherwise the returned update starts the wait,
// and exit_ready is set once the texts are accepted.
std::optional<ActiveWorkspaceUpdate> TasksScreen::begin_external_navigation() {
    if (!has_unsettled_text()) {
        return std::nullopt;
    }
    return begin_pending_exit(PendingTasksExitIntent{PendingTasksExitIntent::Leave{}});
}

ActiveWorkspaceUpdate TasksScreen::begin_pending_exit(PendingTasksExitIntent intent) {
    if (pending_exit) {
        return ActiveWorkspaceUpdate::invalid("journal exit is already awaiting text results");
    }
    if (!has_unsettled_text()) {
        // No context is available here, so only the CompleteEntry and Leave intents can finish at
        // once; a SectionChange would come back as invalid.
        return finish_pending_exit(std::move(intent), nullptr, false);
    }
    // Records what to wait for before the flush: with observations unsettled at revision 5 and
    // comments settled, only observations revision 5 is awaited.
    pending_exit =
        PendingTasksExit{awaited_revision(journal_form->observations_text()),
                         awaited_revision(journal_form->comments_text()), std::move(intent)};
    if (!live_text_differs_from_workspace(journal_form->observations_text()) &&
        !live_text_differs_from_workspace(journal_form->comments_text())) {
        // Only answers are awaited.
        return ActiveWorkspaceUpdate::render();
    }
    return apply_live_journal_form_update_for(journal_form->entry_id(), journal_form->attachment(),
                                              journal_form->flush());
}

ActiveWorkspaceUpdate TasksScreen::finish_pending_exit(PendingTasksExitIntent intent,
                                                       const TasksContext* context,
                                                       bool select_first) {
    // The form goes before the intent is applied, so has_unsettled_text is already false when the
    // section event runs.
    drop_form();
    text_commit_failure.reset();
    using I = PendingTasksExitIntent;
    return orvella::visit(
        orvella::Overloaded{
            [&](I::SectionChange& change) {
                if (context == nullptr) {
                    return ActiveWorkspaceUpdate::invalid(
                        "journal selection exit completed without a workspace projection");
                }
                // The change is applied with the day stored in the intent, not the day of the
                // context that happened to bring the last answer.
                const TasksContext on_day{context->reader, context->tasks, change.day,
                                          context->time_zone, context->projection};
                return apply_tasks_section_event(std::move(change.event), on_day, select_first);
            },
            [](I::CompleteEntry& completion) {
                auto update = ActiveWorkspaceUpdate::render();
                update.complete_entry =
                    active::StoredEntryCompletion{std::move(completion.command), {}};
                return update;
            },
            [](I::Leave&) {
                auto update = ActiveWorkspaceUpdate::render();
                update.exit_ready = true;
                return update;
            }},
        intent.value);
}

// Takes one text's answer in order: match it to the form, update the shown failure, pass it to the
// form, then settle the pending exit if there is one.
ActiveWorkspaceUpdate TasksScreen::apply_entry_text_result(const EntryTextCommitResult& result,
                                                           const TasksContext& context,
                                                           bool select_first) {
    if (!journal_form || journal_form->entry_id() != result.entry_id ||
        journal_form->attachment() != result.attachment) {
        // An answer for a form no longer attached.
        return ActiveWorkspaceUpdate::done();
    }
    if (result.failure) {
        // A success clears the failure only for the same field and from the failed revision on:
        // after comments fail at revision 3, a success at 2 leaves the failure standing and one at
        // 3 or 4 clears it.
        text_commit_failure =
            EntryTextCommitFailure{result.field, result.revision, *result.failure};
    } else if (text_commit_failure && text_commit_failure->field == result.field &&
               text_commit_failure->revision <= result.revision) {
        text_commit_failure.reset();
    }
    // The form must take the answer before the exit is checked below, since
    // has_accepted_exit_revisions asks the form.
    auto update =
        apply_live_journal_form_update_for(journal_form->entry_id(), journal_form->attachment(),
                                           journal_form->apply_commit_result(result));
    if (!pending_exit) {
        return update;
    }
    const auto& awaited = result.field == EntryTextField::Observations
                              ? pending_exit->observations_revision
                              : pending_exit->comments_revision;
    // Only a refusal of the exact awaited revision abandons the exit. A refusal of another
    // revision, or of a field that was not awaited, does not; the form stays attached in both
    // cases.
    if (result.failure && awaited == result.revision) {
        pending_exit.reset();
        update.exit_abandoned = true;
        return update;
    }
    if (journal_form->has_accepted_exit_revisions(pending_exit->observations_revision,
                                                  pending_exit->comments_revision)) {
        // The intent is moved out before the reset destroys it, and the reset comes before
        // finishing because begin_pending_exit refuses to start while an exit is pending.
        auto intent = std::move(pending_exit->intent);
        pending_exit.reset();
        return std::move(update).and_(
            finish_pending_exit(std::move(intent), &context, select_first));
    }
    return update;
}

}  // namespace orvella::workspace_activity::screens::tasks
