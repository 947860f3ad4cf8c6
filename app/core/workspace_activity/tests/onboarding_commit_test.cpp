// The end of onboarding through a store: the finish stores the contexts and plans the check-in,
// or reports not ready and still counts as a change; review contexts go one transaction each.
#include "app/core/workspace_activity/onboard/onboarding_commit.hpp"

#include <gtest/gtest.h>

#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity {
namespace {

using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using forms::forms::text::field::Field;
using forms::forms::text::field::FieldError;
using forms::forms::text::field::FieldKind;
using testing::StoreKind;
using testing::StoreUnderTest;

// Moves the active fixture back to the onboarding stage. The user's context is set only on
// request, because it is one of the two things a finish needs; the contact is the other and is
// added by each test.
documents::workspace::WorkspaceDocument onboarding_workspace(bool with_user_context) {
    auto document = testing::active_workspace();
    document.stage = documents::workspace::Stage::Onboarding;
    if (with_user_context) {
        document.user_context = "I build engines.";
    }
    return document;
}

// Names only two of the four groups, so a test can also check that a group left out keeps its
// context.
onboarding_commit::OnboardingCompletion completion() {
    return {
        {{"Customers who pay", ContactGroup::Align}, {"People I learn from", ContactGroup::Guide}},
        "Check-in",
        testing::day("2026-03-09")};
}

// Holds no state of its own: each test builds its store from the parameter, so runs cannot affect
// one another.
class OnboardingCompletionStores : public ::testing::TestWithParam<StoreKind> {};

TEST_P(OnboardingCompletionStores, FinishPlansTheCheckInWhenReady) {
    StoreUnderTest subject(GetParam(), onboarding_workspace(true), testing::day("2026-03-02"));
    subject.add_contact("Grace");
    // Counted after the contact is added, so that the difference below belongs to the finish
    // alone.
    const auto changes = subject.change_count();

    auto finished = onboarding_commit::commit_onboarding_completion(completion(), subject.store(),
                                                                    testing::day("2026-03-02"));

    ASSERT_TRUE(finished);
    // The finish succeeds with one of two outcomes, references to the planned action or NotReady,
    // so success alone does not show that anything was planned. The fatal null check must come
    // before the pointer is used.
    const auto* references = orvella::get_if<domain::work::ActionReferences>(&*finished);
    ASSERT_NE(references, nullptr);
    const auto& document = subject.document();
    EXPECT_EQ(document.stage, documents::workspace::Stage::Active);
    EXPECT_EQ(document.actions.at(references->action_id).name, "Check-in");
    EXPECT_EQ(document.align_context, "Customers who pay");
    EXPECT_EQ(document.guide_context, "People I learn from");
    // The completion says nothing about partners, so the fixture's own text has to survive.
    EXPECT_EQ(document.partner_context, "partner");
    // Stage, both contexts and the check-in arrive as a single change, not one for each part.
    EXPECT_EQ(subject.change_count(), changes + 1);
}

TEST_P(OnboardingCompletionStores, NotReadyWritesNothingButCountsAChange) {
    // Ready needs the user's context and a contact: each missing alone keeps onboarding open.
    for (const bool with_context : {false, true}) {
        // Names the requirement that is absent in this round: false gives a contact without a
        // context, true a context without a contact.
        SCOPED_TRACE(with_context ? "no contact" : "no user context");
        StoreUnderTest subject(GetParam(), onboarding_workspace(with_context),
                               testing::day("2026-03-02"));
        if (!with_context) {
            subject.add_contact("Grace");
        }
        // A copy, not a reference, so it still shows the earlier state when compared after the
        // finish.
        const auto before = subject.document();
        const auto changes = subject.change_count();

        auto finished = onboarding_commit::commit_onboarding_completion(
            completion(), subject.store(), testing::day("2026-03-02"));

        // Not being ready is a successful outcome and not an error, which is why this holds even
        // though nothing was stored.
        ASSERT_TRUE(finished);
        EXPECT_TRUE(orvella::holds_alternative<domain::onboarding::NotReady>(*finished));
        EXPECT_EQ(subject.document(), before);
        // The count rises although the document is equal to the earlier copy, so a higher change
        // count does not prove that content changed.
        EXPECT_EQ(subject.change_count(), changes + 1);
    }
}

TEST_P(OnboardingCompletionStores, ReviewContextsAreStoredOneTransactionEach) {
    StoreUnderTest subject(GetParam(), onboarding_workspace(true), testing::day("2026-03-02"));

    // A false result means no error was returned. An empty list opens no transaction, so the count
    // stays at zero.
    EXPECT_FALSE(onboard::apply_group_context_commits({}, subject.store()));
    EXPECT_EQ(subject.change_count(), 0u);

    // Network appears twice on purpose. The commits run in the given order and are not merged by
    // group: three commits make three changes, and the later Network text replaces "first".
    EXPECT_FALSE(onboard::apply_group_context_commits({{"first", ContactGroup::Network},
                                                       {"second", ContactGroup::Partner},
                                                       {"last wins", ContactGroup::Network}},
                                                      subject.store()));
    EXPECT_EQ(subject.change_count(), 3u);
    EXPECT_EQ(subject.document().network_context, "last wins");
    EXPECT_EQ(subject.document().partner_context, "second");
}

// Runs every test of the suite against both kinds of store, so the two must show the same outcomes
// and the same change counts.
INSTANTIATE_TEST_SUITE_P(Stores, OnboardingCompletionStores,
                         ::testing::Values(StoreKind::Memory, StoreKind::Document),
                         [](const auto& param_info) {
                             return testing::to_string(param_info.param);
                         });

TEST(GroupContextResolution, TrimsAndRefusesBlankContexts) {
    // Only the outer spaces go: "  grow my   community " keeps the three spaces between its words.
    // Text of nothing but spaces is refused just like empty text.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  grow my   community ", "grow my   community"},
        {"plain", "plain"},
        {"   ", "blank"},
        {"", "blank"},
    };
    for (const auto& [typed, expected] : cases) {
        const Field field(FieldKind::TrimmedText, TextContent{typed, ContentSource::User});
        auto resolved = group_validation::resolve_context(field);
        // "blank" stands for a refusal here, so it must not be used as a typed context that is
        // expected to pass.
        EXPECT_EQ(resolved ? resolved->as_str() : std::string("blank"), expected) << typed;
        if (!resolved) {
            EXPECT_EQ(resolved.error(), FieldError{FieldError::Required{}});
        }
    }
}

}  // namespace
}  // namespace orvella::workspace_activity
