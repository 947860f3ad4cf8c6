// An edit committed through the ready model's store, all the way out: the flush saves it
// locally, the upload is pushed and the server's acceptance is recorded on disk. An edit made
// while that save runs is not lost: the document stays "saving" with another save to follow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "app/core/domain/people/user/update.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/model/initialized/authenticated/active/ready/conductor_workspace_store.hpp"
#include "app/core/model/testing/ready_harness.hpp"
#include "app/core/workspace_sync/testing/outbox_fakes.hpp"

namespace orvella::model::initialized::authenticated::active::ready::testing {
namespace {

namespace outbox = workspace_sync::conductor::scheduler::tasks::outbox_testing;
using workspace_sync::conductor::WorkspaceConductor;
using workspace_sync::conductor::WorkspaceConductorEvent;
using workspace_sync::conductor::active_document::SaveState;
using SyncProbe = runtime::testing::Probe<WorkspaceConductorEvent>;

const auto sync_day = temporal::date::Date::from_str_unchecked("2026-03-10");

// A conductor over Ada's workspace, accepted at ring generation 3 and cursor 41 (the fake
// server's head), and the disk, server and document worker it talks to.
class SyncRoad {
  public:
    SyncRoad()
        : encrypted_(encrypted::EncryptedContext::unlocked(
              model::testing::sample_encrypted_context().identity(),
              encryption::passphrase::Passphrase::from_text(std::string("passphrase")))),
          conductor_(
              open_conductor(documents::workspace::WorkspaceDocument::for_new_user(
                                 "Ada", "Lovelace", {"align", "partner", "guide", "network"}),
                             3, 41)),
          inputs_{scope_, outbox::outbox_server_access(), *encrypted_.unlocked_secrets()} {}

    // One user rename through the store the workspace activity is given.
    void rename_user(std::string name) {
        ConductorWorkspaceStore store(conductor_, avatars_, encrypted_, sync_day,
                                      temporal::timezone::Timezone::utc());
        ASSERT_TRUE(
            store.apply_operation(domain::people::user::update::UpdateUserOperation::profile(
                domain::people::user::update::TextPatch::changed(std::move(name)), {}, {})));
    }

    void flush() { issue(conductor_.flush(inputs_)); }

    // Answers the first outstanding request from the fakes and runs what it sets off, each
    // event followed by a flush as in the ready model.
    bool answer_next() {
        if (outstanding_.empty()) {
            return false;
        }
        auto [probe, index] = outstanding_.front();
        outstanding_.pop_front();
        const auto issued = probe->request_count();
        if (probe->is_request<effects::storage::StorageRequest>(index)) {
            EXPECT_TRUE(probe->answer(
                index, disk.apply(probe->request<effects::storage::StorageRequest>(index))));
        } else if (probe->is_request<effects::http::HttpEffect>(index)) {
            EXPECT_TRUE(probe->answer(
                index, server.apply(probe->request<effects::http::HttpEffect>(index))));
        } else {
            EXPECT_TRUE(probe->answer(
                index, runtime.apply(probe->request<effects::document::DocumentRequest>(index))));
        }
        enqueue(probe, issued);
        for (auto& event : probe->take_events()) {
            auto updated = conductor_.update(std::move(event), inputs_);
            EXPECT_FALSE(updated.failure.has_value());
            issue(std::move(updated.command));
            // As the ready model does after every event it keeps.
            flush();
        }
        return true;
    }

    void settle() {
        while (answer_next()) {
        }
    }

    const WorkspaceConductor& conductor() const { return conductor_; }

    outbox::FakeDisk disk;
    outbox::FakeServer server;
    outbox::FakeRuntime runtime;

  private:
    void issue(runtime::Command<WorkspaceConductorEvent> command) {
        enqueue(std::make_shared<SyncProbe>(std::move(command)), 0);
    }

    // The requests of `probe` from `from` on; an answer's continuation may add some.
    void enqueue(const std::shared_ptr<SyncProbe>& probe, std::size_t from) {
        for (auto index = from; index < probe->request_count(); ++index) {
            if (!probe->is_request<effects::RenderOperation>(index)) {
                outstanding_.emplace_back(probe, index);
            }
        }
    }

    effects::storage::files::layout::LocalClientScope scope_ = model::testing::sample_scope();
    encrypted::EncryptedContext encrypted_;
    avatar::ReadyAvatars avatars_;
    WorkspaceConductor conductor_;
    workspace_sync::conductor::ConductorInputs inputs_;
    std::deque<std::pair<std::shared_ptr<SyncProbe>, std::size_t>> outstanding_;
};

TEST(ConductorStoreSync, ACommittedEditIsSavedPushedAndAccepted) {
    SyncRoad road;
    road.rename_user("Ann");
    EXPECT_EQ(road.conductor().document().save_state(), SaveState{SaveState::Dirty{}});
    road.flush();
    road.settle();

    ASSERT_EQ(road.server.versions.size(), 1U);
    EXPECT_EQ(road.server.head, api::workspace::versions::Cursor(42));
    const auto accepted = road.disk.accepted();
    ASSERT_TRUE(accepted.has_value());
    EXPECT_FALSE(road.disk.has("v3/pending.upload"));
    EXPECT_FALSE(road.disk.has("v3/inflight.upload"));
    EXPECT_EQ(road.conductor().document().save_state(), SaveState{SaveState::Clean{}});
    EXPECT_EQ(road.conductor().document().cache().document().user_first_name, "Ann");
    EXPECT_EQ(road.conductor().sync_status(),
              workspace_sync::conductor::WorkspaceConductorSyncStatus::Synced);
}

TEST(ConductorStoreSync, AnEditDuringARunningSaveAsksForAnotherSave) {
    SyncRoad road;
    road.rename_user("Ann");
    road.flush();
    ASSERT_EQ(road.conductor().document().save_state(), SaveState{SaveState::Saving{false}});
    road.rename_user("Anna");
    EXPECT_EQ(road.conductor().document().save_state(), SaveState{SaveState::Saving{true}});
    EXPECT_EQ(road.conductor().document().edit_generation(), 2U);

    road.settle();
    EXPECT_EQ(road.runtime.local_heads.size(), 2U) << "both edits were saved";
    EXPECT_EQ(road.conductor().document().save_state(), SaveState{SaveState::Clean{}});
    EXPECT_EQ(road.conductor().document().cache().document().user_first_name, "Anna");
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::testing
