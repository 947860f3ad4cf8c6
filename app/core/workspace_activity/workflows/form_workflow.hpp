// The shape most workflows share: events that edit a form, save or cancel, and a transition that
// is cancelled or saved with what the commit needs in an owned heap box.
#pragma once

#include <memory>
#include <string>

#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::workflows {

// `Tag` keeps the event types of workflows with the same form apart.
template <class FormEvent, class Tag>
struct FormWorkflowEvent {
    struct Form {
        FormEvent event;
        friend bool operator==(const Form&, const Form&) = default;
    };
    struct Save {
        friend bool operator==(const Save&, const Save&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    Variant<Form, Save, Cancel> value;
    friend bool operator==(const FormWorkflowEvent&, const FormWorkflowEvent&) = default;
};

template <class Attempt>
struct WorkflowTransition {
    struct Cancelled {};
    struct Saved {
        std::unique_ptr<Attempt> attempt;
    };
    Variant<Cancelled, Saved> value;
};

}  // namespace orvella::workspace_activity::workflows

namespace orvella::workspace_activity::workflows {

// The events of a workflow that only asks to confirm a change.
template <class Tag>
struct ConfirmationEvent {
    struct Confirm {
        friend bool operator==(const Confirm&, const Confirm&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    Variant<Confirm, Cancel> value;
    friend bool operator==(const ConfirmationEvent&, const ConfirmationEvent&) = default;
};

// "confirm" or "cancel".
template <class Tag>
std::string to_string(const ConfirmationEvent<Tag>& event) {
    return event.value.index() == 0 ? "confirm" : "cancel";
}

template <class Attempt>
struct ConfirmationTransition {
    struct Cancelled {};
    struct Confirmed {
        std::unique_ptr<Attempt> attempt;
    };
    Variant<Cancelled, Confirmed> value;
};

}  // namespace orvella::workspace_activity::workflows
