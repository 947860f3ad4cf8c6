/*
 * Derives the location of each local file by descending from an environment root, and reads ring
 * generations back out of directory names. A LocalClientScope resolves its environment and user to
 * an account directory, then branches either to the client directory, with the identity and the
 * intent journals, or to the workspace directory, with the sync files. Below the workspace,
 * everything tied to one ring generation goes through ring_generation_child. The functions share
 * no state and depend on their arguments alone, so they can be called in any order.
 */
#include "app/core/effects/storage/files/layout.hpp"

#include <charconv>

#include "app/core/api/client/details.hpp"

namespace orvella::effects::storage::files::layout {

namespace {

// Generation 7 becomes "v7". parse_ring_generation_directory_name reads this form back, so a
// change of prefix must be made in both, or ring_generations_below would skip the directories
// written here.
std::string generation_name(api::ring::RingGeneration generation) {
    return "v" + api::number::to_string(generation);
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a new kind that
// lacks a root. Development is stored under "local", not under its own name.
StorageRootDirectory StorageRootDirectory::from_environment(environment::RuntimeKind kind) {
    switch (kind) {
        case environment::RuntimeKind::Staging:
            return StorageRootDirectory(StorageDirectoryPath{"environments"}.child("staging"));
        case environment::RuntimeKind::Development:
            return StorageRootDirectory(StorageDirectoryPath{"environments"}.child("local"));
        case environment::RuntimeKind::Production:
            break;
    }
    // Production has no prefix: its accounts lie at "accounts", while those of staging lie at
    // "environments/staging/accounts".
    return StorageRootDirectory(StorageDirectoryPath{});
}

CurrentSessionFilePath StorageRootDirectory::current_session() const {
    return CurrentSessionFilePath(StorageFilePath::in(path_, "current-session.toml"));
}

AccountsDirectory StorageRootDirectory::accounts() const {
    return AccountsDirectory(path_.child("accounts"));
}

AccountDirectory StorageRootDirectory::account(const api::id::UserPublicId& user) const {
    return AccountDirectory(accounts().path().child(api::id::to_string(user)));
}

StorageFilePath from_environment_root(environment::RuntimeKind kind, std::string_view name) {
    return StorageFilePath::in(StorageRootDirectory::from_environment(kind).path(), name);
}

// The file lies beside "accounts", not inside it, so all accounts of one environment share it and
// removing an account's directory leaves it in place.
DeviceMetadataFilePath device_metadata_file(environment::RuntimeKind kind) {
    return DeviceMetadataFilePath(from_environment_root(kind, "device.toml"));
}

ClientsDirectory clients_directory(const AccountDirectory& account) {
    return ClientsDirectory(account.path().child("clients"));
}

// Gives "accounts/<user>/clients/<client>" below the environment root. "clients" is a sibling of
// the account's "workspace" directory, so removing one client's directory does not take the shared
// workspace files with it.
ClientDirectory client_directory(const AccountDirectory& account,
                                 const api::id::ClientPublicId& client) {
    return ClientDirectory(clients_directory(account).path().child(api::id::to_string(client)));
}

AcceptedWorkspaceFilePath WorkspaceDirectoryPath::accepted_workspace() const {
    return AcceptedWorkspaceFilePath(StorageFilePath::in(path_, "accepted.workspace"));
}

WorkspaceRekeyFilePath WorkspaceDirectoryPath::rekey() const {
    return WorkspaceRekeyFilePath(StorageFilePath::in(path_, "rekey.toml"));
}

StorageFilePath WorkspaceDirectoryPath::disk_probe() const {
    return StorageFilePath::in(path_, "disk.probe");
}

// Every path that takes a generation is built on this directory, so the ring, the upload records
// and the assets of generation 7 all lie under "workspace/v7" and can be removed together. The
// accepted workspace, the re-key file and the disk probe lie one level above and outlast such a
// removal.
RingGenerationDirectory WorkspaceDirectoryPath::ring_generation_child(
    api::ring::RingGeneration generation) const {
    return RingGenerationDirectory(path_.child(generation_name(generation)));
}

RingFilePath WorkspaceDirectoryPath::ring_file(api::ring::RingGeneration generation) const {
    return RingFilePath(StorageFilePath::in(ring_generation_child(generation), "ring.toml"));
}

UploadPendingRecordFilePath WorkspaceDirectoryPath::pending_upload(
    api::ring::RingGeneration generation) const {
    return UploadPendingRecordFilePath(
        StorageFilePath::in(ring_generation_child(generation), "pending.upload"));
}

UploadInflightRecordFilePath WorkspaceDirectoryPath::inflight_upload(
    api::ring::RingGeneration generation) const {
    return UploadInflightRecordFilePath(
        StorageFilePath::in(ring_generation_child(generation), "inflight.upload"));
}

// Shares its stem and directory with pending_upload, as inflight_metadata does with
// inflight_upload. These two metadata builders return the plain path type, so the compiler does
// not notice if a caller swaps them.
StorageFilePath WorkspaceDirectoryPath::pending_metadata(
    api::ring::RingGeneration generation) const {
    return StorageFilePath::in(ring_generation_child(generation), "pending.toml");
}

StorageFilePath WorkspaceDirectoryPath::inflight_metadata(
    api::ring::RingGeneration generation) const {
    return StorageFilePath::in(ring_generation_child(generation), "inflight.toml");
}

AssetsDirectory WorkspaceDirectoryPath::assets(api::ring::RingGeneration generation) const {
    return AssetsDirectory(ring_generation_child(generation).path().child("assets"));
}

AssetDocumentDirectory WorkspaceDirectoryPath::asset_document(
    api::ring::RingGeneration generation, const api::id::WorkspaceAssetDocumentId& document) const {
    return AssetDocumentDirectory(assets(generation).path().child(api::id::to_string(document)));
}

// An extension with the text "png" gives "content.png", and no extension gives "content". The name
// depends on the extension, so a reader must pass the one used for writing, and content stored
// under a new extension does not replace the file with the old one.
AssetContentFilePath WorkspaceDirectoryPath::asset_content(
    api::ring::RingGeneration generation, const api::id::WorkspaceAssetDocumentId& document,
    const std::optional<documents::assets::AssetContentExtension>& extension) const {
    // The extension passed the allow-list (no "/", no leading dot): it stays in this folder.
    return AssetContentFilePath(
        StorageFilePath::in(asset_document(generation, document),
                            extension ? "content." + extension->text() : "content"));
}

AssetAcceptedFilePath WorkspaceDirectoryPath::asset_accepted(
    api::ring::RingGeneration generation, const api::id::WorkspaceAssetDocumentId& document) const {
    return AssetAcceptedFilePath(
        StorageFilePath::in(asset_document(generation, document), "accepted.asset"));
}

AssetReferenceFilePath WorkspaceDirectoryPath::asset_reference(
    api::ring::RingGeneration generation, const api::id::WorkspaceAssetDocumentId& document) const {
    return AssetReferenceFilePath(
        StorageFilePath::in(asset_document(generation, document), "reference.toml"));
}

// The file name equals that of the workspace's own pending upload; only the document directory
// keeps the two apart. The same holds for "inflight.upload".
AssetPendingUploadFilePath WorkspaceDirectoryPath::asset_pending_upload(
    api::ring::RingGeneration generation, const api::id::WorkspaceAssetDocumentId& document) const {
    return AssetPendingUploadFilePath(
        StorageFilePath::in(asset_document(generation, document), "pending.upload"));
}

AssetInflightUploadFilePath WorkspaceDirectoryPath::asset_inflight_upload(
    api::ring::RingGeneration generation, const api::id::WorkspaceAssetDocumentId& document) const {
    return AssetInflightUploadFilePath(
        StorageFilePath::in(asset_document(generation, document), "inflight.upload"));
}

AccountDirectory LocalClientScope::account_directory() const {
    return StorageRootDirectory::from_environment(environment).account(user);
}

ClientDirectory LocalClientScope::client_directory() const {
    // The qualification is needed: inside the member, the unqualified name finds the member
    // itself, which takes no arguments, and hides the free function.
    return layout::client_directory(account_directory(), client);
}

// Only the environment and the user decide this path, so two scopes that differ in client get
// equal directories. The shell enters none of the scope's paths.
WorkspaceDirectoryPath LocalClientScope::workspace_directory() const {
    return WorkspaceDirectoryPath(account_directory());
}

CloudFilePath LocalClientScope::cloud_file_path() const {
    return CloudFilePath(StorageFilePath::in(client_directory(), "cloud.toml"));
}

IdentityFilePath LocalClientScope::identity_file_path() const {
    return IdentityFilePath(StorageFilePath::in(client_directory(), "identity"));
}

// Lies beside "identity" in the client directory, under the name that LockIntent::Replace refers
// to, so the two must be changed together.
PendingIdentityFilePath LocalClientScope::pending_identity_file_path() const {
    return PendingIdentityFilePath(StorageFilePath::in(client_directory(), "identity.pending"));
}

LockIntentFilePath LocalClientScope::lock_intent_file_path() const {
    return LockIntentFilePath(StorageFilePath::in(client_directory(), "lock-intent.toml"));
}

PassphraseChangeIntentFilePath LocalClientScope::passphrase_change_intent_file_path() const {
    return PassphraseChangeIntentFilePath(
        StorageFilePath::in(client_directory(), "passphrase-change-intent.toml"));
}

// Unlike the paths, this text includes the shell, so scopes that address the same files can still
// differ here.
std::string to_string(const LocalClientScope& scope) {
    return std::string(environment::to_string(scope.environment)) + "." +
           std::string(api::client::details::to_string(scope.shell)) + "." +
           api::id::to_string(scope.user) + "." + api::id::to_string(scope.client);
}

// Accepts more spellings than generation_name writes: "v7", "v+7" and "v007" all yield 7. A result
// therefore does not prove that the directory has the name ring_generation_child would build.
std::optional<api::ring::RingGeneration> parse_ring_generation_directory_name(
    std::string_view name) {
    // The size is tested first because front() on an empty view is undefined. It also refuses a
    // bare "v".
    if (name.size() < 2 || name.front() != 'v') {
        return std::nullopt;
    }
    std::string_view number = name.substr(1);
    // from_chars takes a "-" but not a "+"; a sign must still be followed by digits.
    if (number.starts_with('+')) {
        number.remove_prefix(1);
        // Without this check "v+-5" would lose its plus and be read as -5.
        if (number.starts_with('-') || number.starts_with('+')) {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Requiring the end of the text refuses "v7.bak", where from_chars stops after the 7. The
    // error code covers a name without digits, such as "v+", and a number too large for 64 bits.
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    // Whether a parsed number, zero or negative ones included, is a generation is left to
    // try_from.
    auto generation = api::ring::RingGeneration::try_from(value);
    return generation ? std::optional(*generation) : std::nullopt;
}

// With current 5, the directories "v3", "v5", "v7" and "assets" and a file "v2" yield just 3. The
// comparison is strict, so neither the current generation nor a newer one is returned. Two
// spellings of one generation would give it twice, as duplicates are not removed.
std::vector<api::ring::RingGeneration> ring_generations_below(
    std::span<const path::StoragePath> entries, api::ring::RingGeneration current) {
    std::vector<api::ring::RingGeneration> below;
    for (const auto& entry : entries) {
        const auto* directory = orvella::get_if<StorageDirectoryPath>(&entry.value);
        if (directory == nullptr) {
            continue;
        }
        const auto generation = parse_ring_generation_directory_name(path::name(directory->value));
        if (generation && *generation < current) {
            below.push_back(*generation);
        }
    }
    return below;
}

}  // namespace orvella::effects::storage::files::layout
