// Setting a damaged file aside: it is renamed beside itself, never deleted and never over an
// earlier damaged copy, so every copy stays for inspection.
#pragma once

#include <utility>
#include <vector>

#include "app/core/effects/storage/command.hpp"

namespace orvella::effects::storage::set_aside {

using path::StorageFilePath;
using response::StorageListResponse;
using response::StorageRenameResponse;

// The first of "<file>.damaged", "<file>.damaged.2", "<file>.damaged.3", … that no entry of the
// file's directory is named.
StorageFilePath free_damaged_name(const StorageFilePath& file,
                                  const std::vector<path::StoragePath>& entries);

// The directory that holds the file: the storage area itself for a file at its top.
path::StorageDirectoryPath directory_of(const StorageFilePath& file);

// Logs where the file was kept, or why it could not be moved.
void report(const StorageFilePath& file, const StorageFilePath& kept_as,
            const StorageRenameResponse& response);

// Lists the file's directory, then moves the file to its first free damaged name; the rename's
// answer reaches `continuation`. A directory that cannot be listed leaves the file in place, as
// a failed rename, rather than risk a name already taken.
template <class E, class F>
runtime::Command<E> set_aside(const StorageFilePath& file, F continuation) {
    return command::list_dir<E>(
        directory_of(file),
        [file, continuation = std::move(continuation)](
            StorageListResponse listed) mutable -> runtime::Command<E> {
            if (const auto* error =
                    orvella::get_if<StorageListResponse::ListError>(&listed.value)) {
                StorageRenameResponse refused{
                    StorageRenameResponse::RenameError{"listing failed: " + error->message}};
                report(file, file, refused);
                return command::detail::to_command<E>(continuation(std::move(refused)));
            }
            auto kept_as = free_damaged_name(
                file, orvella::get<StorageListResponse::Listed>(listed.value).entries);
            return command::rename<E>(file, kept_as,
                                      [file, kept_as, continuation = std::move(continuation)](
                                          StorageRenameResponse renamed) mutable {
                                          report(file, kept_as, renamed);
                                          return continuation(std::move(renamed));
                                      });
        });
}

// Sets a file that no longer parses aside, out of the way of the one that will replace it; the
// outcome reaches only the log.
template <class E>
runtime::Command<E> set_aside_damaged(const StorageFilePath& file) {
    return set_aside<E>(file,
                        [](const StorageRenameResponse&) { return runtime::Command<E>::done(); });
}

}  // namespace orvella::effects::storage::set_aside
