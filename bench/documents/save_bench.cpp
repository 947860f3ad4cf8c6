// The document worker saving one edited journal entry, on the 26,000-record workspace and on ones
// twice and four times its size: what a save costs each edit, and how that grows with the
// workspace. Times are CPU time of the process, which a shared machine disturbs far less than the
// wall clock.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/middleware/document-runtime/engine/document_runtime.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"
#include "bench/documents/typed_workspace.hpp"

namespace {

using namespace orvella::effects::document;
using orvella::document_runtime::engine::DocumentRuntime;
using orvella::documents::id::EntryId;
using orvella::documents::workspace::WorkspaceChanges;
using orvella::documents::workspace::WorkspaceDocument;
using orvella::encryption::passphrase::Identity;
using orvella::encryption::passphrase::Passphrase;
using orvella::encryption::passphrase::PassphrasePayload;

// Saves between two acknowledged uploads: the pending changes each save encrypts stay few, as
// they do when the sync side uploads as it goes.
constexpr std::uint64_t saves_per_upload = 32;

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The answer's value, moved out; a failure stops the benchmark.
template <class Reply>
auto take_success(Reply reply) {
    if (reply.failure() != nullptr) {
        throw std::runtime_error("document worker failed: " + reply.failure()->debug_string());
    }
    return orvella::get<0>(std::move(reply.result));
}

// A document worker with the workspace open, driven as the sync side drives it: every save
// sends the projection the last answer gave, with one journal entry edited.
class OpenWorkspace {
  public:
    explicit OpenWorkspace(std::size_t scale) {
        const auto workload = orvella::bench::workload::make_workload(scale);
        edit_texts_ = workload.edit_texts;
        for (const auto& entry : workload.entries) {
            entries_.push_back(EntryId::from_str(entry.id).value());
        }
        projection_ = orvella::bench::documents::typed_workspace(workload);
        const auto snapshot =
            orvella::document_runtime::engine::create_initial_workspace_snapshot(ring_, projection_)
                .value();
        // The snapshot is the accepted state: opened at its own heads, nothing of it is pending
        // and the first saves encrypt their own changes only, as the later ones do.
        const auto heads = take_success(hydrate(snapshot, {})).heads;
        const auto opened = take_success(hydrate(snapshot, heads));
        base_heads_ = opened.heads;
        session_ = opened.session_id;
        projection_ = opened.workspace;
    }

    std::size_t record_count() const {
        return projection_.contacts.size() + projection_.actions.size() +
               projection_.entries.size();
    }

    // The projection with the next entry's observations rewritten, and that entry named as the
    // save's only change.
    SaveWorkspaceRequest next_save() {
        const auto at = generation_ % entries_.size();
        projection_.entries.at(entries_[at]).observations =
            edit_texts_[generation_ % edit_texts_.size()];
        ++generation_;
        WorkspaceChanges touched;
        touched.entries.push_back(entries_[at]);
        return SaveWorkspaceRequest{base_heads_,
                                    ring_,
                                    std::move(projection_),
                                    DocumentTrace::from_task(1, session_),
                                    generation_,
                                    std::move(touched)};
    }

    // Keeps the saved projection for the next edit; every few saves the server accepts the
    // upload, which becomes the base of the next saves.
    void saved(DocumentResponse response) {
        auto saved = take_success(orvella::get<SaveWorkspaceResponse>(std::move(response.value)));
        projection_ = std::move(saved.workspace);
        if (generation_ % saves_per_upload == 0) {
            take_success(orvella::get<ConsolidateAckResponse>(
                runtime
                    .process_request({ConsolidateAckRequest{saved.heads, ring_,
                                                            DocumentTrace::from_task(1, session_)}})
                    .value));
            base_heads_ = saved.heads;
        }
    }

    DocumentRuntime runtime;

  private:
    HydrateWorkspaceResponse hydrate(const EncryptedPayload& snapshot, DocumentHeads accepted) {
        const orvella::encryption::testing::ScopedScryptWorkFactor cheap_work(4);
        const auto protected_identity =
            identity_.serialize(Passphrase::from_text(std::string(passphrase))).value();
        return orvella::get<HydrateWorkspaceResponse>(
            runtime
                .process_request({HydrateWorkspaceRequest{
                    {protected_identity, PassphrasePayload(std::string(passphrase))},
                    std::move(accepted),
                    snapshot,
                    std::nullopt,
                    std::nullopt,
                    DocumentRequestId::generate()}})
                .value);
    }

    static constexpr std::string_view passphrase = "correct horse";

    Identity identity_ = Identity::generate();
    Recipients ring_{{identity_.to_recipient()}};
    std::vector<EntryId> entries_;
    std::vector<std::string> edit_texts_;
    WorkspaceDocument projection_;
    DocumentHeads base_heads_;
    SessionId session_ = SessionId::generate();
    std::uint64_t generation_ = 0;
};

void save_one_edit(benchmark::State& state) {
    OpenWorkspace workspace(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        DocumentRequest request{workspace.next_save()};
        const double start = cpu_seconds();
        auto response = workspace.runtime.process_request(std::move(request));
        state.SetIterationTime(cpu_seconds() - start);
        workspace.saved(std::move(response));
    }
    state.counters["records"] = static_cast<double>(workspace.record_count());
}

BENCHMARK(save_one_edit)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
