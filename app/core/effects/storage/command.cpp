#include "app/core/effects/storage/command.hpp"

#include "lib/log/log.hpp"

namespace orvella::effects::storage::command::detail {

std::string report_unserializable(const StorageFilePath& path, const stored::FileError& error) {
    std::string text = stored::to_string(error);
    ORVELLA_LOG_ERROR("effects::storage::command", "failed to serialize stored file",
                      {{"path", path.value}, {"error", text}});
    return text;
}

void report_set_aside(const StorageFilePath& path, const StorageRenameResponse& response) {
    if (const auto* error = orvella::get_if<StorageRenameResponse::RenameError>(&response.value)) {
        ORVELLA_LOG_ERROR("effects::storage::command", "failed to set aside damaged file",
                          {{"path", path.value}, {"error", error->message}});
        return;
    }
    ORVELLA_LOG_WARN("effects::storage::command", "damaged file set aside",
                     {{"path", path.value}, {"kept_as", damaged_sibling(path).value}});
}

}  // namespace orvella::effects::storage::command::detail
