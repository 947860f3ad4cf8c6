// The onboarding's next step on the bridge: its index, and the review's optional group.
#include <gtest/gtest.h>

#include "app/core/integration/snapshots/overview.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::integration::snapshots::overview {
namespace {

using documents::people::group::ContactGroup;
using wire::testing::layout;

// The index takes four bytes, lowest first. Review adds one byte telling whether a group follows,
// then the group's own four-byte index. For Guide that is 02 00 00 00 (Review), 01 (present), 02
// 00 00 00 (Guide); without a group the value ends after a single 00.
TEST(OnboardingNextStepLayout, EachStepIsItsIndexThenTheReviewsGroup) {
    wire::testing::expect_layouts({
        layout("the user's context", OnboardingNextStep{OnboardingNextStep::UserContext{}},
               "00 00 00 00"),
        layout("a first contact", OnboardingNextStep{OnboardingNextStep::Contact{}}, "01 00 00 00"),
        layout("the review without a group", OnboardingNextStep{OnboardingNextStep::Review{}},
               "02 00 00 00 00"),
        layout("the review of the guides",
               OnboardingNextStep{OnboardingNextStep::Review{ContactGroup::Guide}},
               "02 00 00 00 01 02 00 00 00"),
    });
    // Valid indexes run from 0 to 2, so 3 is the first one that decoding must refuse.
    wire::testing::expect_refusals({
        wire::testing::refused_index<OnboardingNextStep>("a fourth step", wire::testing::index(3),
                                                         "OnboardingNextStep", 3, 3),
    });
}

}  // namespace
}  // namespace orvella::integration::snapshots::overview
