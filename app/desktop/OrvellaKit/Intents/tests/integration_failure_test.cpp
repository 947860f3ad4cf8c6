// The failures' texts: the keyed cases in English and another language, the update's
// message exactly as the core wrote it, and the names remote callers receive.
#include "app/desktop/OrvellaKit/Intents/integration_failure.hpp"

#include <gtest/gtest.h>

namespace orvella::kit::intents {
namespace {

using localization::Locale;

// Compares the forms in which a failure leaves the kit: key() for the catalog, text() for people
// in a given locale, and error_name() for callers. A plain IntegrationFailure is wrapped in an
// IntentError to get its name, while Refused and Cancelled are IntentError cases of their own. The
// cases differ in whether the text comes from the catalog or travels inside the failure.
TEST(IntegrationFailure, KeyedCasesShowTheirCatalogTexts) {
    const struct {
        IntegrationFailure failure;
        std::string_view key;
        std::string english;
        std::string name;
    } cases[] = {
        {{IntegrationFailure::Locked{}},
         "app_intents.errors.locked",
         "Unlock Orvella and try again.",
         "Locked"},
        {{IntegrationFailure::SignedOut{}},
         "app_intents.errors.signed_out",
         "Sign in to Orvella and try again.",
         "SignedOut"},
        {{IntegrationFailure::Unavailable{}},
         "app_intents.errors.unavailable",
         "Open Orvella and try again.",
         "Unavailable"},
        {{IntegrationFailure::TimedOut{}},
         "app_intents.errors.timed_out",
         "Orvella took too long to respond. Try again.",
         "TimedOut"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(key(c.failure), c.key);
        EXPECT_EQ(text(c.failure, Locale::English), c.english);
        EXPECT_EQ(error_name(IntentError{c.failure}), c.name);
        // The French wording is not pinned; it must differ from the English and not be empty,
        // which catches a missing translation that falls back to either.
        EXPECT_NE(text(c.failure, Locale::French), c.english) << c.key;
        EXPECT_FALSE(text(c.failure, Locale::French).empty()) << c.key;
    }
}

TEST(IntegrationFailure, AnUpdateShowsTheCoresMessageUnchanged) {
    const IntegrationFailure update{
        IntegrationFailure::UpdateRequired{"Mettez à jour Orvella : version 2.1 requise !"}};
    EXPECT_EQ(text(update, Locale::English), "Mettez à jour Orvella : version 2.1 requise !");
    EXPECT_EQ(key(update), "");
    EXPECT_EQ(error_name(IntentError{update}), "UpdateRequired");
    // Two updates with different messages are unequal, so equality looks at the message and not
    // just the case.
    EXPECT_NE(update, (IntegrationFailure{IntegrationFailure::UpdateRequired{"Update."}}));
    EXPECT_EQ(IntegrationFailure{IntegrationFailure::TimedOut{}},
              IntegrationFailure{IntegrationFailure::TimedOut{}});
}

// Refused supplies its own name and text: the key becomes the error name, and the English sentence
// is returned even when German is asked for.
TEST(IntentError, RefusalsAndCancellationKeepTheirOwnNameAndText) {
    const IntentError refused{
        IntentError::Refused{"app_intents.errors.not_found", "That item is no longer available."}};
    EXPECT_EQ(error_name(refused), "app_intents.errors.not_found");
    EXPECT_EQ(text(refused, Locale::German), "That item is no longer available.");
    EXPECT_EQ(error_name(IntentError{IntentError::Cancelled{}}), "Cancelled");
}

}  // namespace
}  // namespace orvella::kit::intents
