// The document worker saving one edited journal entry, on the 26,000-record workspace and on ones
// twice and four times its size: what a save costs each edit, and how that grows with the
// workspace. Times are CPU time of the process, which a shared machine disturbs far less than the
// wall clock.
#include <benchmark/benchmark.h>

#include <ctime>
#include <utility>

#include "bench/documents/open_workspace.hpp"

namespace {

using orvella::bench::documents::OpenWorkspace;
using orvella::bench::documents::take_success;
using orvella::effects::document::DocumentRequest;
using orvella::effects::document::SaveWorkspaceResponse;

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void save_one_edit(benchmark::State& state) {
    OpenWorkspace workspace(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        DocumentRequest request{workspace.next_save()};
        const double start = cpu_seconds();
        auto response = workspace.runtime.process_request(std::move(request));
        state.SetIterationTime(cpu_seconds() - start);
        auto saved = take_success(orvella::get<SaveWorkspaceResponse>(std::move(response.value)));
        workspace.saved(std::move(saved.workspace), std::move(saved.heads));
    }
    state.counters["records"] = static_cast<double>(workspace.record_count());
}

BENCHMARK(save_one_edit)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
