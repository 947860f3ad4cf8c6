// The custom recurrence editor as the shell draws it: the interval input with the unit after it,
// the frequency and, by frequency and mode, the weekday, month, mode, ordinal, day-kind and
// month-day groups, every choice carrying the editor event that picks it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form_route.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recurrence/editor.hpp"

namespace orvella::workspace_activity::workflows::action::recurrence_editor {
class RecurrenceEditor;
}  // namespace orvella::workspace_activity::workflows::action::recurrence_editor

namespace orvella::view::authenticated::active::ready::workspace_activity::active::recurrence {

RecurrenceEditorViewModel editor_view_model(
    const ::orvella::workspace_activity::workflows::action::recurrence_editor::RecurrenceEditor&
        editor,
    localization::Locale locale, const ActionFormEventRoute& route);

std::string group_label(RecurrenceEditorGroupKind kind, localization::Locale locale);
// A day number as it stands; weekdays and months in the locale's words; any other word by its key.
std::string choice_label(RecurrenceEditorGroupKind kind, std::string_view value,
                         localization::Locale locale);
// The frequency's unit in the plural form for a numeric interval, its plain text otherwise.
std::string interval_unit(
    const ::orvella::workspace_activity::workflows::action::recurrence_editor::RecurrenceEditor&
        editor,
    localization::Locale locale);
// The text of "active.recurrence." followed by the word, its spaces written "_".
std::string label(std::string_view word, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::recurrence
