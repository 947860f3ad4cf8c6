// Structured records: a level, a target (the module path, e.g. "state_machine::route"), an
// English lower-case message, named fields and the source location.
//
// Write through the macros, which build the message and the fields only when the record
// passes the filter:
//
//     ORVELLA_LOG_INFO("model::initialized", "workspace opened");
//     ORVELLA_LOG_WARN("state_machine::route", fmt::format("{}, ignoring event", why));
//     ORVELLA_LOG_DEBUG("effects", "request routed", {{"id", request_id}, {"kind", kind}});
//
// A field's value is formatted with fmt, so a secret type prints as "Type([REDACTED])".
#pragma once

#include <fmt/core.h>

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "lib/log/level.hpp"
#include "lib/log/source_location.hpp"

namespace orvella::log {

struct Field {
    Field(std::string_view field_name, std::string_view text) : name(field_name), value(text) {}

    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>)
        Field(std::string_view field_name, const T& formattable)
        : name(field_name), value(fmt::format("{}", formattable)) {}

    std::string name;
    std::string value;

    friend bool operator==(const Field&, const Field&) = default;
};

// Whether a record of this level and target would be written anywhere; false while there is
// neither a pipeline nor a capture, so no caller formats a record nobody reads.
bool enabled(Level level, std::string_view target);

// Writes one record if it passes the filter. Never throws: a failing sink is not the caller's
// problem.
void write(Level level, std::string_view target, std::string_view message,
           std::vector<Field> fields = {},
           ::orvella::log::SourceLocation location = ::orvella::log::SourceLocation::current());

// The location's file, from the repository root when it lies inside it.
const char* source_file(const ::orvella::log::SourceLocation& location);

// Waits until the sink has written everything it was given (before aborting the process).
void flush();

}  // namespace orvella::log

// `target` must be a plain constant: it is read twice.
#define ORVELLA_LOG(level, target, ...)                            \
    do {                                                           \
        if (::orvella::log::enabled((level), (target))) {          \
            ::orvella::log::write((level), (target), __VA_ARGS__); \
        }                                                          \
    } while (false)

#define ORVELLA_LOG_TRACE(target, ...) \
    ORVELLA_LOG(::orvella::log::Level::trace, target, __VA_ARGS__)
#define ORVELLA_LOG_DEBUG(target, ...) \
    ORVELLA_LOG(::orvella::log::Level::debug, target, __VA_ARGS__)
#define ORVELLA_LOG_INFO(target, ...) ORVELLA_LOG(::orvella::log::Level::info, target, __VA_ARGS__)
#define ORVELLA_LOG_WARN(target, ...) ORVELLA_LOG(::orvella::log::Level::warn, target, __VA_ARGS__)
#define ORVELLA_LOG_ERROR(target, ...) \
    ORVELLA_LOG(::orvella::log::Level::error, target, __VA_ARGS__)
