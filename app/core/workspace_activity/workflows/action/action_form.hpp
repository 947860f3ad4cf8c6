// The editable form of an action (title, date, whether and how it repeats, whom it is for, kind
// and owner), shared by every workflow that plans or edits one. It owns the rules every holder
// relies on: how each event changes it, what the recurrence section offers, when it can be saved
// and how it becomes an ActionCommit, the validated values of an action.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/commands/individual.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/schedule.hpp"
#include "app/core/domain/error/error.hpp"
#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/workspace_activity/recurrence_selection.hpp"
#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/core/workspace_activity/workflows/action/recipients_view_cache.hpp"
#include "app/core/workspace_activity/workflows/action/recurrence_editor.hpp"

namespace orvella::workspace_activity::workflows::action {

using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using documents::work::schedule::Schedule;
using orvella::commands::individual::IndividualTarget;

// "none", the expression itself, "custom".
std::string to_string(const RecurrenceSelection& selection);

std::string to_string(const RecurrenceSectionEvent& event);

std::string to_string(const ActionFormEvent& event);

// Why the create operation refused the form's action; shown until the workflow closes.
struct ActionWorkflowFailure {
    struct DuplicateAction {
        documents::id::ActionId existing;
        friend bool operator==(const DuplicateAction&, const DuplicateAction&) = default;
    };
    struct RecipientUnavailable {
        friend bool operator==(const RecipientUnavailable&, const RecipientUnavailable&) = default;
    };
    // Any other refusal of the document's rules, with the rule's own reason.
    struct Refused {
        domain::error::Error refusal;
        friend bool operator==(const Refused&, const Refused&) = default;
    };
    Variant<DuplicateAction, RecipientUnavailable, Refused> value;
    friend bool operator==(const ActionWorkflowFailure&, const ActionWorkflowFailure&) = default;
};

struct RecurrenceSection {
    // The custom expression being typed; only while the custom editor is open.
    std::optional<std::string> expression;
    RecurrenceSelection selection{RecurrenceSelection::None{}};
    // Restored by dismissing the custom editor.
    RecurrenceSelection previous{RecurrenceSelection::None{}};
    std::optional<recurrence_editor::RecurrenceEditor> editor;
    // A start set apart from the action's date (a stored series being edited, a start a command
    // gives); absent, the series starts on the date.
    std::optional<temporal::date::Date> starting;
    std::optional<temporal::date::Date> ending;

    // None, the common repetitions for the date, the current selection, custom: each once.
    std::vector<RecurrenceSelection> options(temporal::date::Date reference) const;
    // The series' first date given the action's date; none while the action does not repeat.
    std::optional<temporal::date::Date> series_start(
        std::optional<temporal::date::Date> date) const;

    friend bool operator==(const RecurrenceSection&, const RecurrenceSection&) = default;
};

// The validated action.
struct ActionCommit {
    primitives::string::NonEmptyString title;
    IndividualTarget target;
    Schedule schedule;
    ActionKind kind = ActionKind::Event;
    Owner owner = Owner::Mine;
    friend bool operator==(const ActionCommit&, const ActionCommit&) = default;
};

struct ActionForm {
    forms::forms::text::field::Field title{forms::forms::text::field::FieldKind::TrimmedLine};
    forms::forms::date::date_picker::DatePicker date;
    RecurrenceSection recurrence;
    IndividualTarget target;
    ActionKind kind = ActionKind::Event;
    // Theirs only for a commitment: an event is always the user's own.
    Owner owner = Owner::Mine;
    std::optional<ActionWorkflowFailure> failure;
    // Shared by copies of the form, which belong to the one workflow that opened it.
    std::shared_ptr<RecipientsViewCacheSlot> recipients_view =
        std::make_shared<RecipientsViewCacheSlot>();

    // An empty form for `target`: no title, no date (future choices, not required), one-time,
    // an event of the user's own.
    static ActionForm blank(IndividualTarget target);

    void update(ActionFormEvent event, temporal::date::Date today);
    // A one-time or repeating schedule, or why there is none yet.
    Result<Schedule, domain::error::Error> schedule(temporal::date::Date today) const;
    bool can_save(temporal::date::Date today) const;
    // The commit, or the form back when it cannot be saved.
    Result<ActionCommit, std::unique_ptr<ActionForm>> into_commit(temporal::date::Date today) &&;

  private:
    void update_recurrence(RecurrenceSectionEvent event, temporal::date::Date reference);
    void select_recurrence(RecurrenceSelection selection, temporal::date::Date reference);
};

// An action title as typed; empty is "expected action title to have a value but it has no
// value".
struct ActionTitle {
    std::string text;
    Result<primitives::string::NonEmptyString, primitives::error::Error> into_non_empty() &&;
};

}  // namespace orvella::workspace_activity::workflows::action
