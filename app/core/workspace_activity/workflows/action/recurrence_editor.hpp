// The custom recurrence editor of the action form: a handful of choice groups (frequency,
// interval, weekdays, month days, months, ordinal) that build a recurrence expression, and the
// way back from an expression to those choices when the editor can represent it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/workspace_activity/workflows/action/recurrence_editor_event.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::workflows::action::recurrence_editor {

// "frequency week", "ordinal mode true", "day kind weekend day".
std::string to_string(const RecurrenceEditorEvent& event);

class RecurrenceEditor {
  public:
    // Weekly on the starting date's weekday, with its day and month preselected.
    static RecurrenceEditor new_for(temporal::date::Date starting);
    // An editor that reproduces the expression, or none when it does not parse or the editor
    // cannot express it.
    static std::optional<RecurrenceEditor> from_expression(std::string_view text,
                                                           temporal::date::Date starting);

    // A value outside a group's accepted ones is dropped.
    void update(const RecurrenceEditorEvent& event);
    // None while the interval is not a number from 1 to 65535.
    std::optional<std::string> expression() const;

    const std::string& frequency() const { return frequency_; }
    const std::string& interval() const { return interval_; }
    const std::vector<std::string>& weekdays() const { return weekdays_; }
    const std::vector<std::string>& month_days() const { return month_days_; }
    const std::vector<std::string>& months() const { return months_; }
    const std::string& ordinal() const { return ordinal_; }
    const std::string& day_kind() const { return day_kind_; }
    bool ordinal_mode() const { return ordinal_mode_; }

    friend bool operator==(const RecurrenceEditor&, const RecurrenceEditor&) = default;

  private:
    RecurrenceEditor() = default;

    std::string frequency_;
    std::string interval_;
    std::vector<std::string> weekdays_;
    std::vector<std::string> month_days_;
    std::vector<std::string> months_;
    std::string ordinal_;
    std::string day_kind_;
    bool ordinal_mode_ = false;
};

// The first character upper-cased (full Unicode upper case), the rest unchanged.
std::string capitalized(std::string_view text);
// Removes a present value unless it is the only one; appends a missing one.
void toggle(std::vector<std::string>& list, std::string_view value);
// " and " read as ",", split at ",", each element trimmed and lower-cased; empty elements kept.
std::vector<std::string> elements(std::string_view text);

}  // namespace orvella::workspace_activity::workflows::action::recurrence_editor
