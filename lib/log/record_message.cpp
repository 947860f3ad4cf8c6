#include "lib/log/record_message.hpp"

#include <cstring>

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
    return spdlog::level::err;
}

std::string readable_message(std::string_view message, std::span<const Field> fields) {
    std::string line(message);
    for (const auto& field : fields) {
        line.append(" ").append(field.name).append("=").append(field.value);
    }
    return line;
}

const char* source_path(const char* file) {
    constexpr std::string_view root = ORVELLA_SOURCE_ROOT;
    return std::string_view(file).starts_with(root) ? file + root.size() : file;
}

}  // namespace orvella::log::detail
