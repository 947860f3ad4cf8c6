// Identifier values on the bridge: written as their canonical text, read back through from_str.
#include "app/core/domain_identifiers/id_value_wire.hpp"

#include <gtest/gtest.h>

#include <string>

#include "lib/wire/codec.hpp"
#include "lib/wire/testing/layout_table.hpp"

// The wire Leaf is one template for every Kind, so ContactIdValue stands for the other identifier
// types in these tests.
ORVELLA_WIRE_DEFINE(orvella::domain_identifiers::ContactIdValue);

namespace orvella::domain_identifiers {
namespace {

using wire::testing::text;

constexpr const char* contact_text = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(IdValueWire, CrossesAsItsCanonicalText) {
    const auto id = ContactIdValue::from_str(contact_text).value();
    wire::testing::expect_layouts({wire::testing::layout("Canonical", id, text(contact_text))});
}

TEST(IdValueWire, DecodingAcceptsEveryFormFromStrAcceptsAndKeepsTheCanonicalText) {
    for (const std::string& form : {std::string(" {0F8FAD5B-D9CB-469F-A165-70867728950E} "),
                                    std::string("0f8fad5bd9cb469fa16570867728950e"),
                                    std::string("urn:uuid:0f8fad5b-d9cb-469f-a165-70867728950e")}) {
        // Each form is tried on both sides, so a spelling that one side accepts and the other
        // refuses fails here.
        for (const auto side : {wire::Side::core, wire::Side::shell}) {
            const auto decoded = wire::decode<ContactIdValue>(text(form), side);
            ASSERT_TRUE(decoded.has_value()) << form;
            EXPECT_EQ(decoded.value().as_str(), contact_text);
            // Encoding writes the stored text, not the one received: the braced upper-case form
            // goes out bare and in lower case, so a decode followed by an encode need not give
            // back the same message.
            EXPECT_EQ(wire::encode(decoded.value(), side).value(), text(contact_text));
        }
    }
}

TEST(IdValueWire, TextThatIsNotAUuidRefusesTheDecode) {
    const auto refused = wire::decode<ContactIdValue>(text("abc"), wire::Side::core);
    ASSERT_FALSE(refused.has_value());
    // from_wire hands on only the parser's description, and the decode error is expected to carry
    // it after "invalid value: ".
    EXPECT_EQ(refused.error().message,
              "invalid value: " + to_string(ContactIdValue::from_str("abc").error()));
}

}  // namespace
}  // namespace orvella::domain_identifiers
