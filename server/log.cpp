/*
 * Formats a record as time, level and message and writes it to std::clog under one mutex, so
 * concurrent records do not mix. The time is taken before the lock, so neighbouring stamps may run
 * slightly backwards.
 */
#include "server/log.hpp"

#include <chrono>
#include <iostream>
#include <mutex>
#include <string>

#include "lib/temporal/time.hpp"

namespace orvella::devserver::log {

namespace {

void write(std::string_view level, std::string_view message) {
    static std::mutex mutex;
    const auto now = temporal::time::Instant::from(std::chrono::system_clock::now());
    const std::lock_guard lock(mutex);
    std::clog << now.to_rfc3339() << ' ' << level << " devserver: " << message << '\n';
}

}  // namespace

void info(std::string_view message) {
    write("INFO", message);
}

void warn(std::string_view message) {
    write("WARN", message);
}

}  // namespace orvella::devserver::log
