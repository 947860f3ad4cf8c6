// The byte layouts of the root types that cross the interface, checked on both sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/model/event.hpp"
#include "app/core/shared/ffi/native_effect.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::shared::ffi {
namespace {

using Bytes = std::vector<std::uint8_t>;
using model::Event;

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

Bytes batch_of(std::uint32_t id, std::uint32_t kind, const Bytes& payload) {
    return concat({{1, 0, 0, 0, 0, 0, 0, 0},
                   {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8),
                    static_cast<std::uint8_t>(id >> 16), static_cast<std::uint8_t>(id >> 24)},
                   {static_cast<std::uint8_t>(kind), 0, 0, 0},
                   payload});
}

Requests one(std::uint32_t id, NativeEffectFfi effect) {
    return Requests{{Request{id, effect}}};
}

struct RequestCase {
    std::string name;
    Requests requests;
    Bytes bytes;
};

TEST(RootLayout, RequestBatchesEncodeAndDecodeAlikeOnBothSides) {
    using effects::sse::SseRequest;
    using effects::time::TimeRequest;
    const std::vector<RequestCase> cases{
        {"render 5", one(5, {effects::RenderOperation{}}), batch_of(5, 0, {})},
        {"largest id", one(4294967295U, {effects::RenderOperation{}}),
         batch_of(4294967295U, 0, {})},
        {"time now", one(0, {TimeRequest{TimeRequest::Now{}}}), batch_of(0, 2, {0, 0, 0, 0})},
        {"clear timer 7", one(0, {TimeRequest{TimeRequest::Clear{{7}}}}),
         batch_of(0, 2, {3, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0})},
        {"one second", one(0, {TimeRequest{TimeRequest::NotifyAfter{{1}, {1'000'000'000}}}}),
         batch_of(0, 2, {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0xCA, 0x9A, 0x3B, 0, 0, 0, 0})},
        {"sse close", one(0, {SseRequest{SseRequest::Close{}}}), batch_of(0, 5, {1, 0, 0, 0})},
        {"sse open", one(0, {SseRequest{SseRequest::Open{"", std::nullopt}}}),
         batch_of(0, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"command feed", one(0, {effects::command_feed::CommandFeed{}}), batch_of(0, 9, {})},
        {"empty batch", Requests{}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        for (const auto side : {wire::Side::core, wire::Side::shell}) {
            EXPECT_EQ(wire::encode(c.requests, side).value(), c.bytes) << c.name;
            EXPECT_EQ(wire::decode<Requests>(c.bytes, side).value(), c.requests) << c.name;
        }
    }
}

TEST(RootLayout, TheShellRefusesUnknownKindsAndTrailingBytes) {
    const auto unknown = batch_of(0, 10, {});
    EXPECT_EQ(wire::decode<Requests>(unknown, wire::Side::shell).error().message,
              "Unknown variant index for NativeEffect: 10");

    auto trailing = batch_of(5, 0, {});
    trailing.push_back(0);
    EXPECT_EQ(wire::decode<Requests>(trailing, wire::Side::shell).error().message,
              "Some input bytes were not read");
    EXPECT_TRUE(wire::decode<Requests>(trailing, wire::Side::core));
}

Event start_event(effects::time::timezone::TimezoneSelection zone) {
    Event::Start start;
    start.environment = {effects::environment::RuntimeKind::Production, {"abc"}};
    start.shell_type = api::client::details::ShellType::Apple;
    start.timezone = std::move(zone);
    return Event{std::move(start)};
}

TEST(RootLayout, RootEvents) {
    using effects::time::timezone::Timezone;
    using effects::time::timezone::TimezoneSelection;
    using workspace_activity::selection::DefaultSelectionBehavior;
    const Bytes start_prefix{0,   0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b',
                             'c', 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const struct {
        std::string name;
        Event event;
        Bytes bytes;
    } cases[] = {
        {"time changed", Event{Event::TimeChanged{}}, {2, 0, 0, 0}},
        {"user directed",
         Event{Event::DefaultSelectionBehaviorChanged{DefaultSelectionBehavior::UserDirected}},
         {1, 0, 0, 0, 1, 0, 0, 0}},
        {"start", start_event({}), concat({start_prefix, {0, 0, 0, 0}})},
        {"start in utc", start_event({TimezoneSelection::Overridden{Timezone{Timezone::Utc{}}}}),
         concat({start_prefix, {1, 0, 0, 0, 0, 0, 0, 0}})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wire::encode(c.event).value(), c.bytes) << c.name;
        EXPECT_EQ(wire::decode<Event>(c.bytes, wire::Side::core).value(), c.event) << c.name;

        auto trailing = c.bytes;
        trailing.push_back(0x2A);
        EXPECT_EQ(wire::decode<Event>(trailing, wire::Side::core).value(), c.event) << c.name;
        EXPECT_EQ(wire::decode<Event>(trailing, wire::Side::shell).error().message,
                  "Some input bytes were not read")
            << c.name;
    }
    EXPECT_EQ(cases[2].bytes.size(), 39U);
}

TEST(RootLayout, InternalCasesNeverCrossTheInterface) {
    const Event internal{Event::Initializing{
        {model::initializing::InitializingEvent::TimeFetched{effects::time::TimeResponse{}}}}};
    EXPECT_EQ(wire::encode(internal).error().message,
              "the enum variant InitializingEvent::TimeFetched cannot be serialized");
    const Bytes initializing{3, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(wire::decode<Event>(initializing, wire::Side::core));
}

}  // namespace
}  // namespace orvella::shared::ffi
