/*
 * Drives the logging macros and reads the outcome back through a RecordCapture. No pipeline is
 * installed in these tests, so a record is enabled only while a capture lives, and each test
 * creates its own and drops it at the end of its scope. The cases cover filtering, nested
 * captures, lazy arguments, the formatting of fields and writing from several threads.
 */
#include "lib/log/log.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "lib/log/record_capture.hpp"

namespace orvella::log {
namespace {

using testing::CapturedRecord;
using testing::RecordCapture;

// Prints like the project's secret types.
struct Passphrase {
    std::string text;
};

}  // namespace
}  // namespace orvella::log

// Stands outside the test's namespace because a specialization must be declared in a namespace
// that encloses fmt's template. The value's parameter has no name and is never read, so the text
// cannot reach the output; the base class supplies the parsing of the format string.
template <>
struct fmt::formatter<orvella::log::Passphrase> : fmt::formatter<std::string_view> {
    auto format(const orvella::log::Passphrase&, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format("Passphrase([REDACTED])", context);
    }
};

namespace orvella::log {
namespace {

// Writes one record for each level, so the messages that arrive show where the filter cuts.
void write_every_level(std::string_view target) {
    ORVELLA_LOG_TRACE(target, "trace record");
    ORVELLA_LOG_DEBUG(target, "debug record");
    ORVELLA_LOG_INFO(target, "info record");
    ORVELLA_LOG_WARN(target, "warn record");
    ORVELLA_LOG_ERROR(target, "error record");
}

std::vector<std::string> messages(const std::vector<CapturedRecord>& records) {
    std::vector<std::string> texts;
    for (const auto& record : records) {
        texts.push_back(record.message);
    }
    return texts;
}

// With neither a pipeline nor a capture, the quick check refuses even an error before the filter
// is consulted. A capture left over from another test would make this fail.
TEST(Records, NobodyListeningMeansNothingIsEnabled) {
    EXPECT_FALSE(enabled(Level::error, "shared"));
}

TEST(Records, DefaultFilterPassesInfoWarnAndError) {
    const RecordCapture capture;
    write_every_level("model");
    EXPECT_THAT(messages(capture.records()),
                ::testing::ElementsAre("info record", "warn record", "error record"));
    EXPECT_THAT(capture.records(Level::warn),
                ::testing::ElementsAre(CapturedRecord{Level::warn, "model", "warn record", {}}));
}

TEST(Records, RaisedTargetShowsOnlyItsOwnDebugRecords) {
    const RecordCapture capture("model::initialized=debug");
    write_every_level("model::initialized::system");
    // Shares its first letters with the raised target but does not lie below it, so its debug
    // record must be missing.
    write_every_level("model::initializing");
    EXPECT_THAT(messages(capture.records(Level::debug)), ::testing::ElementsAre("debug record"));
    EXPECT_EQ(capture.records(Level::debug).front().target, "model::initialized::system");
    EXPECT_TRUE(capture.records(Level::trace).empty());
    // One info record from each target: raising one leaves the default for the other in place.
    EXPECT_EQ(capture.records(Level::info).size(), 2U);
}

// The inner capture's filter applies to the whole process while it lives, so `off` silences the
// outer one too. Once it is gone the default is back: info passes and debug does not.
TEST(Records, CaptureWithDirectivesPutsThePreviousFilterBack) {
    const RecordCapture outer;
    {
        const RecordCapture inner("off");
        EXPECT_FALSE(enabled(Level::error, "shared"));
    }
    EXPECT_TRUE(enabled(Level::info, "shared"));
    EXPECT_FALSE(enabled(Level::debug, "shared"));
}

TEST(Records, FilteredRecordsAreNeverFormatted) {
    const RecordCapture capture;
    int formatted = 0;
    // The message and the field value each raise the counter when evaluated. It stays at 0 after
    // the debug call, so neither argument was touched, and reaches 2 after the warning, so each
    // was evaluated once.
    const auto message = [&formatted] {
        ++formatted;
        return std::string("built");
    };
    ORVELLA_LOG_DEBUG("shared", message(), {{"count", ++formatted}});
    EXPECT_EQ(formatted, 0);
    ORVELLA_LOG_WARN("shared", message(), {{"count", ++formatted}});
    EXPECT_EQ(formatted, 2);
}

TEST(Records, FieldsAreFormattedThroughTheirFormatters) {
    const RecordCapture capture;
    const std::string kind = "document";
    ORVELLA_LOG_INFO(
        "effects", fmt::format("{}, ignoring event", "late answer"),
        {{"id", 42U}, {"kind", kind}, {"stream", true}, {"secret", Passphrase{"hunter2"}}});
    const auto records = capture.records();
    ASSERT_EQ(records.size(), 1U);
    const auto& record = records.front();
    EXPECT_EQ(record.message, "late answer, ignoring event");
    // Fields compare as text in the order they were given: the number 42 arrives as `42` and the
    // flag as `true`.
    EXPECT_THAT(record.fields, ::testing::ElementsAre(Field{"id", "42"}, Field{"kind", "document"},
                                                      Field{"stream", "true"},
                                                      Field{"secret", "Passphrase([REDACTED])"}));
}

TEST(Records, EveryThreadsRecordsAreCaptured) {
    const RecordCapture capture;
    constexpr int threads = 8;
    constexpr int records_per_thread = 200;
    std::vector<std::thread> writers;
    for (int thread = 0; thread < threads; ++thread) {
        writers.emplace_back([thread] {
            for (int record = 0; record < records_per_thread; ++record) {
                ORVELLA_LOG_INFO("workers", "step", {{"thread", thread}, {"record", record}});
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // 8 threads with 200 records each make 1600. Captures receive a record before the repetition
    // check, so repeating the same message loses none. The joins above ensure that all writes are
    // finished.
    EXPECT_EQ(capture.records().size(), static_cast<std::size_t>(threads * records_per_thread));
}

}  // namespace
}  // namespace orvella::log
