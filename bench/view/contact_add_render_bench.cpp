// One contact added through the integration desk of a ready workspace of 1,250 contacts (and twice
// and four times as many), then the render that follows it: the ready workspace's view model and
// the navigation menu built from the model, encoded in segments as the view call hands them over
// (core_ffi_view_segments) and decoded over the last ones as the shell reads them. `renders` is how
// many renders follow each add: the first shows the new contact, the others nothing new, as the
// answers of the add's save and of its push render again. The counters split an add's wall time
// into the event (event_ms), the builds (build_ms), the encodings (encode_ms) and the shell's
// decoding (decode_ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/integration/request_id.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/testing/ready_harness.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/commands/menus.hpp"
#include "app/core/view/commands/navigation_menu.hpp"
#include "bench/view/wall_shares.hpp"
#include "lib/wire/decode_over.hpp"
#include "lib/wire/segments.hpp"

namespace {

namespace model_ready = orvella::model::initialized::authenticated::active::ready;
namespace ready = orvella::view::authenticated::active::ready;
using orvella::integration::integration::IntegrationEvent;
using orvella::view::commands::NavigationCommandsViewModel;

constexpr std::size_t kContactsAtScaleOne = 1'250;

// A name of the n-th contact that spreads the contacts over the alphabet, so an add lands
// anywhere in the sorted lists.
std::string name_of(std::size_t n) {
    std::string name = "Name";
    for (std::size_t rest = (n * 7'919) % 1'000'003; rest > 0; rest /= 26) {
        name.push_back(static_cast<char>('a' + rest % 26));
    }
    return name;
}

orvella::documents::workspace::WorkspaceDocument workspace_of(std::size_t contacts) {
    auto document = model_ready::testing::harness_workspace(true);
    for (std::size_t n = 0; n < contacts; ++n) {
        document.contacts.emplace(orvella::documents::id::ContactId::generate(),
                                  orvella::documents::people::contact::ContactDocument{
                                      "Contact", name_of(n), {}, {}, {}, {}});
    }
    return document;
}

orvella::commands::request::CommandRequest add_contact(std::size_t n) {
    return {orvella::commands::request::CommandRequest::AddContact{
        {"Added",
         name_of(n),
         "Met through the bus",
         orvella::documents::people::group::ContactGroup::Align,
         {orvella::commands::add_contact::ContactNextAction::PlanOn{
             orvella::domain::date_value::DateValue::from_str("2030-03-14").value()}},
         {}}}};
}

void add(model_ready::testing::ReadyHarness& harness, std::size_t n) {
    const auto id = orvella::integration::request::RequestIdValue::from_uuid(
        orvella::primitives::uuid::Uuid::generate_v4());
    benchmark::DoNotOptimize(harness.ready({model_ready::ReadyActiveModelEvent::Integration{
        {IntegrationEvent::Command{id, add_contact(n)}}}}));
}

// Contacts added through the desk before the measured adds, each with its next step planned, as
// the running application holds them after adds over the bus: one task each in the tasks list.
void seed_tasks(model_ready::testing::ReadyHarness& harness, std::int64_t count) {
    for (std::int64_t n = 0; n < count; ++n) {
        add(harness, 2'000'000 + static_cast<std::size_t>(n));
    }
}

// The shares of an add's wall time.
enum Share : std::size_t { Event, Build, Encode, Decode };
using Shares = orvella::bench::view::WallShares<4>;

// What the shell holds between renders: the last view models it decoded.
struct ShellSide {
    ready::ReadyWorkspaceViewModel workspace;
    NavigationCommandsViewModel navigation;
};

template <class T>
void decode_over(T& held, const orvella::wire::Segments& encoded) {
    if (!orvella::wire::decode_over(held, encoded.segments(), orvella::wire::Side::shell)) {
        throw std::runtime_error("the shell could not decode the view model");
    }
}

void render(model_ready::testing::ReadyHarness& harness, ShellSide& shell, Shares& shares) {
    const auto& device =
        orvella::get<orvella::api::client::ClientSnapshot::Active>(harness.snapshot().value);
    // On the model's own day, as the application renders: on another, every profile the add
    // kept would be built again for that day.
    ready::ReadyWorkspaceStatus status;
    status.today = harness.system().today;
    auto workspace = std::make_shared<const ready::ReadyWorkspaceViewModel>(
        ready::ready_workspace_view_model(harness.model(), status, harness.snapshot(),
                                          *device.account, true,
                                          orvella::localization::Locale::English)
            .value());
    const auto& active =
        *orvella::get<ready::workspace_activity::WorkspaceActivityViewModel::Active>(
             workspace->activity.value)
             .workspace;
    const orvella::domain::workspace::WorkspaceReader reader(
        harness.model().conductor().document().cache());
    auto navigation = std::make_shared<const NavigationCommandsViewModel>(
        orvella::view::commands::navigation_menu(workspace->sidebar, active, &reader, "en"));
    shares.lap(Build);
    const auto workspace_bytes = orvella::wire::encode_segments(std::move(workspace)).value();
    const auto navigation_bytes = orvella::wire::encode_segments(std::move(navigation)).value();
    shares.lap(Encode);
    decode_over(shell.workspace, workspace_bytes);
    decode_over(shell.navigation, navigation_bytes);
    shares.lap(Decode);
}

void AddContactRender(benchmark::State& state) {
    const auto contacts = kContactsAtScaleOne * static_cast<std::size_t>(state.range(0));
    const auto renders = state.range(1);
    model_ready::testing::ReadyHarness harness(workspace_of(contacts));
    seed_tasks(harness, state.range(2));
    ShellSide shell;
    Shares shares;
    render(harness, shell, shares);
    std::size_t added = contacts;
    shares = {};
    for (auto _ : state) {
        shares.start();
        add(harness, ++added);
        shares.lap(Event);
        for (std::int64_t n = 0; n < renders; ++n) {
            render(harness, shell, shares);
        }
    }
    if (shell.navigation.contacts.size() != added + 1 + static_cast<std::size_t>(state.range(2))) {
        state.SkipWithError("the menu does not list every added contact");
    }
    state.counters["event_ms"] = shares.milliseconds_each(Event, state.iterations());
    state.counters["build_ms"] = shares.milliseconds_each(Build, state.iterations());
    state.counters["encode_ms"] = shares.milliseconds_each(Encode, state.iterations());
    state.counters["decode_ms"] = shares.milliseconds_each(Decode, state.iterations());
}

}  // namespace

BENCHMARK(AddContactRender)
    ->ArgsProduct({{1, 2, 4}, {1, 3}, {0}})
    ->Args({1, 1, 1'250})
    ->Args({1, 3, 1'250})
    ->ArgNames({"scale", "renders", "tasks"})
    ->Unit(benchmark::kMillisecond);
