// The onboarding steps as the shell reads them: a step is its case index and its screen, and the
// shell refuses an unknown step and any byte left after a value.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::app {
namespace {

namespace onboard = view::authenticated::active::ready::workspace_activity::onboard;
using view::components::command::Command;
using view::components::command::CommandAction;
using wire::Side;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::text;
using wire::testing::zero_count;

// Pins the bytes of onboarding values and what the shell makes of them. The first two tests build
// a step, spell out its expected bytes, compare them with the core's encoding, and have the shell
// decode them into an equal value. The command and command_bytes helpers are a pair: one builds a
// button, the other spells the bytes of that button, so a change to one needs the same change in
// the other. The last test gives the shell bytes it has to refuse and compares the error text.
Command command(std::string label, bool enabled) {
    return {std::move(label), std::nullopt, CommandAction::Proceed,
            model::Event{model::Event::TimeChanged{}}, enabled};
}

// Follows the order of the command's fields: the label, 00 for the absent optional, index 59 for
// Proceed, index 2 for the TimeChanged event, which carries nothing more, and one byte for
// enabled. A text starts with an eight-byte length and an index takes four bytes, so a one-letter
// label gives 9 + 1 + 4 + 4 + 1 = 19 bytes.
Bytes command_bytes(std::string_view label, bool enabled) {
    return concat({text(label), hex("00"), index(59), index(2), hex(enabled ? "01" : "00")});
}

TEST(OnboardingViewBytes, TheShellReadsTheStepTheCoreWrites) {
    // The fields are given by position, and the bytes below keep the same order. Of the three
    // commands only g is disabled, which lets the last check tell it from e and b.
    const onboard::review::ReviewScreenViewModel review{"h",
                                                        "s",
                                                        "u",
                                                        "",
                                                        command("e", true),
                                                        {},
                                                        "ch",
                                                        "cs",
                                                        {"d", {}, std::nullopt},
                                                        command("b", true),
                                                        command("g", false),
                                                        std::nullopt,
                                                        true};
    const onboard::OnboardingStepViewModel step{onboard::OnboardingStepViewModel::Review{review}};
    // Index 3 selects the Review case, and the screen's fields follow with nothing between them.
    // The nested value that starts with d takes three entries: its text, a zero count and 00 for
    // its absent optional. The closing 00 01 is the absent optional after g, then the final true.
    const Bytes bytes =
        concat({index(3), text("h"), text("s"), text("u"), text(""), command_bytes("e", true),
                zero_count, text("ch"), text("cs"), text("d"), zero_count, hex("00"),
                command_bytes("b", true), command_bytes("g", false), hex("00 01")});
    EXPECT_EQ(wire::encode(step, Side::core).value(), bytes);
    // The shell reads the bytes spelled out above, not the encoder's output, so a fault in the
    // core's writing cannot hide one in the shell's reading.
    const auto read = wire::decode<onboard::OnboardingStepViewModel>(bytes, Side::shell);
    ASSERT_TRUE(read.has_value()) << read.error().message;
    EXPECT_EQ(read.value(), step);
    EXPECT_EQ(wire::hash(read.value()), wire::hash(step));
    // A false here shows that lets_go was read from g's place and not from that of a neighbouring
    // command.
    EXPECT_FALSE(orvella::get<onboard::OnboardingStepViewModel::Review>(read.value().value)
                     .screen->lets_go.enabled);
}

// A refused field carries its reason after its display, and a refused submit its line after the
// button: the shell reads both where the core wrote them.
TEST(OnboardingViewBytes, TheShellReadsWhyAFieldAndASubmitWereRefused) {
    using view::components::text::TextInputDisplay;
    using view::components::text::TextInputKind;
    using view::components::text::TextInputViewModel;
    using Source = forms::forms::text::content::ContentSource;
    // The text holds U+202E, a right-to-left override that is normally invisible. The bytes below
    // expect it unchanged: a refused field still carries what was typed, next to the reason.
    const TextInputViewModel name{"f",
                                  std::nullopt,
                                  {"A\u202E", Source::User},
                                  TextInputKind::SingleLine,
                                  TextInputDisplay::Plain,
                                  "Remove it."};
    const onboard::user::UserScreenViewModel user{"h",  "s", name, {}, {}, command("go", false),
                                                  "No."};
    const onboard::OnboardingStepViewModel step{onboard::OnboardingStepViewModel::User{user}};
    // An input left at its defaults: an empty text, an absent optional, empty content, source
    // index 1, kind 0, display 0, and 00 for no error. Its source differs from that of the typed
    // name, whose User is index 0. It takes 8 + 1 + 8 + 4 + 4 + 4 + 1 = 30 bytes.
    const Bytes empty_input =
        concat({zero_count, hex("00"), zero_count, index(1), index(0), index(0), hex("00")});
    // A present optional is 01 followed by its value, as with the field's error and the screen's
    // failure. The three zero indices after the name's text are User, SingleLine and Plain, in
    // that order.
    const Bytes bytes =
        concat({index(0), text("h"), text("s"), text("f"), hex("00"), text("A\u202E"), index(0),
                index(0), index(0), hex("01"), text("Remove it."), empty_input, empty_input,
                command_bytes("go", false), hex("01"), text("No.")});
    EXPECT_EQ(wire::encode(step, Side::core).value(), bytes);
    const auto read = wire::decode<onboard::OnboardingStepViewModel>(bytes, Side::shell);
    ASSERT_TRUE(read.has_value()) << read.error().message;
    EXPECT_EQ(read.value(), step);
    const auto& screen = orvella::get<onboard::OnboardingStepViewModel::User>(read.value().value);
    EXPECT_EQ(screen.screen->first_name.error, "Remove it.");
    EXPECT_EQ(screen.screen->failure, "No.");
}

TEST(OnboardingViewBytes, UnknownStepsAndLeftoverBytesAreRefused) {
    // A complete contact is encoded first, so that one added byte is the only thing wrong with the
    // input and the refusal cannot come from a field cut short.
    const onboard::people::PeopleContactViewModel contact{
        "id", "Ada", "", command("e", true), command("d", false), "Delete Ada", {}, std::nullopt};
    const auto contact_bytes = wire::encode(contact, Side::core).value();
    const onboard::review::ReviewContactGroupViewModel group{
        documents::people::group::ContactGroup::Guide, "G", {}, "P", {}};
    const auto group_bytes = wire::encode(group, Side::core).value();
    // The type to decode is a template argument, fixed at compile time, so each row brings its own
    // function, and std::function lets one table hold the three.
    struct Case {
        std::string name;
        Bytes bytes;
        std::function<std::optional<std::string>(const Bytes&)> error;
        std::string message;
    };
    // Success becomes nullopt, so a row whose bytes are accepted by mistake fails the comparison
    // below instead of asking a decoded value for its error.
    const auto error_of = [](auto decoded) -> std::optional<std::string> {
        if (decoded.has_value()) {
            return std::nullopt;
        }
        return decoded.error().message;
    };
    // Index 4 is one past Review at 3 and stands alone: the step is refused at its index, before a
    // screen is read.
    const std::vector<Case> cases{
        {"Step4", index(4),
         [&](const Bytes& b) {
             return error_of(wire::decode<onboard::OnboardingStepViewModel>(b, Side::shell));
         },
         "Unknown variant index for OnboardingStepViewModel: 4"},
        {"ContactAndOneByte", concat({contact_bytes, hex("00")}),
         [&](const Bytes& b) {
             return error_of(wire::decode<onboard::people::PeopleContactViewModel>(b, Side::shell));
         },
         "Some input bytes were not read"},
        {"ReviewGroupAndOneByte", concat({group_bytes, hex("00")}),
         [&](const Bytes& b) {
             return error_of(
                 wire::decode<onboard::review::ReviewContactGroupViewModel>(b, Side::shell));
         },
         "Some input bytes were not read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error(c.bytes), std::optional<std::string>(c.message));
    }
}

}  // namespace
}  // namespace orvella::app
