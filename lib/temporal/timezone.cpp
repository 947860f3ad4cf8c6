#include "lib/temporal/timezone.hpp"

#include <date/tz.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "lib/temporal/time.hpp"

namespace orvella::temporal::timezone {
namespace {

constexpr std::string_view kUtcText = "UTC";

// $TZ as a zone name: ":Europe/Paris" and "/usr/share/zoneinfo/Europe/Paris" name the same
// zone as "Europe/Paris", and a path outside the zone folder (":/etc/localtime") names the zone
// it links to. Nothing when the path names no zone of the database: the machine's own zone
// applies then.
std::optional<std::string> zone_name_from_tz_variable(std::string_view value) {
    if (value.starts_with(':')) {
        value.remove_prefix(1);
    }
    if (!value.starts_with('/')) {
        return std::string(value);
    }
    std::error_code ignored;
    const auto resolved = std::filesystem::weakly_canonical(std::filesystem::path(value), ignored);
    for (const std::string& path : {std::string(value), resolved.string()}) {
        constexpr std::string_view kZoneFolder = "zoneinfo/";
        if (const auto folder = path.rfind(kZoneFolder); folder != std::string::npos) {
            return path.substr(folder + kZoneFolder.size());
        }
    }
    return std::nullopt;
}

// A POSIX rule of one fixed offset, "STD[+-]hh", as the database zone of that offset: the
// "Etc/GMT+5" zones count their sign as POSIX does (five hours west of Greenwich). Nothing for a
// rule with daylight saving or minutes, which no zone of the database keeps.
std::optional<std::string> zone_name_from_fixed_rule(std::string_view rule) {
    std::size_t at = 0;
    if (rule.starts_with('<')) {
        at = rule.find('>');
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        ++at;
    } else {
        while (at < rule.size() && std::isalpha(static_cast<unsigned char>(rule[at])) != 0) {
            ++at;
        }
        if (at < 3) {
            return std::nullopt;
        }
    }
    bool east = false;
    if (at < rule.size() && (rule[at] == '+' || rule[at] == '-')) {
        east = rule[at] == '-';
        ++at;
    }
    const std::string_view digits = rule.substr(at);
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        return std::nullopt;
    }
    const int hours = std::stoi(std::string(digits));
    if (hours == 0) {
        return std::string(kUtcText);
    }
    if (hours > (east ? 14 : 12)) {
        return std::nullopt;
    }
    return std::string("Etc/GMT") + (east ? '-' : '+') + std::to_string(hours);
}

}  // namespace

Result<Timezone, error::Error> Timezone::from_str(std::string_view text) {
    if (text == kUtcText) {
        return utc();
    }
    try {
        // A link keeps the name it was read by.
        static_cast<void>(::date::locate_zone(text));
        return Timezone{std::string(text)};
    } catch (const std::exception& failure) {
        return Unexpected{
            error::Error{error::Error::InvalidTimezone{std::string(text), failure.what()}}};
    }
}

Result<Timezone, error::Error> Timezone::system() {
    if (const char* variable = std::getenv("TZ"); variable != nullptr && *variable != '\0') {
        if (const auto name = zone_name_from_tz_variable(variable)) {
            auto zone = from_str(*name);
            if (zone) {
                return zone;
            }
            if (const auto fixed = zone_name_from_fixed_rule(*name)) {
                return from_str(*fixed);
            }
            return zone;
        }
    }
    return machine();
}

Result<Timezone, error::Error> Timezone::machine() {
    std::string name;
    try {
        name = ::date::current_zone()->name();
    } catch (const std::exception& failure) {
        return Unexpected{error::Error{error::Error::SystemTimezone{failure.what()}}};
    }
    return from_str(name);
}

std::string_view Timezone::name() const {
    return is_utc() ? kUtcText : iana_name_;
}

Result<date::Date, error::Error> Timezone::date_at(const time::Instant& instant) const {
    const auto out_of_range = Unexpected{error::Error{error::Error::CalendarOutOfRange{}}};
    if (instant.nanos >= time::kNanosPerSecond || instant.seconds > time::kLastCalendarSecond) {
        return out_of_range;
    }
    std::chrono::sys_seconds utc{std::chrono::seconds{static_cast<std::int64_t>(instant.seconds)}};
    std::chrono::seconds offset{0};
    if (!is_utc()) {
        try {
            offset = ::date::locate_zone(iana_name_)->get_info(utc).offset;
        } catch (const std::exception& failure) {
            // The zone was read from this database before; only a replaced database lacks it.
            return Unexpected{
                error::Error{error::Error::InvalidTimezone{iana_name_, failure.what()}}};
        }
    }
    const auto local_day = std::chrono::floor<std::chrono::days>(utc + offset);
    if (auto day = date::Date::from_sys_days(local_day)) {
        return *day;
    }
    return out_of_range;
}

std::string to_string(const Timezone& zone) {
    return std::string(zone.name());
}

std::string debug_string(const Timezone& zone) {
    return zone.is_utc() ? "Utc" : "Named(" + std::string(zone.name()) + ")";
}

std::ostream& operator<<(std::ostream& out, const Timezone& zone) {
    return out << zone.name();
}

}  // namespace orvella::temporal::timezone
