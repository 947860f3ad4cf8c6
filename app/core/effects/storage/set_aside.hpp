// Setting a file aside that cannot be opened: it is renamed beside itself, never deleted and never
// over an earlier copy, so every copy stays for inspection. Its new name says why it was set aside.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/core/effects/storage/command.hpp"

namespace orvella::effects::storage::set_aside {

using path::StorageFilePath;
using response::StorageListResponse;
using response::StorageRenameResponse;

enum class SetAsideReason : std::uint8_t {
    // It no longer parses: kept as "<file>.damaged", a name stored copies already have.
    Damaged,
    // It is intact but encrypted to keys this client does not hold: kept as "<file>.other-keys",
    // never taken for a damaged copy.
    OtherKeys,
};

// The first of "<file><suffix>", "<file><suffix>.2", "<file><suffix>.3", … that no entry of the
// file's directory is named, the suffix being the reason's.
StorageFilePath free_kept_name(const StorageFilePath& file, SetAsideReason reason,
                               const std::vector<path::StoragePath>& entries);

// The directory that holds the file: the storage area itself for a file at its top.
path::StorageDirectoryPath directory_of(const StorageFilePath& file);

// Logs where the file was kept, or why it could not be moved.
void report(const StorageFilePath& file, const StorageFilePath& kept_as, SetAsideReason reason,
            const StorageRenameResponse& response);

// Lists the file's directory, then moves the file to its first free name for `reason`; the
// rename's answer reaches `continuation`. A directory that cannot be listed leaves the file in
// place, as a failed rename, rather than risk a name already taken.
template <class E, class F>
runtime::Command<E> set_aside(const StorageFilePath& file, F continuation,
                              SetAsideReason reason = SetAsideReason::Damaged) {
    return command::list_dir<E>(
        directory_of(file),
        [file, reason, continuation = std::move(continuation)](
            StorageListResponse listed) mutable -> runtime::Command<E> {
            if (const auto* error =
                    orvella::get_if<StorageListResponse::ListError>(&listed.value)) {
                StorageRenameResponse refused{
                    StorageRenameResponse::RenameError{"listing failed: " + error->message}};
                report(file, file, reason, refused);
                return command::detail::to_command<E>(continuation(std::move(refused)));
            }
            auto kept_as = free_kept_name(
                file, reason, orvella::get<StorageListResponse::Listed>(listed.value).entries);
            return command::rename<E>(
                file, kept_as,
                [file, kept_as, reason,
                 continuation = std::move(continuation)](StorageRenameResponse renamed) mutable {
                    report(file, kept_as, reason, renamed);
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
