// The effect request envelope: a batch of numbered requests, one case per kind of shell work.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/effects/wire.hpp"
#include "app/core/shared/ffi/native_effect.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::shared::ffi {
namespace {

using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;

// The batch's 8-byte little-endian count, here 1.
const Bytes one_request{1, 0, 0, 0, 0, 0, 0, 0};

// Builds the expected bytes of a single-request batch: the count, the identifier, the effect's
// index, then the payload. batch_of(4, 4, index(1)) is 20 bytes: 8 + 4 + 4 + 4.
Bytes batch_of(std::uint32_t id, std::uint32_t kind, const Bytes& payload) {
    return concat({one_request, index(id), index(kind), payload});
}

// Whether a decoded answer is this one, of this type.
template <class Answer>
std::function<bool(const runtime::EffectPayload&)> holding(Answer expected) {
    // Captures the expected answer by value, so the predicate can be stored in a table row. get_if
    // gives null when the payload holds another type, so an answer of the wrong type fails without
    // being compared.
    return [expected](const runtime::EffectPayload& payload) {
        const auto* answer = payload.get_if<Answer>();
        return answer != nullptr && *answer == expected;
    };
}

// Wraps one effect as a complete batch, the counterpart in values of what batch_of builds in
// bytes.
Requests one(std::uint32_t id, NativeEffectFfi effect) {
    return Requests{{Request{id, std::move(effect)}}};
}

// The position of each effect kind is part of the format shared with the shell. Moving a case or
// inserting one before it changes the indices that follow, and this table then fails.
TEST(EnvelopeLayout, EveryKindInItsPlace) {
    using namespace effects;
    // Render5 is spelled out in full, so the layout is also pinned without batch_of. In Http, the
    // 24 zero bytes are three 8-byte lengths for the empty address and two empty lists, followed
    // by index 0 for Required. In TwoRequestsInOrder the count 2 appears once; render has no
    // payload, so the second identifier directly follows index 0.
    wire::testing::expect_layouts({
        layout("Render5", one(5, {RenderOperation{}}),
               "01 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00"),
        layout("LargestId", one(4294967295U, {RenderOperation{}}), batch_of(4294967295U, 0, {})),
        layout("Http",
               one(1, {http::HttpEffect{{"GET", "", {}, {}}, http::ResponseDependency::Required}}),
               batch_of(1, 1, concat({text("GET"), Bytes(24, 0), index(0)}))),
        layout("Time", one(2, {time::TimeRequest{time::TimeRequest::Now{}}}),
               batch_of(2, 2, index(0))),
        layout("Secret", one(3, {secret::SecretRequest{secret::SecretRequest::Delete{{"k"}}}}),
               batch_of(3, 3, concat({index(2), text("k")}))),
        layout("Device", one(4, {device::DeviceRequest::Context}), batch_of(4, 4, index(1))),
        layout("ServerSentEvents", one(5, {sse::SseRequest{sse::SseRequest::Close{}}}),
               batch_of(5, 5, index(1))),
        layout("Storage", one(6, {storage::StorageRequest{storage::StorageRequest::Read{{"a"}}}}),
               batch_of(6, 6, concat({index(0), text("a")}))),
        layout("Clipboard",
               one(7, {clipboard::ClipboardRequest{{clipboard::ClipboardRequest::WriteText{"k"}}}}),
               batch_of(7, 7, concat({index(0), text("k")}))),
        layout("Navigation",
               one(8, {navigation::NavigationOperation{
                          {navigation::NavigationOperation::OpenUrl{"u"}}}}),
               batch_of(8, 8, concat({index(0), text("u")}))),
        layout(
            "CommandFeed",
            one(9, {command_feed::CommandFeed{{commands::request::CommandRequest::SetGroups{}}}}),
            batch_of(9, 9, concat({index(19), hex("00 00 00 00 00 00 00 00")}))),
        layout("EmptyBatch", Requests{}, "00 00 00 00 00 00 00 00"),
        layout("TwoRequestsInOrder",
               Requests{{Request{1, {RenderOperation{}}},
                         Request{2, {device::DeviceRequest::Identity}}}},
               concat({hex("02 00 00 00 00 00 00 00"), index(1), index(0), index(2), index(4),
                       index(0)})),
    });
}

TEST(EnvelopeLayout, EqualityComparesIdentifiersEffectsAndOrder) {
    // Each comparison below changes one thing: the identifier, then the effect, then the order of
    // the same two requests.
    const Request render{1, {effects::RenderOperation{}}};
    const Request identity{1, {effects::device::DeviceRequest::Identity}};
    EXPECT_NE(render, (Request{2, {effects::RenderOperation{}}}));
    EXPECT_NE(render, identity);
    EXPECT_NE((Requests{{render, identity}}), (Requests{{identity, render}}));
}

TEST(EnvelopeLayout, BadBatchesAreRefusedWhole) {
    // Kind10 is the first index past the ten kinds, 0 to 9. CountOf2To31 claims 2147483648
    // requests with no bytes behind the count, so reading stops at the first identifier.
    // EndsInsideTheKind supplies a whole identifier but only 2 of the kind's 4 bytes.
    wire::testing::expect_refusals({
        refused_index<Requests>("Kind10", batch_of(0, 10, {}), "NativeEffect", 10, 10),
        // A bad payload fails the whole batch, however many requests came before it.
        refused_index<Requests>("BadDependencyInTheSecondRequest",
                                concat({hex("02 00 00 00 00 00 00 00"), index(1), index(0),
                                        index(2), index(1), text("GET"), Bytes(24, 0), index(2)}),
                                "ResponseDependency", 2, 2),
        refused<Requests>("CountOf2To31", hex("00 00 00 80 00 00 00 00"),
                          "unexpected end of input: needed 4 bytes, 0 remain",
                          "Incorrect length value"),
        refused<Requests>("EndsInsideTheKind", concat({one_request, index(0), hex("01 00")}),
                          "unexpected end of input: needed 4 bytes, 2 remain",
                          "Input is too small"),
    });
}

// Each answered kind decodes its own answer on the core side and ignores trailing bytes; render
// and the command feed are never answered.
TEST(EnvelopeLayout, EveryAnsweredKindDecodesItsAnswerInTheCore) {
    using namespace effects;
    // The requests are mostly default values because the decoder is chosen by the kind of effect,
    // not its content. In the answers, the leading number picks the case: for http, 1 is Err and
    // the 2 after it is Timeout; for time, 3 is Cleared, followed by the 8-byte number 5.
    const struct {
        std::string name;
        NativeEffectFfi request;
        Bytes answer;
        // Wraps a typed comparison, so rows with different answer types fit in one table.
        std::function<bool(const runtime::EffectPayload&)> holds_answer;
    } rows[] = {
        {"http",
         {http::HttpEffect{}},
         hex("01 00 00 00 02 00 00 00"),
         holding(http::HttpResult{http::HttpResult::Err{{http::HttpError::Timeout{}}}})},
        {"time",
         {time::TimeRequest{}},
         hex("03 00 00 00 05 00 00 00 00 00 00 00"),
         holding(time::TimeResponse{time::TimeResponse::Cleared{{5}}})},
        {"secret",
         {secret::SecretRequest{}},
         concat({index(6), text("m")}),
         holding(secret::SecretResponse{secret::SecretResponse::DeleteError{"m"}})},
        {"device",
         {device::DeviceRequest::Identity},
         concat({index(0), text("A")}),
         holding(device::DeviceResponse{device::DeviceResponse::Identity{{"A"}}})},
        {"sse",
         {sse::SseRequest{}},
         index(3),
         holding(sse::SseResponse{sse::SseResponse::Closed{}})},
        {"storage",
         {storage::StorageRequest{}},
         index(6),
         holding(
             storage::response::StorageResponse{storage::response::StorageResponse::Removed{}})},
        {"clipboard",
         {clipboard::ClipboardRequest{}},
         index(0),
         holding(clipboard::ClipboardResponse{clipboard::ClipboardResponse::Copied{}})},
        {"navigation",
         {navigation::NavigationOperation{}},
         index(1),
         holding(navigation::NavigationOutcome::Rejected)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Picks the decoder from the request alone, before any answer exists; the answer's bytes
        // do not name the kind they belong to.
        const auto decoder = response_decoder(row.request);
        // Stops the test here, since calling a null decoder below would crash.
        ASSERT_NE(decoder, nullptr);
        auto trailing = row.answer;
        // One byte beyond the complete answer. Decoding must still succeed and give the same
        // value, so leftover input is not an error for answers.
        trailing.push_back(0x2A);
        const auto decoded = decoder(trailing);
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
        EXPECT_TRUE(row.holds_answer(decoded.value()));
    }
    // A null decoder is how a kind without an answer is marked, so a caller has to test for it
    // before decoding.
    EXPECT_EQ(response_decoder({effects::RenderOperation{}}), nullptr);
    EXPECT_EQ(response_decoder({effects::command_feed::CommandFeed{}}), nullptr);
}

}  // namespace
}  // namespace orvella::shared::ffi
