// The onboarding goals: their localized proposals, the groups they rename, and recognising the
// goal a workspace already holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/onboard/goal.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::onboard::goal {
namespace {

using localization::Locale;

TEST(OnboardingGoals, EveryEnglishGoalIsOffered) {
    // The order of the offered goals matters as well as their labels: the list comparison fixes
    // it, and the lookups by position below rely on it.
    const auto offered = GoalSelection::all(Locale::English);
    std::vector<std::string> labels;
    for (const auto& selection : offered) {
        labels.push_back(selection.label);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Attract Customers", "Find a Job", "Grow My Career",
                                        "Lead My Team", "Build Community", "Something else"}));
    // The last choice keeps the plain group names, while a specific goal may rename them, as
    // "Direct Reports" does for the guides below.
    const auto& something_else = offered.back();
    EXPECT_EQ(something_else.goal, Goal::SomethingElse);
    EXPECT_EQ(something_else.align.name.as_str(), "Align");
    EXPECT_EQ(something_else.partner.name.as_str(), "Partner");
    EXPECT_EQ(something_else.guide.name.as_str(), "Guide");
    EXPECT_EQ(something_else.network.name.as_str(), "Network");
    // Index 3 is the fourth label above, "Lead My Team"; inserting a goal ahead of it would shift
    // this lookup.
    const auto& lead = offered[3];
    EXPECT_EQ(lead.guide.name.as_str(), "Direct Reports");
    EXPECT_EQ(lead.align.context.text().as_str(),
              "Keep the people who depend on my team's work informed.");
    // For German only the number of goals is checked, so its wording can change without touching
    // this test.
    EXPECT_EQ(GoalSelection::all(Locale::German).size(), 6u);
}

TEST(OnboardingGoals, AWorkspaceHoldingAGoalsTextsMatchesIt) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    testing::day("2026-03-02"));
    // The fixture's own group texts belong to no goal, so the match found later can come only from
    // the edits applied in between.
    EXPECT_FALSE(GoalSelection::matching(subject.document(), Locale::English));

    const auto lead = *GoalSelection::selection(Goal::LeadMyTeam, Locale::English);
    const auto edits = lead.group_edits();
    // All of the goal's group edits go into one operation. Matching then works from the document's
    // texts alone, since the chosen goal itself is not passed to the store.
    ASSERT_TRUE(subject.store().apply_operation(
        domain::people::group::UpdateGroupOperation{{edits.begin(), edits.end()}}));
    const auto matched = GoalSelection::matching(subject.document(), Locale::English);
    ASSERT_TRUE(matched);
    EXPECT_EQ(matched->goal, Goal::LeadMyTeam);

    // Changes the context of one group and leaves the rest as the goal set them. That single
    // difference is enough to end the match.
    ASSERT_TRUE(
        subject.store().apply_operation(domain::people::group::UpdateGroupOperation::new_context(
            documents::people::group::ContactGroup::Network, "Grow my broader community!")));
    EXPECT_FALSE(GoalSelection::matching(subject.document(), Locale::English));
}

}  // namespace
}  // namespace orvella::workspace_activity::onboard::goal
