// core_ffi_view on a settled screen: the root view model built from the model and encoded, as the
// shell reads it after every render, then decoded by the shell's side. The decoding is included,
// so each figure is an upper bound of the core's part.
#include <benchmark/benchmark.h>

#include "app/core/model/event.hpp"
#include "app/core/view/view_model.hpp"
#include "tests/support/scripted_shell.hpp"

namespace {

using orvella::testing::support::ScriptedShell;

orvella::model::Event start_event() {
    using orvella::effects::time::timezone::Timezone;
    using orvella::effects::time::timezone::TimezoneSelection;
    orvella::model::Event::Start start;
    start.timezone = TimezoneSelection{TimezoneSelection::Overridden{Timezone{Timezone::Utc{}}}};
    return orvella::model::Event{std::move(start)};
}

// A fresh install without a server settles on the e-mail entry of signing in.
void CoreFfiViewSignInStage(benchmark::State& state) {
    ScriptedShell shell(orvella::temporal::time::Instant{1'773'144'000, 0});
    shell.send(start_event());
    if (!shell.run_until(
            [](const orvella::view::ViewModel& view) { return view.stage.value.index() == 2; })) {
        state.SkipWithError("the sign-in stage was not reached");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(shell.view());
    }
}

}  // namespace

BENCHMARK(CoreFfiViewSignInStage)->Unit(benchmark::kMicrosecond);
