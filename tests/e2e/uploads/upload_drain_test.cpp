// The upload drain against the local server, with the account and ring a registration made: a
// drain killed at each step and resumed from its outbox adds each version once, whether or not
// the killed push had reached the server; a stale basis and a reused operation id are refused
// and leave the in-flight record for the conductor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/workspace_sync/conductor/bootstrapped_workspace.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/commit_pending_workspace_version.hpp"
#include "app/core/workspace_sync/testing/outbox_fakes.hpp"
#include "tests/e2e/scenario.hpp"
#include "tests/e2e/uploads/server_versions.hpp"
#include "tests/support/http_transport.hpp"

namespace orvella::e2e {
namespace {

namespace drain = workspace_sync::conductor::scheduler::tasks::commit_pending_workspace_version;
namespace outbox = workspace_sync::conductor::scheduler::tasks::outbox_testing;
using Completion = drain::CommitPendingWorkspaceVersionTaskCompletion;
using DrainState = drain::CommitPendingWorkspaceVersionTaskState;
using DrainEvent = drain::CommitPendingWorkspaceVersionTaskEvent;
using Driver = outbox::TaskDriver<DrainState, DrainEvent, Completion>;
using api::workspace::versions::Cursor;

// What the drain needs of a registered account: its ring, the accepted head and the server
// access of its one client.
struct Account {
    effects::storage::files::RingFile ring;
    // The server position a new upload names as its basis; a test that goes on pushing must move
    // it to the last version added.
    Cursor head;
    workspace_sync::workspace_versions_download::ServerAccess server;
    std::string token;
};

Account registered(const LocalServer& server) {
    ScriptedShell shell(server, device(1));
    register_account(shell, server, ada_email);
    const auto scope = stored_scope(shell);
    const auto workspace = scope.workspace_directory();
    const auto accepted_path = workspace.accepted_workspace().path().value;
    // The reads below take the ring file and the accepted record from the disk, so the shell is
    // run until the accepted one is there.
    EXPECT_TRUE(
        shell.run_until([&](const view::ViewModel&) { return shell.disk.has(accepted_path); }));
    const auto ring =
        effects::storage::files::RingFile::from_payload(
            {shell.disk.at(workspace.ring_file(api::ring::RingGeneration(1)).path().value)})
            .value();
    const auto accepted = effects::storage::files::accepted::AcceptedWorkspaceRecord::from_payload(
                              {shell.disk.at(accepted_path)})
                              .value();
    const auto token = shell.keychain.at(keychain_key(scope, "clientToken"));
    return {ring,
            accepted.manifest.cursor,
            {scope.environment,
             effects::environment::ApiBaseUrl::from_text(server.base_url()),
             {api::auth::authentication::ClientAuthentication::Bearer{
                 api::token::ClientToken::try_from(token).value()}}},
            token};
}

// The versions of ring generation 1 the server holds.
std::vector<api::workspace::versions::WorkspaceVersion> ring_versions(const LocalServer& server,
                                                                      const Account& account) {
    return server_versions(server, account.token, account.ring.generation);
}

// The outbox of ring generation 1 and the document runtime; the server is the real one.
struct Device {
    explicit Device(const Account& signed_in) : account(signed_in) {}

    // Held by reference: the account must outlive the device, and a head moved on later is seen
    // here too.
    const Account& account;
    effects::storage::files::layout::WorkspaceDirectoryPath directory = outbox::outbox_workspace();
    effects::document::SessionId session = effects::document::SessionId::generate();
    outbox::FakeDisk disk;
    outbox::FakeRuntime runtime;
    // Never asked: every push goes to the local server.
    outbox::FakeServer unused;
    std::vector<api::workspace::versions::Cursor> unreadable;

    drain::DrainContext context() const {
        return {directory, account.ring, account.server,
                session,   unreadable,   account.ring.generation};
    }

