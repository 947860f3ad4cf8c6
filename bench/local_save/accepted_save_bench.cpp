// The open document's side of a local save, on the 26,000-record workspace (2,000 contacts) and
// on one four times its size: a contact renamed through the active document, the save's snapshot
// taken, and the save accepted with the snapshot it handed back, as the conductor does once the
// pending upload is on disk. `accept_ms` is the wall time of accepting the save, `held_MiB` the
// heap the active document holds beyond the workspace it was given, and `document_MiB` that of
// one copy of the workspace. `add_contacts_saving_each` gives the heap held per contact added.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/workspace_sync/conductor/active_document.hpp"
#include "bench/documents/typed_workspace.hpp"
#include "lib/temporal/date.hpp"

namespace {

namespace conductor = orvella::workspace_sync::conductor::active_document;
namespace contact = orvella::domain::people::contact;
using orvella::documents::workspace::WorkspaceDocument;

double heap_mib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void accept_local_save(benchmark::State& state) {
    const auto today = orvella::temporal::date::Date::from_str_unchecked("2026-06-01");
    WorkspaceDocument workspace = orvella::bench::documents::typed_workspace(
        orvella::bench::workload::make_workload(static_cast<std::size_t>(state.range(0))));
    const auto target = workspace.contacts.begin()->first;
    const double before_document = heap_mib();
    const WorkspaceDocument measured = workspace;
    const double document = heap_mib() - before_document;
    const double baseline = heap_mib();
    conductor::ActiveDocument active(std::move(workspace), {},
                                     orvella::effects::document::SessionId::generate());
    active.reconcile_domain_invariants(today);
    double accepting = 0;
    std::size_t round = 0;
    for (auto _ : state) {
        auto renamed = active.apply(
            contact::update::UpdateContactOperation::patch(
                target, contact::TextPatch::changed("Name " + std::to_string(round++)), {}, {}, {}),
            today);
        if (!renamed) {
            state.SkipWithError(orvella::domain::error::to_string(renamed.error()).c_str());
            break;
        }
        auto snapshot = active.take_save_snapshot();
        const auto start = std::chrono::steady_clock::now();
        active.accept_saved({std::move(snapshot), {}, active.edit_generation()});
        active.complete_save();
        accepting +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Beyond the workspace moved into it: what the active document keeps beside its cache.
    state.counters["held_MiB"] = heap_mib() - baseline;
    state.counters["document_MiB"] = document;
    state.counters["accept_ms"] =
        benchmark::Counter(accepting * 1000, benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(measured);
}

BENCHMARK(accept_local_save)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A thousand contacts added one at a time on the 1x workspace, each saved and accepted before
// the next: `held_KiB_per_add` is what the open document's heap grew by per added contact.
void add_contacts_saving_each(benchmark::State& state) {
    const auto today = orvella::temporal::date::Date::from_str_unchecked("2026-06-01");
    WorkspaceDocument workspace =
        orvella::bench::documents::typed_workspace(orvella::bench::workload::make_workload(1));
    const double baseline = heap_mib();
    conductor::ActiveDocument active(std::move(workspace), {},
                                     orvella::effects::document::SessionId::generate());
    active.reconcile_domain_invariants(today);
    const double opened = heap_mib();
    std::size_t added = 0;
    for (auto _ : state) {
        auto upserted = active.apply(
            contact::upsert::UpsertContactOperation{
                .first_name = "Added " + std::to_string(added++),
                .last_name = "Contact",
                .context = "",
                .next_action = {contact::ContactNextStep::PlanOn{today}},
                .avatar = std::nullopt,
                .group = orvella::documents::people::group::ContactGroup::Align,
                .today = today,
                .contact_id = std::nullopt},
            today);
        if (!upserted) {
            state.SkipWithError(orvella::domain::error::to_string(upserted.error()).c_str());
            break;
        }
        auto snapshot = active.take_save_snapshot();
        active.accept_saved({std::move(snapshot), {}, active.edit_generation()});
        active.complete_save();
    }
    state.counters["opened_MiB"] = opened - baseline;
    state.counters["held_KiB_per_add"] =
        (heap_mib() - opened) * 1024.0 / static_cast<double>(std::max<std::size_t>(added, 1));
}

BENCHMARK(add_contacts_saving_each)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
