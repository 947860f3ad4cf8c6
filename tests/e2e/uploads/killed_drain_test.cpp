// The application killed at each step of an edit's upload drain and started again, on the first
// of two devices of one account: once the edit is saved it reaches the server exactly once and
// the other device pulls it, whether the step was carried out and only its answer lost or never
// happened, and the killed device keeps no upload afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/session_events.hpp"
#include "tests/e2e/stored_workspace.hpp"
#include "tests/e2e/uploads/server_versions.hpp"

namespace orvella::e2e {
namespace {

using ::testing::Contains;

// Whether the request is one of the upload drain's: a read, write, rename or removal of an upload
// record or of the accepted workspace, or the push of a version.
bool drain_step(const shared::ffi::Request& request, const std::string& accepted_path) {
    if (const auto* push = orvella::get_if<effects::http::HttpEffect>(&request.effect.value)) {
        return push->request.method == "POST" &&
               push->request.url.ends_with("/v2/workspace/versions");
    }
    const auto* storage = orvella::get_if<effects::storage::StorageRequest>(&request.effect.value);
    if (storage == nullptr) {
        return false;
    }
    return orvella::visit(
        [&](const auto& operation) {
            using Operation = std::remove_cvref_t<decltype(operation)>;
            std::string path;
            if constexpr (std::is_same_v<Operation, effects::storage::StorageRequest::Rename>) {
                path = operation.source.value;
            } else {
                path = operation.path.value;
            }
            return path == accepted_path || path.ends_with("/pending.upload") ||
                   path.ends_with("/pending.toml") || path.ends_with("/inflight.upload") ||
                   path.ends_with("/inflight.toml");
        },
        storage->value);
}

// Kills the application at the drain's `step`-th request, counted from the first write of the
// pending upload: the save that acknowledges the edit.
ScriptedShell::Crash crash_at_drain_step(const LocalClientScope& scope, std::size_t step,
                                         bool carried_out) {
    const auto workspace = scope.workspace_directory();
    const auto pending = workspace.pending_upload(api::ring::RingGeneration(2)).path().value;
    const auto accepted = workspace.accepted_workspace().path().value;
    auto counted = std::make_shared<std::optional<std::size_t>>();
    return {
        [=](const shared::ffi::Request& request) {
            if (!drain_step(request, accepted)) {
                return false;
            }
            if (!*counted) {
                const auto* storage =
                    orvella::get_if<effects::storage::StorageRequest>(&request.effect.value);
                const auto* write =
                    storage == nullptr
                        ? nullptr
                        : orvella::get_if<effects::storage::StorageRequest::Write>(&storage->value);
                if (write == nullptr || write->path.value != pending) {
                    return false;
                }
                *counted = 0;
            }
            return (**counted)++ == step;
        },
        carried_out};
}

TEST(KilledUploadDrain, AnEditSavedBeforeTheKillReachesTheServerOnce) {
    // Each restart opens the identity again: stretched cheaply, the kills are what takes time.
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    OnboardedDevices account;
    auto& first = account.first;
    auto& second = account.second;
    const auto scope = stored_scope(first);
    const api::ring::RingGeneration ring(2);
    const auto versions = [&] {
        return server_versions(account.server,
                               first.keychain.at(keychain_key(scope, "clientToken")), ring)
            .size();
    };

    bool drained_unkilled = false;
    for (std::size_t step = 0; !drained_unkilled && step < 40; ++step) {
        // The first write of the pending upload never happening loses an edit nobody was told
        // was saved: that step is only killed once it took effect.
        for (const bool carried_out : {true, false}) {
            if (step == 0 && !carried_out) {
                continue;
            }
            const auto name = "Step" + std::to_string(step) + (carried_out ? "Done" : "Undone");
            const auto case_name = "killed at step " + std::to_string(step) +
                                   (carried_out ? ", its answer lost" : ", before it happened");
            const auto before = versions();
            const auto cursor = accepted_cursor(first);
            first.crash_at(crash_at_drain_step(scope, step, carried_out));
            send_each(first, send::add_contact("Killed", name));
            if (first.crashed()) {
                first.restart();
                first.send(send::launch(account.server));
                // The next edit waits for the window, as a person does.
                ASSERT_TRUE(opens_workspace(first)) << case_name;
            } else {
                drained_unkilled = true;
            }
            const bool followed = second_follows(first, second, cursor);
            EXPECT_TRUE(followed) << case_name;
            EXPECT_EQ(versions(), before + 1) << case_name;
            EXPECT_THAT(contact_names(stored_workspace(second)), Contains("Killed " + name))
                << case_name;
            EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << case_name;
            EXPECT_EQ(first.disk.paths(), opened_workspace_files(scope, 2)) << case_name;
            EXPECT_EQ(first.keychain.keys(), client_keychain_keys(scope)) << case_name;
            if (drained_unkilled || !followed) {
                return;
            }
        }
    }
    EXPECT_TRUE(drained_unkilled);
}

}  // namespace
}  // namespace orvella::e2e
