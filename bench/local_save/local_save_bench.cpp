// A keystroke on its way to disk, on the 26,000-record workspace and on one four times its size:
// an entry's observations edited through the open document as the application edits it, the
// snapshot the conductor takes, the local save task with what the conductor tells it (what the
// edits touched, the avatar references it keeps), the document worker's encrypted incremental
// save, and the pending upload written as the shell's storage executor writes it (temporary
// file, synced, renamed, folder synced; the executor itself would bring the whole shell core into
// the benchmark). `named` is that save; `unnamed` the same save told nothing of what changed, as
// after a repair, a merge or a failed save, when the worker compares every record;
// `after_failure` the save of the next edit after the disk refused the one before (the worker took
// it back, the open document its edits), which names nothing either. The time is
// wall time, since the syncs wait on the disk; the CPU time of the process is the `cpu_ms`
// counter, and `snapshot_ms`, `worker_ms` and `disk_ms` are the wall time of those three parts.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_sync/conductor/active_document.hpp"
#include "app/core/workspace_sync/conductor/assets/kept_asset_references.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/save_workspace_locally/save_workspace_locally.hpp"
#include "bench/documents/open_workspace.hpp"
#include "lib/temporal/date.hpp"

namespace {

namespace save = orvella::workspace_sync::conductor::scheduler::tasks::save_workspace_locally;
using orvella::bench::documents::OpenWorkspace;

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A fresh folder for the storage area, removed with the benchmark.
class StorageRoot {
  public:
    StorageRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvella-local-save-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~StorageRoot() { std::filesystem::remove_all(path_); }
    StorageRoot(const StorageRoot&) = delete;
    StorageRoot& operator=(const StorageRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

void sync_or_throw(int descriptor, const std::filesystem::path& path) {
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        throw std::runtime_error("cannot sync " + path.string());
    }
    ::close(descriptor);
}

// A write request carried out as the shell does: the temporary file written and synced, moved
// over the file, and the folder synced.
orvella::effects::storage::response::StorageResponse write_durably(
    const std::filesystem::path& root, const orvella::effects::storage::StorageRequest& request) {
    const auto& write =
        orvella::get<orvella::effects::storage::StorageRequest::Write>(request.value);
    const auto temporary = root / write.temporary_path.value;
    const auto destination = root / write.path.value;
    std::filesystem::create_directories(destination.parent_path());
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const auto& bytes = write.value.bytes;
    if (file < 0 ||
        ::write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("cannot write " + temporary.string());
    }
    sync_or_throw(file, temporary);
    std::filesystem::rename(temporary, destination);
    sync_or_throw(::open(destination.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                  destination.parent_path());
    return {orvella::effects::storage::response::StorageResponse::Written{}};
}

// Wall seconds spent in the parts of the saves so far: the snapshot copy, the document worker
// and the disk.
struct Parts {
    double snapshot = 0;
    double worker = 0;
    double disk = 0;
};

template <class F>
auto timed(double& total, F work) {
    const auto start = std::chrono::steady_clock::now();
    auto result = work();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

// Carries out the one request of a save's step, handing the worker its request as the core's
// channel does (moved, not copied), and returns the event the answer makes.
save::SaveWorkspaceLocallyTaskEvent answer_request(
    orvella::runtime::Command<save::SaveWorkspaceLocallyTaskEvent> command,
    OpenWorkspace& workspace, const std::filesystem::path& root, Parts& parts) {
    auto operations = std::move(command).take_operations();
    auto& request = orvella::get<1>(operations.at(0));
    auto response = [&] {
        if (auto* document = request.effect.get_if<orvella::effects::document::DocumentRequest>()) {
            return orvella::runtime::EffectPayload::of(timed(parts.worker, [&] {
                return workspace.runtime.process_request(std::move(*document));
            }));
        }
        return orvella::runtime::EffectPayload::of(timed(parts.disk, [&] {
            return write_durably(
                root, *request.effect.get_if<orvella::effects::storage::StorageRequest>());
        }));
    }();
    auto answered = request.answer.deliver(std::move(response));
    if (!answered) {
        throw std::runtime_error("the save's answer did not resolve");
    }
    auto events = std::move(answered).value().take_operations();
    return std::move(orvella::get<0>(events.at(0)));
}

// Runs one local save of the snapshot `state` holds to its completion; returns what the runtime
// saved.
save::SavedWorkspaceProjection save_locally(save::SaveWorkspaceLocallyTaskState state,
                                            OpenWorkspace& workspace,
                                            const orvella::effects::storage::files::RingFile& ring,
                                            const std::filesystem::path& root, Parts& parts) {
    static const auto materials =
        orvella::workspace_sync::conductor::assets::WorkspaceAssetMaterials::from_materials({});
    static const auto directory = orvella::effects::storage::files::layout::WorkspaceDirectoryPath(
        orvella::effects::storage::files::layout::AccountDirectory({"accounts/bench"}));
    state.base_heads = workspace.base_heads();
    auto started = save::SaveWorkspaceLocallyTaskState::start(
        std::move(state), 1, ring,
        {ring.generation,
         orvella::api::workspace::versions::WorkspaceVersionKind::Change,
         orvella::api::workspace::versions::Cursor(1),
         {}},
        workspace.session());
    auto task = std::move(started.state);
    auto command = std::move(started.command);
    for (;;) {
        auto event = answer_request(std::move(command), workspace, root, parts);
        auto outcome = save::SaveWorkspaceLocallyTaskState::update(
            std::move(task), std::move(event), directory, materials);
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            task = std::move(kept->state);
            command = std::move(kept->command);
            continue;
        }
        auto& completion = orvella::get<1>(outcome.arm).transition.value;
        using Completion = save::SaveWorkspaceLocallyTaskState::Completion;
        if (auto* failed = orvella::get_if<Completion::Failed>(&completion)) {
            throw std::runtime_error(
                orvella::workspace_sync::conductor::scheduler::tasks::completion::to_string(
                    failed->failure));
        }
        return std::move(orvella::get<Completion::Completed>(completion).payload.projection);
    }
}

// The open document as the conductor holds it, on the worker's workspace, edited one keystroke at
// a time and saved as the conductor's flush saves it.
class EditedDocument {
  public:
    explicit EditedDocument(OpenWorkspace& workspace)
        : workspace_(workspace),
          document_(orvella::documents::workspace::WorkspaceDocument(*workspace.projection()),
                    workspace.base_heads(), workspace.session()) {
        document_.reconcile_domain_invariants(today_);
    }

    void edit() {
        namespace entry = orvella::domain::work::entry::edit;
        auto next = workspace_.next_edit();
        auto edited = document_.apply(
            entry::EditEntryTextOperation{
                orvella::primitives::string::NonEmptyString::from_optional(next.observations),
                next.entry, entry::EntryTextField::Observations},
            today_);
        if (!edited) {
            throw std::runtime_error(orvella::domain::error::to_string(edited.error()));
        }
    }

    // The save task the flush queues; `named` keeps what the edits touched, else the save is
    // told nothing of it.
    save::SaveWorkspaceLocallyTaskState next_save(bool named, Parts& parts) {
        save::SaveWorkspaceLocallyTaskState state;
        state.document = timed(parts.snapshot, [&] { return document_.take_save_snapshot(); });
        state.edit_generation = document_.edit_generation();
        if (named) {
            state.changes = document_.snapshot_changes();
        }
        state.asset_references = references_.of(document_.cache());
        return state;
    }

    // The disk refused the save of `generation`: the worker takes it back, the open document its
    // edits, and the storage retry admits the next save.
    void refused(std::uint64_t generation) {
        orvella::bench::documents::take_success(
            orvella::get<orvella::effects::document::TakeBackSaveResponse>(
                workspace_.runtime
                    .process_request({orvella::effects::document::TakeBackSaveRequest{
                        orvella::effects::document::DocumentTrace::from_task(1,
                                                                             workspace_.session()),
                        generation}})
                    .value));
        document_.fail_save(orvella::effects::storage::StorageFailureKind::DiskFull);
        document_.admit_save_retry();
    }

    void saved(save::SavedWorkspaceProjection saved) {
        auto heads = saved.heads;
        document_.accept_saved(std::move(saved));
        document_.complete_save();
        workspace_.saved(std::move(heads));
    }

  private:
    const orvella::temporal::date::Date today_ =
        orvella::temporal::date::Date::from_str_unchecked("2026-06-01");
    OpenWorkspace& workspace_;
    orvella::workspace_sync::conductor::active_document::ActiveDocument document_;
    orvella::workspace_sync::conductor::assets::KeptAssetReferences references_;
};

// What the timed save is told of the edits, and what came before it.
enum class Told { Named, Nothing, NothingAfterFailure };

void edit_to_pending_upload(benchmark::State& state, Told told) {
    const bool named = told == Told::Named;
    OpenWorkspace workspace(static_cast<std::size_t>(state.range(0)));
    const orvella::effects::storage::files::RingFile ring{orvella::api::ring::RingGeneration(1),
                                                          {workspace.identity().to_recipient()}};
    const StorageRoot root;
    EditedDocument document(workspace);
    Parts parts;
    // The first save after opening names nothing; the ones timed follow a save.
    document.edit();
    document.saved(
        save_locally(document.next_save(named, parts), workspace, ring, root.path(), parts));
    parts = {};
    double cpu = 0;
    for (auto _ : state) {
        if (told == Told::NothingAfterFailure) {
            state.PauseTiming();
            Parts refused_parts;
            document.edit();
            auto refused = document.next_save(false, refused_parts);
            const auto generation = refused.edit_generation;
            save_locally(std::move(refused), workspace, ring, root.path(), refused_parts);
            document.refused(generation);
            state.ResumeTiming();
        }
        document.edit();
        const auto wall_start = std::chrono::steady_clock::now();
        const double cpu_start = cpu_seconds();
        auto saved =
            save_locally(document.next_save(named, parts), workspace, ring, root.path(), parts);
        cpu += cpu_seconds() - cpu_start;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count());
        document.saved(std::move(saved));
    }
    state.counters["records"] = static_cast<double>(workspace.record_count());
    for (const auto& [name, seconds] :
         {std::pair{"snapshot_ms", parts.snapshot}, std::pair{"worker_ms", parts.worker},
          std::pair{"disk_ms", parts.disk}}) {
        state.counters[name] =
            benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(edit_to_pending_upload, named, Told::Named)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(edit_to_pending_upload, unnamed, Told::Nothing)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(edit_to_pending_upload, after_failure, Told::NothingAfterFailure)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
