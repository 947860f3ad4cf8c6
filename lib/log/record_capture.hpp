// For tests: while a RecordCapture lives, every record that passes the filter is also kept in
// it, from any thread.
//
//     orvella::log::testing::RecordCapture capture("state_machine=debug");
//     ... run the code under test ...
//     EXPECT_THAT(capture.records(Level::warn), ElementsAre(Field(&CapturedRecord::message,
//                                                              EndsWith(", ignoring event"))));
#pragma once

#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/log/filter.hpp"
#include "lib/log/level.hpp"
#include "lib/log/log.hpp"

namespace orvella::log {

// Readable test failures, e.g. `{"id", "42"}`.
void PrintTo(const Field& field, std::ostream* out);

}  // namespace orvella::log

namespace orvella::log::testing {

struct CapturedRecord {
    Level level;
    std::string target;
    std::string message;
    std::vector<Field> fields;

    friend bool operator==(const CapturedRecord&, const CapturedRecord&) = default;
};

// e.g. `warn state_machine::route "late answer, ignoring event" {}`.
void PrintTo(const CapturedRecord& record, std::ostream* out);

class RecordCapture {
  public:
    // Captures under the filter in force.
    RecordCapture();
    // Captures under Filter::parse(directives) and puts the previous filter back when it ends.
    explicit RecordCapture(std::string_view directives);
    ~RecordCapture();

    RecordCapture(const RecordCapture&) = delete;
    RecordCapture& operator=(const RecordCapture&) = delete;

    std::vector<CapturedRecord> records() const;
    std::vector<CapturedRecord> records(Level level) const;
    // Only the messages of one level, in order: what most tests compare.
    std::vector<std::string> messages(Level level) const;
    void clear();

    // Called by the pipeline for each record that passes the filter.
    void keep(CapturedRecord record);

  private:
    mutable std::mutex mutex_;
    std::vector<CapturedRecord> records_;
    std::optional<Filter> previous_filter_;
};

}  // namespace orvella::log::testing
