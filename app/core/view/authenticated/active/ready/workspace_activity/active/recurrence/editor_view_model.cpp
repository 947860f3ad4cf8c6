/*
 * Turns the state of a recurrence editor into its view: the interval input, the unit beside it and
 * the groups of choices that fit the chosen frequency. editor_view_model picks the groups, and
 * group builds each one from a list of words. One word serves several ends: it is compared with
 * the editor's state, sent back in the choice's event, turned into an id and used to find the
 * label. Nothing is stored here, so a pick shows once the view is built again from the changed
 * editor.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recurrence/editor_view_model.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/date/date_format.hpp"
#include "app/core/view/strings/plural.hpp"
#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/core/workspace_activity/workflows/action/recurrence_editor.hpp"
#include "lib/temporal/calendar.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::recurrence {

namespace {

using ::orvella::workspace_activity::workflows::action::ActionFormEvent;
using ::orvella::workspace_activity::workflows::action::RecurrenceSectionEvent;
using ::orvella::workspace_activity::workflows::action::recurrence_editor::RecurrenceEditor;
using ::orvella::workspace_activity::workflows::action::recurrence_editor::RecurrenceEditorEvent;
using Kind = RecurrenceEditorGroupKind;

// The order in these lists is the order in which choices appear. The spelling must match what the
// editor reports, since the selection is found by exact comparison, and a changed word also
// changes its event and, where the label comes from the catalog, its key.
constexpr std::array<std::string_view, 4> kFrequencies{"day", "week", "month", "year"};
constexpr std::array<std::string_view, 7> kWeekdays{"monday", "tuesday",  "wednesday", "thursday",
                                                    "friday", "saturday", "sunday"};
constexpr std::array<std::string_view, 12> kMonths{"january",   "february", "march",    "april",
                                                   "may",       "june",     "july",     "august",
                                                   "september", "october",  "november", "december"};
constexpr std::array<std::string_view, 2> kModes{"each", "ordinal"};
// "next to last" keeps its spaces here because the editor's value is compared with it in this
// form. The id and the catalog key replace them separately.
constexpr std::array<std::string_view, 7> kOrdinals{"first", "second",       "third", "fourth",
                                                    "fifth", "next to last", "last"};
// The seven weekday names are joined by three wider kinds. "day" also occurs among the
// frequencies, which is why choice_label treats it specially.
constexpr std::array<std::string_view, 10> kDayKinds{
    "monday",   "tuesday", "wednesday", "thursday", "friday",
    "saturday", "sunday",  "day",       "weekday",  "weekend day"};

// The Monday of the week whose dates name the weekdays.
constexpr int kLabelYear = 2026;

// Gives ids hyphens and catalog keys underscores: "next to last" becomes "next-to-last" in an id
// and "next_to_last" in a key.
std::string with_spaces_as(std::string_view word, char replacement) {
    std::string text(word);
    std::replace(text.begin(), text.end(), ' ', replacement);
    return text;
}

// An optional "+" and digits only, at least one, fitting in 64 bits.
std::optional<std::uint64_t> unsigned_number(std::string_view text) {
    // std::from_chars accepts no leading plus, so one is removed first. "+7" gives 7, while "+"
    // alone is left empty and "++7" fails the digit check.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits can still overflow: 18446744073709551616, one more than 64 bits can hold, gives no
    // number instead of a wrapped one.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Wraps the word, with its spaces intact, in the editor event for its group. The id with hyphens
// is never sent back to the editor.
RecurrenceEditorEvent group_event(Kind kind, std::string_view value) {
    std::string text(value);
    switch (kind) {
        case Kind::Frequency:
            return {RecurrenceEditorEvent::Frequency{std::move(text)}};
        case Kind::Weekdays:
            return {RecurrenceEditorEvent::Weekday{std::move(text)}};
        case Kind::Months:
            return {RecurrenceEditorEvent::Month{std::move(text)}};
        case Kind::Mode:
            // The mode travels as a flag, not as a word: "ordinal" gives true and "each" gives
            // false.
            return {RecurrenceEditorEvent::OrdinalMode{value == "ordinal"}};
        case Kind::Ordinal:
            return {RecurrenceEditorEvent::Ordinal{std::move(text)}};
        case Kind::DayKind:
            return {RecurrenceEditorEvent::DayKind{std::move(text)}};
        case Kind::MonthDays:
            return {RecurrenceEditorEvent::MonthDay{std::move(text)}};
    }
    // Reached only by a value outside the enumerators, since every named kind returns from the
    // switch.
    return {RecurrenceEditorEvent::Frequency{std::move(text)}};
}

bool is_multiple(Kind kind) {
    return kind == Kind::Weekdays || kind == Kind::Months || kind == Kind::MonthDays;
}

// A template because the fixed lists hold string views while the month days hold strings. Both are
// read through a view, and the id, label and event text are copies, so a temporary list may be
// passed in.
template <class Values>
RecurrenceEditorGroupViewModel group(Kind kind, const Values& values,
                                     const std::vector<std::string>& selected,
                                     localization::Locale locale,
                                     const ActionFormEventRoute& route) {
    RecurrenceEditorGroupViewModel view{kind, group_label(kind, locale), is_multiple(kind), {}};
    view.choices.reserve(values.size());
    for (const auto& value : values) {
        const std::string_view word(value);
        // Selection is tested on the original word, not on the id. Comparing the hyphenated form
        // would never match "next to last".
        view.choices.push_back(
            {with_spaces_as(word, '-'), choice_label(kind, word, locale),
             std::find(selected.begin(), selected.end(), word) != selected.end(),
             wire::Boxed<model::Event>(
                 route(ActionFormEvent{ActionFormEvent::Recurrence{RecurrenceSectionEvent{
                     RecurrenceSectionEvent::EditCustom{group_event(kind, word)}}}}))});
    }
    return view;
}

// Gives "1" to "31" whatever the month, because the rule is not tied to one month's length. There
// is no zero padding, so the editor must report day 5 as "5" for it to show as selected.
std::vector<std::string> month_day_words() {
    std::vector<std::string> days;
    for (int day = 1; day <= 31; ++day) {
        days.push_back(std::to_string(day));
    }
    return days;
}

}  // namespace

// Frequency comes first and decides the rest. A yearly rule in ordinal mode gives frequency,
// months, mode, ordinal and day kind; a weekly one gives frequency and weekdays. The interval is
// passed on as typed, even when it is not a number.
RecurrenceEditorViewModel editor_view_model(const RecurrenceEditor& editor,
                                            localization::Locale locale,
                                            const ActionFormEventRoute& route) {
    const auto& frequency = editor.frequency();
    RecurrenceEditorViewModel view{
        {label("interval", locale),
         label(frequency, locale),
         {editor.interval(), forms::forms::text::content::ContentSource::User},
         components::text::TextInputKind::SingleLine,
         components::text::TextInputDisplay::Plain},
        interval_unit(editor, locale),
        {}};
    view.groups.push_back(group(Kind::Frequency, kFrequencies, {frequency}, locale, route));
    if (frequency == "week") {
        view.groups.push_back(group(Kind::Weekdays, kWeekdays, editor.weekdays(), locale, route));
    } else if (frequency == "month" || frequency == "year") {
        // Months come before the mode, and only a yearly rule has them; a monthly rule goes
        // straight to the mode.
        if (frequency == "year") {
            view.groups.push_back(group(Kind::Months, kMonths, editor.months(), locale, route));
        }
        view.groups.push_back(
            group(Kind::Mode, kModes, {editor.ordinal_mode() ? "ordinal" : "each"}, locale, route));
        // Ordinal mode replaces the month days with an ordinal and a day kind. Without it a
        // monthly rule gets the month days, while a yearly one gets no further group.
        if (editor.ordinal_mode()) {
            view.groups.push_back(
                group(Kind::Ordinal, kOrdinals, {editor.ordinal()}, locale, route));
            view.groups.push_back(
                group(Kind::DayKind, kDayKinds, {editor.day_kind()}, locale, route));
        } else if (frequency == "month") {
            view.groups.push_back(
                group(Kind::MonthDays, month_day_words(), editor.month_days(), locale, route));
        }
    }
    return view;
}

std::string group_label(RecurrenceEditorGroupKind kind, localization::Locale locale) {
    switch (kind) {
        case Kind::Frequency:
            return components::catalog_text("active.recurrence.frequency", locale);
        case Kind::Weekdays:
            return components::catalog_text("active.recurrence.weekdays", locale);
        case Kind::Months:
            return components::catalog_text("active.recurrence.months", locale);
        case Kind::Mode:
            return components::catalog_text("active.recurrence.mode", locale);
        case Kind::Ordinal:
            return components::catalog_text("active.recurrence.ordinal", locale);
        case Kind::DayKind:
            return components::catalog_text("active.recurrence.day_kind", locale);
        case Kind::MonthDays:
            return components::catalog_text("active.recurrence.month_days", locale);
    }
    // Not reached by a named kind. Any other value gets an empty label.
    return {};
}

// Tries the sources from the most specific to the general: plain numbers, the word for any day,
// names taken from a formatted date, and last the catalog. A word that fails to parse as a weekday
// or month falls through to the catalog, so "weekend day" can still find its label.
std::string choice_label(RecurrenceEditorGroupKind kind, std::string_view value,
                         localization::Locale locale) {
    // Month days need no translation, so "31" is returned as it stands. A number above 255 is not
    // treated this way and goes on to the catalog lookup.
    if (const auto number = unsigned_number(value); number && *number <= 255) {
        return std::string(value);
    }
    // Without this case the day kind "day" would use the key active.recurrence.day, which labels
    // the daily frequency.
    if (kind == Kind::DayKind && value == "day") {
        return label("any_day", locale);
    }
    if (kind == Kind::Weekdays || kind == Kind::DayKind) {
        if (const auto weekday = temporal::date::weekday_from_str(value); weekday.has_value()) {
            // January 5, 2026 is a Monday, so adding the weekday's number lands on the matching
            // day as long as Monday counts as 0. Wednesday, as 2, gives January 7. The date serves
            // only to obtain a localized name, so another label year needs another Monday here.
            const auto monday = *temporal::date::Date::from_ymd(kLabelYear, 1, 5);
            const auto date = monday.add_days(temporal::date::weekday_number(weekday.value()));
            // The weekday group gets short names, the day kind group full ones.
            return kind == Kind::Weekdays
                       ? components::date::short_weekday_label_for_locale(date, locale)
                       : components::date::full_weekday_label_for_locale(date, locale);
        }
    }
    if (kind == Kind::Months) {
        if (const auto month = temporal::date::month_from_str(value); month.has_value()) {
            // Only the month of this date matters. The first exists in every month, so the date
            // can be dereferenced without a check.
            return components::date::month_label_for_locale(
                *temporal::date::Date::from_ymd(kLabelYear,
                                                temporal::date::month_number(month.value()), 1),
                locale);
        }
    }
    return label(value, locale);
}

// The key follows the frequency, so "week" reads active.recurrence.week_unit. An interval of "3"
// is passed on as the count 3 to choose the plural text.
std::string interval_unit(const RecurrenceEditor& editor, localization::Locale locale) {
    const std::string key = "active.recurrence." + editor.frequency() + "_unit";
    if (const auto count = unsigned_number(editor.interval())) {
        return plural::counted(key, localization::as_ref(locale), static_cast<std::size_t>(*count));
    }
    // While the interval is empty or not a number, the unit is shown from the same key without a
    // count.
    return components::catalog_text(key, locale);
}

// Spaces become underscores to form the key, so "weekend day" is looked up as
// active.recurrence.weekend_day.
std::string label(std::string_view word, localization::Locale locale) {
    return components::catalog_text("active.recurrence." + with_spaces_as(word, '_'), locale);
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::recurrence
