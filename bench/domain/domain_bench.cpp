// The domain rules on the shared workload (26,000 records at scale 1) and on twice and four
// times its size: every projection built from cold, and one typed operation applied with its
// invariant repair and the projection refresh or rebuild it causes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/profile/history.hpp"
#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/action/delete.hpp"
#include "app/core/domain/work/action/edit_series.hpp"
#include "app/core/domain/work/action/end.hpp"
#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/domain/work/entry/operations.hpp"
#include "app/core/domain/work/occurrence/reschedule.hpp"
#include "app/core/domain/work/occurrence/skip.hpp"
#include "app/core/domain/work/task/defer.hpp"
#include "bench/domain/domain_workspace.hpp"

namespace {

using orvella::bench::domain::DomainWorkspace;
using orvella::documents::people::group::ContactGroup;
using orvella::documents::people::individual::IndividualId;
using orvella::domain::cache::CachedWorkspaceDocument;
namespace entry = orvella::domain::work::entry;
namespace contact = orvella::domain::people::contact;

const DomainWorkspace& workspace_at(std::size_t scale) {
    static std::map<std::size_t, DomainWorkspace> built;
    auto found = built.find(scale);
    if (found == built.end()) {
        found = built.emplace(scale, orvella::bench::domain::domain_workspace(scale)).first;
    }
    return found->second;
}

// What the screens read: the work index, the tasks and workspace profiles, every group, 100
// individuals, and one contact's history with its heat-map.
void build_every_projection(const CachedWorkspaceDocument& cached,
                            const DomainWorkspace& workspace) {
    benchmark::DoNotOptimize(cached.work_index());
    benchmark::DoNotOptimize(cached.tasks_profile(workspace.today));
    benchmark::DoNotOptimize(cached.workspace_profile(workspace.today));
    for (const auto group :
         {ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide, ContactGroup::Network}) {
        benchmark::DoNotOptimize(cached.group_profile(group, workspace.today));
    }
    for (std::size_t index = 0; index < 100; ++index) {
        benchmark::DoNotOptimize(cached.individual_profile(
            IndividualId::contact(workspace.contacts[index]), workspace.today));
    }
    const auto history = orvella::domain::profile::HistorySnapshot::for_individual_reader(
        orvella::domain::workspace::WorkspaceReader(cached.document()),
        IndividualId::contact(workspace.contacts.front()));
    benchmark::DoNotOptimize(orvella::domain::profile::HistoryHeatmapSnapshot::from_history(
        history, orvella::temporal::timezone::Timezone::utc()));
}

void cold_projections(benchmark::State& state) {
    const auto& workspace = workspace_at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        CachedWorkspaceDocument cached(workspace.document);
        state.ResumeTiming();
        build_every_projection(cached, workspace);
    }
    state.counters["records"] =
        static_cast<double>(workspace.document.contacts.size() + workspace.document.actions.size() +
                            workspace.document.entries.size());
}

// The heap the allocator has handed out and not had back. The memory a step holds net of the
// process's baseline (the runtime, the generated workspaces) is the difference of two readings.
double heap_mib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

entry::EntryDraft completion_draft() {
    using orvella::primitives::string::NonEmptyString;
    using Text = orvella::documents::OperationValue<entry::OptionalText>;
    return {
        .observations = Text::changed(NonEmptyString::from_str("went well").value()),
        .sentiment = orvella::documents::OperationValue<std::optional<entry::Sentiment>>::changed(
            entry::Sentiment::Positive),
        .comments = Text::changed(NonEmptyString::from_str("next time").value()),
        .next_action = {}};
}

