/*
 * Finds a key without knowing its catalog by running a fixed table of lookup functions in order.
 * Texts and plural patterns have separate tables, and a miss differs between them: a text falls
 * back to the key itself, a pattern to an empty optional.
 */
#include "app/core/view/strings/translate.hpp"

#include <array>

#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/action_strings/catalog.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/strings/contact_strings/catalog.hpp"
#include "app/core/strings/onboarding_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/strings/task_strings/catalog.hpp"

namespace orvella::view::strings {

namespace {

// The order is a rule: where two libraries hold the same key, the earlier entry wins. The size is
// written out, so a ninth entry does not compile until it is raised.
constexpr std::array<orvella::strings::catalog::Lookup, 8> libraries{
    &account_strings::catalog::try_translate,  &action_strings::catalog::try_translate,
    &auth_strings::catalog::try_translate,     &common_strings::catalog::try_translate,
    &contact_strings::catalog::try_translate,  &onboarding_strings::catalog::try_translate,
    &security_strings::catalog::try_translate, &task_strings::catalog::try_translate};

// Onboarding and security have no entry, so a plural key found only there yields no pattern.
constexpr std::array<orvella::strings::catalog::Lookup, 6> plural_modules{
    &account_strings::plural::pattern, &action_strings::plural::pattern,
    &auth_strings::plural::pattern,    &common_strings::plural::pattern,
    &contact_strings::plural::pattern, &task_strings::plural::pattern};

}  // namespace

std::string_view translate(std::string_view key, std::string_view locale) {
    // On a miss the returned view points at the caller's `key`, so it must not outlive that
    // string.
    return orvella::strings::catalog::first_found(libraries, locale, key).value_or(key);
}

std::optional<std::string_view> plural_pattern(std::string_view locale,
                                               std::string_view plural_key) {
    return orvella::strings::catalog::first_found(plural_modules, locale, plural_key);
}

}  // namespace orvella::view::strings
