// A re-key found at start-up owns the workspace outbox, unless the accepted workspace has moved
// past the last version it knew. The person's edits are saved while its push waits for the server,
// or after its finalization; the snapshot's acceptance must not take those saved (and acknowledged)
// changes out of the outbox a later start reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/core/domain/people/user/update.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "app/core/workspace_sync/conductor/workspace_conductor/tests/open_workspace.hpp"
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using effects::storage::response::StorageResponse;
using ::testing::ElementsAre;
using G = api::ring::RingGeneration;
using Cursor = api::workspace::versions::Cursor;
using Probe = runtime::testing::Probe<WorkspaceConductorEvent>;

const auto rekey_day = temporal::date::Date::from_str_unchecked("2026-03-10");
const auto rekey_directory = model::testing::sample_scope().workspace_directory();
const std::string outbox = rekey_directory.pending_upload(G(3)).path().value;

// Staged before the last kill: a snapshot to `ring` over cursor 5 of ring 3 with a deferred change.
effects::document::files::WorkspaceRekeyTransition awaiting_transition(G ring) {
    namespace versions = api::workspace::versions;
    effects::document::WorkspaceVersionSubmission snapshot{
        api::id::WorkspaceVersionOperationId::generate(),
        {G(3), Cursor(5)},
        {{versions::WorkspaceVersionKind::Snapshot,
          {ring, effects::storage::files::testing::encrypted(8)},
          {}},
         {{"h0"}}}};
    effects::document::WorkspaceVersionDraft deferred{
        {versions::WorkspaceVersionKind::Change,
         {ring, effects::storage::files::testing::encrypted(4)},
         {}},
        {{"deferred"}}};
    return effects::document::files::WorkspaceRekeyTransition::awaiting(std::move(snapshot),
                                                                        std::move(deferred));
}

// Started from stored files: the workspace accepted at `accepted` and `cursor` with the ring file
// of that ring (or of `ring`), the outbox found there and the re-key journal a kill left.
WorkspaceConductor::Started conductor_from_files(
    G accepted, Cursor cursor, std::optional<RecoveredWorkspaceUploadDrain> drain,
    effects::document::files::WorkspaceRekeyTransition journal, std::optional<G> ring = {}) {
    BootstrappedWorkspace bootstrapped{
        one_contact_workspace(),
        {{"h0"}},
        effects::document::SessionId::generate(),
        {},
        {{"h0"},
         {accepted, api::workspace::versions::WorkspaceVersionKind::Snapshot, cursor, {}},
         accepted},
        std::move(drain),
        std::move(journal),
        std::nullopt};
    return WorkspaceConductor::start(
        std::move(bootstrapped),
        ring::RingFilePersistence(ring_of(ring.value_or(accepted).value())), rekey_directory);
}

// Pushing a snapshot to `ring` over cursor 5 of ring 3 again, its outbox found in ring 3.
WorkspaceConductor::Started recovered_conductor(G ring = G(3)) {
    return conductor_from_files(G(3), Cursor(5),
                                RecoveredWorkspaceUploadDrain{{}, G(3), true, true},
                                awaiting_transition(ring), ring);
}

// Killed after "accepted.workspace" was stored for ring 4, the follow-up already in ring 4's
// outbox, but before the journal went: the snapshot to ring 4 over cursor 5 of ring 3 was
// accepted at cursor 6, so local saves base on it and use ring 4's outbox.
WorkspaceConductor::Started finalizing_conductor() {
    return conductor_from_files(G(4), Cursor(6),
                                RecoveredWorkspaceUploadDrain{{}, G(4), true, false},
                                awaiting_transition(G(4)).accept(Cursor(6)));
}

// Keeps every request the conductor issued until a step answers it, and feeds the conductor what
// each answer leads to. Storage requests are answered from a small in-memory disk.
class RecoveredRekeyDriver {
  public:
    // Keeps what the start asked for, answered like any later request.
    explicit RecoveredRekeyDriver(WorkspaceConductor::Started started = recovered_conductor())
        : conductor_(std::move(started.first)) {
        follow(std::move(started.second));
    }

