// A sidebar search keystroke on the shared workload (2,000 contacts at scale 1) and on two and four
// times as many: the sidebar's filter takes the search text, the sidebar is rebuilt from the
// workspace profile and the contact rows of earlier renders (both kept between renders, as the
// ready model's projection cache keeps them; the whole list is rendered once, untimed, as the
// window shows it before anything is typed) and encoded in segments inside a ready workspace view
// model, as the view call hands it to the shell after the render (core_ffi_view_segments), then
// freed. The counters split each keystroke's wall time into those three shares (build_ms,
// encode_ms, drop_ms) and give the encoded size (bytes), the segments written (segments) and the
// flat encoding of the same view model (flat_encode_ms, what core_ffi_view writes), timed after the
// keystrokes so that its megabytes do not push their rows out of the cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/primitives/string.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_from_profile.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_row_memo.hpp"
#include "app/core/workspace_activity/activity/sidebar_contacts.hpp"
#include "bench/documents/typed_workspace.hpp"
#include "bench/view/wall_shares.hpp"
#include "lib/wire/segments.hpp"
#include "lib/wire/wire.hpp"

namespace {

namespace ready = orvella::view::authenticated::active::ready;
using orvella::localization::Locale;

const char* const kSearches[] = {"", "hopper", "ada hop"};

// The shares of a keystroke's wall time.
enum Share : std::size_t { Build, Encode, Drop, FlatEncode };
using Shares = orvella::bench::view::WallShares<4>;

void SidebarSearchKeystroke(benchmark::State& state) {
    const auto scale = static_cast<std::size_t>(state.range(0));
    const std::string search = kSearches[state.range(1)];
    const auto document =
        orvella::bench::documents::typed_workspace(orvella::bench::workload::make_workload(scale));
    const orvella::domain::workspace::WorkspaceReader reader(document);
    const auto profile = orvella::domain::profile::WorkspaceProfile::from_document(
        document, orvella::temporal::date::Date::from_str_unchecked("2026-06-01"));
    const ready::avatar::WorkspaceAvatarStatuses avatars;
    ready::sidebar::SidebarRowMemo kept_rows;
    const auto render = [&](const std::string& text) {
        auto filter = orvella::workspace_activity::activity::SidebarContactsFilter{}.with_search(
            orvella::primitives::string::NonEmptyString::from_optional(text));
        ready::ReadyWorkspaceViewModel workspace;
        workspace.sidebar = ready::sidebar::sidebar_view_model_from_profile(
            profile, reader, filter, {text, {}}, avatars,
            ready::sidebar::sidebar_status_view_model(
                orvella::view::authenticated::cloud_session::ConnectionStatusViewModel::Online,
                ready::sidebar::WorkspaceConductorSyncStatusViewModel::Synced, 7, Locale::English),
            {std::nullopt, {}, true, std::nullopt, std::nullopt}, Locale::English, kept_rows);
        return workspace;
    };
    const auto shown = orvella::wire::encode(render(""));
    benchmark::DoNotOptimize(shown);
    std::size_t rows = 0;
    std::size_t bytes = 0;
    std::size_t segments = 0;
    Shares shares;
    for (auto _ : state) {
        shares.start();
        auto workspace = std::make_shared<const ready::ReadyWorkspaceViewModel>(render(search));
        rows = workspace->sidebar.contact_pagination.total_matches;
        shares.lap(Build);
        {
            const auto encoded = orvella::wire::encode_segments(workspace);
            segments = encoded ? encoded->segments().size() : 0;
            benchmark::DoNotOptimize(encoded);
            shares.lap(Encode);
            workspace.reset();
            // The segments keep the view model until the shell hands them back.
        }
        shares.lap(Drop);
    }
    constexpr int kFlatEncodings = 5;
    const auto workspace = render(search);
    shares.start();
    for (int encoding = 0; encoding < kFlatEncodings; ++encoding) {
        const auto flat = orvella::wire::encode(workspace);
        bytes = flat ? flat->size() : 0;
        benchmark::DoNotOptimize(flat);
    }
    shares.lap(FlatEncode);
    state.counters["build_ms"] = shares.milliseconds_each(Build, state.iterations());
    state.counters["encode_ms"] = shares.milliseconds_each(Encode, state.iterations());
    state.counters["drop_ms"] = shares.milliseconds_each(Drop, state.iterations());
    state.counters["flat_encode_ms"] = shares.milliseconds_each(FlatEncode, kFlatEncodings);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(SidebarSearchKeystroke)
    ->ArgsProduct({{1, 2, 4}, {0, 1, 2}})
    ->ArgNames({"scale", "search"})
    ->Unit(benchmark::kMicrosecond);
