#include "app/core/model/initializing/session_rebuild.hpp"

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/set_aside.hpp"
#include "app/core/model/initializing/log_target.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initializing::session_rebuild {

namespace {

using effects::storage::files::CurrentSessionFile;
using effects::storage::files::CurrentSessionStatus;
using effects::storage::files::layout::LocalClientScope;
using effects::storage::files::layout::StorageRootDirectory;
using effects::storage::path::StorageDirectoryPath;
using effects::storage::path::StoragePath;
using effects::storage::response::StorageListResponse;
using effects::storage::response::StorageRenameResponse;
using effects::storage::response::StorageWriteResponse;
using runtime::Command;

// The one directory among `entries` whose name parses as an identifier; none when no directory
// or more than one does. Files and directories of other names are no candidates.
template <class Id>
std::optional<Id> only_directory(std::span<const StoragePath> entries) {
    std::optional<Id> found;
    for (const auto& entry : entries) {
        const auto* directory = orvella::get_if<StorageDirectoryPath>(&entry.value);
        if (directory == nullptr) {
            continue;
        }
        auto parsed = Id::from_str(effects::storage::path::name(directory->value));
        if (!parsed) {
            continue;
        }
        if (found) {
            return std::nullopt;
        }
        found = std::move(parsed).value();
    }
    return found;
}

std::span<const StoragePath> listed(const StorageListResponse& response) {
    const auto* entries = orvella::get_if<StorageListResponse::Listed>(&response.value);
    return entries == nullptr ? std::span<const StoragePath>{} : std::span(entries->entries);
}

bool holds_file(std::span<const StoragePath> entries,
                const effects::storage::path::StorageFilePath& file) {
    for (const auto& entry : entries) {
        const auto* held = orvella::get_if<effects::storage::path::StorageFilePath>(&entry.value);
        if (held != nullptr && *held == file) {
            return true;
        }
    }
    return false;
}

Command<InitializingEvent> read_again(const StorageRootDirectory& root) {
    return effects::storage::command::load<InitializingEvent>(
        root.current_session(), [](effects::storage::response::StorageReadResponse response) {
            return InitializingEvent{InitializingEvent::CurrentSessionRead{std::move(response)}};
        });
}

Command<InitializingEvent> give_up(const StorageRootDirectory& root, const char* why) {
    ORVELLA_LOG_INFO(log_target, std::string("current session not rebuilt: ") + why);
    return read_again(root);
}

// The client folder holds its identity: the session is written again for it, active, so the
// start asks the keychain for its credentials as for any stored session.
Command<InitializingEvent> write_for(const StorageRootDirectory& root, LocalClientScope scope) {
    ORVELLA_LOG_WARN(log_target, "current session rebuilt from the only client folder",
                     {{"scope", effects::storage::files::layout::to_string(scope)}});
    return effects::storage::command::save_to<InitializingEvent>(
        root.current_session(),
        CurrentSessionFile{scope.user, scope.client, CurrentSessionStatus::Active},
        [root](const StorageWriteResponse& written) {
            if (const auto* error =
                    orvella::get_if<StorageWriteResponse::WriteError>(&written.value)) {
                ORVELLA_LOG_ERROR(log_target,
                                  "rebuilt current session not stored: " + error->message);
            }
            return read_again(root);
        });
}

Command<InitializingEvent> check_identity(const StorageRootDirectory& root,
                                          LocalClientScope scope) {
    return effects::storage::command::list_dir<InitializingEvent>(
        scope.client_directory(), [root, scope](const StorageListResponse& response) {
            if (!holds_file(listed(response), scope.identity_file_path())) {
                return give_up(root, "the client folder holds no identity");
            }
            return write_for(root, scope);
        });
}

Command<InitializingEvent> find_client(const StorageRootDirectory& root,
                                       effects::environment::RuntimeKind environment,
                                       api::client::details::ShellType shell,
                                       const api::id::UserPublicId& user) {
    return effects::storage::command::list_dir<InitializingEvent>(
        effects::storage::files::layout::clients_directory(root.account(user)),
        [root, environment, shell, user](const StorageListResponse& response) {
            auto client = only_directory<api::id::ClientPublicId>(listed(response));
            if (!client) {
                return give_up(root, "the account holds no client folder or several");
            }
            return check_identity(root, LocalClientScope{environment, shell, user, *client});
        });
}

}  // namespace

Command<InitializingEvent> rebuild(effects::environment::RuntimeKind environment,
                                   api::client::details::ShellType shell) {
    const auto root = StorageRootDirectory::from_environment(environment);
    return effects::storage::set_aside::set_aside<InitializingEvent>(
        root.current_session(), [root, environment, shell](const StorageRenameResponse& renamed) {
            if (orvella::holds_alternative<StorageRenameResponse::RenameError>(renamed.value)) {
                return give_up(root, "the damaged file could not be set aside");
            }
            return effects::storage::command::list_dir<InitializingEvent>(
                root.accounts(), [root, environment, shell](const StorageListResponse& response) {
                    auto user = only_directory<api::id::UserPublicId>(listed(response));
                    if (!user) {
                        return give_up(root, "the device holds no account folder or several");
                    }
                    return find_client(root, environment, shell, *user);
                });
        });
}

}  // namespace orvella::model::initializing::session_rebuild
