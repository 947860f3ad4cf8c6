// core_ffi_view on a settled screen: the root view model built from the model and encoded, as the
// shell reads it after every render, then decoded by the shell's side. The decoding is included,
// so each figure is an upper bound of the core's part.
#include <benchmark/benchmark.h>

#include <string>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/view_model.hpp"
#include "lib/wire/wire.hpp"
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

// An account of ten admitted devices, one client each, beside this application's own client.
orvella::api::client::AccountSnapshot ten_devices(const orvella::api::client::ClientSnapshot& own) {
    using namespace orvella::api::client;
    const auto& active = get<ClientSnapshot::Active>(own.value);
    AccountSnapshot account{active.account->user, {}};
    account.devices.push_back({own.client().device,
                               {{own.client().id,
                                 details::ShellType::Linux,
                                 ClientAccessState::Active,
                                 {1'773'133'200, 0},
                                 {1'773'046'800, 0}}}});
    for (char device = '0'; device <= '9'; ++device) {
        const std::string tail = std::string("00000000-0000-4000-8000-00000000000") + device;
        account.devices.push_back(
            {{orvella::api::id::DevicePublicId::from_str(tail).value(),
              update::DeviceName::try_from(std::string("Device ") + device).value()},
             {{orvella::api::id::ClientPublicId::from_str(tail).value(),
               details::ShellType::Web,
               ClientAccessState::Active,
               {1'773'133'200, 0},
               {1'773'046'800, 0}}}});
    }
    return account;
}

// The account screen with ten admitted devices, built and encoded as the view call does for it.
// The model has no opened workspace yet through which the byte interface would reach the
// screen, so the screen's own builder and encoder are measured, without the shell's decoding.
void AccountScreenTenDevices(benchmark::State& state) {
    using orvella::api::client::ClientAccessState;
    const auto snapshot = orvella::model::testing::sample_snapshot(ClientAccessState::Active);
    const auto account = ten_devices(snapshot);
    for (auto _ : state) {
        const auto screen = orvella::view::authenticated::account_status::account_screen_view_model(
            snapshot, account, true, false, orvella::localization::Locale::German);
        benchmark::DoNotOptimize(orvella::wire::encode(screen));
    }
}

}  // namespace

BENCHMARK(CoreFfiViewSignInStage)->Unit(benchmark::kMicrosecond);
BENCHMARK(AccountScreenTenDevices)->Unit(benchmark::kMicrosecond);
