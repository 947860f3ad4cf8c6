// The tree of the core's local files. Every file name is written here once; the rest of the core
// addresses files through the typed paths these builders return, so a command's signature names
// the file it touches. Components that come from outside (identifiers, content extensions) are
// validated values, so no path can leave its folder; every removable directory is at least
// "accounts/<user>" deep, so no builder yields the storage area itself for a removal.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/api/client/shell_type.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/storage/path.hpp"

namespace orvella::effects::storage::files::layout {

using path::StorageDirectoryPath;
using path::StorageFilePath;

// A path that names one kind of file or directory; it converts unchanged to its plain path.
template <class Path, class Kind>
class Typed {
  public:
    explicit Typed(Path path) : path_(std::move(path)) {}

    const Path& path() const { return path_; }
    operator const Path&() const { return path_; }  // NOLINT: converts without change

    friend bool operator==(const Typed&, const Typed&) = default;

  private:
    Path path_;
};

#define ORVELLA_STORAGE_PATH(Name, Path) \
    namespace kind {                     \
    struct Name;                         \
    }                                    \
    using Name = Typed<Path, kind::Name>

ORVELLA_STORAGE_PATH(CurrentSessionFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(DeviceMetadataFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(CloudFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(IdentityFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(PendingIdentityFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(LockIntentFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(PassphraseChangeIntentFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(AcceptedWorkspaceFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(WorkspaceRekeyFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(RingFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(UploadPendingRecordFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(UploadInflightRecordFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(AssetContentFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(AssetAcceptedFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(AssetReferenceFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(AssetPendingUploadFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(AssetInflightUploadFilePath, StorageFilePath);
ORVELLA_STORAGE_PATH(AccountsDirectory, StorageDirectoryPath);
ORVELLA_STORAGE_PATH(AccountDirectory, StorageDirectoryPath);
ORVELLA_STORAGE_PATH(ClientsDirectory, StorageDirectoryPath);
ORVELLA_STORAGE_PATH(ClientDirectory, StorageDirectoryPath);
ORVELLA_STORAGE_PATH(RingGenerationDirectory, StorageDirectoryPath);
ORVELLA_STORAGE_PATH(AssetsDirectory, StorageDirectoryPath);
ORVELLA_STORAGE_PATH(AssetDocumentDirectory, StorageDirectoryPath);

#undef ORVELLA_STORAGE_PATH

// The root of one runtime environment: the storage area itself in production,
// "environments/staging" and "environments/local" otherwise.
class StorageRootDirectory {
  public:
    static StorageRootDirectory from_environment(environment::RuntimeKind kind);

    const StorageDirectoryPath& path() const { return path_; }
    CurrentSessionFilePath current_session() const;
    // The directory that holds one directory per account.
    AccountsDirectory accounts() const;
    AccountDirectory account(const api::id::UserPublicId& user) const;

  private:
    explicit StorageRootDirectory(StorageDirectoryPath path) : path_(std::move(path)) {}

    StorageDirectoryPath path_;
};

StorageFilePath from_environment_root(environment::RuntimeKind kind, std::string_view name);
DeviceMetadataFilePath device_metadata_file(environment::RuntimeKind kind);
// The directory of an account that holds one directory per local client.
ClientsDirectory clients_directory(const AccountDirectory& account);
ClientDirectory client_directory(const AccountDirectory& account,
                                 const api::id::ClientPublicId& client);

// The workspace directory of one account, shared by its local clients; builds every sync path.
class WorkspaceDirectoryPath {
  public:
    explicit WorkspaceDirectoryPath(const AccountDirectory& account)
        : path_(account.path().child("workspace")) {}

    const StorageDirectoryPath& path() const { return path_; }

    AcceptedWorkspaceFilePath accepted_workspace() const;
    WorkspaceRekeyFilePath rekey() const;
    // Written and removed again to learn whether a disk that refused a write takes one now.
    StorageFilePath disk_probe() const;
    RingGenerationDirectory ring_generation_child(api::ring::RingGeneration generation) const;
    RingFilePath ring_file(api::ring::RingGeneration generation) const;
    UploadPendingRecordFilePath pending_upload(api::ring::RingGeneration generation) const;
    UploadInflightRecordFilePath inflight_upload(api::ring::RingGeneration generation) const;
    StorageFilePath pending_metadata(api::ring::RingGeneration generation) const;
    StorageFilePath inflight_metadata(api::ring::RingGeneration generation) const;
    AssetsDirectory assets(api::ring::RingGeneration generation) const;
    AssetDocumentDirectory asset_document(api::ring::RingGeneration generation,
                                          const api::id::WorkspaceAssetDocumentId& document) const;
    AssetContentFilePath asset_content(
        api::ring::RingGeneration generation, const api::id::WorkspaceAssetDocumentId& document,
        const std::optional<documents::assets::AssetContentExtension>& extension) const;
    AssetAcceptedFilePath asset_accepted(api::ring::RingGeneration generation,
                                         const api::id::WorkspaceAssetDocumentId& document) const;
    AssetReferenceFilePath asset_reference(api::ring::RingGeneration generation,
                                           const api::id::WorkspaceAssetDocumentId& document) const;
    AssetPendingUploadFilePath asset_pending_upload(
        api::ring::RingGeneration generation,
        const api::id::WorkspaceAssetDocumentId& document) const;
    AssetInflightUploadFilePath asset_inflight_upload(
        api::ring::RingGeneration generation,
        const api::id::WorkspaceAssetDocumentId& document) const;

    friend bool operator==(const WorkspaceDirectoryPath&, const WorkspaceDirectoryPath&) = default;

  private:
    StorageDirectoryPath path_;
};

// One local client of one account in one environment; builds every path of that client.
struct LocalClientScope {
    environment::RuntimeKind environment = environment::RuntimeKind::Production;
    api::client::details::ShellType shell = api::client::details::ShellType::Linux;
    api::id::UserPublicId user;
    api::id::ClientPublicId client;

    AccountDirectory account_directory() const;
    ClientDirectory client_directory() const;
    WorkspaceDirectoryPath workspace_directory() const;
    CloudFilePath cloud_file_path() const;
    IdentityFilePath identity_file_path() const;
    PendingIdentityFilePath pending_identity_file_path() const;
    LockIntentFilePath lock_intent_file_path() const;
    PassphraseChangeIntentFilePath passphrase_change_intent_file_path() const;

    friend bool operator==(const LocalClientScope&, const LocalClientScope&) = default;
};

// "<environment>.<shell>.<user>.<client>", the log field of a scope.
std::string to_string(const LocalClientScope& scope);

// "v" and a decimal number (optionally signed) that is a valid ring generation; nothing else.
std::optional<api::ring::RingGeneration> parse_ring_generation_directory_name(
    std::string_view name);

// The ring generations below `current` whose directories a listing of the workspace directory
// holds, in listing order; files and other names are skipped.
std::vector<api::ring::RingGeneration> ring_generations_below(
    std::span<const path::StoragePath> entries, api::ring::RingGeneration current);

}  // namespace orvella::effects::storage::files::layout
