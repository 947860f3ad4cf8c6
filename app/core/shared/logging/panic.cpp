/*
 * Turns a broken contract or a std::terminate call into an error record and an abort. Both entry
 * points only build the description; report_and_abort does the writing and ends the process.
 */
#include "app/core/shared/logging/panic.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "lib/log/log.hpp"

namespace orvella::shared {
namespace {

constexpr std::string_view target = "shared";

[[noreturn]] void report_and_abort(std::string_view description,
                                   const ::orvella::log::SourceLocation& where) {
    // With error records filtered out nothing is written, but the abort below still happens.
    if (log::enabled(log::Level::error, target)) {
        log::write(log::Level::error, target, fmt::format("core panic: {}", description), {},
                   where);
        // abort runs no destructors or exit handlers, so the record is flushed before it.
        log::flush();
    }
    std::abort();
}

std::string describe_current_exception() {
    // Null when std::terminate was called directly, for example by destroying a thread that is
    // still joinable.
    const auto exception = std::current_exception();
    if (!exception) {
        return "terminate called without an active exception";
    }
    // Rethrowing recovers the exception's type; something like a thrown int ends in the catch-all.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return fmt::format("uncaught exception: {}", error.what());
    } catch (...) {
        return "uncaught exception of unknown type";
    }
}

std::string describe_panic(std::string_view message, const ::orvella::log::SourceLocation& where) {
    return fmt::format("panicked at {}:{}:{}: {}", log::source_file(where), where.line(),
                       where.column(), message);
}

}  // namespace

void panic(std::string_view message, ::orvella::log::SourceLocation where) {
    report_and_abort(describe_panic(message, where), where);
}

void report_termination() {
    report_and_abort(describe_current_exception(), ::orvella::log::SourceLocation::current());
}

}  // namespace orvella::shared
