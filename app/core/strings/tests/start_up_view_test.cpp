/*
 * Looks up real texts in the security and account catalogs and compares them with fixed
 * expectations. Each row carries the translate function to call, so one loop covers both catalogs.
 * The rows also pin how regional locales behave: Swiss German must show the same retry text as
 * German, while British and Canadian English must differ in one word, "authorised" against
 * "authorized".
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"

namespace orvella::strings {
namespace {

// The start-up screens (lock recovery, client removal) show these texts in the user's locale.
struct StartUpText {
    // Key first, locale second: both are string views, so the compiler accepts them swapped.
    std::string_view (*translate)(std::string_view key, std::string_view locale);
    localization::Locale locale;
    std::string_view key;
    std::string_view text;
};

TEST(CatalogStartUpTexts, ShownInTheUsersLocale) {
    using localization::Locale;
    const std::vector<StartUpText> cases = {
        {&security_strings::catalog::translate, Locale::English, "lock_recovery.recovering",
         "Securing your workspace..."},
        {&security_strings::catalog::translate, Locale::German, "lock_recovery.retry",
         "Erneut versuchen"},
        {&security_strings::catalog::translate, Locale::GermanSwiss, "lock_recovery.retry",
         "Erneut versuchen"},
        {&account_strings::catalog::translate, Locale::English, "client.invalidation.heading",
         "Client Removed"},
        {&account_strings::catalog::translate, Locale::German, "client.invalidation.heading",
         "Client entfernt"},
        {&account_strings::catalog::translate, Locale::EnglishBritish,
         "client.invalidation.message",
         "This client is no longer authorised. Orvella is removing its local data before "
         "returning to sign in."},
        {&account_strings::catalog::translate, Locale::EnglishCanadian,
         "client.invalidation.message",
         "This client is no longer authorized. Orvella is removing its local data before "
         "returning to sign in."},
    };
    for (const StartUpText& example : cases) {
        // EXPECT lets the remaining rows run after a failure, and the streamed tag and key tell
        // which row failed.
        EXPECT_EQ(example.translate(example.key, localization::as_ref(example.locale)),
                  example.text)
            << localization::as_ref(example.locale) << " " << example.key;
    }
}

}  // namespace
}  // namespace orvella::strings
