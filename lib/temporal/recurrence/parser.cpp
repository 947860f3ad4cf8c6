/*
 * Turns recurrence text into a RecurrenceSchedule by taking words from the front of one shared
 * Words cursor. parse reads the frequency word, read_every adds an interval and a unit, and
 * read_unit passes the cursor on to the weekly, monthly or yearly reader. Those readers take
 * keywords one by one, then treat what is left as a list or an ordinal clause. The cursor only
 * moves forward, so the order of the take, peek and rest calls decides what a reader sees. The
 * starting date supplies a weekday, day or month the text leaves out.
 */
#include "lib/temporal/recurrence/parser.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/log/log.hpp"
#include "lib/temporal/text.hpp"

namespace orvella::temporal::recurrence::parser {
namespace {

using date::Date;

// Indexed by FrequencyToken in both directions: to_string looks a token up here and
// frequency_token_from_str casts the matching position back to a token. The order must stay that
// of the enum.
constexpr std::array<std::string_view, 5> kFrequencyTexts{"daily", "weekly", "monthly", "yearly",
                                                          "every"};
constexpr std::array<std::string_view, 3> kGrammarTexts{"in", "on", "the"};
// Tried in this order, so "next to last" wins over "last" only by coming first.
constexpr std::array<std::pair<std::string_view, Ordinal>, 7> kOrdinalWords{{
    {"first", Ordinal::First},
    {"second", Ordinal::Second},
    {"third", Ordinal::Third},
    {"fourth", Ordinal::Fourth},
    {"fifth", Ordinal::Fifth},
    {"next to last", Ordinal::NextToLast},
    {"last", Ordinal::Last},
}};

// Held as std::string so that they can be joined into messages with +; the comparisons view them
// as string_view.
const std::string kEvery(to_string(FrequencyToken::Every));
const std::string kOn(to_string(GrammarToken::On));
const std::string kThe(to_string(GrammarToken::The));
// read_yearly searches for this phrase as a substring to find where the month list stops and the
// ordinal clause starts.
constexpr std::string_view kOnThe = "on the";

// parse casts a FrequencyToken straight to a TemporalUnit, so both enums must list day, week,
// month and year with the same values. Checking the two ends catches an entry put in front of or
// between them in one enum only.
static_assert(static_cast<int>(FrequencyToken::Daily) == static_cast<int>(TemporalUnit::Day) &&
              static_cast<int>(FrequencyToken::Yearly) == static_cast<int>(TemporalUnit::Year));

Unexpected<error::Error> refuse(std::string message) {
    return Unexpected{error::Error{error::Error::InvalidRecurrence{std::move(message)}}};
}

// The words of a text cut at every single space, taken from the front.
class Words {
  public:
    explicit Words(std::string_view text) : rest_(text) {}

    // Cuts at one space only, so two spaces in a row yield an empty word between them. The last
    // word resets rest_, which separates "nothing left" (nullopt) from "an empty word left":
    // "daily " gives "daily", then "", then nullopt.
    std::optional<std::string_view> take() {
        if (!rest_) {
            return std::nullopt;
        }
        const std::string_view rest = *rest_;
        const auto space = rest.find(' ');
        if (space == std::string_view::npos) {
            rest_.reset();
            return rest;
        }
        rest_ = rest.substr(space + 1);
        return rest.substr(0, space);
    }

    // Takes from a copy, so this cursor stays where it is.
    std::optional<std::string_view> peek() const { return Words(*this).take(); }

    // The words not yet taken, as they stood.
    std::string_view rest() const { return rest_.value_or(std::string_view{}); }

