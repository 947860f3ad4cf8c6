// The conversions every command intent shares: a picked file or its removal into an avatar edit,
// a day with a repeat text and an end into a schedule, a group identifier into its group.
#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"

#include <gtest/gtest.h>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/avatar_images.hpp"

namespace orvella::kit::intents {
namespace {

using capabilities::testing::png_declaring;
using capabilities::testing::png_image;
using commands::add_action::ActionSchedule;
using commands::avatar::AvatarContent;
using commands::avatar::AvatarEdit;
using domain::date_value::DateValue;

DateValue on(std::string_view text) {
    return DateValue::from_str(text).value();
}

TEST(CommandIntentSupport, APickedFileOrItsRemovalBecomesTheAvatarEdit) {
    const auto png = png_image(2);
    const std::vector<std::uint8_t> kept(png.begin(), png.end());
    const struct {
        const char* name;
        std::optional<FileArgument> file;
        bool remove;
        Result<AvatarEdit, Rejected> edit;
    } cases[] = {
        {"nothing", std::nullopt, false, AvatarEdit{AvatarEdit::Unchanged{}}},
        {"removed", std::nullopt, true, AvatarEdit{AvatarEdit::Remove{}}},
        {"a file with its extension in lower case", FileArgument{QStringLiteral("Photo.JPG"), png},
         false, AvatarEdit{AvatarEdit::Set{AvatarContent{kept, "jpg"}}}},
        {"a file without a dot", FileArgument{QStringLiteral("photo"), png}, false,
         AvatarEdit{AvatarEdit::Set{AvatarContent{kept, std::nullopt}}}},
        // The core cannot read an event whose extension could not name a file.
        {"a file whose extension holds a blank", FileArgument{QStringLiteral("photo.j pg"), png},
         false, AvatarEdit{AvatarEdit::Set{AvatarContent{kept, std::nullopt}}}},
        {"a file whose extension is too long",
         FileArgument{QStringLiteral("photo.webp-or-something-longer"), png}, false,
         AvatarEdit{AvatarEdit::Set{AvatarContent{kept, std::nullopt}}}},
        {"a file whose extension is not ASCII",
         FileArgument{QString::fromUtf8("photo.j\xC3\xA9"), png}, false,
         AvatarEdit{AvatarEdit::Set{AvatarContent{kept, std::nullopt}}}},
        {"removed and set", FileArgument{QStringLiteral("a.png"), png}, true,
         Unexpected(Rejected::InvalidInput)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(avatar(c.file, c.remove), c.edit) << c.name;
    }
}

// What the core would refuse, or could not show, is refused before it is sent: larger than the
// core stores, bytes no reader decodes, and a small file declaring more pixels than a photo has,
// found from its header alone.
TEST(CommandIntentSupport, APictureTheAvatarCannotKeepIsRefusedWithItsReason) {
    // Bytes after a PNG's end are ignored by its readers: at the limit the picture is taken.
    auto at_limit = png_image(2);
    at_limit.append(QByteArray(4 * 1024 * 1024 - at_limit.size(), '\0'));
    ASSERT_TRUE(avatar(FileArgument{QStringLiteral("a.png"), at_limit}, false).has_value());
    const auto oversized = at_limit + QByteArray(1, '\0');
    auto truncated = png_image(64);
    truncated.truncate(truncated.size() / 2);
    const struct {
        const char* name;
        QByteArray bytes;
        Rejected refused;
    } cases[] = {
        {"one byte over the stored size", oversized, Rejected::AvatarTooLarge},
        {"junk", QByteArray(100, 'j'), Rejected::AvatarNotAnImage},
        {"empty", QByteArray(), Rejected::AvatarNotAnImage},
        {"a header without its picture", truncated, Rejected::AvatarNotAnImage},
        {"40000 by 40000 pixels", png_declaring(40000, 40000), Rejected::AvatarTooManyPixels},
        {"just over 50 million pixels", png_declaring(7072, 7071), Rejected::AvatarTooManyPixels},
    };
    for (const auto& c : cases) {
        const auto edit = avatar(FileArgument{QStringLiteral("a.png"), c.bytes}, false);
        EXPECT_EQ(edit, Unexpected(c.refused)) << c.name;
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