    // The driver's update calls back into this device for a fresh context, so the device must stay
    // in place and outlive the driver. The target's last field says whether the outbox already
    // holds an in-flight upload.
    Driver start(drain::UploadDrainTarget target) {
        auto started = drain::UploadDrainTarget::start(std::move(target), directory);
        return Driver(std::move(started.state), std::move(started.command),
                      [this](DrainState state, DrainEvent event) {
                          return DrainState::update(std::move(state), 3, std::move(event),
                                                    context());
                      });
    }

    // A push is performed against the local server and its real result fed back; every other
    // request is answered by the fakes.
    void answer(Driver& driver) {
        if (const auto* push = driver.request<effects::http::HttpEffect>()) {
            driver.answer(0, testing::support::perform_http(push->request));
        } else {
            driver.answer_next(disk, unused, runtime);
        }
    }

    // Runs passes as the scheduler does until the drain finishes or `budget` answers were given;
    // then carries out the next request without its answer when `lose_answer` is set.
    bool drain_outbox(Driver driver, std::size_t budget, bool lose_answer) {
        // One turn of the loop is one pass. The budget is not refilled between passes, so a kill
        // can fall in any of them: with passes of nine, eight and two answers, a budget of 10
        // stops in the second pass after its first answer.
        for (;;) {
            while (!driver.requests().empty()) {
                // Checked before answering, so a budget of 0 stops at the very first request. A
                // budget equal to the drain's answers stops nothing, as no request is left to
                // check it.
                if (budget-- == 0) {
                    if (lose_answer) {
                        // The push reaches the server but its result is dropped: the server may
                        // then hold the version while the outbox has not learned of it.
                        if (const auto* push = driver.request<effects::http::HttpEffect>()) {
                            static_cast<void>(testing::support::perform_http(push->request));
                        } else {
                            driver.apply_without_answer(disk, unused, runtime);
                        }
                    }
                    return false;
                }
                answer(driver);
            }
            const auto* committed =
                orvella::get_if<Completion::Committed>(&driver.completion().value);
            // Without a committed version the drain is over. Only a finished drain gives true; a
            // failure or a conflict reads as false, just as a kill does.
            if (committed == nullptr) {
                return orvella::holds_alternative<Completion::DrainFinished>(
                    driver.completion().value);
            }
            driver = start(committed->next);
        }
    }
};

// Builds on the account's head as it is at the call. The ring generation is set in both the basis
// and the upload itself, so that the two agree with the account's ring.
effects::document::WorkspaceUpload pending_upload(const Account& account, std::string head) {
    auto upload = outbox::pending_upload(std::move(head), account.head.value());
    upload.metadata.basis.ring_generation = account.ring.generation;
    upload.metadata.ring_generation = account.ring.generation;
    return upload;
}

// "workspace conflict …", "failed: …" or "other".
std::string outcome(const Driver& driver) {
    const auto& completion = driver.completion().value;
    if (const auto* conflict = orvella::get_if<Completion::WorkspaceConflict>(&completion)) {
        return "workspace conflict " + effects::http::types::debug_string(conflict->conflict);
    }
    if (const auto* refused = orvella::get_if<Completion::Failed>(&completion)) {
        return "failed: " +
               workspace_sync::conductor::scheduler::tasks::completion::to_string(refused->failure);
    }
    return "other";
}

TEST(LocalServerUploadDrain, AKilledDrainResumedFromDiskAddsEachVersionOnce) {
    LocalServer server;
    auto account = registered(server);
    // A pass of nine answers with a follow-up, one of eight, one of two.
    const std::size_t steps = 19;
    // From 0, killed at the first request, to 19, where the budget covers every answer and the
    // drain ends unkilled: 20 stops, each with and without the lost answer, make 40 rounds on one
    // server.
    for (std::size_t killed_after = 0; killed_after <= steps; ++killed_after) {
        for (const bool lose_answer : {false, true}) {
            const auto name = "killed after " + std::to_string(killed_after) + " answers" +
                              (lose_answer ? ", the next one carried out but lost" : "");
            const auto before = ring_versions(server, account);
            Device device(account);
            const auto upload = pending_upload(account, "h1");
            device.disk.put("v1/pending.upload", upload);
            // The pending upload holds h1; the move to h2 gives the drain a follow-up to commit,
            // hence two versions a round.
            device.runtime.local_heads = {{{"h1"}}, {{"h2"}}};
            if (!device.drain_outbox(device.start({{}, account.ring.generation, false}),
                                     killed_after, lose_answer)) {
                // The restart takes its target only from the two upload records on the disk. With
                // nothing recovered the drain is not resumed, and the checks below must hold as
                // things stand.
                const auto recovered = workspace_sync::conductor::RecoveredWorkspaceUploadDrain::
                    from_validated_uploads(account.ring.generation,
                                           device.disk.upload("v1/pending.upload"),
                                           device.disk.upload("v1/inflight.upload"));
                if (recovered) {
                    // 1000 is far above the 19 answers of a whole drain, so the budget does not
                    // cut the resumed one short.
                    ASSERT_TRUE(device.drain_outbox(
                        device.start({recovered->asset_bindings, recovered->ring_generation,
                                      recovered->has_inflight}),
                        1000, false))
                        << name;
                }
            }
            const auto after = ring_versions(server, account);
            // Exactly two: fewer would mean a lost version, more a killed push added again on
            // resuming. This also guards the index below: with 4 versions before and 6 after,
            // index 4 is the upload of h1.
            ASSERT_EQ(after.size(), before.size() + 2) << name;
            EXPECT_EQ(after[before.size()].version.payload.encrypted_payload,
                      upload.encrypted_payload)
                << name;
            EXPECT_FALSE(device.disk.has("v1/pending.upload")) << name;
            EXPECT_FALSE(device.disk.has("v1/inflight.upload")) << name;
            const auto accepted = device.disk.accepted();
            ASSERT_TRUE(accepted.has_value()) << name;
            EXPECT_EQ(accepted->manifest.cursor, after.back().cursor) << name;
            // The next round must build on the versions just added; with the old head its push
            // would be refused as superseded.
            account.head = after.back().cursor;
        }
    }
}

TEST(LocalServerUploadDrain, RefusedPushesKeepTheInflightRecord) {
    LocalServer server;
    auto account = registered(server);
    Device accepted(account);
    const auto first = pending_upload(account, "h1");
    accepted.disk.put("v1/pending.upload", first);
    accepted.runtime.local_heads = {{{"h1"}}};
    // Puts a version on the server, which moves its head past `account.head` and uses up the
    // operation id of `first`.
    ASSERT_TRUE(
        accepted.drain_outbox(accepted.start({{}, account.ring.generation, false}), 1000, false));

    // `account.head` is left where it was, so this record has the stale basis as well; the outcome
    // expected below is still the id conflict, not the superseded basis.
    auto reused = outbox::in_flight(pending_upload(account, "h2"));
    reused.metadata.operation_id = first.metadata.operation_id;
    struct Case {
        const char* name;
        effects::document::WorkspaceUpload inflight;
        std::string completion;
    };
    const Case cases[] = {
        {"a basis the server has moved past", outbox::in_flight(pending_upload(account, "h2")),
         "workspace conflict WorkspaceBasisSuperseded"},
        {"an operation id already used for another version", reused,
         "failed: CloudOperation { operation: push version, error: "
         "Conflict(OperationIdConflict) }"},
    };
    for (const auto& c : cases) {
        Device device(account);
        device.disk.put("v1/inflight.upload", c.inflight);
        const auto before = ring_versions(server, account);
        auto driver = device.start({{}, account.ring.generation, true});
        // The pass is run by hand because `drain_outbox` tells only whether the drain finished,
        // and here the kind of refusal matters.
        while (!driver.requests().empty()) {
            device.answer(driver);
        }
        EXPECT_THAT(outcome(driver), ::testing::StartsWith(c.completion)) << c.name;
        // Compared whole, so a rewritten record fails the test as much as a removed one.
        EXPECT_EQ(device.disk.upload("v1/inflight.upload"), c.inflight) << c.name;
        EXPECT_EQ(ring_versions(server, account).size(), before.size()) << c.name;
    }
}

}  // namespace
}  // namespace orvella::e2e
