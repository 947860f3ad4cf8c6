// Pulling and applying 200 remote changes on the 26,000-record workspace and on ones two and four
// times its size, each first saved with one change per record: the pull task pages the versions in
// from the server's JSON answer, the document worker merges them into the open workspace and
// encrypts its new snapshot, and the task builds the ring file and accepted workspace it writes.
// The disk writes themselves are answered at once. The time is the wall clock's, what a person
// waits for: the versions open on a few threads side by side. `cpu_ms` gives the process's CPU time
// beside it, which a shared machine disturbs far less, and `ahead_cpu_ms` what the worker spends
// once its answer is out, copying its records ahead of the next answer. At twice the size the
// accepted workspace is the largest the record limit admits; at four times it is refused.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/json/codec.hpp"
#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/pull_workspace_versions/pull_workspace_versions_task.hpp"
#include "app/middleware/document-runtime/engine/document_runtime.hpp"
#include "bench/documents/per_record_snapshot.hpp"
#include "bench/documents/typed_workspace.hpp"
#include "lib/parallel/release.hpp"

namespace {

namespace document = orvella::effects::document;
namespace pull = orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_versions;
namespace versions = orvella::api::workspace::versions;
using orvella::api::ring::RingGeneration;
using orvella::document_runtime::engine::DocumentRuntime;
using orvella::encryption::passphrase::Identity;
using orvella::encryption::passphrase::Passphrase;
using orvella::encryption::passphrase::PassphrasePayload;
using PullProbe = orvella::runtime::testing::Probe<pull::PullWorkspaceVersionsTaskEvent>;

constexpr std::uint32_t remote_changes = 200;
constexpr std::string_view bench_passphrase = "correct horse";

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <class Reply>
auto success_of(Reply reply) {
    if (reply.failure() != nullptr) {
        throw std::runtime_error("document worker failed: " + reply.failure()->debug_string());
    }
    return orvella::get<0>(std::move(reply.result));
}

// One account's workspace at its first snapshot, and 200 changes another device made on it, as
// the server lists them.
class RemoteChanges {
  public:
    explicit RemoteChanges(std::size_t scale) {
        const auto workload = orvella::bench::workload::make_workload(scale);
        auto workspace = orvella::bench::documents::typed_workspace(workload);
        snapshot_ = orvella::bench::documents::per_record_snapshot(ring_, workspace);
        records_ = workspace.contacts.size() + workspace.actions.size() + workspace.entries.size();
        DocumentRuntime first_open;
        snapshot_heads_ = hydrate(first_open, {}).heads;
        DocumentRuntime other_device;
        auto opened = open(other_device);
        auto base = opened.heads;
        auto projection =
            std::make_shared<orvella::documents::workspace::WorkspaceDocument>(opened.workspace);
        versions::GetWorkspaceVersionsResponse page;
        for (std::uint32_t change = 0; change < remote_changes; ++change) {
            const auto entry =
                orvella::documents::id::EntryId::from_str(workload.entries[change].id).value();
            projection->entries.at(entry).observations =
                workload.edit_texts[change % workload.edit_texts.size()];
            auto saved = success_of(orvella::get<document::SaveWorkspaceResponse>(
                other_device
                    .process_request({document::SaveWorkspaceRequest{
                        base, ring_, projection,
                        document::DocumentTrace::from_task(1, opened.session_id), change + 1,
                        std::nullopt}})
                    .value));
            // Each upload accepted at once: every version holds the one edit it made.
            success_of(orvella::get<document::ConsolidateAckResponse>(
                other_device
                    .process_request({document::ConsolidateAckRequest{
                        saved.heads, ring_,
                        document::DocumentTrace::from_task(1, opened.session_id)}})
                    .value));
            base = saved.heads;
            if (saved.workspace != projection) {
                projection = std::make_shared<orvella::documents::workspace::WorkspaceDocument>(
                    *saved.workspace);
            }
            page.versions.push_back({versions::Cursor(change + 2),
                                     {versions::WorkspaceVersionKind::Change,
                                      {RingGeneration(1), std::move(*saved.encrypted_changes)},
                                      {}}});
        }
        const auto text =
            orvella::api::json::Codec<versions::GetWorkspaceVersionsResponse>::write(page).dump();
        page_ = orvella::effects::http::HttpResult{
            orvella::effects::http::HttpResult::Ok{{200, {}, {text.begin(), text.end()}}}};
        accepted_fits_ =
            orvella::effects::storage::files::accepted::AcceptedWorkspaceRecord{
                {},
                *snapshot_,
                {RingGeneration(1),
                 versions::WorkspaceVersionKind::Snapshot,
                 versions::Cursor(1),
                 {}},
                RingGeneration(1)}
                .to_payload()
                .has_value();
    }

    // This device with the workspace open at the snapshot, at the snapshot's own heads, so that
    // nothing of it is a local change.
    document::HydratedWorkspace open(DocumentRuntime& device) const {
        return hydrate(device, snapshot_heads_);
    }

    pull::PullWorkspaceVersionsInputs inputs(const document::SessionId& session) const {
        return {
            session,
            {{RingGeneration(1), {recipient_}},
             identity(),
             orvella::effects::storage::files::layout::WorkspaceDirectoryPath(
                 orvella::effects::storage::files::layout::AccountDirectory({"accounts/bench"})),
             {orvella::effects::environment::RuntimeKind::Production,
              orvella::effects::environment::ApiBaseUrl::from_text("https://api.orvella.test"),
              {}},
             std::nullopt}};
    }

