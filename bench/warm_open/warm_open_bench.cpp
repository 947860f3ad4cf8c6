// A warm open at the workload's scales (1x is about 26,000 records, saved with one change per
// record): the accepted workspace file read and decoded, its snapshot decrypted and loaded by the
// document worker, the conductor started over the document, and the first projections the ready
// screens read. A workspace whose
// record exceeds the durable record limit (5 MiB) cannot be stored: the second benchmark opens
// the same snapshot from memory, so every scale gives the cost past the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"
#include "app/middleware/document-runtime/engine/document_runtime.hpp"
#include "bench/documents/per_record_snapshot.hpp"
#include "bench/documents/typed_workspace.hpp"
#include "bench/workload/workspace_workload.hpp"

namespace orvella::bench::warm_open {
namespace {

constexpr auto warm_open_passphrase = "correct horse";

encryption::encrypted_payload::EncryptedPayload protect(
    const encryption::passphrase::Identity& identity) {
    const encryption::testing::ScopedScryptWorkFactor cheap_work(4);
    return identity
        .serialize(encryption::passphrase::Passphrase::from_text(std::string(warm_open_passphrase)))
        .value();
}

// The accepted workspace of one scale as the device stores it, with the identity that opens it.
struct StoredWorkspace {
    encryption::passphrase::Identity identity = encryption::passphrase::Identity::generate();
    encryption::encrypted_payload::EncryptedPayload protected_identity = protect(identity);
    std::optional<effects::storage::files::accepted::AcceptedWorkspaceRecord> record;
    // Empty when the record is over the limit.
    std::string path;
    std::size_t records = 0;

    explicit StoredWorkspace(std::size_t scale) {
        const auto workspace = documents::typed_workspace(workload::make_workload(scale));
        records = workspace.contacts.size() + workspace.actions.size() + workspace.entries.size();
        const encryption::recipient::Recipients ring{{identity.to_recipient()}};
        const api::ring::RingGeneration generation(1);
        record = effects::storage::files::accepted::AcceptedWorkspaceRecord{
            {},
            documents::per_record_snapshot(ring, workspace),
            {generation,
             api::workspace::versions::WorkspaceVersionKind::Snapshot,
             api::workspace::versions::Cursor(1),
             {}},
            generation};
        auto payload = record->to_payload();
        if (!payload) {
            return;
        }
        path = "/tmp/orvella_warm_open_" + std::to_string(scale) + ".workspace";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(payload->bytes.data()),
                   static_cast<std::streamsize>(payload->bytes.size()));
    }
    ~StoredWorkspace() {
        if (!path.empty()) {
            std::remove(path.c_str());
        }
    }
    StoredWorkspace(const StoredWorkspace&) = delete;
    StoredWorkspace& operator=(const StoredWorkspace&) = delete;
};

effects::storage::files::accepted::AcceptedWorkspaceRecord read_record(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    effects::storage::payload::StoragePayload payload{
        {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}};
    return effects::storage::files::accepted::AcceptedWorkspaceRecord::from_payload(
               std::move(payload))
        .value();
}

// Decrypts and loads the record's snapshot, starts the conductor and reads the first projections;
// the conductor is returned, as an open keeps it.
workspace_sync::conductor::WorkspaceConductor open_record(
    document_runtime::engine::DocumentRuntime& runtime, const StoredWorkspace& stored,
    effects::storage::files::accepted::AcceptedWorkspaceRecord record) {
    const auto today = temporal::date::Date::from_str_unchecked("2026-03-10");
    auto answer = orvella::get<effects::document::HydrateWorkspaceResponse>(
        runtime
            .process_request({effects::document::HydrateWorkspaceRequest{
                {stored.protected_identity,
                 encryption::passphrase::PassphrasePayload(std::string(warm_open_passphrase))},
                record.heads,
                record.encrypted_snapshot,
                std::nullopt,
                std::nullopt,
                effects::document::DocumentRequestId::generate()}})
            .value);
    if (answer.failure() != nullptr) {
        throw std::runtime_error("hydrate failed: " + answer.failure()->debug_string());
    }
    auto hydrated = orvella::get<0>(std::move(answer.result));
    auto checkpoint =
        workspace_sync::conductor::sync::WorkspaceSyncCheckpoint::from_disk_entry(record);
    auto started = workspace_sync::conductor::WorkspaceConductor::start(
        {std::move(hydrated.workspace),
         std::move(hydrated.heads),
         std::move(hydrated.session_id),
         {},
         std::move(checkpoint),
         std::nullopt,
         std::nullopt,
         std::nullopt},
        workspace_sync::conductor::ring::RingFilePersistence(
            {record.manifest.ring_generation, {stored.identity.to_recipient()}}),
        model::testing::sample_scope().workspace_directory());
    auto& conductor = started.first;
    conductor.reconcile_domain_invariants(today);
    benchmark::DoNotOptimize(conductor.document().cache().tasks_profile(today));
    benchmark::DoNotOptimize(conductor.document().cache().workspace_profile(today));
    return std::move(conductor);
}

// A device opens its workspace once per process: the open before, its conductor and the document
// the worker holds, are dropped untimed.
void close_untimed(benchmark::State& state, document_runtime::engine::DocumentRuntime& runtime,
                   workspace_sync::conductor::WorkspaceConductor opened) {
    state.PauseTiming();
    { const auto dropped = std::move(opened); }
    runtime.process_request({effects::document::ResetRuntimeRequest{}});
    state.ResumeTiming();
}

void BM_WarmOpen(benchmark::State& state) {
    const StoredWorkspace stored(static_cast<std::size_t>(state.range(0)));
    if (stored.path.empty()) {
        state.SkipWithError("the accepted workspace exceeds the durable record limit");
        return;
    }
    const encryption::testing::ScopedScryptWorkFactor cheap_work(4);
    document_runtime::engine::DocumentRuntime runtime;
    for (auto _ : state) {
        close_untimed(state, runtime, open_record(runtime, stored, read_record(stored.path)));
    }
    state.counters["records"] = static_cast<double>(stored.records);
}

void BM_WarmOpenFromMemory(benchmark::State& state) {
    const StoredWorkspace stored(static_cast<std::size_t>(state.range(0)));
    const encryption::testing::ScopedScryptWorkFactor cheap_work(4);
    document_runtime::engine::DocumentRuntime runtime;
    for (auto _ : state) {
        close_untimed(state, runtime, open_record(runtime, stored, *stored.record));
    }
    state.counters["records"] = static_cast<double>(stored.records);
}

// CPU time of the whole process: a load reads its save on a second thread.
BENCHMARK(BM_WarmOpen)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_WarmOpenFromMemory)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace orvella::bench::warm_open
