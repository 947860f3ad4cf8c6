// The process's logging pipeline: the filter and one sink, installed once and never removed
// (worker threads may still log while the process exits).
#pragma once

#include <string>
#include <string_view>

#include "lib/log/filter.hpp"
#include "lib/result/result.hpp"

namespace orvella::log {

enum class SinkKind {
    // Standard error when ORVELLA_LOG_STDERR=1 or when journald is not running, else journald.
    automatic,
    journald,
    standard_error,
};

struct PipelineSettings {
    Filter filter;
    // journald's SYSLOG_IDENTIFIER.
    std::string identifier;
    // The CATEGORY field of every record, e.g. "core".
    std::string category;
    SinkKind sink = SinkKind::automatic;
};

enum class InstallError { already_installed, sink_unavailable };

std::string_view describe(InstallError error);

// Installs the pipeline and its filter as the process's own; fails if one is installed.
Result<void, InstallError> install_pipeline(PipelineSettings settings);

bool pipeline_installed();

}  // namespace orvella::log