    const orvella::effects::http::HttpResult& page() const { return *page_; }
    std::size_t records() const { return records_; }
    std::size_t snapshot_size() const { return snapshot_->size(); }
    // Whether the accepted workspace fits the durable record limit; a pull that cannot store it
    // ends at that write, refused.
    bool accepted_fits() const { return accepted_fits_; }

  private:
    document::HydratedWorkspace hydrate(DocumentRuntime& device,
                                        document::DocumentHeads accepted) const {
        const orvella::encryption::testing::ScopedScryptWorkFactor cheap_work(4);
        return success_of(orvella::get<document::HydrateWorkspaceResponse>(
            device
                .process_request({document::HydrateWorkspaceRequest{
                    identity(), std::move(accepted), *snapshot_, std::nullopt, std::nullopt,
                    document::DocumentRequestId::generate()}})
                .value));
    }

    document::IdentityDecryptionPayload identity() const {
        const orvella::encryption::testing::ScopedScryptWorkFactor cheap_work(4);
        return {identity_.serialize(Passphrase::from_text(std::string(bench_passphrase))).value(),
                PassphrasePayload(std::string(bench_passphrase))};
    }

    Identity identity_ = Identity::generate();
    orvella::encryption::recipient::Recipient recipient_ = identity_.to_recipient();
    document::Recipients ring_{{recipient_}};
    std::optional<document::EncryptedPayload> snapshot_;
    document::DocumentHeads snapshot_heads_;
    std::optional<orvella::effects::http::HttpResult> page_;
    std::size_t records_ = 0;
    bool accepted_fits_ = false;
};

// Drives the pull task to its end: the page, the apply on this device's worker, the two writes,
// and the pulled workspace installed in place of the open one, as the conductor does. Returns
// why the pull did not complete, if it did not.
std::optional<std::string> pull_and_apply(const RemoteChanges& remote, DocumentRuntime& device,
                                          pull::PullWorkspaceVersionsInputs inputs,
                                          orvella::domain::cache::CachedWorkspaceDocument& open) {
    using Completion = pull::PullWorkspaceVersionsTaskState::Completion;
    auto started = pull::PullWorkspaceVersionsTaskState::start(
        pull::PullWorkspaceVersionsTaskState(
            {pull::VersionPullTarget::Incremental{1, remote_changes + 1, RingGeneration(1)}}),
        std::move(inputs), 1);
    auto task = std::move(started.state);
    auto probe = std::make_unique<PullProbe>(std::move(started.command));
    while (true) {
        // A write the record cannot be encoded for is answered at once, without a request.
        auto events = probe->take_events();
        if (events.empty()) {
            if (probe->is_request<orvella::effects::http::HttpEffect>(0)) {
                (void)probe->answer(0, remote.page());
            } else if (probe->is_request<document::DocumentRequest>(0)) {
                (void)probe->answer(
                    0, device.process_request(probe->request<document::DocumentRequest>(0)));
            } else {
                (void)probe->answer(
                    0, orvella::effects::storage::response::StorageResponse{
                           orvella::effects::storage::response::StorageResponse::Written{}});
            }
            events = probe->take_events();
        }
        auto outcome =
            pull::PullWorkspaceVersionsTaskState::update(std::move(task), std::move(events.at(0)));
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            task = std::move(kept->state);
            probe = std::make_unique<PullProbe>(std::move(kept->command));
            continue;
        }
        auto& completion = orvella::get<1>(outcome.arm).transition;
        if (auto* completed = orvella::get_if<Completion::Completed>(&completion.value)) {
            open.replace(std::move(completed->payload.version.document));
            return std::nullopt;
        }
        if (const auto* failed = orvella::get_if<Completion::Failed>(&completion.value)) {
            return orvella::workspace_sync::conductor::scheduler::tasks::completion::to_string(
                failed->failure);
        }
        return std::string("retry");
    }
}

void pull_200_remote_changes(benchmark::State& state) {
    const RemoteChanges remote(static_cast<std::size_t>(state.range(0)));
    double cpu = 0;
    double ahead = 0;
    for (auto _ : state) {
        DocumentRuntime device;
        auto opened = remote.open(device);
        // What the worker does once its answer to the open is out.
        device.between_requests();
        orvella::domain::cache::CachedWorkspaceDocument open(std::move(opened.workspace));
        // A device reads its identity's stored form from its file; sealing it with the
        // passphrase is not part of a pull.
        auto inputs = remote.inputs(opened.session_id);
        const double cpu_start = cpu_seconds();
        const auto start = std::chrono::steady_clock::now();
        const auto failure = pull_and_apply(remote, device, std::move(inputs), open);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu += cpu_seconds() - cpu_start;
        // The copy the worker makes ahead of its next answer once the pull's is out: no answer
        // waits for it, but it is the pull's work.
        const double ahead_start = cpu_seconds();
        device.between_requests();
        ahead += cpu_seconds() - ahead_start;
        // Freed before the next pull, so that it does not run beside that pull's timing.
        orvella::parallel::wait_for_releases();
        if (failure && remote.accepted_fits()) {
            state.SkipWithError(failure->c_str());
            break;
        }
    }
    if (!remote.accepted_fits()) {
        state.SetLabel("accepted workspace over the record limit: timed to its refused write");
    }
    state.counters["cpu_ms"] = cpu * 1e3 / static_cast<double>(state.iterations());
    state.counters["ahead_cpu_ms"] = ahead * 1e3 / static_cast<double>(state.iterations());
    state.counters["records"] = static_cast<double>(remote.records());
    state.counters["snapshot_bytes"] = static_cast<double>(remote.snapshot_size());
}

BENCHMARK(pull_200_remote_changes)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
