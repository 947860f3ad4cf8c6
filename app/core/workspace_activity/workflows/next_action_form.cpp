/*
 * Keeps the choice between an event and a deferral as one variant state, so a name exists only
 * while an event is chosen. `update` routes each edit to the state it fits, the two choose methods
 * move the date picker from one state to the other, and `resolve` yields a result only from
 * complete input. The current day is passed in by the caller and not stored.
 */
#include "app/core/workspace_activity/workflows/next_action_form.hpp"

#include <utility>

#include "app/core/workspace_activity/date_defaults.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::next_action_form {

namespace {

constexpr const char* kNextActionFormTarget = "workspace_activity::workflows::next_action_form";

using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;

// Gives a newly chosen event a name field with no text, which has to be filled in before the form
// can resolve.
forms::forms::text::field::Field empty_name() {
    return forms::forms::text::field::Field(forms::forms::text::field::FieldKind::TrimmedLine,
                                            TextContent{"", ContentSource::System});
}

}  // namespace

NextActionFormEvent NextActionFormEvent::select_date(temporal::date::Date date) {
    using forms::forms::date::date_picker::DatePickerEvent;
    using forms::forms::date::date_picker::DatePickerOption;
    // Wraps the date as a picker selection, so it takes the same path through `update` as any
    // other date edit.
    return {EditDate{DatePickerEvent{DatePickerEvent::Select{DatePickerOption::from_date(date)}}}};
}

std::string to_string(const NextActionFormEvent& event) {
    using E = NextActionFormEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const E::ChooseEvent&) { return std::string("choose event"); },
            [](const E::ChooseDefer&) { return std::string("choose defer"); },
            [](const E::EditEventName& e) {
                return "edit event name " + forms::forms::text::content::to_string(e.content);
            },
            [](const E::EditDate& e) {
                return "edit date " + forms::forms::date::date_picker::to_string(e.event);
            }},
        event.value);
}

void NextActionForm::update(NextActionFormEvent event, temporal::date::Date today) {
    using E = NextActionFormEvent;
    orvella::visit(
        orvella::Overloaded{[this](E::ChooseEvent&) { choose_event(); },
                            [this](E::ChooseDefer&) { choose_defer(); },
                            [this](E::EditEventName& e) { set_event_name(std::move(e.content)); },
                            [this, today](E::EditDate& e) {
                                // With nothing chosen there is no picker to edit.
                                if (auto* chosen = orvella::get_if<Event>(&state_)) {
                                    chosen->date.update(e.event, today);
                                } else if (auto* deferral = orvella::get_if<Deferral>(&state_)) {
                                    deferral->date.update(e.event, today);
                                }
                            }},
        event.value);
}

// Choosing an event again changes nothing, which keeps the name already typed. Coming from a
// deferral the picker is carried over; with nothing chosen before, it starts from the one-week
// default.
void NextActionForm::choose_event() {
    if (orvella::holds_alternative<Event>(state_)) {
        return;
    }
    auto* deferral = orvella::get_if<Deferral>(&state_);
    // The picker must be moved out before `state_` is assigned, because the assignment destroys
    // the deferral that `deferral` points to.
    auto date = deferral != nullptr ? std::move(deferral->date) : picker_in_one_week();
    state_ = Event{empty_name(), std::move(date)};
}

// Keeps the date but discards the event's name. An event "Call" on 12 May, switched to a deferral
// and back, is still on 12 May but has no name.
void NextActionForm::choose_defer() {
    if (orvella::holds_alternative<Deferral>(state_)) {
        return;
    }
    auto* chosen = orvella::get_if<Event>(&state_);
    auto date = chosen != nullptr ? std::move(chosen->date) : picker_in_one_week();
    state_ = Deferral{std::move(date)};
}

void NextActionForm::set_event_name(TextContent content) {
    auto* chosen = orvella::get_if<Event>(&state_);
    if (chosen == nullptr) {
        ORVELLA_LOG_WARN(kNextActionFormTarget,
                         "event name edit without a selected event; ignoring");
        return;
    }
    chosen->name.set_content(std::move(content));
}

// Name and date must both resolve for an event, and the date alone for a deferral. The result does
// not say which part failed. With nothing chosen there is no result either.
std::optional<ResolvedNextAction> NextActionForm::resolve(temporal::date::Date today) const {
    if (const auto* chosen = orvella::get_if<Event>(&state_)) {
        auto name = chosen->name.resolved_trimmed_text();
        const auto date = chosen->date.resolved(today);
        if (!name || !date) {
            return std::nullopt;
        }
        return ResolvedNextAction{ResolvedNextAction::Event{std::move(*name), *date}};
    }
    if (const auto* deferral = orvella::get_if<Deferral>(&state_)) {
        if (const auto date = deferral->date.resolved(today)) {
            return ResolvedNextAction{ResolvedNextAction::Defer{*date}};
        }
    }
    return std::nullopt;
}

}  // namespace orvella::workspace_activity::workflows::next_action_form
