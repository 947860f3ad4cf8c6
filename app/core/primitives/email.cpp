/*
 * Turns outside text into an EmailAddress. from_str refuses empty or oversized text, lower-cases
 * the rest and hands the result to syntax_refusal, whose reason ends up in the error.
 */
#include "app/core/primitives/email.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>

#include "app/core/primitives/email_syntax.hpp"

namespace orvella::primitives::email {

namespace {

std::string lower_case(std::string_view text) {
    std::string lowered;
    // The root locale keeps the result independent of the user's language: under Turkish rules "I"
    // would become a dotless i.
    icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(lowered);
    return lowered;
}

}  // namespace

Result<EmailAddress, error::Error> EmailAddress::from_str(std::string_view text) {
    using error::Error;
    if (text.empty()) {
        return Unexpected{Error{Error::EmptyString{}}};
    }
    // ICU takes int32_t lengths; no address comes near this.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        return Unexpected{Error{Error::InvalidEmail{"the address is too long"}}};
    }
    // Lower-casing can change the byte count, so the limits are checked on the text that is kept.
    std::string lowered = lower_case(text);
    if (const auto refusal = syntax_refusal(lowered)) {
        return Unexpected{Error{Error::InvalidEmail{std::string(*refusal)}}};
    }
    return EmailAddress(std::move(lowered));
}

std::string debug_string(const EmailAddress&) {
    return "[redacted]";
}

}  // namespace orvella::primitives::email