    std::vector<std::string> flush() { return follow(conductor_.flush(inputs_)); }

    // Answers the oldest outstanding request whose text starts so; the texts of the requests it
    // led to. Unless `ends_workspace`, the answer leads to no failure that ends the workspace.
    template <class Response>
    std::vector<std::string> answer(std::string_view text, Response response,
                                    bool ends_workspace = false) {
        const auto found = find(text);
        if (found == outstanding_.end()) {
            ADD_FAILURE() << "no outstanding request " << text;
            return {};
        }
        auto held = *found;
        outstanding_.erase(found);
        EXPECT_TRUE(held.probe->answer(held.index, std::move(response))) << text;
        auto command = WorkspaceConductor::Command::done();
        bool ended = false;
        for (auto& event : held.probe->take_events()) {
            auto updated = conductor_.update(std::move(event), inputs_);
            ended = ended || updated.failure.has_value();
            command =
                WorkspaceConductor::Command::all(std::move(command), std::move(updated.command));
        }
        EXPECT_EQ(ended, ends_workspace) << text;
        return follow(std::move(command));
    }

    // Answers storage requests from the disk until only other requests are outstanding.
    void settle_storage() {
        while (true) {
            const auto found =
                std::find_if(outstanding_.begin(), outstanding_.end(), [](const Outstanding& held) {
                    return held.probe->is_request<effects::storage::StorageRequest>(held.index);
                });
            if (found == outstanding_.end()) {
                return;
            }
            const auto& request =
                found->probe->request<effects::storage::StorageRequest>(found->index);
            answer(found->text, disk_answer(request));
        }
    }

    template <class Request>
    const Request& request(std::string_view text) const {
        const auto found = find(text);
        EXPECT_NE(found, outstanding_.end()) << text;
        return found->probe->request<Request>(found->index);
    }

    // The upload stored at `path`, if any.
    std::optional<effects::document::WorkspaceUpload> stored_upload(const std::string& path) const {
        const auto found = disk_.find(path);
        if (found == disk_.end()) {
            return std::nullopt;
        }
        return effects::storage::files::upload::WorkspaceUploadRecord::from_payload(found->second)
            .value()
            .upload;
    }

    bool awaits(std::string_view text) const { return find(text) != outstanding_.end(); }

    bool holds(const std::string& path) const { return disk_.contains(path); }

    void store(const std::string& path, effects::storage::payload::StoragePayload payload) {
        disk_.insert_or_assign(path, std::move(payload));
    }

    // What a start after a kill finds on the disk.
    void take_disk_of(const RecoveredRekeyDriver& killed) { disk_ = killed.disk_; }

    WorkspaceConductor& conductor() { return conductor_; }

  private:
    struct Outstanding {
        std::shared_ptr<Probe> probe;
        std::size_t index;
        std::string text;
    };

    // Keeps the command's requests and feeds its events back at once, as the runtime does.
    std::vector<std::string> follow(WorkspaceConductor::Command command) {
        auto probe = std::make_shared<Probe>(std::move(command));
        auto texts = model::testing::request_texts(*probe);
        for (std::size_t index = 0; index < texts.size(); ++index) {
            outstanding_.push_back({probe, index, texts[index]});
        }
        for (auto& event : probe->take_events()) {
            auto updated = conductor_.update(std::move(event), inputs_);
            EXPECT_FALSE(updated.failure.has_value());
            auto more = follow(std::move(updated.command));
            texts.insert(texts.end(), more.begin(), more.end());
        }
        return texts;
    }

    std::vector<Outstanding>::const_iterator find(std::string_view text) const {
        return std::find_if(
            outstanding_.begin(), outstanding_.end(),
            [text](const Outstanding& held) { return held.text.rfind(text, 0) == 0; });
    }

