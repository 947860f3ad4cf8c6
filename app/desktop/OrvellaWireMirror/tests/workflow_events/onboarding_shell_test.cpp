// The shell's onboarding event: the same bytes as the core's, except that the people step's edit
// and delete keep whatever text came, which only the core reads as a contact identifier.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/desktop/OrvellaWireMirror/onboarding/onboarding_event.hpp"
#include "lib/wire/testing/layout_table.hpp"
#include "lib/wire/testing/samples.hpp"

namespace orvella::app {
namespace {

using wire::Side;
using wire::testing::concat;
using wire::testing::index;
using wire::testing::text;

// Only bytes can be compared here, since the two sides hold the event in different types: a core
// value is written, read as the shell's type and written again, and both buffers must match.
TEST(OnboardingShellEvent, CoreEventsAreReadAndWrittenBackUnchanged) {
    for (const auto& event :
         wire::testing::samples<workspace_activity::onboard::OnboardingEvent>()) {
        const auto bytes = wire::encode(event, Side::core).value();
        const auto shell = wire::decode<OnboardingEvent>(bytes, Side::shell);
        // Asserted first, because the next line takes the decoded value; a refusal shows the
        // decoder's message.
        ASSERT_TRUE(shell.has_value()) << shell.error().message;
        EXPECT_EQ(wire::encode(shell.value(), Side::shell).value(), bytes);
    }
}

// Every shell value reaches the core unchanged but an edit or delete whose text is no contact
// identifier, which the core refuses as the malformed event it is.
TEST(OnboardingShellEvent, ShellEventsReachTheCoreUnlessAnIdentifierIsNoContact) {
    std::size_t refused = 0;
    for (const auto& event : wire::testing::samples<OnboardingEvent>()) {
        const auto bytes = wire::encode(event, Side::shell).value();
        const auto shell = wire::decode<OnboardingEvent>(bytes, Side::shell).value();
        EXPECT_EQ(shell, event);
        EXPECT_EQ(wire::hash(shell), wire::hash(event));
        const auto core =
            wire::decode<workspace_activity::onboard::OnboardingEvent>(bytes, Side::core);
        if (!core.has_value()) {
            // rfind from position 0 finds the text only at the very start, so this checks the
            // message's prefix and leaves the rest open.
            EXPECT_EQ(core.error().message.rfind("invalid value: ", 0), 0U) << core.error().message;
            ++refused;
            continue;
        }
        EXPECT_EQ(wire::encode(core.value(), Side::core).value(), bytes);
    }
    // Each sample text appears once in an edit and once in a delete, and none of them reads as a
    // contact identifier: five texts would mean ten refusals. A refusal in another case, or a text
    // the core accepts, breaks the count.
    const auto texts = wire::testing::samples<std::string>().size();
    EXPECT_EQ(refused, 2 * texts);
}

TEST(OnboardingShellEvent, DecodingChecksIndicesAndTheWholeBuffer) {
    const OnboardingEvent edit{OnboardingEvent::People{{PeopleScreenEvent::Edit{"Ada"}}}};
    // People is case 2 of the onboarding event and edit is case 2 of the people step, so two
    // indices precede the text.
    const auto edit_bytes = concat({index(2), index(2), text("Ada")});
    EXPECT_EQ(wire::encode(edit, Side::shell).value(), edit_bytes);
    EXPECT_EQ(wire::decode<OnboardingEvent>(edit_bytes, Side::shell).value(), edit);

    struct Case {
        wire::testing::Bytes bytes;
        std::string message;
    };
    // Outer indices are valid wherever an inner type is named, so the error comes from the
    // innermost index read. The first row adds a byte to a complete edit; the last stops two bytes
    // into the text's eight-byte length.
    const Case cases[] = {
        {concat({edit_bytes, {0x00}}), "Some input bytes were not read"},
        {index(4), "Unknown variant index for OnboardingEvent: 4"},
        {concat({index(0), index(4)}), "Unknown variant index for UserScreenEvent: 4"},
        {concat({index(1), index(3)}), "Unknown variant index for GoalScreenEvent: 3"},
        {concat({index(1), index(0), index(6)}), "Unknown variant index for Goal: 6"},
        {concat({index(2), index(8)}), "Unknown variant index for PeopleScreenEvent: 8"},
        {concat({index(3), index(5)}), "Unknown variant index for ReviewScreenEvent: 5"},
        {concat({index(2), index(2), {0x03, 0x00}}), "Input is too small"},
    };
    for (const Case& c : cases) {
        const auto decoded = wire::decode<OnboardingEvent>(c.bytes, Side::shell);
        ASSERT_FALSE(decoded.has_value()) << c.message;
        EXPECT_EQ(decoded.error().message, c.message);
    }
}

}  // namespace
}  // namespace orvella::app
