// Fatal errors of the core: a broken contract with the shell that no caller can recover from.
#pragma once

#include <source_location>
#include <string_view>

namespace orvella::shared {

// Writes one error record "core panic: panicked at <file>:<line>:<column>: <message>" with
// target "shared", then aborts the process.
[[noreturn]] void panic(std::string_view message,
                        std::source_location where = std::source_location::current());

// The fatal-error hook for std::terminate (an uncaught exception on any thread): one
// "core panic: …" record naming the exception, then abort. Installed by setup_logging.
[[noreturn]] void report_termination();

}  // namespace orvella::shared