    StorageResponse disk_answer(const effects::storage::StorageRequest& request) {
        using Request = effects::storage::StorageRequest;
        if (const auto* read = orvella::get_if<Request::Read>(&request.value)) {
            const auto found = disk_.find(read->path.value);
            return found == disk_.end() ? StorageResponse{StorageResponse::NotFound{}}
                                        : StorageResponse{StorageResponse::Found{found->second}};
        }
        if (const auto* write = orvella::get_if<Request::Write>(&request.value)) {
            disk_.insert_or_assign(write->path.value, write->value);
            return {StorageResponse::Written{}};
        }
        if (const auto* removed = orvella::get_if<Request::DeleteFile>(&request.value)) {
            disk_.erase(removed->path.value);
            return {StorageResponse::Deleted{}};
        }
        if (orvella::holds_alternative<Request::ListDir>(request.value)) {
            return {StorageResponse::Listed{}};
        }
        ADD_FAILURE() << "unexpected storage request";
        return {StorageResponse::Error{"unexpected"}};
    }

    WorkspaceConductor conductor_;
    const effects::storage::files::layout::LocalClientScope scope_ = model::testing::sample_scope();
    const ConductorInputs inputs_{scope_, {}, conductor_identity()};
    std::vector<Outstanding> outstanding_;
    std::map<std::string, effects::storage::payload::StoragePayload> disk_;
};

effects::http::HttpResult accepted_at(std::uint32_t cursor) {
    const auto text = R"({"cursor":)" + std::to_string(cursor) + "}";
    return {effects::http::HttpResult::Ok{{200, {}, {text.begin(), text.end()}}}};
}

// The person renames themself; the edit waits for a flush to be saved.
bool rename_person(RecoveredRekeyDriver& driver) {
    return driver.conductor()
        .apply_operation(domain::people::user::update::UpdateUserOperation::profile(
                             domain::people::user::update::TextPatch::changed("Ann"), {}, {}),
                         rekey_day)
        .has_value();
}

// Answers the outstanding document save: the saved workspace reaches `heads`.
void answer_save(RecoveredRekeyDriver& driver, const effects::document::DocumentHeads& heads) {
    const auto& save = orvella::get<effects::document::SaveWorkspaceRequest>(
        driver.request<effects::document::DocumentRequest>("document").value);
    driver.answer(
        "document",
        effects::document::DocumentResponse{effects::document::SaveWorkspaceResponse{
            save.trace, effects::document::SavedWorkspace{
                            save.workspace, effects::storage::files::testing::encrypted(6), heads,
                            save.local_edit_generation}}});
}

TEST(WorkspaceConductorRecoveredRekey, ChangesSavedWhileItsPushWaitsStayInTheOutbox) {
    const std::string push = "POST v2/workspace/versions";
    RecoveredRekeyDriver driver;
    driver.flush();
    driver.settle_storage();
    EXPECT_THAT(driver.answer(push, effects::http::HttpResult{effects::http::HttpResult::Err{
                                        {effects::http::HttpError::Io{"offline"}}}}),
                ElementsAre(::testing::StartsWith("timer ")));

    // The person renames themself while the server is away; once the save is stored the change
    // is acknowledged.
    ASSERT_TRUE(rename_person(driver));
    EXPECT_THAT(driver.flush(), ElementsAre("document"));
    const effects::document::DocumentHeads renamed{{"renamed"}};
    answer_save(driver, renamed);
    driver.settle_storage();
    ASSERT_EQ(driver.conductor().document().stored_generation(), 1U);
    const auto saved = driver.stored_upload(outbox);
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->metadata.heads, renamed);

    // The server is back: the retried push is accepted and the re-key finalizes.
    const auto timer = orvella::get<effects::time::TimeRequest::NotifyAfter>(
                           driver.request<effects::time::TimeRequest>("timer").value)
                           .id;
    driver.answer("timer",
                  effects::time::TimeResponse{effects::time::TimeResponse::DurationElapsed{timer}});
    driver.settle_storage();
    driver.answer(push, accepted_at(6));
    driver.settle_storage();
    EXPECT_FALSE(driver.holds(rekey_directory.rekey().path().value));

    // What a start after a kill here reads: the renamed change, based on the accepted snapshot.
    const auto stored = driver.stored_upload(outbox);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->metadata.heads, renamed);
    EXPECT_EQ(stored->encrypted_payload, saved->encrypted_payload);
    EXPECT_EQ(stored->metadata.basis, (effects::document::WorkspaceUploadBasis{G(3), Cursor(6)}));
}

