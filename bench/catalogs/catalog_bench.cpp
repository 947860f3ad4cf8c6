// Lookups with locale fallback through a library's catalog, and the first use of each module
// (writing back and unpacking all its tables), measured on fresh backends over the same data.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "app/core/strings/account_strings/modules.hpp"
#include "app/core/strings/action_strings/catalog.hpp"
#include "app/core/strings/action_strings/modules.hpp"
#include "app/core/strings/auth_strings/modules.hpp"
#include "app/core/strings/catalog/backend.hpp"
#include "app/core/strings/catalog/source.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/strings/common_strings/modules.hpp"
#include "app/core/strings/contact_strings/modules.hpp"
#include "app/core/strings/onboarding_strings/modules.hpp"
#include "app/core/strings/security_strings/modules.hpp"
#include "app/core/strings/task_strings/modules.hpp"
#include "app/core/strings/workspace_activity/modules.hpp"

namespace {

using orvella::strings::catalog::Backend;
using orvella::strings::catalog::ModuleSource;

// One locale and key pair to look up. The views point at string literals, so the table owns no
// text.
struct Lookup {
    std::string_view locale;
    std::string_view key;
};

// Each needs parents or English: a regional override table, a script table and its parent, a
// tag no module has, and the shared Portuguese table.
constexpr std::array<Lookup, 6> action_lookups{{
    {"de-CH", "active.action.add_title"},
    {"zh-Hant-HK", "active.action.cancel"},
    {"zh-Hant-HK", "active.action.name_label"},
    {"en-CA", "active.action.owner_label"},
    {"pt-BR", "active.action.cancel"},
    {"sr-Latn", "active.action.save"},
}};

// Spreads the iterations over the whole table, so the reported time is an average over the
// different fallback paths and not the cost of any single one.
void lookup_with_fallback(benchmark::State& state) {
    std::size_t at = 0;
    for (auto _ : state) {
        const Lookup& lookup = action_lookups[at];
        benchmark::DoNotOptimize(
            orvella::action_strings::catalog::try_translate(lookup.locale, lookup.key));
        // Steps through 0 to 5 and then back to 0, so the index stays within the six entries.
        at = at + 1 == action_lookups.size() ? 0 : at + 1;
    }
}
// Runs the measurement nine times and reports only the aggregates, such as mean, median and
// standard deviation.
BENCHMARK(lookup_with_fallback)->Repetitions(9)->ReportAggregatesOnly(true);

// The last module of a five-module library: every earlier module is probed first.
void lookup_in_a_later_module(benchmark::State& state) {
    // Repeats one fixed lookup. The ${applicationName} part is literal key text, and nothing is
    // substituted into it here.
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvella::common_strings::catalog::try_translate(
            "zh-Hans", "app_intents.phrases.open_group ${applicationName}"));
    }
}
BENCHMARK(lookup_in_a_later_module)->Repetitions(9)->ReportAggregatesOnly(true);

// Holds the function that returns the source, not the source itself, so building the table calls
// none of them.
struct NamedModule {
    const char* name;
    const ModuleSource& (*source)();
};

// The position in this table is the benchmark's argument, so reordering entries changes which
// module a number selects. The size must match the entries: a larger one would leave null names
// and function pointers at the end, which first_use would then call.
const std::array<NamedModule, 21> modules{{
    {"account_strings::settings", &orvella::account_strings::settings::source},
    {"account_strings::devices", &orvella::account_strings::devices::source},
    {"account_strings::deletion", &orvella::account_strings::deletion::source},
    {"account_strings::plural", &orvella::account_strings::plural::source},
    {"action_strings::texts", &orvella::action_strings::texts::source},
    {"action_strings::plural", &orvella::action_strings::plural::source},
    {"auth_strings::texts", &orvella::auth_strings::texts::source},
    {"auth_strings::plural", &orvella::auth_strings::plural::source},
    {"common_strings::interface", &orvella::common_strings::interface::source},
    {"common_strings::intent_metadata", &orvella::common_strings::intent_metadata::source},
    {"common_strings::intent_errors", &orvella::common_strings::intent_errors::source},
    {"common_strings::intent_summaries", &orvella::common_strings::intent_summaries::source},
    {"common_strings::shortcuts", &orvella::common_strings::shortcuts::source},
    {"common_strings::plural", &orvella::common_strings::plural::source},
    {"contact_strings::texts", &orvella::contact_strings::texts::source},
    {"contact_strings::plural", &orvella::contact_strings::plural::source},
    {"onboarding_strings::texts", &orvella::onboarding_strings::texts::source},
    {"security_strings::texts", &orvella::security_strings::texts::source},
    {"task_strings::texts", &orvella::task_strings::texts::source},
    {"task_strings::plural", &orvella::task_strings::plural::source},
    {"workspace_activity::texts", &orvella::workspace_activity::texts::source},
}};

void first_use(benchmark::State& state) {
    // The index is not bounds-checked, so the registered range must stay within the table.
    const NamedModule& module = modules[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(module.name);
    // Fetched before the loop, so obtaining the source is not part of the measured time.
    const ModuleSource& source = module.source();
    for (auto _ : state) {
        // Each iteration needs a new backend, since a reused one would have its tables unpacked
        // already and only the first pass would measure a first use. Its construction is timed
        // too.
        auto backend = std::make_unique<Backend>(source);
        benchmark::DoNotOptimize(backend->translate("en", "first.use"));
        // The backend is freed while the clock is stopped. Left to the end of the loop body, its
        // destruction would be counted as part of the first use.
        state.PauseTiming();
        backend.reset();
        state.ResumeTiming();
    }
}
// DenseRange includes both ends, hence the minus one: 21 modules give arguments 0 to 20. Each is
// repeated five times, and only the aggregates are reported, labelled with the module's name.
BENCHMARK(first_use)
    ->DenseRange(0, static_cast<int>(modules.size()) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
