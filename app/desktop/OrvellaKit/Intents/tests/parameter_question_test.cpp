// The question the window puts for a value an intent needs: the parameter's title as the prompt,
// a choice's cases with their titles and an entity's type, in the person's language; a flag, a
// file or a parameter the intent has not is never asked.
#include "app/desktop/OrvellaKit/Intents/parameter_question.hpp"

#include <gtest/gtest.h>

#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"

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

TEST(ParameterQuestion, TheWindowNamesWhatAsksAndTheItemAskedAbout) {
    const auto* deletion = catalog::find_intent("DeleteAction");
    const auto* edit = catalog::find_intent("UpdateContact");
    ASSERT_TRUE(deletion != nullptr && edit != nullptr);
    const QVariantMap tea{{QStringLiteral("title"), QStringLiteral("Tea")},
                          {QStringLiteral("subject"), QStringLiteral("Ada Lovelace")}};
    const auto item = item_label("Action", tea);
    EXPECT_EQ(item, QStringLiteral("Tea (Ada Lovelace)"));
    EXPECT_EQ(question_title(*deletion, {}, item, Locale::English),
              QStringLiteral("Delete Action — Tea (Ada Lovelace)"));
    EXPECT_EQ(question_title(*deletion, {}, {}, Locale::English), QStringLiteral("Delete Action"));
    // Run from the launcher, the shortcut's title in the person's language.
    EXPECT_EQ(question_title(*edit, "edit-contact", {}, Locale::French),
              QString::fromStdString(title_text(
                  {"onboarding.people.contact.edit_title", "Edit Contact"}, Locale::French)));
    // A contact names itself once: its subject is its own name.
    EXPECT_EQ(item_label("Contact", {{QStringLiteral("name"), QStringLiteral("Ada Lovelace")},
                                     {QStringLiteral("subject"), QStringLiteral("Ada Lovelace")}}),
              QStringLiteral("Ada Lovelace"));
}

}  // namespace
}  // namespace orvella::kit::intents