// Completing a journal entry deferred to next week. R = 0: the edit transaction alone, with
// nothing cached. R = 1: with the tasks and workspace profiles cached and read again after each
// completion, as the tasks screen does. R = 2: as 1 while a reader holds the snapshots read
// before the completion, so the cache cannot update them in place.
void complete_entry(benchmark::State& state) {
    const auto& workspace = workspace_at(static_cast<std::size_t>(state.range(0)));
    const auto mode = state.range(1);
    const double baseline = heap_mib();
    CachedWorkspaceDocument cached(workspace.document);
    // Repaired once when opened, as the conductor does after installing a document.
    cached.reconcile_domain_invariants(workspace.today);
    const double document = heap_mib() - baseline;
    std::shared_ptr<const orvella::domain::profile::TasksProfile> held_tasks;
    std::shared_ptr<const orvella::domain::profile::WorkspaceProfile> held_workspace;
    if (mode != 0) {
        held_tasks = cached.tasks_profile(workspace.today);
        held_workspace = cached.workspace_profile(workspace.today);
    }
    const double projections = heap_mib() - baseline - document;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == workspace.open_entries.size()) {
            state.SkipWithError("out of open entries");
            break;
        }
        if (mode != 2) {
            held_tasks.reset();
            held_workspace.reset();
        }
        auto draft = completion_draft();
        draft.next_action =
            orvella::documents::OperationValue<std::optional<entry::NextActionDraft>>::changed(
                entry::NextActionDraft{entry::NextActionDraft::Defer{workspace.today.add_days(7)}});
        auto done = cached.try_edit_transaction(
            entry::complete::CompleteEntryOperation{
                std::move(draft), workspace.open_entries[next++],
                orvella::temporal::time::Instant{1'780'000'000, 0}, workspace.today},
            workspace.today);
        if (!done) {
            state.SkipWithError(orvella::domain::error::to_string(done.error()).c_str());
            break;
        }
        if (mode != 0) {
            held_tasks = cached.tasks_profile(workspace.today);
            held_workspace = cached.workspace_profile(workspace.today);
            benchmark::DoNotOptimize(held_tasks);
            benchmark::DoNotOptimize(held_workspace);
        }
    }
    held_tasks.reset();
    held_workspace.reset();
    state.counters["document_MiB"] = document;
    state.counters["projections_MiB"] = projections;
    // What the completions added to the cached document and projections, per completion.
    state.counters["held_KiB_per_op"] = (heap_mib() - baseline - document - projections) * 1024.0 /
                                        static_cast<double>(std::max<std::size_t>(next, 1));
}

// Renaming a contact: the contact's details change, which the cached profiles showing it follow
// in place; with R = 1 the profiles the screens read are built before the first rename and read
// again after each.
void rename_contact(benchmark::State& state) {
    const auto& workspace = workspace_at(static_cast<std::size_t>(state.range(0)));
    CachedWorkspaceDocument cached(workspace.document);
    // Repaired once when opened, as the conductor does after installing a document.
    cached.reconcile_domain_invariants(workspace.today);
    const auto target = workspace.contacts.front();
    const auto group = workspace.document.contacts.at(target).group;
    if (state.range(1) != 0) {
        cached.tasks_profile(workspace.today);
        cached.workspace_profile(workspace.today);
        cached.individual_profile(IndividualId::contact(target), workspace.today);
        cached.group_profile(group, workspace.today);
    }
    std::size_t round = 0;
    for (auto _ : state) {
        auto renamed = cached.try_edit_transaction(
            contact::update::UpdateContactOperation::patch(
                target, contact::TextPatch::changed("Name " + std::to_string(round++)), {}, {}, {}),
            workspace.today);
        if (!renamed) {
            state.SkipWithError(orvella::domain::error::to_string(renamed.error()).c_str());
            break;
        }
        if (state.range(1) != 0) {
            benchmark::DoNotOptimize(cached.tasks_profile(workspace.today));
            benchmark::DoNotOptimize(cached.workspace_profile(workspace.today));
            benchmark::DoNotOptimize(
                cached.individual_profile(IndividualId::contact(target), workspace.today));
            benchmark::DoNotOptimize(cached.group_profile(group, workspace.today));
        }
    }
}

// The operations besides completion and renaming, each on records of its own in every round.
enum class EditKind {
    RenameContact,
    MoveContact,
    DeactivateContact,
    ActivateContact,
    CreateAction,
    EditAction,
    DeleteAction,
    EndAction,
    CompleteWithNewAction,
    DeferTask,
    RescheduleOccurrence,
    SkipOccurrence,
    EditEntry,
};

