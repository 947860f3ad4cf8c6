/*
 * Drives the marker state by hand, with no real storage: a probe exposes the requests inside each
 * command, and prepared answers are fed back into the update. One test checks what the first write
 * contains; the other runs whole sequences of answers and compares the writes, the ending and the
 * log records.
 */
#include "app/core/model/initialized/marking_client_invalidated/marking_client_invalidated.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::marking_client_invalidated {
namespace {

using effects::storage::StorageRequest;
using effects::storage::files::CurrentSessionFile;
using effects::storage::files::CurrentSessionStatus;
using effects::storage::response::StorageWriteResponse;
using log::Level;
using log::testing::CapturedRecord;
using log::testing::RecordCapture;
using model::testing::request_texts;
using runtime::testing::Probe;
using ::testing::ElementsAre;
using ::testing::Field;

const MarkingClientInvalidatedEvent written{{StorageWriteResponse::Written{}}};
const MarkingClientInvalidatedEvent refused{{StorageWriteResponse::WriteError{"disk full"}}};

TEST(MarkingClientInvalidated, WritesTheInvalidatedStatusOfTheLostClient) {
    auto started = MarkingClientInvalidated::start(model::testing::sample_scope());
    Probe<MarkingClientInvalidatedEvent> probe(std::move(started.command));
    // The order matters below: request 0 is read as the write, so this assertion stops the test if
    // something else comes first.
    ASSERT_THAT(request_texts(probe), ElementsAre("write current-session.toml", "render"));
    const auto& write = orvella::get<StorageRequest::Write>(probe.request<StorageRequest>(0).value);
    EXPECT_EQ(write.temporary_path.value, "current-session.toml.tmp");
    const auto scope = model::testing::sample_scope();
    // The payload is parsed back and compared as a record, so the test does not depend on how the
    // file's text is laid out.
    EXPECT_EQ(CurrentSessionFile::from_payload(write.value).value(),
              (CurrentSessionFile{scope.user, scope.client, CurrentSessionStatus::Invalidated}));
}

// The answers in order, how many writes were issued in all, and how the state ended.
TEST(MarkingClientInvalidated, RetriesAFailedWriteThreeTimes) {
    struct Case {
        std::string name;
        std::vector<MarkingClientInvalidatedEvent> answers;
        std::vector<std::string> warning_retries;
        std::vector<std::string> errors;
        bool stored;
    };
    // In the last case the count falls 3, 2, 1, 0 over three refusals, each logging a warning with
    // the new value. The fourth refusal finds 0 and logs the error instead, so there are three
    // warnings for four answers.
    const Case cases[] = {
        {"first write", {written}, {}, {}, true},
        {"two failures", {refused, refused, written}, {"2", "1"}, {}, true},
        {"four failures",
         {refused, refused, refused, refused},
         {"2", "1", "0"},
         {"failed to store client-invalidation marker after retries"},
         false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        RecordCapture capture;
        auto started = MarkingClientInvalidated::start(model::testing::sample_scope());
        // An optional lets the loop tell a live state from one that has ended.
        std::optional<MarkingClientInvalidated> state(std::move(started.state));
        std::optional<MarkingClientInvalidatedTransition> ended;
        // Starting has already issued one write, before any answer arrives.
        std::size_t writes = 1;
        for (const auto& answer : item.answers) {
            ASSERT_TRUE(state.has_value()) << "answer after completion";
            auto outcome = MarkingClientInvalidated::update(std::move(*state), answer);
            // The update took the state by move. Clearing it here means that an answer listed
            // after the ending trips the assertion at the top of the loop.
            state.reset();
            if (outcome.is_continuing()) {
                auto& kept = orvella::get<0>(outcome.arm);
                Probe<MarkingClientInvalidatedEvent> probe(std::move(kept.command));
                // A retry issues the write alone; the render belongs to the start and to the
                // failed ending.
                EXPECT_THAT(request_texts(probe), ElementsAre("write current-session.toml"));
                writes += probe.request_count();
                state.emplace(std::move(kept.state));
            } else {
                auto& finished = orvella::get<1>(outcome.arm);
                Probe<MarkingClientInvalidatedEvent> probe(std::move(finished.command));
                // A stored marker ends without any request, while giving up asks for a render.
                EXPECT_THAT(request_texts(probe), item.stored ? std::vector<std::string>{}
                                                              : std::vector<std::string>{"render"});
                ended = std::move(finished.transition);
            }
        }
        ASSERT_TRUE(ended.has_value());
        // Each write gets exactly one answer: four refusals match the first write plus three
        // retries, and no write follows the ending.
        EXPECT_EQ(writes, item.answers.size());
        if (item.stored) {
            EXPECT_TRUE(
                orvella::holds_alternative<MarkingClientInvalidatedTransition::MarkerStored>(
                    ended->value));
        } else {
            EXPECT_EQ(
                orvella::get<MarkingClientInvalidatedTransition::Failed>(ended->value).message,
                "failed to safely prepare this device for client removal");
        }
        std::vector<std::string> retries;
        for (const auto& record : capture.records(Level::warn)) {
            EXPECT_EQ(record.message, "failed to store client-invalidation marker; retrying");
            // Field 0 holds the error text and field 1 the retries left, in the order the warning
            // lists them.
            retries.push_back(record.fields.at(1).value);
        }
        EXPECT_EQ(retries, item.warning_retries);
        std::vector<std::string> errors;
        for (const auto& record : capture.records(Level::error)) {
            errors.push_back(record.message);
        }
        EXPECT_EQ(errors, item.errors);
    }
}

}  // namespace
}  // namespace orvella::model::initialized::marking_client_invalidated
