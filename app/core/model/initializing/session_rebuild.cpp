/*
 * Chains storage commands, where each answer decides the next step: set the session file aside,
 * list the accounts, list the one account's client folders, then list those folders one by one and
 * read the snapshot of each that holds an identity. Progress through the folders travels in a
 * `Search` that is moved from one continuation to the next, so the steps share no state outside
 * it. `decide` ends the walk by writing a session or giving up. Every path finishes in
 * `read_again`, so the caller gets its answer as one `CurrentSessionRead` whatever happened
 * before.
 */
#include "app/core/model/initializing/session_rebuild.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/set_aside.hpp"
#include "app/core/model/initializing/log_target.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initializing::session_rebuild {

namespace {

using effects::storage::files::CloudFile;
using effects::storage::files::CurrentSessionFile;
using effects::storage::files::CurrentSessionStatus;
using effects::storage::files::layout::LocalClientScope;
using effects::storage::files::layout::StorageRootDirectory;
using effects::storage::path::StorageDirectoryPath;
using effects::storage::path::StoragePath;
using effects::storage::response::FileReadResult;
using effects::storage::response::StorageListResponse;
using effects::storage::response::StorageReadResponse;
using effects::storage::response::StorageRenameResponse;
using effects::storage::response::StorageWriteResponse;
using runtime::Command;

// The directories among `entries` whose names parse as identifiers, in listing order. Files and
// directories of other names are no candidates.
template <class Id>
std::vector<Id> directories(std::span<const StoragePath> entries) {
    std::vector<Id> found;
    for (const auto& entry : entries) {
        const auto* directory = orvella::get_if<StorageDirectoryPath>(&entry.value);
        if (directory == nullptr) {
            continue;
        }
        // A name that does not parse is dropped without an error, so one account folder beside a
        // stray directory still counts as one account.
        auto parsed = Id::from_str(effects::storage::path::name(directory->value));
        if (parsed) {
            found.push_back(std::move(parsed).value());
        }
    }
    return found;
}

// A failed listing gives an empty span, just like an empty directory; callers that must tell the
// two apart test for ListError first. The span points into `response` and may be used only while
// that lives.
std::span<const StoragePath> listed(const StorageListResponse& response) {
    const auto* entries = orvella::get_if<StorageListResponse::Listed>(&response.value);
    return entries == nullptr ? std::span<const StoragePath>{} : std::span(entries->entries);
}

bool holds_file(std::span<const StoragePath> entries,
                const effects::storage::path::StorageFilePath& file) {
    for (const auto& entry : entries) {
        // Only file entries are compared, by whole path, so a directory in the identity file's
        // place does not count.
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

// Writes nothing. The reason goes to the log alone; the caller learns the result from the read
// that follows.
Command<InitializingEvent> give_up(const StorageRootDirectory& root, const char* why) {
    ORVELLA_LOG_INFO(log_target, std::string("current session not rebuilt: ") + why);
    return read_again(root);
}

// The session is written again for the chosen client, active, so the start asks the keychain for
// its credentials as for any stored session.
Command<InitializingEvent> write_for(const StorageRootDirectory& root, LocalClientScope scope,
                                     std::size_t folders) {
    // `folders` counts the client folders with valid names, not the candidates: with three folders
    // of which one holds an identity, the log says 3.
    ORVELLA_LOG_WARN(log_target, "current session rebuilt from a client folder",
                     {{"scope", effects::storage::files::layout::to_string(scope)},
                      {"client_folders", std::to_string(folders)}});
    return effects::storage::command::save_to<InitializingEvent>(
        root.current_session(),
        CurrentSessionFile{scope.user, scope.client, CurrentSessionStatus::Active},
        [root](const StorageWriteResponse& written) {
            // A failed write is logged and the read goes ahead regardless, so the answer reflects
            // what the disk holds and not what was meant to be written.
            if (const auto* error =
                    orvella::get_if<StorageWriteResponse::WriteError>(&written.value)) {
                ORVELLA_LOG_ERROR(log_target,
                                  "rebuilt current session not stored: " + error->message);
            }
            return read_again(root);
        });
}

// A client folder that holds its identity, and when its last snapshot from the server was
// received, if that file reads.
struct Candidate {
    LocalClientScope scope;
    // Empty when the snapshot is missing or does not parse. That rules out a choice among several
    // candidates but not the choice of a sole one.
    std::optional<temporal::time::Instant> received_at;
};

// The client folders of the account, looked at one after another.
struct Search {
    StorageRootDirectory root;
    // Names environment, shell and user; its client is left at the default and filled in on a copy
    // for each folder.
    LocalClientScope account;
    std::vector<api::id::ClientPublicId> folders;
    // Index of the folder to list next; the walk is over when it equals the number of folders.
    std::size_t next = 0;
    std::vector<Candidate> candidates;
};

// The folder to resume: the only one holding an identity; among several, the one whose snapshot
// was received last, since every session of the device writes its client's snapshot as it runs
// and the unsent changes were made in the latest. Where any snapshot does not read or two were
// received at the same time, nothing tells them apart and none is chosen.
const Candidate* chosen(const std::vector<Candidate>& candidates) {
    // A sole candidate wins without a look at its time, so a client that never stored a snapshot
    // can still be resumed.
    if (candidates.size() == 1) {
        return &candidates.front();
    }
    const Candidate* newest = nullptr;
    bool tied = false;
    for (const auto& candidate : candidates) {
        if (!candidate.received_at) {
            // The unknown time might be the latest, so the search stops here even if a newest was
            // already found.
            return nullptr;
        }
        // A later time clears an earlier tie, since only a tie for the newest matters. Times 10,
        // 10, 30 set `tied` at the second and clear it at the third, which is chosen; 10, 30, 30
        // end tied and give null.
        if (newest == nullptr || *candidate.received_at > *newest->received_at) {
            newest = &candidate;
            tied = false;
        } else if (*candidate.received_at == *newest->received_at) {
            tied = true;
        }
    }
    return tied ? nullptr : newest;
}

// Declared ahead because `read_snapshot` and `look_at_next` call each other through their
// continuations.
Command<InitializingEvent> look_at_next(Search search);

Command<InitializingEvent> decide(const Search& search) {
    if (search.candidates.empty()) {
        return give_up(search.root, "the account holds no client folder with an identity");
    }
    // The pointer leads into `search.candidates`, so the scope has to be copied out of it while
    // `search` is still alive.
    const auto* candidate = chosen(search.candidates);
    if (candidate == nullptr) {
        return give_up(search.root, "the account's client folders cannot be told apart");
    }
    return write_for(search.root, candidate->scope, search.folders.size());
}

Command<InitializingEvent> read_snapshot(Search search, LocalClientScope scope) {
    // Taken before the call, because `scope` is moved into the continuation and the order in which
    // arguments are evaluated is not fixed.
    auto path = scope.cloud_file_path();
    return effects::storage::command::load<InitializingEvent>(
        path, [search = std::move(search),
               scope = std::move(scope)](StorageReadResponse response) mutable {
            auto read = FileReadResult<CloudFile>::from_read(std::move(response));
            const auto* found = orvella::get_if<FileReadResult<CloudFile>::Found>(&read.value);
            // The folder has already shown its identity file, so it becomes a candidate even when
            // its snapshot does not read.
            search.candidates.push_back(
                {std::move(scope),
                 found == nullptr ? std::nullopt : std::optional(found->record.received_at)});
            return look_at_next(std::move(search));
        });
}

Command<InitializingEvent> look_at_next(Search search) {
    // Also true at once for an account without client folders, which `decide` then turns into
    // giving up.
    if (search.next == search.folders.size()) {
        return decide(search);
    }
    auto scope = search.account;
    // The index advances before `search` is moved into the continuation, so the next call takes
    // the following folder and the walk ends.
    scope.client = search.folders[search.next++];
    auto directory = scope.client_directory();
    return effects::storage::command::list_dir<InitializingEvent>(
        directory, [search = std::move(search),
                    scope = std::move(scope)](const StorageListResponse& response) mutable {
            // A folder that cannot be looked into might be the one to resume.
            if (orvella::holds_alternative<StorageListResponse::ListError>(response.value)) {
                return give_up(search.root, "a client folder could not be listed");
            }
            // A folder without an identity is passed over and its snapshot is not read, so it can
            // neither win nor cause a tie.
            if (!holds_file(listed(response), scope.identity_file_path())) {
                return look_at_next(std::move(search));
            }
            return read_snapshot(std::move(search), std::move(scope));
        });
}

Command<InitializingEvent> find_client(const StorageRootDirectory& root,
                                       effects::environment::RuntimeKind environment,
                                       api::client::details::ShellType shell,
                                       const api::id::UserPublicId& user) {
    return effects::storage::command::list_dir<InitializingEvent>(
        effects::storage::files::layout::clients_directory(root.account(user)),
        [root, environment, shell, user](const StorageListResponse& response) {
            // With two client folders of which one holds an identity, both are listed, one
            // snapshot is read, and the single candidate is chosen. A failed listing of the
            // clients directory starts a search with no folders.
            return look_at_next(Search{root,
                                       LocalClientScope{environment, shell, user, {}},
                                       directories<api::id::ClientPublicId>(listed(response)),
                                       0,
                                       {}});
        });
}

}  // namespace

Command<InitializingEvent> rebuild(effects::environment::RuntimeKind environment,
                                   api::client::details::ShellType shell) {
    const auto root = StorageRootDirectory::from_environment(environment);
    // Setting aside comes first because the rebuilt session is saved to the same path and would
    // otherwise overwrite the damaged file.
    return effects::storage::set_aside::set_aside<InitializingEvent>(
        root.current_session(), [root, environment, shell](const StorageRenameResponse& renamed) {
            if (orvella::holds_alternative<StorageRenameResponse::RenameError>(renamed.value)) {
                return give_up(root, "the damaged file could not be set aside");
            }
            return effects::storage::command::list_dir<InitializingEvent>(
                root.accounts(), [root, environment, shell](const StorageListResponse& response) {
                    const auto users = directories<api::id::UserPublicId>(listed(response));
                    // A failed listing of the accounts also arrives here as zero users.
                    if (users.size() != 1) {
                        return give_up(root, "the device holds no account folder or several");
                    }
                    return find_client(root, environment, shell, users.front());
                });
        });
}

}  // namespace orvella::model::initializing::session_rebuild
