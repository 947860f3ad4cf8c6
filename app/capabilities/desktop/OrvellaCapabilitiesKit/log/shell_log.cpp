/*
 * Sets up the process's log pipeline once, and ends the process on a panic. A pipeline that is
 * already installed is left as it is. Skipped directives are gathered while the filter is built
 * but reported after installation, so the warnings go through the new pipeline.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/shared/application_id.hpp"
#include "lib/log/filter.hpp"
#include "lib/log/log.hpp"
#include "lib/log/pipeline.hpp"

namespace orvella::capabilities {

void install_shell_logging() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        if (log::pipeline_installed()) {
            return;
        }
        // A mistyped setting is read leniently; the shell says once which directives it skipped.
        std::vector<std::string> skipped_directives;
        auto result = log::install_pipeline({
            .filter = log::filter_from_environment(&skipped_directives),
            .identifier = std::string(shared::application_id),
            .category = "shell",
        });
        // Without a pipeline the failure can only be shown on stderr; the process carries on.
        if (!result) {
            fmt::print(stderr, "failed to initialize logging: {}\n", log::describe(result.error()));
        }
        for (const auto& skipped : skipped_directives) {
            ORVELLA_LOG_WARN("shell", fmt::format("ORVELLA_LOG: ignoring the directive \"{}\"; "
                                                  "the levels it would set stay as they were",
                                                  skipped));
        }
    });
}

void shell_panic(std::string_view message) {
    ORVELLA_LOG_ERROR("shell", fmt::format("shell panic: {}", message));
    // Aborting runs no destructors or exit handlers, so the record has to be flushed first.
    log::flush();
    fmt::print(stderr, "shell panic: {}\n", message);
    std::abort();
}

}  // namespace orvella::capabilities
