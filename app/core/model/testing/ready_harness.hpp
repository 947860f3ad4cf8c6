// For the ready model's routing tests: a ready model over a small workspace accepted at ring
// generation 2, given the sample active snapshot and an unlocked identity. Each update's requests
// come back as texts; its probe stays for the test to answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/domain/workspace/writer.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::model::initialized::authenticated::active::ready::testing {

using HarnessProbe = runtime::testing::Probe<ReadyActiveModelEvent>;

// The user Ada Lovelace and, once onboarded, her contact Grace Hopper.
inline documents::workspace::WorkspaceDocument harness_workspace(bool onboarded) {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {"align", "partner", "guide", "network"});
    if (onboarded) {
        document.stage = documents::workspace::Stage::Active;
        document.contacts.emplace(
            documents::id::ContactId::generate(),
            documents::people::contact::ContactDocument{"Grace", "Hopper", {}, {}, {}, {}});
    }
    return document;
}

// A conductor over `document` as a bootstrap hands it over: accepted as a snapshot at ring
// generation `generation` and cursor `cursor`, with the ring file of that generation; its start
// asks for nothing the tests answer.
inline workspace_sync::conductor::WorkspaceConductor open_conductor(
    documents::workspace::WorkspaceDocument document, std::uint32_t generation,
    std::uint32_t cursor) {
    const api::ring::RingGeneration ring(generation);
    workspace_sync::conductor::BootstrappedWorkspace workspace{
        std::move(document),
        {},
        effects::document::SessionId::generate(),
        {},
        {{},
         {ring,
          api::workspace::versions::WorkspaceVersionKind::Snapshot,
          api::workspace::versions::Cursor(cursor),
          {}},
         ring},
        std::nullopt,
        std::nullopt,
        std::nullopt};
    return workspace_sync::conductor::WorkspaceConductor::start(
               std::move(workspace),
               workspace_sync::conductor::ring::RingFilePersistence(
                   effects::storage::files::RingFile{
                       ring, {encryption::passphrase::Identity::generate().to_recipient()}}),
               model::testing::sample_scope().workspace_directory())
        .first;
}

class ReadyHarness {
  public:
    explicit ReadyHarness(documents::workspace::WorkspaceDocument document,
                          workspace_activity::selection::DefaultSelectionBehavior behavior =
                              workspace_activity::selection::DefaultSelectionBehavior::Automatic)
        : encrypted_(encrypted::EncryptedContext::unlocked(
              model::testing::sample_encrypted_context().identity(),
              encryption::passphrase::Passphrase::from_text(std::string("passphrase")))) {
        system_.launch.default_selection_behavior = behavior;
        // As the last repair left it: the first update's repair then finds nothing to do.
        domain::workspace::WorkspaceWriter(document).reconcile_workspace_invariants(system_.today);
        model_.emplace(open_conductor(std::move(document), 2, 5), scope_, system_);
    }

    std::vector<std::string> activity(workspace_activity::activity::WorkspaceActivityEvent event) {
        return ready({ReadyActiveModelEvent::Activity{std::move(event)}});
    }
    std::vector<std::string> ready(ReadyActiveModelEvent event) {
        return take(model_->update_ready(std::move(event), context()));
    }
    // A fresh client snapshot: the one `snapshot()` holds.
    std::vector<std::string> reconcile() {
        return take({model_->reconcile_with(context()), std::nullopt});
    }
    // Whether the last update ended the ready model.
    bool ended() const { return ended_; }

    // The probe of the last update, for answering its requests; taken, it outlives the next.
    HarnessProbe& probe() { return *probe_; }
    std::unique_ptr<HarnessProbe> take_probe() { return std::move(probe_); }
    ReadyActiveModel& model() { return *model_; }
    const ReadyActiveModel& model() const { return *model_; }
    const documents::workspace::WorkspaceDocument& document() const {
        return model_->conductor().document().cache().document();
    }
    api::client::ClientSnapshot& snapshot() { return snapshot_; }
    const system::SystemContext& system() const { return system_; }

  private:
    ReadyContext context() const {
        return {snapshot_, encrypted_, scope_, base_, security_, system_};
    }

    std::vector<std::string> take(ReadyActiveModel::Updated updated) {
        ended_ = updated.transition.has_value();
        probe_ = std::make_unique<HarnessProbe>(std::move(updated.command));
        return model::testing::request_texts(*probe_);
    }

    effects::storage::files::layout::LocalClientScope scope_ = model::testing::sample_scope();
    api::client::ClientSnapshot snapshot_ =
        model::testing::sample_snapshot(api::client::ClientAccessState::Active);
    encrypted::EncryptedContext encrypted_;
    std::string base_ = "https://api.orvella.test";
    security::SecurityContext security_;
    system::SystemContext system_ = model::testing::sample_system();
    std::optional<ReadyActiveModel> model_;
    std::unique_ptr<HarnessProbe> probe_;
    bool ended_ = false;
};

}  // namespace orvella::model::initialized::authenticated::active::ready::testing
