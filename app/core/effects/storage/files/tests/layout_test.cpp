/*
 * Pins the relative paths under which local state is stored and the rules for reading ring
 * generations back from directory names. A scope made of environment, shell, user and client leads
 * to the client's own directory and to the workspace directory of the account, and the file paths
 * are built below those two. The later tests go the other way, from a directory name or a whole
 * listing to generation numbers. Since the paths are compared as full text, renaming any tested
 * file or folder fails here.
 */
#include "app/core/effects/storage/files/layout.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvella::effects::storage::files::layout {
namespace {

using environment::RuntimeKind;
using path::name;

const std::string user_text = "00000000-0000-4000-8000-0000000000e1";
const std::string client_text = "00000000-0000-4000-8000-0000000000c1";
const std::string document_text = "00000000-0000-4000-8000-0000000000d1";
// The ids are dereferenced without a check while the program starts, so the texts above must stay
// valid ids and must stay defined before these lines.
const auto user = *api::id::UserPublicId::from_str(user_text);
const auto client = *api::id::ClientPublicId::from_str(client_text);
const auto document = *api::id::WorkspaceAssetDocumentId::from_str(document_text);

// User and shell are fixed, so two scopes made here can differ only in environment and client.
LocalClientScope scope(RuntimeKind kind, const api::id::ClientPublicId& of = client) {
    return {kind, api::client::details::ShellType::Linux, user, of};
}

TEST(StorageLayout, PutsEachEnvironmentUnderItsRoot) {
    // Production has no prefix at all, while the other environments live below `environments/`.
    EXPECT_EQ(StorageRootDirectory::from_environment(RuntimeKind::Production)
                  .current_session()
                  .path()
                  .value,
              "current-session.toml");
    EXPECT_EQ(
        StorageRootDirectory::from_environment(RuntimeKind::Staging).current_session().path().value,
        "environments/staging/current-session.toml");
    // The directory for `Development` is called `local`, not after the enumerator.
    EXPECT_EQ(device_metadata_file(RuntimeKind::Development).path().value,
              "environments/local/device.toml");
    EXPECT_EQ(device_metadata_file(RuntimeKind::Production).path().value, "device.toml");
}

TEST(StorageLayout, NamesEveryFileOfAClient) {
    const auto local = scope(RuntimeKind::Development);
    const std::string client_dir =
        "environments/local/accounts/" + user_text + "/clients/" + client_text + "/";
    EXPECT_EQ(local.cloud_file_path().path().value, client_dir + "cloud.toml");
    EXPECT_EQ(local.identity_file_path().path().value, client_dir + "identity");
    EXPECT_EQ(local.pending_identity_file_path().path().value, client_dir + "identity.pending");
    EXPECT_EQ(local.lock_intent_file_path().path().value, client_dir + "lock-intent.toml");
    EXPECT_EQ(local.passphrase_change_intent_file_path().path().value,
              client_dir + "passphrase-change-intent.toml");
    // The printed form joins environment, shell, user and client with dots. The shell appears only
    // here: none of the paths above contains `linux`.
    EXPECT_EQ(to_string(local), "local.linux." + user_text + "." + client_text);
}

TEST(StorageLayout, TwoClientsOfAnAccountShareItsWorkspace) {
    const auto other = api::id::ClientPublicId::generate();
    // The workspace path is built from the account and leaves the client out, so a second client
    // arrives at the same directory, while its client directory differs.
    EXPECT_EQ(scope(RuntimeKind::Production).workspace_directory(),
              scope(RuntimeKind::Production, other).workspace_directory());
    EXPECT_NE(scope(RuntimeKind::Production).client_directory(),
              scope(RuntimeKind::Production, other).client_directory());
    EXPECT_EQ(scope(RuntimeKind::Production).workspace_directory().path().value,
              "accounts/" + user_text + "/workspace");
}

TEST(StorageLayout, NamesEveryFileOfTheWorkspace) {
    const auto workspace = scope(RuntimeKind::Production).workspace_directory();
    const std::string root = "accounts/" + user_text + "/workspace/";
    const api::ring::RingGeneration g0(0);
    // The highest 32-bit value must come out with all its digits, as `v4294967295`; a detour
    // through a signed 32-bit number would show up as a different name.
    const api::ring::RingGeneration largest(4294967295U);
    EXPECT_EQ(workspace.accepted_workspace().path().value, root + "accepted.workspace");
    EXPECT_EQ(workspace.rekey().path().value, root + "rekey.toml");
    EXPECT_EQ(workspace.disk_probe().value, root + "disk.probe");
    EXPECT_EQ(workspace.ring_generation_child(g0).path().value, root + "v0");
    EXPECT_EQ(workspace.ring_generation_child(largest).path().value, root + "v4294967295");
    EXPECT_EQ(workspace.ring_file(g0).path().value, root + "v0/ring.toml");
    // The names `pending.upload` and `inflight.upload` are used for the workspace here and again
    // for each asset below; only the directory tells them apart.
    EXPECT_EQ(workspace.pending_upload(g0).path().value, root + "v0/pending.upload");
    EXPECT_EQ(workspace.inflight_upload(g0).path().value, root + "v0/inflight.upload");
    EXPECT_EQ(workspace.pending_metadata(g0).value, root + "v0/pending.toml");
    EXPECT_EQ(workspace.inflight_metadata(g0).value, root + "v0/inflight.toml");
    const std::string asset = root + "v0/assets/" + document_text + "/";
    // Without an extension the name is plain `content`, with no dot at the end; with `png` it
    // becomes `content.png`.
    EXPECT_EQ(workspace.asset_content(g0, document, std::nullopt).path().value, asset + "content");
    EXPECT_EQ(workspace
                  .asset_content(g0, document,
                                 documents::assets::AssetContentExtension::from("png").value())
                  .path()
                  .value,
              asset + "content.png");
    EXPECT_EQ(workspace.asset_accepted(g0, document).path().value, asset + "accepted.asset");
    EXPECT_EQ(workspace.asset_reference(g0, document).path().value, asset + "reference.toml");
    EXPECT_EQ(workspace.asset_pending_upload(g0, document).path().value, asset + "pending.upload");
    EXPECT_EQ(workspace.asset_inflight_upload(g0, document).path().value,
              asset + "inflight.upload");
}

TEST(StoragePaths, AppendTheTemporarySuffixAndNameTheirLastComponent) {
    const StorageFilePath path{"a/b/cloud.toml"};
    // The suffix is appended to the whole name and replaces nothing, so `cloud.toml` keeps its
    // extension and a second call adds a second `.tmp`.
    EXPECT_EQ(path.temporary().temporary().value, "a/b/cloud.toml.tmp.tmp");
    EXPECT_EQ(name(path.value), "cloud.toml");
    // A path without a slash is its own last component.
    EXPECT_EQ(name("cloud.toml"), "cloud.toml");
    const auto generation = scope(RuntimeKind::Production)
                                .workspace_directory()
                                .ring_generation_child(api::ring::RingGeneration(12));
    EXPECT_EQ(name(generation.path().value), "v12");
}

struct DirectoryName {
    std::string name;
    std::optional<std::uint32_t> generation;
};

class RingGenerationDirectoryNames : public ::testing::TestWithParam<DirectoryName> {};

TEST_P(RingGenerationDirectoryNames, ParseOnlyValidGenerations) {
    const auto parsed = parse_ring_generation_directory_name(GetParam().name);
    // Both sides must agree on whether there is a value before either is dereferenced; the
    // assertion stops the case otherwise.
    ASSERT_EQ(parsed.has_value(), GetParam().generation.has_value()) << GetParam().name;
    if (parsed) {
        EXPECT_EQ(parsed->value(), *GetParam().generation);
    }
}

// Reading is looser than writing: one sign and leading zeros are accepted, so `v12`, `v+12` and
// `v012` all mean generation 12, although only `v12` is ever produced for it in these tests. A
// minus sign passes only with zero. 4294967296 is one past the 32-bit range and is refused rather
// than wrapped to 0. The `v` must be lower case, and nothing but digits may follow the optional
// sign.
INSTANTIATE_TEST_SUITE_P(
    Names, RingGenerationDirectoryNames,
    ::testing::Values(DirectoryName{"v12", 12U}, DirectoryName{"v0", 0U},
                      DirectoryName{"v4294967295", 4294967295U}, DirectoryName{"v+12", 12U},
                      DirectoryName{"v012", 12U}, DirectoryName{"v-0", 0U},
                      DirectoryName{"v", std::nullopt}, DirectoryName{"v-1", std::nullopt},
                      DirectoryName{"v4294967296", std::nullopt},
                      DirectoryName{"v12a", std::nullopt}, DirectoryName{"v 12", std::nullopt},
                      DirectoryName{"V12", std::nullopt}, DirectoryName{"v+", std::nullopt},
                      DirectoryName{"v-", std::nullopt}, DirectoryName{"v+-1", std::nullopt},
                      DirectoryName{"v99999999999999999999", std::nullopt},
                      DirectoryName{"assets", std::nullopt}));

TEST(RingGenerationDirectories, BelowTheCurrentOneKeepTheListingOrder) {
    const StorageDirectoryPath workspace{"accounts/u/workspace"};
    // The entries stand in text order, where `v10` comes before `v2`. `tmp` is no generation, and
    // `v3` is a file and not a directory, so neither may appear in a result. `v4` lies outside the
    // workspace directory but still counts, since just the last component of a path is looked at.
    const std::vector<path::StoragePath> listing{
        {workspace.child("tmp")},
        {workspace.child("v1")},
        {workspace.child("v10")},
        {workspace.child("v2")},
        {StorageFilePath::in(workspace, "v3")},
        {StorageDirectoryPath{"v4"}},
    };
    // Unwraps the generations into plain numbers, in the order they were returned, so that they
    // can be compared with literal vectors.
    const auto below = [&](std::uint32_t current) {
        std::vector<std::uint32_t> generations;
        for (const auto generation :
             ring_generations_below(listing, api::ring::RingGeneration(current))) {
            generations.push_back(generation.value());
        }
        return generations;
    };
    // The bound is exclusive: with 10 as the current generation `v10` is left out, and with 11 it
    // appears between 1 and 2, where the listing has it. Nothing is sorted by number.
    EXPECT_EQ(below(10), (std::vector<std::uint32_t>{1, 2, 4}));
    EXPECT_EQ(below(11), (std::vector<std::uint32_t>{1, 10, 2, 4}));
    // The listing has no `v0`, so nothing lies below generation 1 and the result is empty.
    EXPECT_EQ(below(1), std::vector<std::uint32_t>{});
}

}  // namespace
}  // namespace orvella::effects::storage::files::layout