// The workspace with the actions of the last 64 open entries recurring weekly from their first
// occurrence, so that they can be skipped and ended; ending needs the history they have.
constexpr std::size_t kWeeklyActions = 64;

const DomainWorkspace& weekly_workspace_at(std::size_t scale) {
    static std::map<std::size_t, DomainWorkspace> built;
    auto found = built.find(scale);
    if (found != built.end()) {
        return found->second;
    }
    DomainWorkspace workspace = workspace_at(scale);
    auto& document = workspace.document;
    const auto open = workspace.open_entries;
    for (std::size_t index = open.size() - kWeeklyActions; index < open.size(); ++index) {
        const auto& occurrence =
            document.occurrences.at(document.entries.at(open[index]).occurrence_id);
        auto first = occurrence.date;
        for (const auto& [id, other] : document.occurrences) {
            if (other.action_id == occurrence.action_id && other.date < first) {
                first = other.date;
            }
        }
        document.actions.at(occurrence.action_id).schedule =
            orvella::documents::work::schedule::Schedule{
                orvella::documents::work::schedule::Schedule::Repeating{
                    {first, "weekly", std::nullopt}}};
    }
    workspace.open_entries.assign(open.end() - kWeeklyActions, open.end());
    return built.emplace(scale, std::move(workspace)).first->second;
}

