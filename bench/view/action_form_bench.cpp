// Typing one character in the action form on the shared workload (2,000 contacts at scale 1) and
// on two and four times as many: the add-action workflow opened for everyone takes the new name,
// and the open workflow's view model (recipient choices of every active contact, the form and its
// recurrence section) is rebuilt and encoded, as the view call writes it after the render.
#include <benchmark/benchmark.h>

#include <string>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"
#include "bench/documents/typed_workspace.hpp"
#include "lib/wire/wire.hpp"

namespace {

namespace ready = orvella::view::authenticated::active::ready;
namespace workflows = orvella::workspace_activity::workflows;
using orvella::localization::Locale;

void ActionFormKeystroke(benchmark::State& state) {
    const auto scale = static_cast<std::size_t>(state.range(0));
    const auto document =
        orvella::bench::documents::typed_workspace(orvella::bench::workload::make_workload(scale));
    const orvella::domain::workspace::WorkspaceReader reader(document);
    const auto today = orvella::temporal::date::Date::from_str_unchecked("2026-06-01");
    using Context = workflows::recipients::RecipientContext;
    auto workflow =
        workflows::WorkspaceActivityWorkflow::add_action(
            Context{Context::Everyone{{orvella::commands::individual::IndividualTarget::User{}}}},
            reader)
            .value();
    auto& form =
        orvella::get<workflows::WorkspaceActivityWorkflow::Action>(workflow.value).workflow.form;
    const ready::avatar::WorkspaceAvatarStatuses avatars;
    std::string name;
    std::size_t bytes = 0;
    for (auto _ : state) {
        name.push_back(name.size() % 2 == 0 ? 'a' : 'b');
        form.update({workflows::action::ActionFormEvent::EditTitle{
                        {name, orvella::forms::forms::text::content::ContentSource::User}}},
                    today);
        const auto view = ready::workspace_activity::active::active_workflow_view_model(
            workflow, reader, avatars, today, Locale::English);
        const auto encoded = orvella::wire::encode(view);
        bytes = encoded.has_value() ? encoded.value().size() : 0;
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(ActionFormKeystroke)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->ArgName("scale")
    ->Unit(benchmark::kMicrosecond);