// The change a save beside the push stored, and the outbox it stored it in.
struct SavedChange {
    effects::document::DocumentHeads heads{{"renamed"}};
    std::optional<effects::document::WorkspaceUpload> stored;
};

// How the push that a save ran beside ends: the save's document answer and the push's answer come
// in the case's order.
struct PushBesideASave {
    std::string_view name;
    std::function<void(std::unique_ptr<RecoveredRekeyDriver>&, SavedChange&)> end;
    // The basis of the outbox left (in its ring's folder), and whether the journal stays for a
    // later push.
    effects::document::WorkspaceUploadBasis basis;
    bool journal_kept = false;
    // The ring the snapshot re-keys to.
    G ring = G(3);
};

const std::string rekey_push = "POST v2/workspace/versions";

effects::http::HttpResult http_reply(std::uint16_t status, std::string body) {
    return {effects::http::HttpResult::Ok{{status, {}, {body.begin(), body.end()}}}};
}

void answer_push(RecoveredRekeyDriver& driver, effects::http::HttpResult result) {
    driver.answer(rekey_push, std::move(result));
    driver.settle_storage();
}

// The save is stored, and so acknowledged.
void store_save(RecoveredRekeyDriver& driver, SavedChange& change) {
    answer_save(driver, change.heads);
    driver.settle_storage();
    EXPECT_EQ(driver.conductor().document().stored_generation(), 1U);
    change.stored = driver.stored_upload(outbox);
}

// The application starts again on what the disk holds, and pushes the snapshot again.
void start_again(std::unique_ptr<RecoveredRekeyDriver>& driver) {
    auto started = std::make_unique<RecoveredRekeyDriver>();
    started->take_disk_of(*driver);
    driver = std::move(started);
    driver->flush();
    driver->settle_storage();
}

void save_then_answer_push(RecoveredRekeyDriver& driver, SavedChange& change,
                           effects::http::HttpResult result) {
    store_save(driver, change);
    answer_push(driver, std::move(result));
}

// The rings of the commits the scheduler runs or keeps queued.
std::vector<std::string> commit_rings(const scheduler::SyncTaskScheduler& scheduler) {
    std::vector<std::string> rings;
    const auto add = [&rings](const scheduler::tasks::SyncTask& task) {
        if (scheduler::tasks::is_commit(task.kind())) {
            rings.push_back(to_string(task.ring_binding()));
        }
    };
    if (const auto& active = scheduler.active_task()) {
        add(*active);
    }
    std::ranges::for_each(scheduler.queue(), add);
    return rings;
}

