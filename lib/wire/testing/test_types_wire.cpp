// The test module's single instantiation point, as every module's wire.cpp is.
#include "lib/wire/codec.hpp"
#include "lib/wire/shared_impl.hpp"
#include "lib/wire/testing/test_types.hpp"

namespace orvella::wire::test_types {

// Turns the declarations of the test types into one set of definitions and holds the check behind
// NonZero. Since the constructor taking a number is private, make is how a number becomes a
// NonZero, and Leaf<NonZero>::from_wire goes through it, so a zero read from input ends as an
// error instead of a value.
Result<NonZero, std::string> NonZero::make(std::uint32_t value) {
    if (value == 0) {
        // Decoding puts this text after "invalid value: ", and the ValidatedLeafRejectsValue row
        // in decode_test.cpp expects it word for word.
        return Unexpected{std::string("zero where a non-zero number is expected")};
    }
    return NonZero(value);
}

}  // namespace orvella::wire::test_types

// The lines below match the header's declarations one for one. NonZero has none because it crosses
// through its Leaf.
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Render);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Label);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::MaybeFlag);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Numbers);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Blob);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Dictionary);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Renders);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::RenderGroups);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Labels);
ORVELLA_WIRE_SHARED_DEFINE(orvella::wire::test_types::Label);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::SharedLabels);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Scalars);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Limit);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Mode);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Signal);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Request);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Batch);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Journal);
ORVELLA_WIRE_SHARED_DEFINE(orvella::wire::test_types::Journal);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::SharedPages);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::MixedRow);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::MixedRows);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Credentials);
ORVELLA_WIRE_DEFINE(orvella::wire::test_types::Login);
