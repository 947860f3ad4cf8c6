// Asset bytes no client can need go: older generations' assets once a re-key snapshot no longer
// binds them, and every asset of a deleted account.
#include <gtest/gtest.h>

#include "app/core/api/account/account.hpp"
#include "app/core/api/client/admit.hpp"
#include "app/core/api/workspace/asset.hpp"
#include "server/store/database.hpp"
#include "server/tests/harness.hpp"
#include "tests/support/temporary_folder.hpp"

namespace orvella::devserver::testing {
namespace {

using api::ring::RingGeneration;
using api::workspace::versions::WorkspaceVersionKind;
using AssetId = api::id::WorkspaceAssetPublicId;
using DocumentAssetId = api::id::WorkspaceAssetDocumentId;

// One account with a device, putting and reading assets and pushing versions as the core does.
struct CleanupAccount {
    explicit CleanupAccount(std::string database = ":memory:") : harness({}, std::move(database)) {}

    // Must stay declared before account: members are initialized in declaration order, and
    // account's initializer signs up through this harness.
    Harness harness;
    Account account = harness.sign_up("ada@example.com");

    // `ring` is the generation the asset is stored under, which the cleanup goes by. The document
    // id is a new one at each call and is not kept, so tests refer to an asset by `id`.
    effects::http::types::EmptyCloudResponse put(const AssetId& id, std::uint32_t ring) const {
        const api::workspace::asset::PutWorkspaceAssetRequest request{
            DocumentAssetId::generate(),
            {RingGeneration(ring), encrypted_to({account.identity.to_recipient()}, "avatar")}};
        return harness.empty(harness.request(Method::Put,
                                             {WorkspaceEndpoint{WorkspaceEndpoint::Asset{id}}},
                                             account.device.token, body(request)));
    }

    // Any failure counts as not readable, so a test should also see true for some asset to know
    // that the request itself works.
    bool readable(const AssetId& id) const {
        return harness
            .typed<api::workspace::asset::GetWorkspaceAssetResponse>(
                harness.request(Method::Get, {WorkspaceEndpoint{WorkspaceEndpoint::Asset{id}}},
                                account.device.token))
            .has_value();
    }

    // The re-key snapshot on ring 2 over the registration's version, binding `bound`.
    bool push_rekey_snapshot(const std::vector<AssetId>& bound) const {
        // The base names ring 1 and cursor 1, the state right after sign-up, while the version
        // itself is on ring 2. It therefore fits only an account that has pushed no other version
        // and has opened its second ring.
        api::workspace::versions::PostWorkspaceVersionRequest request{
            api::id::WorkspaceVersionOperationId::generate(),
            {RingGeneration(1), api::workspace::versions::Cursor(1)},
            {WorkspaceVersionKind::Snapshot,
             {RingGeneration(2), encrypted_to({account.identity.to_recipient()}, "snapshot")},
             {}}};
        for (const auto& id : bound) {
            // The document ids are generated here and differ from those given to put(), so a
            // binding refers to the stored asset by its asset id.
            request.version.asset_bindings.push_back({id, DocumentAssetId::generate()});
        }
        return harness
            .typed<api::workspace::versions::PostWorkspaceVersionResponse>(
                harness.request(Method::Post, {WorkspaceEndpoint{WorkspaceEndpoint::Versions{}}},
                                account.device.token, body(request)))
            .has_value();
    }

