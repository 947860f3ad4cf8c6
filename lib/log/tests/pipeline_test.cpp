/*
 * Covers the pipeline from two sides. The tests that install one run in a forked child, because a
 * process accepts a single installation, and judge it by its exit code and standard error. The
 * journal tests install nothing: they build a RecordMessage and inspect the entry made from it.
 */
#include "lib/log/pipeline.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lib/log/journald_sink.hpp"
#include "lib/log/log.hpp"
#include "lib/log/record_message.hpp"
#include "lib/log/testing/child_process.hpp"
#include "lib/log/tests/header_location.hpp"

namespace orvella::log {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Names the sink explicitly, so the child's output lands in the pipe that run_in_child reads.
PipelineSettings stderr_settings(std::string_view directives) {
    return {.filter = Filter::parse(directives),
            .identifier = "app.orvella.Test",
            .category = "core",
            .sink = SinkKind::standard_error};
}

TEST(Pipeline, StandardErrorSinkWritesOneLinePerPassingRecord) {
    const auto outcome = testing::run_in_child([] {
        if (!install_pipeline(stderr_settings("shared=debug"))) {
            // A separate code for a failed installation; the parent sees it when it compares the
            // exit code with 0.
            std::exit(2);
        }
        // Passes although the directives name only `shared`, because other targets keep the
        // default of info.
        ORVELLA_LOG_WARN("state_machine::route", "answer arrived late", {{"id", 7}, {"kind", "x"}});
        ORVELLA_LOG_DEBUG("shared", "shared debug");
        ORVELLA_LOG_DEBUG("model", "model debug");
        // The child ends through _exit, which runs no destructors, so whatever the pipeline still
        // held would be lost.
        flush();
    });
    ASSERT_EQ(outcome.exit_code, 0) << outcome.standard_error;
    // The expression has to match the whole output, so it also proves that the debug record for
    // `model` was dropped.
    EXPECT_THAT(outcome.standard_error,
                ::testing::MatchesRegex(
                    "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z warning state_machine::route: answer "
                    "arrived late id=7 kind=x\n"
                    "[0-9T:.-]+Z debug shared: shared debug\n"));
}

TEST(Pipeline, InstallsOnlyOnce) {
    const auto outcome = testing::run_in_child([] {
        const bool first = install_pipeline(stderr_settings("info")).has_value();
        // Asks for debug on purpose: had the refused call replaced the filter, the debug check
        // below would find it enabled.
        const auto second = install_pipeline(stderr_settings("debug"));
        const bool refused = !second && second.error() == InstallError::already_installed;
        const bool kept_first_filter = !enabled(Level::debug, "shared");
        // A failed expectation in the child would not reach the parent's results, so the checks
        // are folded into the exit code.
        std::exit(first && refused && kept_first_filter && pipeline_installed() ? 0 : 1);
    });
    EXPECT_EQ(outcome.exit_code, 0);
}

TEST(Pipeline, ForcedStandardErrorWhenAutomatic) {
    const auto outcome = testing::run_in_child([] {
        // Set inside the child, so the variable does not leak into other tests. The settings below
        // name no sink, which leaves the choice to the pipeline.
        setenv("ORVELLA_LOG_STDERR", "1", 1);
        if (!install_pipeline(
                {.filter = Filter{}, .identifier = "app.orvella.Test", .category = "core"})) {
            std::exit(2);
        }
        ORVELLA_LOG_INFO("shared", "to standard error");
    });
    ASSERT_EQ(outcome.exit_code, 0);
    EXPECT_THAT(outcome.standard_error, HasSubstr("info shared: to standard error\n"));
}

TEST(JournalEntry, CarriesTheRecordAndItsFieldsAsJournalFields) {
    // Each name tests one rule: `request_id` only changes case, `message` would clash with the
    // entry's own MESSAGE and gets a prefix, `9lives` gets it for its leading digit, and the dot
    // in `kind.of` becomes an underscore. The vector must outlive the message, which keeps only a
    // span of it.
    const std::vector<Field> fields = {
        {"request_id", 12}, {"message", "clash"}, {"9lives", "x"}, {"kind.of", "y"}};
    // Kept in a variable so that the expected line and function come from the same place as the
    // message's.
    const auto location = ::orvella::log::SourceLocation::current();
    const detail::RecordMessage message(Level::warn, "model::initialized", "late id=12", fields,
                                        location);
    const auto entry = detail::journal_entry(message, "app.orvella.Orvella", "core");
    EXPECT_THAT(entry, ::testing::ElementsAre(
                           "MESSAGE=late id=12", "PRIORITY=4",
                           "SYSLOG_IDENTIFIER=app.orvella.Orvella", "TARGET=model::initialized",
                           "CATEGORY=core", "CODE_FILE=lib/log/tests/pipeline_test.cpp",
                           fmt::format("CODE_LINE={}", location.line()),
                           fmt::format("CODE_FUNC={}", location.function_name()), "REQUEST_ID=12",
                           "FIELD_MESSAGE=clash", "FIELD_9LIVES=x", "KIND_OF=y"));
}

// The location is taken inside the header's function, so the entry must name the header and not
// this test, with the path starting at the repository's root.
TEST(JournalEntry, NamesAHeaderByItsPlaceInTheRepository) {
    const detail::RecordMessage message(Level::info, "shared", "m", {},
                                        testing::location_in_header());
    EXPECT_THAT(detail::journal_entry(message, "id", "core"),
                ::testing::Contains("CODE_FILE=lib/log/tests/header_location.hpp"));
}

TEST(JournalEntry, PriorityFollowsTheLevel) {
    // Journal priorities are syslog's, where a smaller number is more severe and nothing lies
    // below debug, so trace shares 7 with it.
    const std::vector<std::pair<Level, std::string>> priorities = {{Level::trace, "PRIORITY=7"},
                                                                   {Level::debug, "PRIORITY=7"},
                                                                   {Level::info, "PRIORITY=6"},
                                                                   {Level::warn, "PRIORITY=4"},
                                                                   {Level::error, "PRIORITY=3"}};
    for (const auto& [level, priority] : priorities) {
        const detail::RecordMessage message(level, "shared", "m", {},
                                            ::orvella::log::SourceLocation::current());
        // Relies on the priority being the second entry, right after the message.
        EXPECT_EQ(detail::journal_entry(message, "id", "core").at(1), priority);
    }
}

TEST(JournalEntry, FieldNamesBecomeValidJournalNames) {
    EXPECT_EQ(detail::journal_field_name("id"), "ID");
    // The journal reserves names with a leading underscore for fields it adds itself, hence the
    // prefix; the underscore stays, which gives two in a row.
    EXPECT_EQ(detail::journal_field_name("_hidden"), "FIELD__HIDDEN");
    EXPECT_EQ(detail::journal_field_name(""), "FIELD_");
    EXPECT_EQ(detail::journal_field_name("priority"), "FIELD_PRIORITY");
}

}  // namespace
}  // namespace orvella::log
