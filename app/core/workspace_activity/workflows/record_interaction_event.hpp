// The interaction-recording workflow's events: an edit of its action or journal part, save or
// cancel.
#pragma once

#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/core/workspace_activity/workflows/form_workflow.hpp"
#include "app/core/workspace_activity/workflows/journal_entry_form_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::record_interaction {

using journal_entry_form::Sentiment;

// One edit to the recording form. The update function visits the value and sends Action to the
// action form and the other three alternatives to the journal form.
struct RecordInteractionFormEvent {
    // Wraps the action form's own event, which is passed on together with the current date.
    struct Action {
        action::ActionFormEvent event;
        friend bool operator==(const Action&, const Action&) = default;
    };
    // The content is moved into the journal form's event, so an event is spent once it has been
    // handled.
    struct EditObservations {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditObservations&, const EditObservations&) = default;
    };
    // Carries a definite sentiment, so this event can change the choice but not clear it.
    struct SelectSentiment {
        Sentiment sentiment;
        friend bool operator==(const SelectSentiment&, const SelectSentiment&) = default;
    };
    struct EditComments {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditComments&, const EditComments&) = default;
    };
    // The wire declaration below names these four alternatives in the same order; adding or moving
    // one means changing both.
    Variant<Action, EditObservations, SelectSentiment, EditComments> value;
    friend bool operator==(const RecordInteractionFormEvent&,
                           const RecordInteractionFormEvent&) = default;
};

using RecordInteractionWorkflowEvent =
    FormWorkflowEvent<RecordInteractionFormEvent, struct RecordInteractionWorkflowTag>;

}  // namespace orvella::workspace_activity::workflows::record_interaction

ORVELLA_WIRE_VARIANT(
    orvella::workspace_activity::workflows::record_interaction::RecordInteractionFormEvent,
    "RecordInteractionFormEvent", 4, action, editObservations, selectSentiment, editComments);
// The update function tests for form and cancel and treats what is left as save, so a fourth
// alternative would need its own branch there.
ORVELLA_WIRE_VARIANT(
    orvella::workspace_activity::workflows::record_interaction::RecordInteractionWorkflowEvent,
    "RecordInteractionWorkflowEvent", 3, form, save, cancel);
ORVELLA_WIRE_DECLARE(
    orvella::workspace_activity::workflows::record_interaction::RecordInteractionWorkflowEvent);
