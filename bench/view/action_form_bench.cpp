// Typing one character in the action form on the shared workload (2,000 contacts at scale 1) and
// on two and four times as many: the add-action workflow opened for everyone takes the new name,
// and the open workflow's view model (recipient choices of every active contact, the form and its
// recurrence section) is rebuilt and encoded, as the view call writes it after the render. The
// render hands it the workspace profile as the projection cache shares it, so the form keeps its
// recipient choices between keystrokes; the first render, untimed, builds them.
// `ActionFormParts` times each share of that on its own: `part:0` the recipients listed and sorted
// (`all_recipients`), 1 the view model built as a keystroke builds it (the choices kept), 2 the
// built view model encoded, 3 the built view model copied (the ready render copies the workflow's
// view model once), 4 the view model built with its choices built anew (after another recipient
// was chosen or the people changed).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/workspace_activity/workflows/recipients.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"
#include "bench/documents/typed_workspace.hpp"
#include "lib/wire/wire.hpp"

namespace {

namespace ready = orvella::view::authenticated::active::ready;
namespace workflows = orvella::workspace_activity::workflows;
using orvella::localization::Locale;

const auto today = orvella::temporal::date::Date::from_str_unchecked("2026-06-01");

orvella::documents::workspace::WorkspaceDocument workspace(const benchmark::State& state) {
    return orvella::bench::documents::typed_workspace(
        orvella::bench::workload::make_workload(static_cast<std::size_t>(state.range(0))));
}

std::shared_ptr<const orvella::domain::profile::WorkspaceProfile> people(
    const orvella::documents::workspace::WorkspaceDocument& document) {
    return std::make_shared<const orvella::domain::profile::WorkspaceProfile>(
        orvella::domain::profile::WorkspaceProfile::from_document(document, today));
}

workflows::WorkspaceActivityWorkflow add_action_for_everyone(
    const orvella::domain::workspace::WorkspaceReader& reader) {
    using Context = workflows::recipients::RecipientContext;
    return workflows::WorkspaceActivityWorkflow::add_action(
               Context{
                   Context::Everyone{{orvella::commands::individual::IndividualTarget::User{}}}},
               reader)
        .value();
}

void ActionFormKeystroke(benchmark::State& state) {
    const auto document = workspace(state);
    const orvella::domain::workspace::WorkspaceReader reader(document);
    const auto snapshot = people(document);
    auto workflow = add_action_for_everyone(reader);
    auto& form =
        orvella::get<workflows::WorkspaceActivityWorkflow::Action>(workflow.value).workflow.form;
    const ready::avatar::WorkspaceAvatarStatuses avatars;
    const auto first = ready::workspace_activity::active::active_workflow_view_model(
        workflow, reader, avatars, today, Locale::English, snapshot);
    benchmark::DoNotOptimize(orvella::wire::encode(first));
    std::string name;
    std::size_t bytes = 0;
    for (auto _ : state) {
        name.push_back(name.size() % 2 == 0 ? 'a' : 'b');
        form.update({workflows::action::ActionFormEvent::EditTitle{
                        {name, orvella::forms::forms::text::content::ContentSource::User}}},
                    today);
        const auto view = ready::workspace_activity::active::active_workflow_view_model(
            workflow, reader, avatars, today, Locale::English, snapshot);
        const auto encoded = orvella::wire::encode(view);
        bytes = encoded.has_value() ? encoded.value().size() : 0;
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void ActionFormParts(benchmark::State& state) {
    const auto document = workspace(state);
    const orvella::domain::workspace::WorkspaceReader reader(document);
    const auto snapshot = people(document);
    const auto workflow = add_action_for_everyone(reader);
    const ready::avatar::WorkspaceAvatarStatuses avatars;
    const auto build = [&] {
        return ready::workspace_activity::active::active_workflow_view_model(
            workflow, reader, avatars, today, Locale::English, snapshot);
    };
    const auto view = build();
    benchmark::DoNotOptimize(orvella::wire::encode(view));
    for (auto _ : state) {
        switch (state.range(1)) {
            case 0:
                benchmark::DoNotOptimize(workflows::recipients::all_recipients(reader));
                break;
            case 1:
                benchmark::DoNotOptimize(build());
                break;
            case 2:
                benchmark::DoNotOptimize(orvella::wire::encode(view));
                break;
            case 3: {
                auto copy = view;
                benchmark::DoNotOptimize(copy);
                break;
            }
            default:
                benchmark::DoNotOptimize(
                    ready::workspace_activity::active::active_workflow_view_model(
                        workflow, reader, avatars, today, Locale::English, nullptr));
        }
    }
}

}  // namespace

BENCHMARK(ActionFormParts)
    ->ArgsProduct({{1, 2, 4}, {0, 1, 2, 3, 4}})
    ->ArgNames({"scale", "part"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ActionFormKeystroke)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->ArgName("scale")
    ->Unit(benchmark::kMicrosecond);
