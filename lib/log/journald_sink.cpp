/*
 * Turns one log record into "NAME=value" strings and sends them to journald as a single entry. The
 * identifier and category are fixed when the sink is built; the rest comes from the record, whose
 * own fields are renamed where they would collide with the sink's.
 */
#include "lib/log/journald_sink.hpp"

#include <fmt/format.h>
#include <sys/uio.h>
#include <systemd/sd-journal.h>

#include <algorithm>
#include <array>
#include <utility>

namespace orvella::log::detail {
namespace {

// Must list the names journal_entry writes itself; a name missing here would let a record field
// add a second value under it.
constexpr std::array<std::string_view, 8> sink_fields = {
    "MESSAGE",  "PRIORITY",  "SYSLOG_IDENTIFIER", "TARGET",
    "CATEGORY", "CODE_FILE", "CODE_LINE",         "CODE_FUNC"};

// syslog priorities: err, warning, info, debug.
int journal_priority(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::err:
        case spdlog::level::critical:
            return 3;
        case spdlog::level::warn:
            return 4;
        case spdlog::level::info:
            return 6;
        // Debug and trace share the lowest syslog priority.
        default:
            return 7;
    }
}

std::string_view text(spdlog::string_view_t view) {
    return {view.data(), view.size()};
}

}  // namespace

std::string journal_field_name(std::string_view name) {
    std::string upper;
    upper.reserve(name.size());
    // Works byte by byte, so a UTF-8 letter of two bytes becomes two underscores.
    for (const char c : name) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        upper.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : keep ? c : '_');
    }
    const bool clashes =
        std::find(sink_fields.begin(), sink_fields.end(), upper) != sink_fields.end();
    // Tested on the converted name: "priority" becomes FIELD_PRIORITY, "2nd" becomes FIELD_2ND and
    // an empty name becomes FIELD_. A leading underscore is avoided because journald reserves such
    // names for fields it adds itself.
    if (upper.empty() || upper.front() == '_' || (upper.front() >= '0' && upper.front() <= '9') ||
        clashes) {
        upper.insert(0, "FIELD_");
    }
    return upper;
}

std::vector<std::string> journal_entry(const RecordMessage& message, std::string_view identifier,
                                       std::string_view category) {
    std::vector<std::string> entry = {
        fmt::format("MESSAGE={}", text(message.payload)),
        fmt::format("PRIORITY={}", journal_priority(message.level)),
        fmt::format("SYSLOG_IDENTIFIER={}", identifier),
        fmt::format("TARGET={}", text(message.logger_name)),
        fmt::format("CATEGORY={}", category),
        fmt::format("CODE_FILE={}", message.source.filename),
        fmt::format("CODE_LINE={}", message.source.line),
        fmt::format("CODE_FUNC={}", message.source.funcname),
    };
    for (const auto& field : message.fields) {
        entry.push_back(fmt::format("{}={}", journal_field_name(field.name), field.value));
    }
    return entry;
}

JournaldSink::JournaldSink(std::string identifier, std::string category)
    : identifier_(std::move(identifier)), category_(std::move(category)) {}

// The base class is given a null mutex, so nothing serialises calls here; the working data is
// local and the two members are only read.
void JournaldSink::sink_it_(const spdlog::details::log_msg& message) {
    // The pipeline hands its sinks only RecordMessages.
    const auto entry =
        journal_entry(static_cast<const RecordMessage&>(message), identifier_, category_);
    std::vector<iovec> items;
    items.reserve(entry.size());
    for (const auto& item : entry) {
        // The iovec only points into the strings, so entry must outlive the send. Its pointer is
        // not const, hence the cast, though sending just reads the bytes. The explicit length lets
        // a value contain line breaks.
        items.push_back(iovec{const_cast<char*>(item.data()), item.size()});
    }
    // journald's own failure has nowhere better to go than the lost record.
    static_cast<void>(sd_journal_sendv(items.data(), static_cast<int>(items.size())));
}

}  // namespace orvella::log::detail
