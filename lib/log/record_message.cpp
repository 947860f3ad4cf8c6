/*
 * Gives Registry and RecordMessage the pieces spdlog needs: its level, the one-line text and the
 * path of the writing file. Nothing here keeps state.
 */
#include "lib/log/record_message.hpp"

namespace orvella::log::detail {

spdlog::level::level_enum spdlog_level(Level level) {
    switch (level) {
        case Level::trace:
            return spdlog::level::trace;
        case Level::debug:
            return spdlog::level::debug;
        case Level::info:
            return spdlog::level::info;
        case Level::warn:
            return spdlog::level::warn;
        case Level::error:
            return spdlog::level::err;
    }
    // Reached only by a value that is none of the enumerators; it is reported as an error.
    return spdlog::level::err;
}

std::string readable_message(std::string_view message, std::span<const Field> fields) {
    std::string line(message);
    for (const auto& field : fields) {
        line.append(" ").append(field.name).append("=").append(field.value);
    }
    return line;
}

}  // namespace orvella::log::detail

namespace orvella::log {

const char* source_file(const ::orvella::log::SourceLocation& location) {
    constexpr std::string_view root = ORVELLA_SOURCE_ROOT;
    const char* file = location.file_name();
    // The result points into the location's own string, so it stays null-terminated without a
    // copy; a path outside the root comes back whole.
    return std::string_view(file).starts_with(root) ? file + root.size() : file;
}

}  // namespace orvella::log
