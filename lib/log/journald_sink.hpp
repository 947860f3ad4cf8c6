// The sink that writes each record to journald as one entry with its fields. Internal to
// lib/log.
#pragma once

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

#include <string>
#include <string_view>
#include <vector>

#include "lib/log/record_message.hpp"

namespace orvella::log::detail {

// A record field's journal name: upper case, anything but letters, digits and underscores
// turned into underscores, prefixed with "FIELD_" when it would start with a digit or an
// underscore or clash with a field the sink writes itself.
std::string journal_field_name(std::string_view name);

// The entry's "NAME=value" items: MESSAGE (with the fields appended), PRIORITY,
// SYSLOG_IDENTIFIER, TARGET, CATEGORY, CODE_FILE, CODE_LINE, CODE_FUNC, then the record's
// fields.
std::vector<std::string> journal_entry(const RecordMessage& message, std::string_view identifier,
                                       std::string_view category);

class JournaldSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
  public:
    JournaldSink(std::string identifier, std::string category);

  protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override {}

  private:
    std::string identifier_;
    std::string category_;
};

}  // namespace orvella::log::detail
