// The conversions every command intent shares: a picked file or its removal into an avatar edit,
// a day with a repeat text and an end into a schedule, a group identifier into its group.
#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"

#include <gtest/gtest.h>

namespace orvella::kit::intents {
namespace {

using commands::add_action::ActionSchedule;
using commands::avatar::AvatarContent;
using commands::avatar::AvatarEdit;
using domain::date_value::DateValue;

DateValue on(std::string_view text) {
    return DateValue::from_str(text).value();
}

TEST(CommandIntentSupport, APickedFileOrItsRemovalBecomesTheAvatarEdit) {
    const struct {
        const char* name;
        std::optional<FileArgument> file;
        bool remove;
        Result<AvatarEdit, Rejected> edit;
    } cases[] = {
        {"nothing", std::nullopt, false, AvatarEdit{AvatarEdit::Unchanged{}}},
        {"removed", std::nullopt, true, AvatarEdit{AvatarEdit::Remove{}}},
        {"a file with its extension in lower case",
         FileArgument{QStringLiteral("Photo.JPG"), QByteArrayLiteral("ab")}, false,
         AvatarEdit{AvatarEdit::Set{AvatarContent{{'a', 'b'}, "jpg"}}}},
        {"a file without a dot", FileArgument{QStringLiteral("photo"), QByteArrayLiteral("ab")},
         false, AvatarEdit{AvatarEdit::Set{AvatarContent{{'a', 'b'}, std::nullopt}}}},
        // The core cannot read an event whose extension could not name a file.
        {"a file whose extension holds a blank",
         FileArgument{QStringLiteral("photo.j pg"), QByteArrayLiteral("ab")}, false,
         AvatarEdit{AvatarEdit::Set{AvatarContent{{'a', 'b'}, std::nullopt}}}},
        {"a file whose extension is too long",
         FileArgument{QStringLiteral("photo.webp-or-something-longer"), QByteArrayLiteral("ab")},
         false, AvatarEdit{AvatarEdit::Set{AvatarContent{{'a', 'b'}, std::nullopt}}}},
        {"a file whose extension is not ASCII",
         FileArgument{QString::fromUtf8("photo.j\xC3\xA9"), QByteArrayLiteral("ab")}, false,
         AvatarEdit{AvatarEdit::Set{AvatarContent{{'a', 'b'}, std::nullopt}}}},
        {"removed and set", FileArgument{QStringLiteral("a.png"), QByteArrayLiteral("ab")}, true,
         Unexpected(Rejected::InvalidInput)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(avatar(c.file, c.remove), c.edit) << c.name;
    }
}

TEST(CommandIntentSupport, ARepeatTextMakesTheScheduleRecurringAsGiven) {
    const struct {
        const char* name;
        std::optional<std::string> repeats;
        std::optional<DateValue> ending;
        Result<ActionSchedule, Rejected> schedule;
    } cases[] = {
        {"once", std::nullopt, std::nullopt,
         ActionSchedule{ActionSchedule::OneTime{on("2025-12-31")}}},
        {"repeating, blanks kept", " every 2 weeks ", on("2026-06-30"),
         ActionSchedule{
             ActionSchedule::Recurring{on("2025-12-31"), " every 2 weeks ", on("2026-06-30")}}},
        {"blank repeats", " \n", std::nullopt, Unexpected(Rejected::RecurrenceRequired)},
        {"an end without repeats", std::nullopt, on("2026-06-30"),
         Unexpected(Rejected::RecurrenceRequired)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(schedule(on("2025-12-31"), c.repeats, c.ending), c.schedule) << c.name;
    }
}

TEST(CommandIntentSupport, AGroupIsOneOfTheFourKeysExactly) {
    EXPECT_EQ(group("network"), documents::people::group::ContactGroup::Network);
    for (const auto* other : {"Network", " network", "", "friends"}) {
        EXPECT_EQ(group(other), Unexpected(Rejected::NotFound)) << other;
    }
}

}  // namespace
}  // namespace orvella::kit::intents
