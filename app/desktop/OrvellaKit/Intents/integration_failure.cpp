/*
 * Turns failures into catalog keys, shown texts and stable error names by visiting their variants.
 * The text of an IntentError hands a core failure on to the narrower overload, which looks up its
 * key in the catalog for the locale. Error names take no locale, so they stay the same in every
 * language. Each chain of cases ends in a catch-all branch, so a case added to a variant lands
 * there unless it gets a branch of its own.
 */
#include "app/desktop/OrvellaKit/Intents/integration_failure.hpp"

#include "app/core/strings/common_strings/catalog.hpp"

namespace orvella::kit::intents {

std::string_view key(const IntegrationFailure& failure) {
    return orvella::visit(
        []<class Case>(const Case&) -> std::string_view {
            if constexpr (std::is_same_v<Case, IntegrationFailure::Locked>) {
                return "app_intents.errors.locked";
            } else if constexpr (std::is_same_v<Case, IntegrationFailure::SignedOut>) {
                return "app_intents.errors.signed_out";
            } else if constexpr (std::is_same_v<Case, IntegrationFailure::Unavailable>) {
                return "app_intents.errors.unavailable";
            } else if constexpr (std::is_same_v<Case, IntegrationFailure::TimedOut>) {
                return "app_intents.errors.timed_out";
            } else {
                return {};
            }
        },
        failure.value);
}

std::string text(const IntegrationFailure& failure, localization::Locale locale) {
    // Handled before the lookup because key() returns an empty key for this case; the locale has
    // no effect on the message.
    if (const auto* update = get_if<IntegrationFailure::UpdateRequired>(&failure.value)) {
        return update->message;
    }
    return std::string(
        common_strings::catalog::translate(key(failure), localization::as_ref(locale)));
}

std::string error_name(const IntentError& error) {
    return orvella::visit(
        []<class Case>(const Case& reason) -> std::string {
            if constexpr (std::is_same_v<Case, IntentError::Cancelled>) {
                return "Cancelled";
            } else if constexpr (std::is_same_v<Case, IntentError::Refused>) {
                return reason.key;
            } else {
                // The remaining case is itself a variant, so a second visit is needed to reach the
                // reason: an IntentError holding an IntegrationFailure that holds Locked gives
                // "Locked".
                return orvella::visit(
                    []<class Failure>(const Failure&) -> std::string {
                        if constexpr (std::is_same_v<Failure, IntegrationFailure::Locked>) {
                            return "Locked";
                        } else if constexpr (std::is_same_v<Failure,
                                                            IntegrationFailure::UpdateRequired>) {
                            return "UpdateRequired";
                        } else if constexpr (std::is_same_v<Failure,
                                                            IntegrationFailure::SignedOut>) {
                            return "SignedOut";
                        } else if constexpr (std::is_same_v<Failure,
                                                            IntegrationFailure::Unavailable>) {
                            return "Unavailable";
                        } else {
                            // Only TimedOut is left at this point.
                            return "TimedOut";
                        }
                    },
                    reason.value);
            }
        },
        error.value);
}

std::string text(const IntentError& error, localization::Locale locale) {
    return orvella::visit(
        [locale]<class Case>(const Case& reason) -> std::string {
            if constexpr (std::is_same_v<Case, IntentError::Cancelled>) {
                // A fixed word that does not go through the catalog, so it is the same in every
                // locale.
                return "cancelled";
            } else if constexpr (std::is_same_v<Case, IntentError::Refused>) {
                // The refusal was worded when it was created, so the locale asked for here does
                // not change it.
                return reason.text;
            } else {
                // The argument is an IntegrationFailure, which selects the other overload; this is
                // not a recursive call.
                return text(reason, locale);
            }
        },
        error.value);
}

}  // namespace orvella::kit::intents
