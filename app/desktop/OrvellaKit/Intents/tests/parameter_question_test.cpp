// The question the window puts for a value an intent needs: the parameter's title as the prompt,
// a choice's cases with their titles and an entity's type, in the person's language; a flag, a
// file or a parameter the intent has not is never asked.
#include "app/desktop/OrvellaKit/Intents/parameter_question.hpp"

#include <gtest/gtest.h>

namespace orvella::kit::intents {
namespace {

using localization::Locale;

TEST(ParameterQuestion, AsksWithTheParametersTitleAndChoicesInThePersonsLanguage) {
    const auto french = question_for("PlanInteraction", "subject", Locale::French);
    ASSERT_TRUE(french);
    EXPECT_EQ(french->prompt, QStringLiteral("Pour qui\u00a0?"));
    EXPECT_EQ(french->answer, QStringLiteral("OK"));
    ASSERT_EQ(french->choices.size(), 2);
    EXPECT_EQ(french->choices[0].value, QStringLiteral("user"));
    EXPECT_EQ(french->choices[0].label, QStringLiteral("Moi"));
    EXPECT_EQ(french->choices[1].value, QStringLiteral("contact"));

    const auto target = question_for("OpenGroup", "target", Locale::English);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->title, QStringLiteral("Open Group"));
    EXPECT_EQ(target->kind, catalog::Kind::Entity);
    EXPECT_EQ(target->entity, "Group");
    EXPECT_TRUE(target->choices.isEmpty()) << "the core lists an entity's choices";

    const auto day = question_for("AddContact", "nextDate", Locale::English);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->kind, catalog::Kind::Date);
    EXPECT_EQ(day->prompt, QStringLiteral("Next Action Date"));
}

TEST(ParameterQuestion, NeverAsksForAFlagAFileOrAnUnknownParameter) {
    const struct {
        const char* intent;
        const char* parameter;
    } cases[] = {
        {"AddContact", "removeAvatar"},
        {"AddContact", "avatar"},
        {"AddContact", "colour"},
        {"Unknown", "target"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(question_for(c.intent, c.parameter, Locale::English))
            << c.intent << " " << c.parameter;
    }
}

}  // namespace
}  // namespace orvella::kit::intents
