// Byte layouts of the HTTP exchange: the effect the core sends and the result the shell returns.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/core/effects/wire.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::effects::http {
namespace {

using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// A request is written as method, address, headers, body and then the dependency index; a result
// as an index, 0 for Ok or 1 for Err, followed by the response or the error.
TEST(HttpLayout, EffectsAndResults) {
    // Independent is index 1 and Required is 0, so the two requests here cover both values of the
    // last field.
    const HttpEffect get{{"GET", "", {}, {}}, ResponseDependency::Independent};
    const HttpEffect post{
        {"POST", "u", {{"content-type", "a"}, {"authorization", "b"}}, {0x7B, 0x7D}},
        ResponseDependency::Required};
    const HttpResponse repeated{200, {{"x", "1"}, {"x", "2"}}, {}};
    // Headers are a count and then name and value texts in turn, in the order given; a repeated
    // name is neither merged nor dropped. The status takes 2 bytes, low byte first: 204 is CC 00,
    // and 65535 fills both.
    wire::testing::expect_layouts({
        layout("GetIndependent", get,
               concat({text("GET"), zero_count, zero_count, zero_count, index(1)})),
        layout("PostWithHeadersInOrder", post,
               concat({text("POST"), text("u"), hex("02 00 00 00 00 00 00 00"),
                       text("content-type"), text("a"), text("authorization"), text("b"),
                       hex("02 00 00 00 00 00 00 00 7B 7D"), index(0)})),
        layout("Timeout", HttpResult{HttpResult::Err{{HttpError::Timeout{}}}},
               "01 00 00 00 02 00 00 00"),
        layout("NoContent", HttpResult{HttpResult::Ok{{204, {}, {}}}},
               concat({index(0), hex("CC 00"), zero_count, zero_count})),
        layout("InvalidUrl", HttpResult{HttpResult::Err{{HttpError::Url{"Invalid URL"}}}},
               concat({index(1), index(0), text("Invalid URL")})),
        layout("IoWithEmptyText", HttpResult{HttpResult::Err{{HttpError::Io{""}}}},
               concat({index(1), index(1), zero_count})),
        layout("LargestStatus", HttpResult{HttpResult::Ok{{65535, {}, {}}}},
               concat({index(0), hex("FF FF"), zero_count, zero_count})),
        layout("RepeatedHeaderNamesKeepTheirOrder", HttpResult{HttpResult::Ok{repeated}},
               concat({index(0), hex("C8 00 02 00 00 00 00 00 00 00"), text("x"), text("1"),
                       text("x"), text("2"), zero_count})),
    });
    // "GET" takes 8 + 3 bytes, the empty address, headers and body 8 each, and the dependency 4:
    // 11 + 24 + 4 = 39.
    EXPECT_EQ(wire::encode(get).value().size(), 39U);
    // 4 bytes of index, 2 of status and two 8-byte zero counts make 22.
    EXPECT_EQ(wire::encode(HttpResult{HttpResult::Ok{{204, {}, {}}}}).value().size(), 22U);
    // Two 4-byte indices, for Err and for Url, an 8-byte length and 11 characters make 27.
    EXPECT_EQ(
        wire::encode(HttpResult{HttpResult::Err{{HttpError::Url{"Invalid URL"}}}}).value().size(),
        27U);
}

// Both equality and encoding must respect header order; if they disagreed, two responses that
// compare equal could have different bytes.
TEST(HttpLayout, HeaderOrderIsPartOfTheValue) {
    const HttpResponse one{200, {{"a", "1"}, {"b", "2"}}, {}};
    const HttpResponse other{200, {{"b", "2"}, {"a", "1"}}, {}};
    EXPECT_NE(one, other);
    EXPECT_NE(wire::encode(HttpResult{HttpResult::Ok{one}}).value(),
              wire::encode(HttpResult{HttpResult::Ok{other}}).value());
}

TEST(HttpLayout, IndicesBeyondTheCasesAreRefused) {
    // DependencyIndex2 puts its bad index behind a complete request, because the dependency is the
    // last field read. StatusCutShort leaves a single byte where the status needs 2, so it is
    // refused instead of being read as 204.
    wire::testing::expect_refusals({
        refused_index<HttpResult>("ResultIndex2", index(2), "HttpResult", 2, 2),
        refused_index<HttpResult>("ErrorIndex3", concat({index(1), index(3)}), "HttpError", 3, 3),
        refused_index<HttpEffect>(
            "DependencyIndex2", concat({text("GET"), zero_count, zero_count, zero_count, index(2)}),
            "ResponseDependency", 2, 2),
        refused<HttpResult>("StatusCutShort", hex("00 00 00 00 CC"),
                            "unexpected end of input: needed 2 bytes, 1 remain",
                            "Input is too small"),
    });
}

// The whole effect is replaced, method and address included, so the result does not depend on
// recognising which header holds a token.
TEST(HttpLayout, BearerTokensNeverReachTheDebugForm) {
    const HttpEffect effect{{"GET", "u", {{"authorization", "Bearer secret"}}, {}},
                            ResponseDependency::Required};
    EXPECT_EQ(wire::debug_string(effect), "HttpEffect([REDACTED])");
}

}  // namespace
}  // namespace orvella::effects::http
