// The process-wide state behind log.hpp: the filter, the installed pipeline and the live
// captures. Internal to lib/log.
#pragma once

#include <spdlog/logger.h>

#include <atomic>
#include <memory>
#include <shared_mutex>
#include <span>
#include <string_view>
#include <vector>

#include "lib/log/filter.hpp"
#include "lib/log/log.hpp"
#include "lib/log/record_message.hpp"
#include "lib/log/repeated_records.hpp"
#include "lib/log/source_location.hpp"

namespace orvella::log::testing {
class RecordCapture;
}

namespace orvella::log::detail {

// A logger whose records carry their own target and fields.
class PipelineLogger : public spdlog::logger {
  public:
    using spdlog::logger::logger;

    void write(const RecordMessage& message) { log_it_(message, true, false); }
};

class Registry {
  public:
    // The process's one registry. Every thread that logs is joined before the core is released,
    // so it may end with the process like any other static object.
    static Registry& instance();

    bool enabled(Level level, std::string_view target) const;
    void write(Level level, std::string_view target, std::string_view message,
               std::span<const Field> fields, const ::orvella::log::SourceLocation& location);
    void flush();

    // False, changing nothing, when a pipeline is already installed.
    bool install(std::shared_ptr<PipelineLogger> pipeline, Filter filter);
    bool installed() const { return pipeline_.load(std::memory_order_acquire) != nullptr; }

    // Returns the filter it replaces.
    Filter replace_filter(Filter filter);

    void add_capture(testing::RecordCapture& capture);
    void remove_capture(const testing::RecordCapture& capture);

  private:
    Registry() = default;

    bool passes_quick_check(Level level) const;
    // Called with mutex_ held exclusively after the filter, pipeline or captures change.
    void refresh_quick_check();

    mutable std::shared_mutex mutex_;
    Filter filter_;
    std::vector<testing::RecordCapture*> captures_;
    std::shared_ptr<PipelineLogger> pipeline_owner_;
    std::atomic<PipelineLogger*> pipeline_{nullptr};
    // What reaches the pipeline; captures see every record.
    RepeatedRecords repeats_;
    // Lock-free answers for the common case of a record nobody wants.
    std::atomic<bool> has_output_{false};
    // The most verbose level the filter passes anywhere; above error when it passes nothing.
    std::atomic<int> least_passing_{static_cast<int>(Level::info)};
};

}  // namespace orvella::log::detail
