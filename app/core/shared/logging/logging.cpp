/*
 * Sets the termination hook on each call but builds the log pipeline under a process-wide once
 * flag.
 */
#include "app/core/shared/logging/logging.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <mutex>
#include <string>

#include "app/core/shared/application_id.hpp"
#include "app/core/shared/logging/panic.hpp"
#include "lib/log/log.hpp"
#include "lib/log/pipeline.hpp"

namespace orvella::shared {
namespace {

void install_pipeline_once() {
    // A pipeline that is already installed is kept with its own filter, and no start record is
    // written.
    if (log::pipeline_installed()) {
        return;
    }
    auto installed = log::install_pipeline({
        .filter = log::filter_from_environment(),
        .identifier = std::string(application_id),
        .category = "core",
    });
    if (!installed) {
        fmt::print(stderr, "failed to initialize logging: {}\n", log::describe(installed.error()));
        // Returning normally still completes the call_once, so a failed installation is not tried
        // again.
        return;
    }
    ORVELLA_LOG_INFO("shared", "core: logging initialized");
}

}  // namespace

void setup_logging() {
    std::set_terminate(report_termination);
    static std::once_flag pipeline_built;
    std::call_once(pipeline_built, install_pipeline_once);
}

}  // namespace orvella::shared