    // Ring 2, by admitting a second device.
    void open_second_ring() {
        // Only the recipient of the new identity is needed, because the second device never
        // decrypts anything in these tests.
        const auto second = harness.add_device(
            "ada@example.com", encryption::passphrase::Identity::generate().to_recipient());
        // Sent with the first device's token: an active client admits the new one, which moves the
        // ring from generation 1 to 2.
        ASSERT_TRUE(harness.typed<api::client::admit::PostClientAdmitResponse>(
            harness.request(Method::Post, {ClientEndpoint::Admit}, account.device.token,
                            body(api::client::admit::PostClientAdmitRequest{second.client_id}))));
    }
};

// Two assets are stored on ring 1 and one on ring 2, then the snapshot binds one of the old ones
// and the new one. Only the old asset left out of the bindings may disappear, so age alone is not
// enough to drop an asset.
TEST(AssetCleanup, ARekeySnapshotDropsOlderAssetsItsGenerationDoesNotBind) {
    CleanupAccount owner;
    const auto replaced = AssetId::generate();
    const auto still_bound = AssetId::generate();
    const auto rekeyed = AssetId::generate();
    ASSERT_TRUE(owner.put(replaced, 1));
    ASSERT_TRUE(owner.put(still_bound, 1));
    // Has to come between the puts: the first two belong to ring 1, and the next one needs ring 2
    // to exist.
    owner.open_second_ring();
    ASSERT_TRUE(owner.put(rekeyed, 2));
    // Until the snapshot, devices still on ring 1 may fetch what its versions bind.
    EXPECT_TRUE(owner.readable(replaced));

    ASSERT_TRUE(owner.push_rekey_snapshot({rekeyed, still_bound}));
    EXPECT_FALSE(owner.readable(replaced));
    // Guards against a cleanup that drops everything below the new generation: this asset is from
    // ring 1 and stays because the snapshot binds it.
    EXPECT_TRUE(owner.readable(still_bound));
    EXPECT_TRUE(owner.readable(rekeyed));
}

// Uses a file instead of the default in-memory store, so that the test can look into the table
// over a connection of its own.
TEST(AssetCleanup, ADeletedAccountTakesItsAssetsWithIt) {
    const orvella::testing::support::TemporaryFolder folder("orvella-devserver-assets");
    const std::string database = folder.file("devserver.sqlite3").string();
    // Opens the file anew at each call and counts rows directly. Asking the server would prove
    // little after the deletion, since the account's token is refused whether or not the rows
    // remain.
    const auto stored_assets = [&] {
        store::Database store(database);
        auto counted = store.query("SELECT COUNT(*) FROM assets");
        // COUNT(*) yields exactly one row, even for an empty table, so the result of step() needs
        // no check.
        counted.step();
        return counted.integer(0);
    };
    CleanupAccount owner(database);
    ASSERT_TRUE(owner.put(AssetId::generate(), 1));
    // Shows that the asset did reach this file; without it, the zero at the end could come from a
    // store that never held one.
    ASSERT_EQ(stored_assets(), 1);

    const auto& harness = owner.harness;
    const auto& token = owner.account.device.token;
    // Deletion takes three requests in this order: ask for a code, trade the code for a deletion
    // token, then delete with that token and the exact confirmation text.
    ASSERT_TRUE(harness.empty(
        harness.request(Method::Post, {AccountEndpoint::DeleteRequestVerification}, token)));
    const auto code = primitives::verification_code::VerificationCode::from_str(
                          harness.code("delete", "ada@example.com"))
                          .value();
    const auto verified = harness.typed<api::account::PostAccountDeleteVerifyResponse>(
        harness.request(Method::Post, {AccountEndpoint::DeleteVerify}, token,
                        body(api::account::PostAccountDeleteVerifyRequest{code})));
    ASSERT_TRUE(verified) << failure_of(verified);
    ASSERT_TRUE(effects::http::command::decode_null_response(harness.perform(harness.request(
        Method::Delete, {AccountEndpoint::Account}, token,
        body(api::account::DeleteAccountRequest{
            verified->deletion_token,
            api::account::AccountDeletionConfirmation::try_from("DELETE MY ACCOUNT").value()})))));
    // The server is still running here, so the rows went with the deletion request itself and not
    // with a later restart.
    EXPECT_EQ(stored_assets(), 0);
}

}  // namespace
}  // namespace orvella::devserver::testing
