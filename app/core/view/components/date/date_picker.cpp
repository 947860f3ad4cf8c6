/*
 * Builds the date picker's view model from the picker's state. The options for today are first
 * projected: each offset is resolved to its date, dates matching one are folded into that offset,
 * and repeats are dropped. Each remaining option then gets an identifier, a label and an event
 * made by the caller's route. The selection goes through the same folding, since an option is
 * marked selected by comparing equal to it. The same today must serve the projection and the
 * labels, or an option could be folded for one day and worded for another.
 */
#include "app/core/view/components/date/date_picker.hpp"

#include <algorithm>
#include <type_traits>

#include "app/core/model/event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/date/date_label.hpp"
#include "lib/temporal/offset.hpp"

namespace orvella::view::components::date {

namespace {

using ResolvedOffsets = std::vector<std::pair<DatePickerOption, temporal::date::Date>>;

// Every offset option with the date it names today; other options have no fixed date to match.
ResolvedOffsets resolved_relative_options(const std::vector<DatePickerOption>& options,
                                          temporal::date::Date today) {
    ResolvedOffsets resolved;
    // The picker's order is kept, and it decides which offset wins when two of them reach the same
    // day.
    for (const auto& option : options) {
        if (const auto* offset = get_if<DatePickerOption::Offset>(&option.value)) {
            resolved.emplace_back(option, offset->offset.resolve_from(today));
        }
    }
    return resolved;
}

command::Command date_entry_command(std::string label, command::CommandAction action,
                                    wire::Boxed<model::Event> event) {
    return {std::move(label), std::nullopt, action, std::move(event), true};
}

}  // namespace

// With today 2026-12-12 and Tomorrow among the resolved offsets, the date option 2026-12-13 comes
// back as Tomorrow.
DatePickerOption canonical_date_option(const DatePickerOption& option,
                                       const ResolvedOffsets& resolved) {
    const auto* date = get_if<DatePickerOption::Date>(&option.value);
    if (date == nullptr) {
        return option;
    }
    // The comparison is between parsed dates, not texts. A text that does not parse cannot match
    // an offset, so the option is kept unchanged.
    const auto parsed = temporal::date::Date::from_str(date->iso);
    if (!parsed.has_value()) {
        return option;
    }
    // The first match wins, so a date reached by several offsets is folded into the one listed
    // earliest.
    const auto match = std::find_if(resolved.begin(), resolved.end(), [&](const auto& pair) {
        return pair.second == parsed.value();
    });
    return match == resolved.end() ? option : match->first;
}

std::pair<DatePickerOption, std::vector<DatePickerOption>> projected_date_options(
    const DatePicker& picker, temporal::date::Date today) {
    const auto options = picker.options(today);
    const auto resolved = resolved_relative_options(options, today);
    // Without this folding, a selection stored as a plain date would equal none of the options
    // once its date had been replaced by an offset, and nothing would show as selected.
    DatePickerOption selection = canonical_date_option(picker.selection(), resolved);
    std::vector<DatePickerOption> projected;
    for (const auto& option : options) {
        auto canonical = canonical_date_option(option, resolved);
        // Equality is between options, not the days they reach. Two different offsets that land on
        // the same day therefore both stay, while a date folded into an offset already listed is
        // dropped.
        if (std::find(projected.begin(), projected.end(), canonical) == projected.end()) {
            projected.push_back(std::move(canonical));
        }
    }
    return {std::move(selection), std::move(projected)};
}

std::string date_picker_option_id(const DatePickerOption& option) {
    return visit(
        [](const auto& kind) -> std::string {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, DatePickerOption::None>) {
                return "none";
            } else if constexpr (std::is_same_v<Kind, DatePickerOption::Custom>) {
                return "custom";
            } else if constexpr (std::is_same_v<Kind, DatePickerOption::Date>) {
                return "date." + kind.iso;
            } else {
                // Neither the locale nor today enters the identifier, so it stays the same when
                // the label changes language or wording.
                std::string words = temporal::offset::to_string(kind.offset);
                std::replace(words.begin(), words.end(), ' ', '-');
                return "offset." + words;
            }
        },
        option.value);
}

CustomDateWorkflowViewModel CustomDateWorkflowViewModel::make(
    localization::Locale locale, std::string value, wire::Boxed<model::Event> submit_event,
    wire::Boxed<model::Event> cancel_event) {
    return {catalog_text("components.date.custom", locale), std::move(value),
            date_entry_command(catalog_text("components.date.done", locale),
                               command::CommandAction::SelectDate, std::move(submit_event)),
            date_entry_command(catalog_text("components.date.cancel", locale),
                               command::CommandAction::Cancel, std::move(cancel_event))};
}

DatePickerViewModel DatePickerViewModel::from_picker_for_locale(const DatePicker& picker,
                                                                temporal::date::Date today,
                                                                localization::Locale locale,
                                                                const DatePickerEventRoute& route) {
    return with_none_label(picker, today, locale, route,
                           catalog_text("components.date.none", locale));
}

DatePickerViewModel DatePickerViewModel::for_any_date(const DatePicker& picker,
                                                      temporal::date::Date today,
                                                      localization::Locale locale,
                                                      const DatePickerEventRoute& route) {
    return with_none_label(picker, today, locale, route,
                           catalog_text("components.date.any_date", locale));
}

DatePickerViewModel DatePickerViewModel::with_none_label(const DatePicker& picker,
                                                         temporal::date::Date today,
                                                         localization::Locale locale,
                                                         const DatePickerEventRoute& route,
                                                         std::string none_label) {
    // Both values are already folded, so the equality test in the loop compares like with like. If
    // the selection is not among the options, no option is marked.
    auto [selection, options] = projected_date_options(picker, today);
    DatePickerViewModel view = empty(locale);
    view.options.reserve(options.size());
    for (auto& option : options) {
        // The caller's text replaces the label of the none option alone; its identifier and event
        // are made as for the others.
        const bool none = holds_alternative<DatePickerOption::None>(option.value);
        // The route is called here, while the view is built, not when the user picks. It must hold
        // a callable, since an empty std::function throws when called.
        view.options.push_back(DatePickerOptionViewModel{
            date_picker_option_id(option),
            none ? none_label : date_picker_option_label_for_locale(option, today, locale),
            option == selection, route(DatePickerEvent{DatePickerEvent::Select{option}})});
    }
    // The entry is present just while the picker holds a typed expression. The submit event is
    // made without that text, which is shown from the picker's own state.
    if (picker.custom.has_value()) {
        view.custom = CustomDateWorkflowViewModel::make(
            locale, picker.custom->text,
            route(DatePickerEvent{DatePickerEvent::SubmitExpression{}}),
            route(DatePickerEvent{DatePickerEvent::DismissExpression{}}));
    }
    return view;
}

DatePickerViewModel DatePickerViewModel::empty(localization::Locale locale) {
    return {catalog_text("components.date.label", locale), {}, std::nullopt};
}

}  // namespace orvella::view::components::date
