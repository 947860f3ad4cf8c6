// Fatal errors of the core: a broken contract with the shell that no caller can recover from.
#pragma once

#include <string_view>

#include "lib/log/source_location.hpp"

namespace orvella::shared {

// Writes one error record "core panic: panicked at <file>:<line>:<column>: <message>" with
// target "shared", then aborts the process.
[[noreturn]] void panic(std::string_view message, ::orvella::log::SourceLocation where =
                                                      ::orvella::log::SourceLocation::current());

// The fatal-error hook for std::terminate (an uncaught exception on any thread): one
// "core panic: …" record naming the exception, then abort. Installed by setup_logging.
[[noreturn]] void report_termination();

}  // namespace orvella::shared
