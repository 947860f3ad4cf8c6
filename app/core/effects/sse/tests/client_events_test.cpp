// The client's event stream: the open request, and what each answer of the shell becomes.
#include "app/core/effects/sse/client_events.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/sse/event_parser.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::effects::sse::command::client {
namespace {

using runtime::testing::Probe;

// The innermost braces build the byte vector from an iterator range, since iterators cannot be
// taken as byte values.
SseResponse chunk(std::string_view text) {
    return {SseResponse::Chunk{{text.begin(), text.end()}}};
}

SseResponse disconnected(SseFailReason reason) {
    return {SseResponse::Disconnected{std::move(reason)}};
}

// Keeps only the texts, in the order they were logged, so they can be compared as a list.
std::vector<std::string> messages(const std::vector<log::testing::CapturedRecord>& records) {
    std::vector<std::string> texts;
    for (const auto& record : records) {
        texts.push_back(record.message);
    }
    return texts;
}

TEST(ClientEvents, OpensTheClientEventsPathWithTheTokenAsBearer) {
    const auto token = api::token::ClientToken::try_from("ct_stream");
    ASSERT_TRUE(token);
    // This base address ends in a slash and the next one does not; both must give exactly one
    // slash before "v2".
    Probe<ClientSseEvent> with_token(client_events<ClientSseEvent>(
        environment::ApiBaseUrl::from_text("https://api.orvella.test/"), *token,
        [](ClientSseEvent event) { return event; }));
    Probe<ClientSseEvent> without(
        client_events<ClientSseEvent>(environment::ApiBaseUrl{"http://127.0.0.1:3000"},
                                      std::nullopt, [](ClientSseEvent event) { return event; }));
    EXPECT_EQ(
        with_token.request<SseRequest>(0),
        (SseRequest{SseRequest::Open{"https://api.orvella.test/v2/client/events", "ct_stream"}}));
    EXPECT_EQ(
        without.request<SseRequest>(0),
        (SseRequest{SseRequest::Open{"http://127.0.0.1:3000/v2/client/events", std::nullopt}}));
    EXPECT_EQ(with_token.answer_kind(0), runtime::AnswerKind::stream);
}

TEST(ClientEvents, EveryAnswerUntilClosedReachesTheStateInOrder) {
    // The disconnect classifications are logged at info, so the filter has to let that level
    // through.
    log::testing::RecordCapture capture("effects=info");
    Probe<ClientSseEvent> probe(
        client_events<ClientSseEvent>(environment::ApiBaseUrl{"https://h"}, std::nullopt,
                                      [](ClientSseEvent event) { return event; }));
    using E = ClientSseEvent;
    ASSERT_TRUE(probe.answer(0, SseResponse{SseResponse::Opened{}}));
    // Two complete events, one unnamed and one named "poke", arrive in one chunk and must yield a
    // single Poked.
    ASSERT_TRUE(probe.answer(0, chunk("data: {}\n\nevent: poke\ndata: {\"x\":1}\n\n")));
    ASSERT_TRUE(probe.answer(0, disconnected({SseFailReason::HttpError{500}})));
    ASSERT_TRUE(
        probe.answer(0, disconnected({SseFailReason::StreamError{"server closed connection"}})));
    // A 403 becomes AuthRejected and adds no info record, which is why only two texts are expected
    // below for three disconnects.
    ASSERT_TRUE(probe.answer(0, disconnected({SseFailReason::HttpError{403}})));
    // Closed is accepted but produces no event of its own: six answers give five events.
    ASSERT_TRUE(probe.answer(0, SseResponse{SseResponse::Closed{}}));
    EXPECT_EQ(probe.events(), (std::vector<E>{E::Opened, E::Poked, E::Disconnected, E::Disconnected,
                                              E::AuthRejected}));
    EXPECT_THAT(messages(capture.records(log::Level::info)),
                ::testing::ElementsAre("classifying sse disconnect as HTTP error (500)",
                                       "classifying sse disconnect as stream error (server "
                                       "closed connection)"));
    // Closed ended the stream.
    EXPECT_EQ(probe.answer(0, SseResponse{SseResponse::Opened{}}).error(),
              runtime::ResolveError::concluded);
}

TEST(ClientEvents, DisconnectsByReason) {
    using E = ClientSseEvent;
    log::testing::RecordCapture quiet("off");
    // Only the statuses 401 and 403 mean a rejected token. The last case holds "401" as the text
    // of a stream error, which must not be taken for a status.
    const std::vector<std::pair<SseFailReason, E>> cases{
        {{SseFailReason::HttpError{401}}, E::AuthRejected},
        {{SseFailReason::HttpError{403}}, E::AuthRejected},
        {{SseFailReason::HttpError{400}}, E::Disconnected},
        {{SseFailReason::HttpError{500}}, E::Disconnected},
        {{SseFailReason::StreamError{"401"}}, E::Disconnected},
    };
    for (const auto& [reason, event] : cases) {
        EXPECT_EQ(classify_disconnect(reason), event);
    }
}

// However many pokes a chunk holds, they ask for one poll: the chunk yields one, and what follows
// the first poke is not read.
TEST(ClientEvents, AChunkOfPokesYieldsOnePokeAndSkipsTheRest) {
    struct Case {
        std::string name;
        std::string chunk;
        std::size_t pokes;
        std::vector<std::string> warnings;
    };
    // Matched as a prefix, so the detail that follows it in the log is left open.
    const std::string not_a_poke = "SSE message deserialization failed: ";
    std::string flood;
    for (int i = 0; i < 10'000; ++i) {
        flood += "event: poke\ndata: {}\n\n";
    }
    // Cases with zero pokes and no warning hold no complete event: a comment and a retry line
    // gather no data, and data without a closing blank line is never dispatched. In
    // "split_data_lines" the two lines join to "{\n}", which still counts as a poke. In "number"
    // the 12 is warned about and reading goes on to the next event, whereas after a poke it stops,
    // so "hello" in "garbage_after_a_poke" brings no warning. In "not_utf8" the bad byte comes
    // after a complete event, yet that event is lost too.
    const std::vector<Case> cases{
        {"two_events", "data: {}\n\ndata: {}\n\n", 1, {}},
        {"a_flood", flood, 1, {}},
        {"garbage_after_a_poke", "data: {}\n\ndata: hello\n\n", 1, {}},
        {"any_keys_and_crlf", "event: x\r\ndata: {\"a\":[1]}\r\n\r\n", 1, {}},
        {"empty_array", "data:[]\n\n", 1, {}},
        {"split_data_lines", "data: {\ndata: }\n\n", 1, {}},
        {"comment_and_retry_only", ": keep-alive\nretry: 10\n\n", 0, {}},
        {"unfinished_event", "data: {}\n", 0, {}},
        {"unterminated_line", "data: {}", 0, {}},
        {"plain_text", "data: hello\n\n", 0, {not_a_poke}},
        {"array_with_items", "data: [1]\n\n", 0, {not_a_poke}},
        {"number", "data: 12\n\ndata: {}\n\n", 1, {not_a_poke}},
        {"not_utf8", "data: {}\n\n\xFF\n", 0, {"SSE decode error: stream text is not valid UTF-8"}},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps one case's warnings out of the next one's count.
        log::testing::RecordCapture capture("effects=warn");
        const auto events = client_stream_events(chunk(c.chunk));
        // A count of zero makes the expected list empty.
        EXPECT_EQ(events, std::vector<ClientSseEvent>(c.pokes, ClientSseEvent::Poked)) << c.name;
        const auto warnings = messages(capture.records(log::Level::warn));
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(warnings.size(), c.warnings.size()) << c.name;
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            EXPECT_THAT(warnings[i], ::testing::StartsWith(c.warnings[i])) << c.name;
        }
    }
}

TEST(EventParser, JoinsDataLinesAndNamesEvents) {
    // The byte order mark is dropped and the id ignored. "data:a" and "data:  b" give "a" and "
    // b", joined as "a\n b". The bare "data" then gives an empty value, and the CR LF after it is
    // the blank line that dispatches it. Its name is "message", which shows that "poke" did not
    // carry over.
    const std::string text = "\xEF\xBB\xBFid: 1\nevent: poke\ndata:a\ndata:  b\n\ndata\n\r\n";
    const auto parsed = parse_chunk(std::vector<std::uint8_t>(text.begin(), text.end()));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (std::vector<SseMessage>{{"poke", "a\n b"}, {"message", ""}}));
}

}  // namespace
}  // namespace orvella::effects::sse::command::client