// One operation of `kind` on the round's own records: the round's open entry (its occurrence,
// action and journal task) or contact. Gives the refusal, if any.
std::optional<std::string> edit_once(CachedWorkspaceDocument& cached,
                                     const DomainWorkspace& workspace, EditKind kind,
                                     std::size_t round,
                                     const std::vector<orvella::documents::id::TaskId>& tasks) {
    using orvella::documents::OperationValue;
    namespace action = orvella::domain::work::action;
    namespace occurrence = orvella::domain::work::occurrence;
    const auto today = workspace.today;
    const auto& document = cached.document();
    const auto& entry_id = workspace.open_entries.at(round);
    // Read only by the kinds that work on the round's entry, which the document still holds.
    const auto occurrence_of_entry = [&] { return document.entries.at(entry_id).occurrence_id; };
    const auto occurrence_of_round = [&] { return document.occurrences.at(occurrence_of_entry()); };
    const auto& contact_id = workspace.contacts.at(round);
    const auto refusal = [](const auto& done) -> std::optional<std::string> {
        if (done) {
            return std::nullopt;
        }
        return orvella::domain::error::to_string(done.error());
    };
    switch (kind) {
        case EditKind::RenameContact:
            return refusal(cached.try_edit_transaction(
                contact::update::UpdateContactOperation::patch(
                    contact_id, contact::TextPatch::changed("Renamed " + std::to_string(round)), {},
                    {}, {}),
                today));
        case EditKind::MoveContact: {
            const auto group = document.contacts.at(contact_id).group;
            return refusal(cached.try_edit_transaction(
                contact::update::UpdateContactOperation::move_group(
                    contact_id,
                    group == ContactGroup::Align ? ContactGroup::Partner : ContactGroup::Align),
                today));
        }
        case EditKind::DeactivateContact:
            return refusal(cached.try_edit_transaction(
                contact::deactivate::DeactivateContactOperation{contact_id}, today));
        case EditKind::ActivateContact:
            return refusal(cached.try_edit_transaction(
                contact::activate::ActivateContactOperation{
                    {contact::ContactNextStep::PlanOn{today.add_days(3)}}, contact_id, today},
                today));
        case EditKind::CreateAction:
            return refusal(cached.try_edit_transaction(
                action::create::CreateActionOperation{
                    .action = {.name = "Bench action " + std::to_string(round),
                               .schedule = {orvella::documents::work::schedule::Schedule::OneTime{
                                   today.add_days(3)}},
                               .target = IndividualId::contact(contact_id)},
                    .today = today},
                today));
        case EditKind::EditAction:
            return refusal(cached.try_edit_transaction(
                action::edit_series::EditActionSeriesOperation{
                    .occurrence_id = occurrence_of_entry(),
                    .name =
                        OperationValue<std::string>::changed("Renamed " + std::to_string(round)),
                    .kind = {},
                    .owner = {},
                    .schedule = {},
                    .date = std::nullopt,
                    .replacement_created = std::nullopt},
                today));
        case EditKind::DeleteAction:
            return refusal(cached.try_edit_transaction(
                action::deletion::DeleteActionOperation{std::nullopt,
                                                        occurrence_of_round().action_id, today},
                today));
        case EditKind::EndAction:
            return refusal(cached.try_edit_transaction(
                action::end::EndActionOperation{occurrence_of_round().action_id}, today));
        case EditKind::CompleteWithNewAction: {
            auto draft = completion_draft();
            draft.next_action = OperationValue<std::optional<entry::NextActionDraft>>::changed(
                entry::NextActionDraft{entry::NextActionDraft::NewAction{
                    {.target = occurrence_of_round().target,
                     .name = "Follow-up " + std::to_string(round),
                     .schedule = {orvella::documents::work::schedule::Schedule::OneTime{
                         today.add_days(7)}}}}});
            return refusal(cached.try_edit_transaction(
                entry::complete::CompleteEntryOperation{
                    std::move(draft), entry_id, orvella::temporal::time::Instant{1'780'000'000, 0},
                    today},
                today));
        }
        case EditKind::DeferTask:
            return refusal(cached.try_edit_transaction(
                orvella::domain::work::task::defer::DeferTaskOperation{today.add_days(5),
                                                                       tasks.at(round)},
                today));
        case EditKind::RescheduleOccurrence:
            return refusal(cached.try_edit_transaction(
                occurrence::RescheduleOccurrenceOperation{today.add_days(5), occurrence_of_entry()},
                today));
        case EditKind::SkipOccurrence:
            return refusal(cached.try_edit_transaction(
                occurrence::SkipOccurrenceOperation{today, occurrence_of_entry()}, today));
        case EditKind::EditEntry:
            return refusal(cached.try_edit_transaction(
                entry::edit::EditEntryTextOperation{
                    orvella::primitives::string::NonEmptyString::from_optional(
                        "noted " + std::to_string(round)),
                    entry_id, entry::edit::EntryTextField::Observations},
                today));
    }
    return "unknown kind";
}

// One operation per round, each on records of its own (see edit_once), with R as for
// complete_entry: 0 nothing cached, 1 the tasks and workspace profiles cached and read again
// after each operation, 2 as 1 while a reader holds the snapshots read before it.
void edit(benchmark::State& state, EditKind kind) {
    const auto& workspace = kind == EditKind::SkipOccurrence || kind == EditKind::EndAction
                                ? weekly_workspace_at(static_cast<std::size_t>(state.range(0)))
                                : workspace_at(static_cast<std::size_t>(state.range(0)));
    const auto mode = state.range(1);
    CachedWorkspaceDocument cached(workspace.document);
    cached.reconcile_domain_invariants(workspace.today);
    const std::size_t rounds = static_cast<std::size_t>(state.max_iterations);
    // The open journal tasks of the rounds' entries, looked up before the timing.
    std::vector<orvella::documents::id::TaskId> tasks;
    for (std::size_t round = 0; round < rounds; ++round) {
        const auto& occurrence_id =
            cached.document().entries.at(workspace.open_entries.at(round)).occurrence_id;
        tasks.push_back(*cached.work_index()->open_journal_task_id_for_occurrence(occurrence_id));
    }
    // Ending or deleting a contact's only next action is refused: each round's contact gets
    // another first.
    if (kind == EditKind::DeleteAction || kind == EditKind::EndAction) {
        for (std::size_t round = 0; round < rounds; ++round) {
            const auto& entry = cached.document().entries.at(workspace.open_entries.at(round));
            const auto target = cached.document().occurrences.at(entry.occurrence_id).target;
            auto created = cached.try_edit_transaction(
                orvella::domain::work::action::create::CreateActionOperation{
                    .action = {.name = "Other next step " + std::to_string(round),
                               .schedule = {orvella::documents::work::schedule::Schedule::OneTime{
                                   workspace.today.add_days(30)}},
                               .target = target},
                    .today = workspace.today},
                workspace.today);
            if (!created) {
                state.SkipWithError(orvella::domain::error::to_string(created.error()).c_str());
                return;
            }
        }
    }
    if (kind == EditKind::ActivateContact) {
        for (std::size_t round = 0; round < rounds; ++round) {
            if (const auto refused =
                    edit_once(cached, workspace, EditKind::DeactivateContact, round, tasks)) {
                state.SkipWithError(refused->c_str());
                return;
            }
        }
    }
    std::shared_ptr<const orvella::domain::profile::TasksProfile> held_tasks;
    std::shared_ptr<const orvella::domain::profile::WorkspaceProfile> held_workspace;
    if (mode != 0) {
        held_tasks = cached.tasks_profile(workspace.today);
        held_workspace = cached.workspace_profile(workspace.today);
    }
    std::size_t round = 0;
    std::size_t rebuilt = 0;
    for (auto _ : state) {
        const std::weak_ptr<const orvella::domain::profile::TasksProfile> followed = held_tasks;
        if (mode != 2) {
            held_tasks.reset();
            held_workspace.reset();
        }
        if (const auto refused = edit_once(cached, workspace, kind, round++, tasks)) {
            state.SkipWithError(refused->c_str());
            break;
        }
        if (mode != 0) {
            held_tasks = cached.tasks_profile(workspace.today);
            held_workspace = cached.workspace_profile(workspace.today);
            benchmark::DoNotOptimize(held_tasks);
            benchmark::DoNotOptimize(held_workspace);
            // Without a holder the cache updates its own profile; a new one was built again.
            rebuilt += mode == 1 && held_tasks != followed.lock() ? 1U : 0U;
        }
    }
    // The share of operations after which the tasks profile was built from every record.
    state.counters["tasks_rebuilt"] = static_cast<double>(rebuilt) / static_cast<double>(round);
}

}  // namespace

