/*
 * Checks logging set-up and the fatal paths by running every scenario in a child process and
 * reading its exit code or signal and its standard error. A separate process is needed because the
 * pipeline is built once per process and a panic aborts the process it runs in.
 */
#include "app/core/shared/logging/logging.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "app/core/shared/logging/panic.hpp"
#include "lib/log/log.hpp"
#include "lib/log/testing/child_process.hpp"

namespace orvella::shared {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs `body` in a fresh process whose records go to standard error, with $ORVELLA_LOG set to
// `directives` or unset.
log::testing::ChildOutcome run_core(std::optional<std::string> directives,
                                    const std::function<void()>& body) {
    // The environment is changed inside the child and before the body runs, since setup_logging
    // reads the directives while it builds the pipeline.
    return log::testing::run_in_child([&] {
        setenv("ORVELLA_LOG_STDERR", "1", 1);
        if (directives) {
            setenv("ORVELLA_LOG", directives->c_str(), 1);
        } else {
            // Removes a value inherited from the shell that started the tests, which would
            // otherwise change the default filter.
            unsetenv("ORVELLA_LOG");
        }
        body();
    });
}

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// "<level> record" at every level, as each site would write it.
void write_every_level(std::string_view target) {
    for (const auto level : {log::Level::trace, log::Level::debug, log::Level::info,
                             log::Level::warn, log::Level::error}) {
        ORVELLA_LOG(level, target, fmt::format("{} record", log::level_name(level)));
    }
}

TEST(SetupLogging, WithoutDirectivesInfoWarnAndErrorReachTheLog) {
    const auto outcome = run_core(std::nullopt, [] {
        setup_logging();
        write_every_level("model");
    });
    // Stops here if the child crashed, as its output would then say little about the filter.
    ASSERT_EQ(outcome.exit_code, 0);
    EXPECT_THAT(outcome.standard_error, HasSubstr("info shared: core: logging initialized\n"));
    EXPECT_THAT(outcome.standard_error, HasSubstr("info model: info record\n"));
    // The record's prefix spells the level "warning", while level_name, used for the message,
    // gives "warn".
    EXPECT_THAT(outcome.standard_error, HasSubstr("warning model: warn record\n"));
    EXPECT_THAT(outcome.standard_error, HasSubstr("error model: error record\n"));
    EXPECT_THAT(outcome.standard_error, Not(HasSubstr("debug record")));
    EXPECT_THAT(outcome.standard_error, Not(HasSubstr("trace record")));
}

TEST(SetupLogging, DirectiveRaisesOneTargetToDebug) {
    // The second directive is malformed on purpose: it must be passed over without losing the
    // valid one before it.
    const auto outcome = run_core("model::initialized=debug,bad directive", [] {
        setup_logging();
        write_every_level("model::initialized::system");
        write_every_level("model::initializing");
    });
    ASSERT_EQ(outcome.exit_code, 0);
    // The single debug record comes from model::initialized::system, so a directive also covers
    // the targets nested below the one it names, while the sibling model::initializing stays at
    // the default.
    EXPECT_EQ(occurrences(outcome.standard_error, "debug record"), 1U);
    EXPECT_THAT(outcome.standard_error, HasSubstr("model::initialized::system: debug record\n"));
    // One info record from each of the two targets: the directive adds to the default level and
    // does not replace it.
    EXPECT_EQ(occurrences(outcome.standard_error, "info record"), 2U);
    EXPECT_THAT(outcome.standard_error, Not(HasSubstr("trace record")));
}

TEST(SetupLogging, SecondSetUpChangesNothing) {
    const auto outcome = run_core(std::nullopt, [] {
        setup_logging();
        // The filter was read at the first set-up; later changes are not seen.
        setenv("ORVELLA_LOG", "debug", 1);
        setup_logging();
        ORVELLA_LOG_DEBUG("shared", "debug record");
    });
    ASSERT_EQ(outcome.exit_code, 0);
    // The start record is written inside the once-only step, so a second one would mean that the
    // pipeline had been built again.
    EXPECT_EQ(occurrences(outcome.standard_error, "core: logging initialized"), 1U);
    EXPECT_THAT(outcome.standard_error, Not(HasSubstr("debug record")));
    EXPECT_THAT(outcome.standard_error, Not(HasSubstr("failed to initialize logging")));
}

TEST(Panic, OnAWorkerThreadWritesOneRecordAndAborts) {
    const auto outcome = run_core(std::nullopt, [] {
        setup_logging();
        // The abort ends the whole process from the worker, so the join below never completes.
        std::thread worker([] { panic("could not deserialize event: unexpected end of input"); });
        worker.join();
    });
    EXPECT_EQ(outcome.signal, SIGABRT);
    EXPECT_EQ(occurrences(outcome.standard_error, "core panic: "), 1U) << outcome.standard_error;
    // Line and column are matched as any digits so that edits to this file do not break the test.
    // The path shows that the location is taken where panic is called, not inside panic.
    EXPECT_THAT(
        outcome.standard_error,
        ::testing::ContainsRegex("error shared: core panic: panicked at "
                                 "app/core/shared/logging/tests/logging_test\\.cpp:[0-9]+:[0-9]+: "
                                 "could not deserialize event: unexpected end of input\n"));
}

TEST(Panic, UncaughtExceptionOnAWorkerThreadIsReportedOnce) {
    const auto outcome = run_core(std::nullopt, [] {
        setup_logging();
        // An exception that leaves a thread's function calls std::terminate, which reaches the
        // hook set by setup_logging.
        std::thread worker([] { throw std::runtime_error("unknown request id 7"); });
        worker.join();
    });
    EXPECT_EQ(outcome.signal, SIGABRT);
    EXPECT_EQ(occurrences(outcome.standard_error, "core panic: "), 1U) << outcome.standard_error;
    EXPECT_THAT(outcome.standard_error,
                HasSubstr("error shared: core panic: uncaught exception: unknown request id 7\n"));
    // The hook replaces the runtime's own report.
    EXPECT_THAT(outcome.standard_error, Not(HasSubstr("terminate called")));
}

TEST(Panic, WritesNothingWhenErrorRecordsAreOff) {
    // "off" also silences the start record of setup_logging, which is why standard error can be
    // compared with the empty string below.
    const auto outcome = run_core("off", [] {
        setup_logging();
        panic("unreported");
    });
    // The process must still die by abort when there is nothing to report.
    EXPECT_EQ(outcome.signal, SIGABRT);
    EXPECT_EQ(outcome.standard_error, "");
}

}  // namespace
}  // namespace orvella::shared