// A change is answered once it is stored, whatever the server does: a save runs while the
// snapshot push waits for the server's answer, and however the push ends, the outbox a later
// start reads holds the saved change.
TEST(WorkspaceConductorRecoveredRekey, ASaveRunsBesideThePushAndItsChangeOutlivesEveryEnd) {
    const PushBesideASave cases[] = {
        {"accepted",
         [](auto& driver, auto& change) { save_then_answer_push(*driver, change, accepted_at(6)); },
         {G(3), Cursor(6)}},
        {"accepted while the save runs",
         [](auto& driver, auto& change) {
             driver->answer(rekey_push, accepted_at(6));
             EXPECT_FALSE(driver->awaits("write")) << "the finalization went before the save";
             store_save(*driver, change);
         },
         {G(3), Cursor(6)}},
        {"re-keyed to a new ring, accepted",
         [](auto& driver, auto& change) { save_then_answer_push(*driver, change, accepted_at(6)); },
         {G(4), Cursor(6)},
         false,
         G(4)},
        {"re-keyed to a new ring, accepted while the save runs",
         [](auto& driver, auto& change) {
             driver->answer(rekey_push, accepted_at(6));
             store_save(*driver, change);
         },
         {G(4), Cursor(6)},
         false,
         G(4)},
        {"refused: another device's version went first",
         [](auto& driver, auto& change) {
             save_then_answer_push(
                 *driver, change,
                 http_reply(409, R"({"error":"workspaceBasisSuperseded","currentHead":)"
                                 R"({"ringGeneration":3,"cursor":7}})"));
         },
         {G(3), Cursor(5)},
         true},
        {"a transient failure, then accepted",
         [](auto& driver, auto& change) {
             save_then_answer_push(*driver, change, http_reply(503, ""));
             const auto timer =
                 orvella::get<effects::time::TimeRequest::NotifyAfter>(
                     driver->template request<effects::time::TimeRequest>("timer").value)
                     .id;
             driver->answer("timer", effects::time::TimeResponse{
                                         effects::time::TimeResponse::DurationElapsed{timer}});
             driver->settle_storage();
             answer_push(*driver, accepted_at(6));
         },
         {G(3), Cursor(6)}},
        {"killed, then accepted after the start",
         [](auto& driver, auto& change) {
             store_save(*driver, change);
             start_again(driver);
             answer_push(*driver, accepted_at(6));
         },
         {G(3), Cursor(6)}},
        {"failed for good, then accepted after the start",
         [](auto& driver, auto& change) {
             store_save(*driver, change);
             driver->answer(rekey_push, http_reply(409, R"({"error":"storageQuotaExceeded"})"),
                            true);
             start_again(driver);
             answer_push(*driver, accepted_at(6));
         },
         {G(3), Cursor(6)}},
    };
    for (const auto& end : cases) {
        SCOPED_TRACE(end.name);
        auto driver = std::make_unique<RecoveredRekeyDriver>(recovered_conductor(end.ring));
        driver->flush();
        driver->settle_storage();
        ASSERT_TRUE(driver->awaits(rekey_push));

        ASSERT_TRUE(rename_person(*driver));
        ASSERT_THAT(driver->flush(), ElementsAre("document")) << "the save waits for the push";
        SavedChange change;
        end.end(driver, change);
        ASSERT_TRUE(change.stored.has_value()) << "the save stored no outbox";

        const auto left = driver->stored_upload(
            rekey_directory.pending_upload(end.basis.ring_generation).path().value);
        ASSERT_TRUE(left.has_value());
        EXPECT_EQ(left->metadata.heads, change.heads);
        EXPECT_EQ(left->encrypted_payload, change.stored->encrypted_payload);
        EXPECT_EQ(left->metadata.basis, end.basis);
        EXPECT_EQ(driver->holds(rekey_directory.rekey().path().value), end.journal_kept);
        EXPECT_THAT(commit_rings(driver->conductor().scheduler()),
                    ElementsAre("v" + std::to_string(end.basis.ring_generation.value())))
            << "one drain at a time, for the outbox";
    }
}

