/*
 * Builds a sink and a logger around it, then offers the logger and the filter to the process-wide
 * registry, which accepts or refuses them. The sink is chosen during installation, from the
 * settings, the environment and the presence of journald's socket.
 */
#include "lib/log/pipeline.hpp"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "lib/log/journald_sink.hpp"
#include "lib/log/registry.hpp"

namespace orvella::log {
namespace {

// Forces the standard-error sink where journald would be chosen (tests, terminals).
constexpr const char* stderr_variable = "ORVELLA_LOG_STDERR";
constexpr const char* journald_socket = "/run/systemd/journal/socket";

SinkKind resolve(SinkKind kind) {
    // An explicit choice skips both the environment variable and the socket check.
    if (kind != SinkKind::automatic) {
        return kind;
    }
    const char* forced = std::getenv(stderr_variable);
    if (forced != nullptr && std::string_view(forced) == "1") {
        return SinkKind::standard_error;
    }
    // With an error code, exists does not throw; if the check itself fails it returns false, and
    // standard error is chosen.
    std::error_code error;
    return std::filesystem::exists(journald_socket, error) ? SinkKind::journald
                                                           : SinkKind::standard_error;
}

spdlog::sink_ptr make_sink(const PipelineSettings& settings) {
    if (resolve(settings.sink) == SinkKind::journald) {
        return std::make_shared<detail::JournaldSink>(settings.identifier, settings.category);
    }
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    // The pattern ends its time with a literal Z, so UTC must be requested; spdlog formats local
    // time by default.
    sink->set_formatter(std::make_unique<spdlog::pattern_formatter>(
        "%Y-%m-%dT%H:%M:%S.%fZ %l %n: %v", spdlog::pattern_time_type::utc));
    return sink;
}

}  // namespace

std::string_view describe(InstallError error) {
    switch (error) {
        case InstallError::already_installed:
            return "a logging pipeline is already installed";
        case InstallError::sink_unavailable:
            return "the log sink could not be created";
    }
    // Reached only for a value outside the enum. Leaving out a default label lets the compiler
    // warn about an enumerator without a text.
    return "the log sink could not be created";
}

Result<void, InstallError> install_pipeline(PipelineSettings settings) {
    std::shared_ptr<detail::PipelineLogger> pipeline;
    try {
        pipeline =
            std::make_shared<detail::PipelineLogger>(settings.identifier, make_sink(settings));
        // The filter has already decided; the logger passes everything it is given.
        pipeline->set_level(spdlog::level::trace);
        pipeline->flush_on(spdlog::level::err);
    } catch (...) {
        // Covers only the building of the sink and logger; an exception from the registry's
        // install below is not reported as sink_unavailable.
        return Unexpected{InstallError::sink_unavailable};
    }
    // Asked last, so a second installation is refused only after its own sink has been built.
    if (!detail::Registry::instance().install(std::move(pipeline), std::move(settings.filter))) {
        return Unexpected{InstallError::already_installed};
    }
    return {};
}

bool pipeline_installed() {
    return detail::Registry::instance().installed();
}

}  // namespace orvella::log
