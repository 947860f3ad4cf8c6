// Group commits: one group from its workflow, or all four as a set that is applied only when
// every edit passes.
#include "app/core/workspace_activity/activity_commits/group_commits.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::group_commit {
namespace {

using documents::people::group::ContactGroup;
using Text = documents::OperationValue<std::string>;

// Marks name and context both as changed, which is what a set needs of each group. The default
// context lets a case spell out the name alone.
GroupEdit named(ContactGroup group, std::string name, std::string context = "For work") {
    return {group, Text::changed(std::move(name)), Text::changed(std::move(context))};
}

// The refused cases each break one rule in an otherwise valid set, so a refusal can be traced to
// that rule.
TEST(GroupSetCommits, ApplyOnlyACompleteValidSet) {
    // The spaces around the last context are deliberate: the set is still valid, and the text is
    // stored without them, as the end of the test checks.
    const std::vector<GroupEdit> valid{named(ContactGroup::Align, "Customers"),
                                       named(ContactGroup::Partner, "Peers"),
                                       named(ContactGroup::Guide, "Mentees"),
                                       named(ContactGroup::Network, "Network", " Everyone else ")};
    struct Case {
        const char* name;
        std::vector<GroupEdit> edits;
        std::string expected;
    };
    auto twice = valid;
    // There are still four edits, but Align now appears twice and Partner not at all, so counting
    // the edits would not be enough to refuse the set.
    twice[1] = named(ContactGroup::Align, "Customers");
    auto alike = valid;
    // Differs from "Peers" only by a leading space and by case, so names are compared after
    // trimming and without regard to case.
    alike[2] = named(ContactGroup::Guide, " PEERS");
    auto context_only = valid;
    // The context is still changed, but a group in the set has to bring its name as well.
    context_only[0].name = Text::unchanged();
    auto too_long = valid;
    too_long[2] = named(ContactGroup::Guide, std::string(41, 'x'));
    auto blank_context = valid;
    blank_context[3] = named(ContactGroup::Network, "Network", "  ");
    const std::vector<Case> cases{
        {"the same group twice", twice, "Invalid"},
        {"names alike", alike, "Invalid"},
        {"a context without a name", context_only, "Invalid"},
        {"a name too long", too_long, "Invalid"},
        {"a blank context", blank_context, "Invalid"},
        {"three groups", {valid.begin(), valid.begin() + 3}, "Invalid"},
        {"nothing", {}, "Invalid"},
        {"all four", valid, "applied"},
    };
    for (const auto& test : cases) {
        // A new store for each case, so that the set applied in one cannot affect the comparison
        // in another.
        testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                        testing::day("2026-03-02"));
        const auto before = subject.document();
        auto committed = commit_group_set(test.edits, subject.store());
        EXPECT_EQ(committed ? "applied" : debug_string(committed.error()), test.expected)
            << test.name;
        if (!committed) {
            // The other edits of a refused set may be valid by themselves, so an equal document
            // shows that none of them was written before the refusal.
            EXPECT_EQ(subject.document(), before) << test.name;
        }
    }
    // The stores of the loop are gone by now, so the valid set is applied once more to look at
    // what was stored.
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    testing::day("2026-03-02"));
    ASSERT_TRUE(commit_group_set(valid, subject.store()));
    EXPECT_EQ(subject.document().guide_name, "Mentees");
    EXPECT_EQ(subject.document().network_context, "Everyone else");
}

// Saving takes two steps: the workflow turns its form into an attempt, and commit_group writes
// that attempt to the store.
TEST(GroupCommits, OneGroupFromItsWorkflow) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    testing::day("2026-03-02"));
    auto workflow =
        workflows::group::GroupWorkflow::open(ContactGroup::Guide, subject.store().reader());
    workflow.name.set_content({"Mentors", forms::forms::text::content::ContentSource::User});
    // The update consumes the workflow and is given no store, so nothing is written yet. The name
    // was entered as user content beforehand, as a person typing it would do.
    auto saved = workflows::group::update(std::move(workflow),
                                          {workflows::group::GroupWorkflowEvent::Save{}});
    // Unwraps the Saved transition and moves the attempt out of it, because commit_group is handed
    // the attempt itself. A save that did not pass would have no such transition to unwrap.
    auto attempt = std::move(*orvella::get<workflows::group::GroupWorkflowTransition::Saved>(
                                  orvella::get<1>(saved.arm).transition.value)
                                  .attempt);
    ASSERT_TRUE(commit_group(std::move(attempt), subject.store()));
    EXPECT_EQ(subject.document().guide_name, "Mentors");
}

}  // namespace
}  // namespace orvella::workspace_activity::group_commit
