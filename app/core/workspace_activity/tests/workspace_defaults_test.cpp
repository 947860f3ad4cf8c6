// A new workspace's first texts come from the catalog in the user's language, falling back
// through the locale's parents to English.
#include "app/core/workspace_activity/workspace_defaults.hpp"

#include <gtest/gtest.h>

namespace orvella::workspace_activity::workspace_defaults {
namespace {

using localization::Locale;

TEST(WorkspaceDefaults, GroupContextsInGroupOrderPerLocale) {
    struct Case {
        Locale locale;
        std::string align;
        std::string network;
    };
    const std::vector<Case> cases{
        {Locale::English,
         "Build stronger relationships with the people whose priorities I support.",
         "Grow my broader community."},
        {Locale::German,
         "Stärkere Beziehungen zu den Menschen aufbauen, deren Prioritäten ich unterstütze.",
         "Mein weiteres Umfeld vergrößern."},
        // Swiss German holds its own network context and reads the rest from German.
        {Locale::GermanSwiss,
         "Stärkere Beziehungen zu den Menschen aufbauen, deren Prioritäten ich unterstütze.",
         "Mein weiteres Umfeld vergrössern."},
    };
    for (const auto& test : cases) {
        const auto contexts = default_group_contexts(test.locale);
        ASSERT_EQ(contexts.size(), 4u);
        EXPECT_EQ(contexts[0], test.align);
        EXPECT_EQ(contexts[3], test.network);
        for (const auto& context : contexts) {
            EXPECT_FALSE(context.empty());
        }
        EXPECT_EQ(contexts[1], default_group_context_non_empty(
                                   documents::people::group::ContactGroup::Partner, test.locale)
                                   .as_str());
    }
}

TEST(WorkspaceDefaults, CheckInNameFollowsTheLocalesParents) {
    EXPECT_EQ(default_check_in_name(Locale::English), "Check-in");
    EXPECT_EQ(default_check_in_name(Locale::GermanSwiss), default_check_in_name(Locale::German));
}

}  // namespace
}  // namespace orvella::workspace_activity::workspace_defaults
