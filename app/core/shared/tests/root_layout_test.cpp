// The byte layouts of the root types that cross the interface, checked on both sides.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/model/event.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins the parts in order, so that the two start cases below can share one prefix and differ just
// in the bytes of their zone.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Builds the start event that both layout tests vary. An empty `zone` argument leaves the
// selection at its default, which is written as case index 0.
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
    // A case index takes four bytes and a text's length eight, both with the lowest byte first.
    // Here that gives index 0 for `Start`, 0 for the runtime kind, length 3 and the three letters,
    // 19 bytes in all; 16 more follow before the zone.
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

        // One surplus byte tells the two sides apart: the core side ignores what follows a
        // complete event, while the shell side refuses the input.
        auto trailing = c.bytes;
        trailing.push_back(0x2A);
        EXPECT_EQ(wire::decode<Event>(trailing, wire::Side::core).value(), c.event) << c.name;
        EXPECT_EQ(wire::decode<Event>(trailing, wire::Side::shell).error().message,
                  "Some input bytes were not read")
            << c.name;
    }
    // The prefix has 35 bytes and the default zone four; the UTC case has four more for the zone's
    // own index.
    EXPECT_EQ(cases[2].bytes.size(), 39U);
}

TEST(RootLayout, TheBaseUrlCrossesAsGivenAndIsReadThroughFromText) {
    const struct {
        std::string sent;
        std::string read;
    } cases[] = {
        {"http://127.0.0.1:4000", "http://127.0.0.1:4000"},
        {"http://127.0.0.1:4000/", "http://127.0.0.1:4000"},
        {"http://127.0.0.1:4000//", "http://127.0.0.1:4000"},
        {"//", ""},
    };
    for (const auto& c : cases) {
        auto event = start_event({});
        orvella::get<Event::Start>(event.value).environment.api_base_url.value = c.sent;
        const auto bytes = wire::encode(event).value();
        // After the case index, the kind and the text's length.
        EXPECT_EQ(std::string(bytes.begin() + 16, bytes.end()).substr(0, c.sent.size()), c.sent);
        // Decoding drops the trailing slashes, while encoding keeps the text as it was set: an
        // address ending in `//` is sent with both and read with none, and a bare `//` shrinks to
        // the empty text.
        const auto read = wire::decode<Event>(bytes, wire::Side::core).value();
        EXPECT_EQ(orvella::get<Event::Start>(read.value).environment.api_base_url.value, c.read)
            << c.sent;
    }
}

// The barrier holds in both directions: encoding an internal case yields an error that names it,
// and decoding refuses such a case by its index.
TEST(RootLayout, InternalCasesNeverCrossTheInterface) {
    const Event internal{
        Event::Initializing{{{model::initializing::InitializingEvent::FulfillingClientInvalidation{
            {model::initializing::fulfilling_client_invalidation::
                 FulfillingClientInvalidationEvent::RuntimeReset{}}}}}}};
    EXPECT_EQ(
        wire::encode(internal).error().message,
        "the enum variant InitializingEvent::FulfillingClientInvalidation cannot be serialized");
    // The clean-up's answers come after the seven cases the shell may send.
    const Bytes clean_up{3, 0, 0, 0, 7, 0, 0, 0};
    // Index 3 selects `Initializing` and 7 its inner case. The decoder takes 0 to 6 there, so 7 is
    // the first value it refuses.
    EXPECT_THAT(wire::decode<Event>(clean_up, wire::Side::core).error().message,
                ::testing::HasSubstr("variant index 0 <= i < 7"));
}

}  // namespace
}  // namespace orvella::model
