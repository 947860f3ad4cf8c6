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
#include "app/core/domain/work/entry/operations.hpp"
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
    benchmark::DoNotOptimize(
        orvella::domain::profile::HistoryHeatmapSnapshot::from_history(history));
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