// Saves made here write ring 4's outbox, which the finalization writes its follow-up to: it must
// finish before any save runs, or the later start's finalization would overwrite that save.
TEST(WorkspaceConductorRecoveredRekey, AFinalizationToANewRingRunsBeforeAnySaveToItsOutbox) {
    const std::string new_ring_outbox = rekey_directory.pending_upload(G(4)).path().value;
    RecoveredRekeyDriver driver(finalizing_conductor());
    ASSERT_TRUE(rename_person(driver));
    EXPECT_THAT(driver.flush(), ElementsAre("read " + outbox));
    driver.settle_storage();
    EXPECT_FALSE(driver.holds(rekey_directory.rekey().path().value));
    const auto follow_up = driver.stored_upload(new_ring_outbox);
    ASSERT_TRUE(follow_up.has_value());
    EXPECT_EQ(follow_up->metadata.heads, (effects::document::DocumentHeads{{"deferred"}}));
    EXPECT_THAT(driver.flush(), ElementsAre("document"));
    const effects::document::DocumentHeads renamed{{"renamed"}};
    answer_save(driver, renamed);
    driver.settle_storage();
    const auto saved = driver.stored_upload(new_ring_outbox);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->metadata.heads, renamed);
    EXPECT_EQ(saved->metadata.basis, (effects::document::WorkspaceUploadBasis{G(4), Cursor(6)}));
}

// A journal the accepted workspace has moved past, found beside the outbox a later save stored.
struct SupersededJournal {
    std::string_view name;
    effects::document::files::WorkspaceRekeyTransition journal;
    G accepted_ring;
    Cursor accepted_cursor;
};

// The left journal no longer describes the workspace: the accepted ring's outbox goes to the
// server, "accepted.workspace" is not taken back to the journal's version, and the journal goes.
TEST(WorkspaceConductorRecoveredRekey,
     AJournalOlderThanTheAcceptedWorkspaceLeavesTheOutboxToTheDrain) {
    const std::string push = "POST v2/workspace/versions";
    const std::string journal_file = rekey_directory.rekey().path().value;
    const SupersededJournal cases[] = {
        // Dropped by a session for ring 5, which another device had moved to: a pull stored
        // ring 5's snapshot.
        {"finalization dropped for a newer ring", awaiting_transition(G(4)).accept(Cursor(6)), G(5),
         Cursor(8)},
        // The server answered that the workspace already uses ring 4: a pull stored the snapshot
        // another device made.
        {"snapshot to the ring another device reached first", awaiting_transition(G(4)), G(4),
         Cursor(7)},
        // The server refused the snapshot's basis: a pull stored the change another device pushed
        // over cursor 5 in the same ring.
        {"same-ring snapshot over a superseded basis", awaiting_transition(G(3)), G(3), Cursor(7)},
        // Its snapshot, accepted at cursor 6, is older than the version stored since in its ring.
        {"same-ring finalization the workspace moved past",
         awaiting_transition(G(3)).accept(Cursor(6)), G(3), Cursor(8)},
    };
    for (const auto& superseded : cases) {
        SCOPED_TRACE(superseded.name);
        const effects::document::WorkspaceUpload saved{
            effects::storage::files::testing::encrypted(6),
            {effects::document::WorkspaceUploadPhase::Pending,
             api::id::WorkspaceVersionOperationId::generate(),
             {superseded.accepted_ring, superseded.accepted_cursor},
             superseded.accepted_ring,
             {{"renamed"}},
             {}}};
        RecoveredRekeyDriver driver(conductor_from_files(
            superseded.accepted_ring, superseded.accepted_cursor,
            RecoveredWorkspaceUploadDrain{{}, superseded.accepted_ring, true, false},
            superseded.journal));
        driver.store(
            rekey_directory.pending_upload(superseded.accepted_ring).path().value,
            effects::storage::files::upload::WorkspaceUploadRecord{saved}.to_payload().value());
        driver.store(journal_file, superseded.journal.to_payload().value());
        driver.flush();
        driver.settle_storage();
        EXPECT_EQ(driver.conductor().sync_status(), WorkspaceConductorSyncStatus::Syncing);
        ASSERT_TRUE(driver.awaits(push));
        const auto& body = driver.request<effects::http::HttpEffect>(push).request.body;
        EXPECT_NE(std::string(body.begin(), body.end())
                      .find(api::id::to_string(saved.metadata.operation_id)),
                  std::string::npos);
        EXPECT_FALSE(driver.holds(rekey_directory.accepted_workspace().path().value));
        EXPECT_FALSE(driver.holds(journal_file));
    }
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
