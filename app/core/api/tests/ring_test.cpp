/*
 * Decodes rings, ring generation events and mutations from JSON, and writes rings and events back.
 * The event documents come from `event_with`, which wraps a reason and a list of mutations in
 * members that are otherwise valid, so a refusal points at the part passed in. One rule runs
 * through the cases: a type with fields of its own demands them, while a type without fields
 * ignores whatever else its object holds. A Ring is strict as well and refuses an unknown key.
 */
#include "app/core/api/ring/ring.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/core/api/json/document.hpp"
#include "app/core/api/tests/fixtures.hpp"

namespace orvella::api::ring {
namespace {

using testing_values::client_a;
using testing_values::event_1;
using testing_values::quoted;

// Both arguments are raw JSON and go in without quotes, so `reason` must be a complete object and
// `mutations` a complete array.
std::string event_with(const std::string& reason, const std::string& mutations = "[]") {
    return std::string(R"({"eventId":")") + event_1 +
           R"(","fromRingGeneration":1,"toRingGeneration":2,"reason":)" + reason +
           R"(,"mutations":)" + mutations + "}";
}

TEST(Ring, KeepsItsRecipientsInOrderAndRefusesAnExtraKey) {
    const auto first = testing_values::recipient(1);
    const auto second = testing_values::recipient(2);
    // The second recipient is listed first, so a decoder that sorted them by key would fail the
    // comparison below.
    const std::string recipients =
        "[" + quoted(second.to_string()) + "," + quoted(first.to_string()) + "]";
    const auto ring = json::decode<Ring>(R"({"generation":4,"recipients":)" + recipients + "}");
    ASSERT_TRUE(ring.has_value()) << ring.error();
    EXPECT_EQ(ring->recipients, (std::vector{second, first}));
    EXPECT_EQ(json::encode(*ring), R"({"generation":4,"recipients":)" + recipients + "}");
    EXPECT_FALSE(json::decode<Ring>(R"({"generation":4,"recipients":[],"x":0})").has_value());
    EXPECT_FALSE(json::decode<Ring>(R"({"generation":-1,"recipients":[]})").has_value());
}

TEST(RingGenerationEvent, ReadsEveryReasonAndMutationInOrder) {
    // The mutation without fields stands between two that carry a clientId, so an id carried over
    // from a neighbour or a changed order would show.
    const std::string mutations = std::string(R"([{"type":"clientAdded","clientId":")") + client_a +
                                  R"("},{"type":"recoveryKeyReplaced"},)" +
                                  R"({"type":"clientRemoved","clientId":")" + client_a + R"("}])";
    const auto event = json::decode<RingGenerationEvent>(
        event_with(std::string(R"({"type":"recover","recoveringClientId":")") + client_a + R"("})",
                   mutations));
    ASSERT_TRUE(event.has_value()) << event.error();
    const auto client = *id::ClientPublicId::from_str(client_a);
    EXPECT_EQ(event->reason, RingGenerationReason{RingGenerationReason::Recover{client}});
    ASSERT_EQ(event->mutations.size(), 3U);
    EXPECT_EQ(event->mutations[0], RingMutation{RingMutation::ClientAdded{client}});
    EXPECT_EQ(event->mutations[1], RingMutation{RingMutation::RecoveryKeyReplaced{}});
    EXPECT_EQ(event->mutations[2], RingMutation{RingMutation::ClientRemoved{client}});
    const auto written = json::encode(*event);
    // Compares the values and not the text, so the order of the written keys is left open.
    EXPECT_EQ(json::decode<RingGenerationEvent>(written), *event);
}

struct ReasonCase {
    std::string reason;
    bool accepted;
};

class Reasons : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(Reasons, AreStrictOnlyWhereTheyHaveFields) {
    EXPECT_EQ(json::decode<RingGenerationEvent>(event_with(GetParam().reason)).has_value(),
              GetParam().accepted)
        << GetParam().reason;
}

// An extra key is harmless beside "clientAdmission" and "clientRevocation", but refused beside
// "recover", which has a field. The tag may follow other keys, must match in case, and must be
// called "type".
INSTANTIATE_TEST_SUITE_P(
    Cases, Reasons,
    ::testing::Values(ReasonCase{R"({"type":"initialRegistration"})", true},
                      ReasonCase{R"({"type":"clientAdmission","extra":1})", true},
                      ReasonCase{R"({"extra":1,"type":"clientRevocation"})", true},
                      ReasonCase{R"({"type":"recoveryKeyRotation"})", true},
                      ReasonCase{R"({"type":"recover"})", false},
                      ReasonCase{std::string(R"({"type":"recover","recoveringClientId":")") +
                                     client_a + R"(","x":1})",
                                 false},
                      ReasonCase{R"({"type":"ClientAdmission"})", false},
                      ReasonCase{R"({"kind":"clientAdmission"})", false}));

TEST(RingMutation, OfAKeylessTypeSkipsOtherKeysButAKeyedTypeNeedsItsKey) {
    // The 7 would be no valid client id, yet it passes: this type has no fields, so the value
    // isn't looked at.
    EXPECT_TRUE(
        json::decode<RingMutation>(R"({"type":"recoveryKeyAdded","clientId":7})").has_value());
    EXPECT_EQ(json::decode<RingMutation>(R"({"type":"clientAdded"})").error(),
              "missing field `clientId`");
    EXPECT_EQ(json::decode<RingMutation>(R"({"type":"other"})").error(),
              "unknown variant `other`, expected one of `clientAdded`, `clientRemoved`, "
              "`recoveryKeyAdded`, or `recoveryKeyReplaced`");
}

}  // namespace
}  // namespace orvella::api::ring
