// A record on its way through the spdlog pipeline. Internal to lib/log.
#pragma once

#include <spdlog/details/log_msg.h>

#include <span>
#include <string>
#include <string_view>

#include "lib/log/level.hpp"
#include "lib/log/log.hpp"
#include "lib/log/source_location.hpp"

namespace orvella::log::detail {

spdlog::level::level_enum spdlog_level(Level level);

// "message key=value key=value": what a reader sees in one line.
std::string readable_message(std::string_view message, std::span<const Field> fields);

// spdlog's message (target as the logger name, the readable message as the payload) plus the
// fields, for sinks that keep them apart. The pipeline hands its sinks only these.
struct RecordMessage : spdlog::details::log_msg {
    RecordMessage(Level record_level, std::string_view target, std::string_view readable,
                  std::span<const Field> record_fields,
                  const ::orvella::log::SourceLocation& location)
        : spdlog::details::log_msg(
              spdlog::source_loc{source_file(location), static_cast<int>(location.line()),
                                 location.function_name()},
              target, spdlog_level(record_level), readable),
          fields(record_fields) {}

    std::span<const Field> fields;
};

}  // namespace orvella::log::detail
