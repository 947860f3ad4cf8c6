// Editing a group's name and context: the name rules in order, the taken flag a save sets, the
// context a new name carries along, and the check once more at commit time.
#include "app/core/workspace_activity/workflows/group/group_workflow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::workflows::group {
namespace {

using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using E = GroupWorkflowEvent;

// Align is named "Align" with the context "Team " (a trailing space); Guide is "align" in
// lower case; Network has no context.
documents::workspace::WorkspaceDocument named_groups() {
    auto document = testing::active_workspace();
    document.update_group_name(ContactGroup::Align, "Align");
    // The stored context keeps its trailing space, so it differs from its own trimmed form.
    // SavesTheTwoPatches relies on that difference to see "Team" written when just the name was
    // edited.
    document.update_group_context(ContactGroup::Align, "Team ");
    // Align and Guide hold names that differ in case alone. Typing Align's own name therefore also
    // matches Guide's, which shows whether a workflow looks at its own stored name before it looks
    // for a clash.
    document.update_group_name(ContactGroup::Guide, "align");
    document.update_group_context(ContactGroup::Network, "");
    return document;
}

E name(std::string text) {
    return {E::EditName{TextContent{std::move(text), ContentSource::User}}};
}
E context(std::string text) {
    return {E::EditContext{TextContent{std::move(text), ContentSource::User}}};
}

// Folds the events into the workflow from left to right. Each event has to leave the workflow
// open, because the next state is read from arm 0, the continuing one. The workflow comes in by
// value, so a caller can start several runs from the same one, and an empty list gives it back as
// it was.
GroupWorkflow edited(GroupWorkflow workflow, std::vector<E> events) {
    for (auto& event : events) {
        workflow =
            std::move(orvella::get<0>(update(std::move(workflow), std::move(event)).arm).state);
    }
    return workflow;
}

// No refusal reads as "accepted", so the table can hold both outcomes as plain strings.
std::string refusal_text(const GroupWorkflow& workflow) {
    const auto refusal = workflow.name_refusal();
    return refusal ? std::string(domain::people::group_name::to_string(*refusal)) : "accepted";
}

TEST(GroupWorkflow, NamesAreCheckedInOrder) {
    const auto document = named_groups();
    const domain::workspace::WorkspaceReader reader(document);
    const auto partner = GroupWorkflow::open(ContactGroup::Partner, reader);
    struct Case {
        std::string typed;
        std::string expected;
    };
    // The limit of 40 is inclusive: 40 letters pass and 41 do not. The text of 50 letters, a line
    // break and "more" breaks two rules at once, 55 characters and two lines, and the line rule is
    // the one reported, so it is checked before the length. "ALIGN" clashes with "Align" because
    // case is ignored.
    const std::vector<Case> cases{
        {" Peers ", "accepted"},
        {"ALIGN", "another group already has that name"},
        {std::string(40, 'x'), "accepted"},
        {std::string(41, 'x'), "a group name can be at most 40 characters"},
        {std::string(50, 'x') + "\nmore", "a group name must fit on one line"},
        {"   ", "a group name cannot be blank"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(refusal_text(edited(partner, {name(test.typed)})), test.expected) << test.typed;
    }
    // " Align " trims to the group's own stored name and counts as unchanged, even though Guide's
    // "align" would match it too.
    const auto align = GroupWorkflow::open(ContactGroup::Align, reader);
    EXPECT_TRUE(orvella::holds_alternative<NameChange::Unchanged>(
        edited(align, {name(" Align ")}).name_change().value));
}

TEST(GroupWorkflow, SavingATakenNameShowsItUntilTheNextEdit) {
    const auto document = named_groups();
    const domain::workspace::WorkspaceReader reader(document);
    auto workflow = edited(GroupWorkflow::open(ContactGroup::Partner, reader), {name("Align")});
    // A clash does not turn saving off. The save itself finds it, keeps the workflow open and sets
    // name_taken.
    EXPECT_TRUE(workflow.can_save());
    auto outcome = update(std::move(workflow), E{E::Save{}});
    ASSERT_TRUE(outcome.is_continuing());
    workflow = std::move(orvella::get<0>(outcome.arm).state);
    EXPECT_TRUE(workflow.name_taken);
    // Any outcome here comes from a copy of the workflow, so the flag is cleared by the edit to
    // "Peers" and not by a second save.
    EXPECT_FALSE(edited(workflow, {name("Peers")}).name_taken);
}

TEST(GroupWorkflow, SavesTheTwoPatches) {
    const auto document = named_groups();
    const domain::workspace::WorkspaceReader reader(document);
    struct Case {
        const char* name;
        ContactGroup group;
        std::vector<E> events;
        std::string expected;  // "name|context", "-" for unchanged, or "open"
    };
    // A new name brings the context along in trimmed form: "Team " becomes "Team", while Network's
    // empty context stays out of the patch. With no edits at all there is nothing to save and the
    // workflow stays open. A context typed as a lone space holds back the whole save, even beside
    // the valid name "Peers".
    const std::vector<Case> cases{
        {"an untouched padded context is trimmed",
         ContactGroup::Align,
         {name("Leaders")},
         "Leaders|Team"},
        {"an empty context with the same name", ContactGroup::Network, {}, "open"},
        {"an empty context beside a new name",
         ContactGroup::Network,
         {name("Friends")},
         "Friends|-"},
        {"a new context only",
         ContactGroup::Partner,
         {context(" Peers I trust ")},
         "-|Peers I trust"},
        {"a blank context typed", ContactGroup::Partner, {name("Peers"), context(" ")}, "open"},
    };
    for (const auto& test : cases) {
        auto workflow = edited(GroupWorkflow::open(test.group, reader), test.events);
        auto outcome = update(std::move(workflow), E{E::Save{}});
        // Stays "open" when the save continues the workflow; a finished save overwrites it with
        // its two patches.
        std::string shown = "open";
        if (!outcome.is_continuing()) {
            auto& transition = orvella::get<1>(outcome.arm).transition;
            const auto& attempt =
                *orvella::get<GroupWorkflowTransition::Saved>(transition.value).attempt;
            // A patch's value is read just when it is changed; an unchanged one has to show as "-"
            // instead.
            shown = (attempt.name.is_changed() ? attempt.name.value()->as_str() : "-") + "|" +
                    (attempt.context.is_changed() ? *attempt.context.value() : "-");
            const auto request = attempt.as_command_request();
            const auto& edit =
                orvella::get<orvella::commands::request::CommandRequest::UpdateGroup>(request.value)
                    .edit;
            EXPECT_EQ(edit.group, test.group) << test.name;
            // Compares the command with the attempt rather than with the table, so a patch lost or
            // altered on the way into the request shows up here, apart from a wrong attempt, which
            // the check after the block reports.
            EXPECT_EQ((edit.name.is_changed() ? *edit.name.value() : "-") + "|" +
                          (edit.context.is_changed() ? *edit.context.value() : "-"),
                      shown)
                << test.name;
        }
        EXPECT_EQ(shown, test.expected) << test.name;
    }
}

TEST(GroupWorkflow, CommitRefusesANameTakenSinceTheSave) {
    auto document = named_groups();
    const domain::workspace::WorkspaceReader before(document);
    auto workflow = edited(GroupWorkflow::open(ContactGroup::Partner, before), {name("Mentors")});
    auto outcome = update(std::move(workflow), E{E::Save{}});
    auto attempt = std::move(
        *orvella::get<GroupWorkflowTransition::Saved>(orvella::get<1>(outcome.arm).transition.value)
             .attempt);

    // The name was free when Partner saved "Mentors". Network now takes it in lower case, and the
    // clash still counts.
    document.update_group_name(ContactGroup::Network, "mentors");
    const domain::workspace::WorkspaceReader after(document);
    // The check uses up the attempt. On failure its error is a workflow with name_taken set, ready
    // for more edits, so the user's work is not lost.
    auto validated = std::move(attempt).validate_for_commit(after);
    ASSERT_FALSE(validated);
    EXPECT_TRUE(validated.error().name_taken);

    // Reopened, the workflow knows the new name is taken; another one commits.
    auto reopened = edited(std::move(validated).error(), {name("Coaches")});
    auto saved = update(std::move(reopened), E{E::Save{}});
    ASSERT_FALSE(saved.is_continuing());
    auto retry = std::move(
        *orvella::get<GroupWorkflowTransition::Saved>(orvella::get<1>(saved.arm).transition.value)
             .attempt);
    // The same reader that turned down "Mentors" lets "Coaches" through, so the refusal was tied
    // to the name and not to the group.
    EXPECT_TRUE(std::move(retry).validate_for_commit(after));
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::group
