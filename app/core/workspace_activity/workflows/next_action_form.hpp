// The next step of a contact chosen in a form: first "event" or "defer", then the event's name
// and a date. It resolves only when every part is valid; switching between the two keeps the
// date already picked.
#pragma once

#include <optional>
#include <string>

#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/workspace_activity/workflows/next_action_form_event.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::workflows::next_action_form {

// "choose event", "choose defer", "edit event name …", "edit date …".
std::string to_string(const NextActionFormEvent& event);

struct ResolvedNextAction {
    struct Event {
        primitives::string::NonEmptyString name;
        temporal::date::Date date;
        friend bool operator==(const Event&, const Event&) = default;
    };
    struct Defer {
        temporal::date::Date date;
        friend bool operator==(const Defer&, const Defer&) = default;
    };
    Variant<Event, Defer> value;
    friend bool operator==(const ResolvedNextAction&, const ResolvedNextAction&) = default;
};

class NextActionForm {
  public:
    struct NothingChosen {};
    struct Event {
        forms::forms::text::field::Field name;
        forms::forms::date::date_picker::DatePicker date;
    };
    struct Deferral {
        forms::forms::date::date_picker::DatePicker date;
    };
    using State = Variant<NothingChosen, Event, Deferral>;

    void update(NextActionFormEvent event, temporal::date::Date today);
    void choose_event();
    void choose_defer();
    // Only an event takes a name; otherwise the text is dropped with a warning.
    void set_event_name(forms::forms::text::content::TextContent content);

    bool is_valid(temporal::date::Date today) const { return resolve(today).has_value(); }
    std::optional<ResolvedNextAction> resolve(temporal::date::Date today) const;

    const State& state() const { return state_; }

  private:
    State state_;
};

}  // namespace orvella::workspace_activity::workflows::next_action_form
