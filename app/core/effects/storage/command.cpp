/*
 * Turns a serialization error into text, logs it with the file's path and returns the same text,
 * so log and caller's failure agree.
 */
#include "app/core/effects/storage/command.hpp"

#include "lib/log/log.hpp"

namespace orvella::effects::storage::command::detail {

std::string report_unserializable(const StorageFilePath& path, const stored::FileError& error) {
    std::string text = stored::to_string(error);
    ORVELLA_LOG_ERROR("effects::storage::command", "failed to serialize stored file",
                      {{"path", path.value}, {"error", text}});
    return text;
}

}  // namespace orvella::effects::storage::command::detail
