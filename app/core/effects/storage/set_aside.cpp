/*
 * Chooses the name a set-aside file is kept under and logs how the move went. The caller lists the
 * directory from `directory_of`, hands the entries to `free_kept_name`, renames, then calls
 * `report` with the answer.
 */
#include "app/core/effects/storage/set_aside.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "lib/log/log.hpp"

namespace orvella::effects::storage::set_aside {

namespace {

// Compares last components only, as entries are full paths: "a/b.toml.damaged" takes the name
// "b.toml.damaged". A directory takes a name just as a file does.
bool is_taken(const std::vector<path::StoragePath>& entries, std::string_view name) {
    return std::ranges::any_of(entries, [name](const path::StoragePath& entry) {
        return orvella::visit(
            [name](const auto& listed) { return path::name(listed.value) == name; }, entry.value);
    });
}

}  // namespace

StorageFilePath free_kept_name(const StorageFilePath& file, SetAsideReason reason,
                               const std::vector<path::StoragePath>& entries) {
    const std::string first =
        file.value + (reason == SetAsideReason::OtherKeys ? ".other-keys" : ".damaged");
    if (!is_taken(entries, path::name(first))) {
        return {first};
    }
    // One more than the entries can take: a free name is always among them.
    for (std::size_t copy = 2;; ++copy) {
        // With ".damaged" and ".damaged.2" taken for "a/b.toml", `copy` 2 fails and 3 gives
        // "a/b.toml.damaged.3".
        std::string candidate = first + "." + std::to_string(copy);
        if (!is_taken(entries, path::name(candidate))) {
            return {std::move(candidate)};
        }
    }
}

// "a/b.toml" gives "a"; "b.toml" has no slash and gives the empty path.
path::StorageDirectoryPath directory_of(const StorageFilePath& file) {
    const auto slash = file.value.rfind('/');
    return {slash == std::string::npos ? std::string() : file.value.substr(0, slash)};
}

void report(const StorageFilePath& file, const StorageFilePath& kept_as, SetAsideReason reason,
            const StorageRenameResponse& response) {
    const bool damaged = reason == SetAsideReason::Damaged;
    if (const auto* error = orvella::get_if<StorageRenameResponse::RenameError>(&response.value)) {
        // Here `file` is still in place, so `kept_as` is left out of the entry; after a failed
        // listing it is merely `file` again.
        ORVELLA_LOG_ERROR("effects::storage::set_aside",
                          damaged ? "failed to set aside damaged file"
                                  : "failed to set aside file encrypted to other keys",
                          {{"path", file.value}, {"error", error->message}});
        return;
    }
    ORVELLA_LOG_WARN("effects::storage::set_aside",
                     damaged ? "damaged file set aside" : "file encrypted to other keys set aside",
                     {{"path", file.value}, {"kept_as", kept_as.value}});
}

}  // namespace orvella::effects::storage::set_aside
