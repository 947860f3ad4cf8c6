#include "app/core/view/components/date/date_format.hpp"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace orvella::view::components::date {

namespace {

constexpr double kMillisPerSecond = 1000.0;
constexpr double kMillisPerDay = 86400.0 * kMillisPerSecond;

constexpr std::array<std::string_view, 12> kEnglishMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kEnglishWeekdays{
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

icu::Locale formatter_locale(std::string_view tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(
        icu::StringPiece(tag.data(), static_cast<std::int32_t>(tag.size())), status);
    if (U_FAILURE(status) || locale.isBogus() || std::string_view(locale.getLanguage()).empty()) {
        return icu::Locale("en");
    }
    return locale;
}

// A formatter of one locale and skeleton, with the texts it formatted. Formatting one moment costs
// microseconds (ICU builds a number formatter for each numeric field), and a screen formats the
// same moments on every render (a year's heat-map, 365 days), so the texts are kept, all of them
// forgotten once there are kKeptTexts. A text depends on nothing but the formatter and the moment.
struct KeptFormatter {
    std::unique_ptr<icu::DateFormat> format;
    std::unordered_map<double, std::string> texts;
};

constexpr std::size_t kKeptTexts = 4096;

// Making a formatter costs about 100 µs, more than the rest of a screen's view model, so each
// thread keeps the ones it has made, one per locale and skeleton (a person's views use a few).
// Its format is none when the locale has no formatter for the skeleton.
KeptFormatter& formatter(std::string_view tag, const char* skeleton) {
    thread_local std::map<std::string, KeptFormatter, std::less<>> formatters;
    std::string key(tag);
    key.push_back('\n');
    key.append(skeleton);
    auto found = formatters.find(key);
    if (found == formatters.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createInstanceForSkeleton(
            icu::UnicodeString(skeleton), formatter_locale(tag), status));
        if (U_FAILURE(status)) {
            format.reset();
        } else if (format != nullptr) {
            format->setTimeZone(*icu::TimeZone::getGMT());
        }
        found = formatters.emplace(std::move(key), KeptFormatter{std::move(format), {}}).first;
    }
    return found->second;
}

// `moment` in milliseconds since 1970 in UTC, formatted with the CLDR skeleton in the locale's
// default calendar; none when the formatter cannot be had or refuses.
std::optional<std::string> formatted(std::string_view tag, const char* skeleton, double moment) {
    KeptFormatter& kept = formatter(tag, skeleton);
    if (kept.format == nullptr) {
        return std::nullopt;
    }
    if (const auto text = kept.texts.find(moment); text != kept.texts.end()) {
        return text->second;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    kept.format->format(moment, text, status);
    if (U_FAILURE(status) || text.isEmpty()) {
        return std::nullopt;
    }
    std::string out;
    text.toUTF8String(out);
    if (kept.texts.size() >= kKeptTexts) {
        kept.texts.clear();
    }
    kept.texts.emplace(moment, out);
    return out;
}

double date_moment(temporal::date::Date date) {
    return static_cast<double>(date.sys_days().time_since_epoch().count()) * kMillisPerDay;
}

std::string date_label(temporal::date::Date date, localization::Locale locale, const char* skeleton,
                       std::string_view fallback) {
    return formatted(localization::as_ref(locale), skeleton, date_moment(date))
        .value_or(std::string(fallback));
}

std::string_view english_weekday(temporal::date::Date date) {
    return kEnglishWeekdays[static_cast<std::size_t>(date.weekday())];
}

}  // namespace

std::string month_label_for_locale(temporal::date::Date date, localization::Locale locale) {
    const auto month = static_cast<unsigned>(date.civil().month());
    return date_label(date, locale, "MMM", kEnglishMonths[month - 1]);
}

std::string full_date_label_for_locale(temporal::date::Date date, localization::Locale locale) {
    return date_label(date, locale, "yMMMd", date.into_iso_string());
}

std::string full_weekday_label_for_locale(temporal::date::Date date, localization::Locale locale) {
    return date_label(date, locale, "EEEE", english_weekday(date));
}

std::string short_weekday_label_for_locale(temporal::date::Date date, localization::Locale locale) {
    return date_label(date, locale, "EEE", english_weekday(date));
}

std::string month_day_date_label_for_locale(temporal::date::Date date,
                                            localization::Locale locale) {
    return date_label(date, locale, "MMMd", date.into_iso_string());
}

std::string instant_date_time_label_for_locale(const temporal::time::Instant& instant,
                                               std::string_view locale_tag) {
    const double moment = static_cast<double>(instant.seconds) * kMillisPerSecond +
                          static_cast<double>(instant.nanos) / 1e6;
    const auto text = formatted(locale_tag, "yMMMdjmm", moment);
    return text.has_value() ? *text + " UTC" : instant.to_rfc3339();
}

}  // namespace orvella::view::components::date
