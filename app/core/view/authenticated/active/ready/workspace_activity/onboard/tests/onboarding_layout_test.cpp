// Byte layouts of the onboarding steps' view models, which the core writes and the shell reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {
namespace {

using components::command::Command;
using components::command::CommandAction;
using components::text::TextInputDisplay;
using components::text::TextInputKind;
using components::text::TextInputViewModel;
using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;
using wire::testing::zero_count;

// A command whose event is the time change, so its bytes are short: the label, no icon, the
// action, the root event's case 2, and the enabled flag.
Command command(std::string label, bool enabled = true) {
    // Each command built here has the same action and event, so two commands in one screen differ
    // only by label and enabled flag. The screens below therefore give each of their commands its
    // own label, and a codec that swapped two of them would change the bytes.
    return {std::move(label), std::nullopt, CommandAction::Proceed,
            model::Event{model::Event::TimeChanged{}}, enabled};
}

// The 59 is the wire index expected for CommandAction::Proceed and the 2 is the one for
// TimeChanged, which has no payload and so adds nothing after its index. If either index changes,
// the layouts here that contain a command fail together.
Bytes command_bytes(std::string_view label, bool enabled = true) {
    return concat({text(label), hex("00"), index(59), index(2), hex(enabled ? "01" : "00")});
}

// A single-line input without placeholder holding the user's text.
TextInputViewModel input(std::string label, std::string value) {
    // The initializer stops at the display, so the error that follows it keeps its default,
    // absent. That is the 0 which ends input_bytes.
    return {std::move(label),
            std::nullopt,
            {std::move(value), ContentSource::User},
            TextInputKind::SingleLine,
            TextInputDisplay::Plain};
}

// Ends in the absent error's 0.
Bytes input_bytes(std::string_view label, std::string_view value) {
    // The 00 after the label is the absent placeholder. The three indexes after the text are the
    // content source, the kind and the display, here User, SingleLine and Plain, each 0. The
    // review group further down uses System and Multiline and so has 1, 1, 0 in the same places.
    return concat({text(label), hex("00"), text(value), index(0), index(0), index(0), hex("00")});
}

// Four different counts, so that two fields written in the wrong order would show up in the bytes.
const active::ContactDeleteImpactViewModel impact{1, 2, 3, 4};
// Each count takes eight bytes with the lowest byte first, so the four counts make 32 bytes. The
// same size explains the 32 zero bytes of an empty impact in people_contact_bytes and the cut at
// 28 bytes in the refusal test.
const Bytes impact_bytes = hex(
    "01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 04 00 00 00 00 00 00 "
    "00");

// The three inputs have different labels and values, so their order is fixed by the expected
// bytes. The final nullopt is the failure text that the screen shows when saving was refused.
user::UserScreenViewModel user_screen() {
    return {
        "h",         "s", input("f", "Ada"), input("l", "L"), input("c", "x"), command("go", false),
        std::nullopt};
}

// Built from the same helpers in field order: heading, subtext, first name, last name, context,
// continue command, and a single 00 for the absent failure. The step test reuses these bytes
// behind a case index.
Bytes user_screen_bytes() {
    return concat({text("h"), text("s"), input_bytes("f", "Ada"), input_bytes("l", "L"),
                   input_bytes("c", "x"), command_bytes("go", false), hex("00")});
}

// The icon and the colour are Partner's whatever group is passed, and goal_group_bytes writes
// Partner's index. The two helpers therefore agree only when this one is called with
// ContactGroup::Partner, as each call below does.
goal::GoalGroupViewModel goal_group(ContactGroup group, std::string name, std::string context) {
    return {
        {group, std::move(name), std::nullopt, icon::AppIcon::Partner, color::AppColor::Partner},
        std::move(context)};
}

// The partner group's bytes under `name`, then the context.
Bytes goal_group_bytes(std::string_view name, std::string_view context) {
    // The 1 is the Partner group and the 00 is the absent optional after the name. The 15 and the
    // 7 are the wire indexes of the Partner icon and the Partner colour, so this line must follow
    // a change in the order of those enums.
    return concat({index(1), text(name), hex("00"), index(15), index(7), text(context)});
}

// The first command is enabled and the second is not, so both values of the flag are covered in
// one screen.
goal::GoalScreenViewModel goal_screen(std::vector<goal::GoalPageViewModel> pages) {
    return {"h", "s", std::move(pages), "p", "n", command("b"), command("c", false)};
}

// One argument drives two fields: while the completion is pending, the lets-go command is
// disabled, so the user cannot finish twice. The groups are empty and the date picker has a label
// only, which keeps the bytes short.
review::ReviewScreenViewModel review_screen(bool completion_pending) {
    return {"h",
            "s",
            "u",
            "ctx",
            command("e"),
            {},
            "ch",
            "cs",
            {"d", {}, std::nullopt},
            command("b"),
            command("g", !completion_pending),
            std::nullopt,
            completion_pending};
}

// The first zero count is the empty group list. The date picker follows its two texts as a label,
// a second zero count and a 00 for its absent optional. The last two bytes are the absent failure
// and the pending flag: 00 00 when idle, 00 01 while completing.
Bytes review_screen_bytes(bool completion_pending) {
    return concat({text("h"), text("s"), text("u"), text("ctx"), command_bytes("e"), zero_count,
                   text("ch"), text("cs"), text("d"), zero_count, hex("00"), command_bytes("b"),
                   command_bytes("g", !completion_pending), hex("00"),
                   hex(completion_pending ? "01" : "00")});
}

// The empty braces give an impact of four zeros, and the last text is a present optional, unlike
// the absent ones in most helpers here.
people::PeopleContactViewModel people_contact() {
    return {"id", "Ada", "c", command("e"), command("d", false), "Delete Ada", {}, "r"};
}

// Ends in the picture's refusal, present.
Bytes people_contact_bytes() {
    // A present optional is a 01 followed by its value, so the refusal adds the marker and then
    // the text, where an absent one would be a lone 00.
    return concat({text("id"), text("Ada"), text("c"), command_bytes("e"),
                   command_bytes("d", false), text("Delete Ada"), Bytes(32, 0), hex("01"),
                   text("r")});
}

// The two final nullopt values are the contact form and the delete sheet. The test with open
// sheets starts from this screen and fills in just those two, so its expected bytes differ only at
// the end.
people::PeopleScreenViewModel people_screen(
    std::vector<people::PeopleContactGroupViewModel> groups) {
    return {"h",
            "s",
            "et",
            "es",
            std::move(groups),
            command("a"),
            command("b"),
            command("c", false),
            std::nullopt,
            std::nullopt};
}

TEST(OnboardingViewLayout, UserAndGoalScreens) {
    // All four groups are Partner because goal_group supports no other here. Their names and
    // contexts differ instead, A, P, G and N, which is what fixes the order of the four slots.
    const goal::GoalPageViewModel page{"find_a_job",
                                       "Find a Job",
                                       true,
                                       model::Event{model::Event::TimeChanged{}},
                                       goal_group(ContactGroup::Partner, "A", "a"),
                                       goal_group(ContactGroup::Partner, "P", "p"),
                                       goal_group(ContactGroup::Partner, "G", "g"),
                                       goal_group(ContactGroup::Partner, "N", "n")};
    // The expected side is assembled by hand from texts, indexes and flags and not by the encoder,
    // so a reordered field in a codec cannot change both sides at once. In the page, the 01 is the
    // selected flag and the index 2 is the whole event.
    wire::testing::expect_layouts({
        layout("Impact", impact, impact_bytes),
        layout("UserScreen", user_screen(), user_screen_bytes()),
        layout("GoalGroupIsItsGroupThenItsContext", goal_group(ContactGroup::Partner, "Peers", "x"),
               goal_group_bytes("Peers", "x")),
        layout("GoalPageEndsWithItsFourGroups", page,
               concat({text("find_a_job"), text("Find a Job"), hex("01"), index(2),
                       goal_group_bytes("A", "a"), goal_group_bytes("P", "p"),
                       goal_group_bytes("G", "g"), goal_group_bytes("N", "n")})),
        // The worked example: no pages are a zero count between the subtext and the previous
        // label.
        layout("GoalScreenWithoutPages", goal_screen({}),
               concat({text("h"), text("s"), zero_count, text("p"), text("n"), command_bytes("b"),
                       command_bytes("c", false)})),
    });
}

TEST(OnboardingViewLayout, PeopleAndReviewScreens) {
    // The impact is the one with the counts 1 to 4, so its place after the three texts is visible
    // in the bytes.
    const review::ReviewContactViewModel review_contact{"id", "Ada", "c", impact};
    const Bytes review_contact_bytes = concat({text("id"), text("Ada"), text("c"), impact_bytes});
    // This group covers the input variants that input() leaves out: a present placeholder, a
    // System source and a multiline kind. The bytes are thus 2 for Guide, the title, the input
    // with 01 before its placeholder and 1, 1, 0 after its text, then the contacts label and a
    // count of one.
    const review::ReviewContactGroupViewModel review_group{ContactGroup::Guide,
                                                           "Mentees",
                                                           {"Mentees outcome",
                                                            "p",
                                                            {"grow", ContentSource::System},
                                                            TextInputKind::Multiline,
                                                            TextInputDisplay::Plain},
                                                           "People",
                                                           {review_contact}};
    // A list is an eight-byte count followed by its items, so one contact is 01 and seven zero
    // bytes before the contact's own bytes.
    wire::testing::expect_layouts({
        layout("PeopleContact", people_contact(), people_contact_bytes()),
        layout(
            "PeopleGroup",
            people::PeopleContactGroupViewModel{ContactGroup::Network, "N", {people_contact()}},
            concat({index(3), text("N"), hex("01 00 00 00 00 00 00 00"), people_contact_bytes()})),
        // No groups: the count alone, and continue arrives disabled.
        // The worked examples: no groups are the count alone, and with no form and no deletion
        // open the screen ends with two single 0 bytes.
        layout("PeopleScreenWithoutGroups", people_screen({}),
               concat({text("h"), text("s"), text("et"), text("es"), zero_count, command_bytes("a"),
                       command_bytes("b"), command_bytes("c", false), hex("00 00")})),
        // Each open sheet is a 1 and its view model as its own codec writes it.
        layout(
            "PeopleScreenWithFormAndDeletion",
            [] {
                auto screen = people_screen({});
                // The expected bytes of both sheets come from wire::encode, so this case checks
                // the 01 markers and the position of each sheet, not the layout inside it. The
                // screen keeps a sheet behind a wrapper inside the optional, and that wrapper adds
                // no bytes.
                screen.workflow = contact::ContactWorkflowViewModel{};
                screen.delete_workflow = active::ContactDeleteWorkflowViewModel{};
                return screen;
            }(),
            concat({text("h"), text("s"), text("et"), text("es"), zero_count, command_bytes("a"),
                    command_bytes("b"), command_bytes("c", false), hex("01"),
                    wire::encode(contact::ContactWorkflowViewModel{}, wire::Side::core).value(),
                    hex("01"),
                    wire::encode(active::ContactDeleteWorkflowViewModel{}, wire::Side::core)
                        .value()})),
        layout("ReviewContact", review_contact, review_contact_bytes),
        layout("ReviewGroup", review_group,
               concat({index(2), text("Mentees"), text("Mentees outcome"), hex("01"), text("p"),
                       text("grow"), index(1), index(1), index(0), hex("00"), text("People"),
                       hex("01 00 00 00 00 00 00 00"), review_contact_bytes})),
        layout("ReviewScreen", review_screen(false), review_screen_bytes(false)),
        // The worked example: a pending completion is the last byte, 1, with lets-go disabled.
        layout("ReviewScreenCompleting", review_screen(true), review_screen_bytes(true)),
    });
}

TEST(OnboardingViewLayout, StepIsItsCaseThenItsScreen) {
    // In the last case both leading indexes are 0 but mean different things: the first selects
    // Onboarding in the workspace activity, the second selects User in the step. The structs that
    // hold the step and the screen add no bytes of their own.
    wire::testing::expect_layouts({
        layout("User", OnboardingStepViewModel{OnboardingStepViewModel::User{user_screen()}},
               concat({index(0), user_screen_bytes()})),
        layout("Review",
               OnboardingStepViewModel{OnboardingStepViewModel::Review{review_screen(true)}},
               concat({index(3), review_screen_bytes(true)})),
        layout("InTheWorkspaceActivity",
               WorkspaceActivityViewModel{WorkspaceActivityViewModel::Onboarding{
                   {OnboardingStepViewModel::User{user_screen()}}}},
               concat({index(0), index(0), user_screen_bytes()})),
    });
}

TEST(OnboardingViewLayout, BadValuesAreRefused) {
    // The steps use the indexes 0 to 3, so 4 is the first one without a case. The impact input has
    // 28 bytes: three counts take 24, and the fourth needs 8 where 4 are left, which are the two
    // numbers passed with it.
    wire::testing::expect_refusals({
        wire::testing::refused_index<OnboardingStepViewModel>("Step4", index(4),
                                                              "OnboardingStepViewModel", 4, 4),
        wire::testing::refused_boolean<review::ReviewScreenViewModel>(
            "CompletionPendingTwo",
            [] {
                // The pending flag is the last field of the review screen, so replacing the last
                // byte changes that flag alone. A field added after it would make this hit
                // something else. The goal page input instead stops right after its bad flag, so
                // the flag has to be refused before the absent event is read.
                auto bytes = review_screen_bytes(true);
                bytes.back() = 0x02;
                return bytes;
            }(),
            2),
        wire::testing::refused_boolean<goal::GoalPageViewModel>(
            "SelectedTwo", concat({text("i"), text("l"), hex("02")}), 2),
        wire::testing::refused_short<active::ContactDeleteImpactViewModel>(
            "ImpactEndsInsideItsEntries", Bytes(28, 0), 8, 4),
    });
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