// Arguments: the workspace scale and, for the operations, R as described above (rename_contact:
// R = 1 reads again what the screens show, R = 0 times the edit transaction alone).
BENCHMARK(cold_projections)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(complete_entry)
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(complete_entry)
    ->ArgsProduct({{1, 2, 4}, {2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(rename_contact)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(rename_contact)
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

#define ORVELLA_EDIT_BENCHMARK(name, kind)        \
    BENCHMARK_CAPTURE(edit, name, EditKind::kind) \
        ->ArgsProduct({{1, 2, 4}, {0, 1, 2}})     \
        ->Unit(benchmark::kMillisecond)           \
        ->Iterations(10)                          \
        ->Repetitions(3)                          \
        ->ReportAggregatesOnly()
ORVELLA_EDIT_BENCHMARK(rename_contact, RenameContact);
ORVELLA_EDIT_BENCHMARK(move_contact, MoveContact);
ORVELLA_EDIT_BENCHMARK(deactivate_contact, DeactivateContact);
ORVELLA_EDIT_BENCHMARK(activate_contact, ActivateContact);
ORVELLA_EDIT_BENCHMARK(create_action, CreateAction);
ORVELLA_EDIT_BENCHMARK(edit_action, EditAction);
ORVELLA_EDIT_BENCHMARK(delete_action, DeleteAction);
ORVELLA_EDIT_BENCHMARK(end_action, EndAction);
ORVELLA_EDIT_BENCHMARK(complete_with_new_action, CompleteWithNewAction);
ORVELLA_EDIT_BENCHMARK(defer_task, DeferTask);
ORVELLA_EDIT_BENCHMARK(reschedule_occurrence, RescheduleOccurrence);
ORVELLA_EDIT_BENCHMARK(skip_occurrence, SkipOccurrence);
ORVELLA_EDIT_BENCHMARK(edit_entry, EditEntry);