  private:
    std::optional<std::string_view> rest_;
};

// Gives nullopt both for a word that is not an unsigned number and for a number Interval::from
// turns down; read_every answers the two with the same refusal.
std::optional<Interval> read_interval(std::string_view word) {
    const auto count = text::parse_unsigned(word);
    return count ? Interval::from(*count) : std::nullopt;
}

// Reads a list separated by commas, by " and ", or by both, keeping the written order and any
// duplicates. One item that read cannot convert refuses the whole list, and list_name serves only
// that message.
template <class Element, class Read>
Result<std::vector<Element>, error::Error> read_list(std::string_view list_text,
                                                     std::string_view list_name, Read read) {
    std::string joined(list_text);
    for (auto at = joined.find(" and "); at != std::string::npos; at = joined.find(" and ", at)) {
        // Five characters become two, and the search resumes after the two. "Monday, Tuesday and
        // Friday" becomes "Monday, Tuesday, Friday", leaving the loop below a single separator to
        // deal with.
        joined.replace(at, 5, ", ");
        at += 2;
    }
    std::vector<Element> elements;
    // A view into joined, which must not change from here on.
    std::string_view remaining = joined;
    while (true) {
        const auto comma = remaining.find(',');
        const auto item = text::trim(remaining.substr(0, comma));
        // Blank items are skipped, not refused: "1st, and 15th" becomes "1st,, 15th", whose middle
        // item is empty.
        if (!item.empty()) {
            auto element = read(item);
            if (!element.has_value()) {
                return refuse("could not convert list for " + std::string(list_name) +
                              ", value: " + std::string(list_text));
            }
            elements.push_back(*element);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        remaining.remove_prefix(comma + 1);
    }
    // Reached with nothing when the text is empty or holds only separators, as after a bare
    // "weekly on". This keeps empty lists out of the schedules built from text.
    if (elements.empty()) {
        return refuse("no values found");
    }
    return elements;
}

Result<std::vector<date::Weekday>, error::Error> read_weekdays(std::string_view list_text) {
    return read_list<date::Weekday>(list_text, "weekdays", date::weekday_from_str);
}

Result<std::vector<date::Month>, error::Error> read_months(std::string_view list_text) {
    return read_list<date::Month>(list_text, "months", date::month_from_str);
}

Result<std::vector<date::DayOfMonth>, error::Error> read_days(std::string_view list_text) {
    return read_list<date::DayOfMonth>(list_text, "monthly", date::day_of_month_from_str);
}

// The remainder is a view into the text that was searched, with its leading space still on it.
struct OrdinalWord {
    Ordinal ordinal;
    std::string_view remainder;
};

// The ordinal word `text` begins with, when the word ends there or at a non-letter.
std::optional<OrdinalWord> leading_ordinal(std::string_view text) {
    for (const auto& [word, ordinal] : kOrdinalWords) {
        if (text.starts_with(word)) {
            const auto remainder = text.substr(word.size());
            // A letter straight after the word means a longer word, so "lastly" is no ordinal,
            // while "last weekday" matches and leaves " weekday".
            if (!text::starts_with_alphabetic(remainder)) {
                return OrdinalWord{ordinal, remainder};
            }
        }
    }
    return std::nullopt;
}

Result<monthly::OrdinalMonthlyRecurrence, error::Error> read_ordinal_clause(std::string_view text) {
    const auto leading = leading_ordinal(text);
    if (!leading) {
        return refuse("expecting ordinal followed by a date unit but nothing parsed in text: " +
                      std::string(text));
    }
    // The whole trimmed remainder must name the day, which lets the two-word "weekend day"
    // through. "last weekday" gives Ordinal::Last with DaySpecification::Weekday.
    return day_specification_from_str(text::trim(leading->remainder))
        .transform([&](DaySpecification day) {
            return monthly::OrdinalMonthlyRecurrence{leading->ordinal, day};
        });
}

// Takes "on the": false when the next word is not "on"; a refusal when "on" is not followed
// by "the".
Result<bool, error::Error> take_on_the(Words& words) {
    // The word is used up even when the answer is false. Both callers then build the schedule from
    // the starting date and read no further.
    if (words.take() != std::optional<std::string_view>{kOn}) {
        return false;
    }
    if (words.take() == std::optional<std::string_view>{kThe}) {
        return true;
    }
    ORVELLA_LOG_ERROR("temporal::recurrence::parser",
                      "recurrence string is invalid because it is month, is modified with " + kOn +
                          " but not followed by " + kThe);
    return refuse("expecting " + kThe + " to come after " + kOn);
}

Result<RecurrenceSchedule, error::Error> read_weekly(Words& words, Interval interval,
                                                     Date starting) {
    if (words.take() != std::optional<std::string_view>{kOn}) {
        // With no "on" the list is the starting weekday alone, so the schedule still has the one
        // day it needs to advance.
        return RecurrenceSchedule{weekly::WeeklyRecurrenceSchedule{interval, {starting.weekday()}}};
    }
    return read_weekdays(words.rest()).transform([&](std::vector<date::Weekday> days) {
        return RecurrenceSchedule{weekly::WeeklyRecurrenceSchedule{interval, std::move(days)}};
    });
}

Result<RecurrenceSchedule, error::Error> read_monthly(Words& words, Interval interval,
                                                      Date starting) {
    const auto schedule = [&](monthly::MonthlySpecification matching) {
        return RecurrenceSchedule{
            monthly::MonthlyRecurrenceSchedule{interval, std::move(matching)}};
    };
    return take_on_the(words).and_then(
        [&](bool on_the) -> Result<RecurrenceSchedule, error::Error> {
            using Specification = monthly::MonthlySpecification;
            if (!on_the) {
                return schedule(Specification{Specification::Each{{starting.day_of_month()}}});
            }
            // "on the" introduces either an ordinal clause or a list of days, and the next word
            // decides: "last weekday" goes to read_ordinal_clause, "1st and 15th" to read_days.
            // Looking through rest leaves the cursor unmoved, so both branches read the same text.
            if (leading_ordinal(words.rest())) {
                return read_ordinal_clause(words.rest()).transform([&](auto recurrence) {
                    return schedule(Specification{Specification::OnThe{recurrence}});
                });
            }
            return read_days(words.rest()).transform([&](std::vector<date::DayOfMonth> days) {
                return schedule(Specification{Specification::Each{std::move(days)}});
            });
        });
}

Result<RecurrenceSchedule, error::Error> read_yearly(Words& words, Interval interval,
                                                     Date starting) {
    using yearly::YearlyRecurrenceSchedule;
    // Only peeked at, because when the word is not "in", take_on_the below must still find it as a
    // possible "on".
    if (words.peek() == std::optional<std::string_view>{to_string(GrammarToken::In)}) {
        words.take();
        const auto rest = words.rest();
        // For "in March on the first Monday" the rest is "March on the first Monday" and the cut
        // is 6: the months are read from "March " and the ordinal clause from "first Monday".
        // Without the phrase the cut is npos, and substr then hands the whole rest to read_months.
        const auto cut = rest.find(kOnThe);
        auto months = read_months(rest.substr(0, cut));
        if (!months) {
            return Unexpected{std::move(months).error()};
        }
        if (cut == std::string_view::npos) {
            return RecurrenceSchedule{YearlyRecurrenceSchedule{interval, std::move(*months), {}}};
        }
        return read_ordinal_clause(text::trim(rest.substr(cut + kOnThe.size())))
            .transform([&](auto ordinal) {
                return RecurrenceSchedule{
                    YearlyRecurrenceSchedule{interval, std::move(*months), ordinal}};
            });
    }
    return take_on_the(words).and_then([&](bool on_the)
                                           -> Result<RecurrenceSchedule, error::Error> {
        if (!on_the) {
            // Neither a month nor an ordinal was given: the month comes from the starting date,
            // and the empty ordinal makes the schedule reuse the day of the month of the date it
            // is asked about.
            return RecurrenceSchedule{YearlyRecurrenceSchedule{interval, {starting.month()}, {}}};
        }
        return read_ordinal_clause(words.rest()).transform([&](auto ordinal) {
            return RecurrenceSchedule{
                YearlyRecurrenceSchedule{interval, {starting.month()}, ordinal}};
        });
    });
}

Result<RecurrenceSchedule, error::Error> read_unit(Words& words, TemporalUnit unit,
                                                   Interval interval, Date starting) {
    switch (unit) {
        case TemporalUnit::Day:
            return RecurrenceSchedule{daily::DailyRecurrenceSchedule{interval}};
        case TemporalUnit::Week:
            return read_weekly(words, interval, starting);
        case TemporalUnit::Month:
            return read_monthly(words, interval, starting);
        case TemporalUnit::Year:
            return read_yearly(words, interval, starting);
    }
    // The switch returns for each TemporalUnit. A new unit needs its own case, since reaching this
    // point is undefined behaviour.
    std::unreachable();
}

// Reads "(interval) (unit)" after "every" and leaves the cursor on the modifiers. For "every 3
// months on the last weekday" it takes "3" and "months", and read_monthly starts at "on".
Result<RecurrenceSchedule, error::Error> read_every(Words& words, Date starting) {
    const auto interval_word = words.take();
    if (!interval_word) {
        return refuse("expecting something to follow `" + kEvery + "`, try an interval");
    }
    const auto interval = read_interval(*interval_word);
    if (!interval) {
        return refuse("expecting the word following " + kEvery + " to be a numeric interval");
    }
    const auto unit_word = words.take();
    if (!unit_word) {
        return refuse("expecting a unit of duration to go after " + kEvery + " (interval)");
    }
    return temporal_unit_from_str(*unit_word).and_then([&](TemporalUnit unit) {
        return read_unit(words, unit, *interval, starting);
    });
}

}  // namespace

std::string_view to_string(FrequencyToken token) {
    // at throws std::out_of_range for a value cast from outside the enum.
    return kFrequencyTexts.at(static_cast<std::size_t>(token));
}

std::string_view to_string(GrammarToken token) {
    return kGrammarTexts.at(static_cast<std::size_t>(token));
}

Result<FrequencyToken, error::VariantNotFound> frequency_token_from_str(std::string_view word) {
    const auto lowered = text::to_lower(word);
    for (std::size_t i = 0; i < kFrequencyTexts.size(); ++i) {
        if (lowered == kFrequencyTexts[i]) {
            return static_cast<FrequencyToken>(i);
        }
    }
    return Unexpected{error::VariantNotFound{"FrequencyToken"}};
}

Result<RecurrenceSchedule, error::Error> parse(std::string_view text, Date starting) {
    if (text.empty()) {
        return refuse("could not parse empty string into recurrence");
    }
    Words words(text);
    // A new Words always has a first word to give, so the dereference holds. Text with a leading
    // space gives an empty first word.
    const auto first = *words.take();
    const auto token = frequency_token_from_str(first);
    if (!token) {
        return refuse("could not parse first word " + std::string(first) +
                      " into a valid frequency value");
    }
    if (*token == FrequencyToken::Every) {
        return read_every(words, starting);
    }
    // daily, weekly, monthly and yearly are their unit with interval 1.
    return read_unit(words, static_cast<TemporalUnit>(*token), Interval{}, starting);
}

}  // namespace orvella::temporal::recurrence::parser
