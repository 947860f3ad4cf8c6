/*
 * Forwards the public logging calls to one process-wide registry, which decides whether a record
 * passes and hands it to the captures and the pipeline. A record first meets two atomics without a
 * lock, then the filter under a shared lock; only the pipeline's copy goes on to the repetition
 * check. Changes to the filter, the pipeline or the captures hold the lock exclusively and refresh
 * the atomics before letting go.
 */
#include "lib/log/registry.hpp"

#include <mutex>
#include <string>
#include <utility>

#include "lib/log/record_capture.hpp"

namespace orvella::log {

bool enabled(Level level, std::string_view target) {
    return detail::Registry::instance().enabled(level, target);
}

void write(Level level, std::string_view target, std::string_view message,
           std::vector<Field> fields, ::orvella::log::SourceLocation location) {
    detail::Registry::instance().write(level, target, message, fields, location);
}

void flush() {
    detail::Registry::instance().flush();
}

}  // namespace orvella::log

namespace orvella::log::detail {

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

// Passing here means only that some target may accept the level: with `error,model=debug` a debug
// record for any target gets through, and the filter must still decide.
bool Registry::passes_quick_check(Level level) const {
    return has_output_.load(std::memory_order_relaxed) &&
           static_cast<int>(level) >= least_passing_.load(std::memory_order_relaxed);
}

bool Registry::enabled(Level level, std::string_view target) const {
    if (!passes_quick_check(level)) {
        return false;
    }
    const std::shared_lock lock(mutex_);
    return filter_.enabled(level, target);
}

void Registry::write(Level level, std::string_view target, std::string_view message,
                     std::span<const Field> fields,
                     const ::orvella::log::SourceLocation& location) {
    if (!passes_quick_check(level)) {
        return;
    }
    try {
        {
            const std::shared_lock lock(mutex_);
            if (!filter_.enabled(level, target)) {
                return;
            }
            // The shared lock is held during the hand-over, so remove_capture cannot return while
            // its capture is in use here. Several threads may call keep on one capture at the same
            // time.
            for (auto* capture : captures_) {
                capture->keep({level, std::string(target), std::string(message),
                               std::vector<Field>(fields.begin(), fields.end())});
            }
        }
        // The acquire pairs with the release in install, so the logger is fully visible once its
        // pointer is. The lock is already released, so a slow sink does not delay a filter change.
        if (auto* pipeline = pipeline_.load(std::memory_order_acquire)) {
            const auto readable = readable_message(message, fields);
            const auto admission =
                repeats_.admit(level, target, readable, RepeatedRecords::Clock::now());
            // The count goes out before the record that ended the run, without fields and with the
            // current call's location.
            if (const auto& repeats = admission.repeats) {
                pipeline->write(RecordMessage(repeats->level, repeats->target,
                                              RepeatedRecords::summary(*repeats), {}, location));
            }
            if (admission.write) {
                pipeline->write(RecordMessage(level, target, readable, fields, location));
            }
        }
    } catch (...) {
        // Out of memory while logging: the record is lost, the caller carries on.
    }
}

void Registry::flush() {
    if (auto* pipeline = pipeline_.load(std::memory_order_acquire)) {
        pipeline->flush();
    }
}

bool Registry::install(std::shared_ptr<PipelineLogger> pipeline, Filter filter) {
    const std::unique_lock lock(mutex_);
    if (pipeline_owner_) {
        return false;
    }
    pipeline_owner_ = std::move(pipeline);
    filter_ = std::move(filter);
    pipeline_.store(pipeline_owner_.get(), std::memory_order_release);
    refresh_quick_check();
    return true;
}

Filter Registry::replace_filter(Filter filter) {
    const std::unique_lock lock(mutex_);
    // After the swap the parameter holds the old filter, which the caller can later put back.
    std::swap(filter_, filter);
    refresh_quick_check();
    return filter;
}

void Registry::add_capture(testing::RecordCapture& capture) {
    const std::unique_lock lock(mutex_);
    captures_.push_back(&capture);
    refresh_quick_check();
}

void Registry::remove_capture(const testing::RecordCapture& capture) {
    const std::unique_lock lock(mutex_);
    std::erase(captures_, &capture);
    refresh_quick_check();
}

void Registry::refresh_quick_check() {
    has_output_.store(pipeline_owner_ != nullptr || !captures_.empty(), std::memory_order_relaxed);
    const auto most_verbose = filter_.most_verbose();
    // One above error, so the comparison in the quick check fails for every level.
    const int nothing_passes = static_cast<int>(Level::error) + 1;
    least_passing_.store(most_verbose ? static_cast<int>(*most_verbose) : nothing_passes,
                         std::memory_order_relaxed);
}

}  // namespace orvella::log::detail
