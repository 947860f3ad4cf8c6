// Adding or editing a contact: names, context, group, a picture change and, for a new contact,
// the first next step. A save hands a commit to the pipeline, which applies it through the store
// and then starts the picture change.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/validation/report.hpp"
#include "app/core/workspace_activity/commands/entry.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/next_action_form.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"

namespace orvella::commands::request {
struct CommandRequest;
}  // namespace orvella::commands::request

namespace orvella::workspace_activity::workflows::contact {

using documents::people::group::ContactGroup;
using user::AvatarChange;

namespace form {

struct ContactDetailsBaseline {
    std::string first_name;
    std::string last_name;
    std::string context;
    ContactGroup group;
};

struct ContactUpdatePatches {
    documents::OperationValue<std::string> first_name;
    documents::OperationValue<std::string> last_name;
    documents::OperationValue<ContactGroup> group;
    documents::OperationValue<std::string> context;
};

struct ContactDetailsForm {
    forms::forms::text::field::Field first_name{forms::forms::text::field::FieldKind::TrimmedLine};
    forms::forms::text::field::Field last_name{forms::forms::text::field::FieldKind::TrimmedLine};
    forms::forms::text::field::Field context{forms::forms::text::field::FieldKind::TrimmedText};
    // Present in an edit form: the values it started from.
    std::optional<ContactDetailsBaseline> baseline;
    std::optional<ContactGroup> group;

    // The patches, or the first invalid field: "group", "first name", "last name", "context".
    Result<ContactUpdatePatches, std::string> changed_fields(
        const ContactDetailsBaseline& from) const;
    validation::ValidationReport validation_report() const;
    bool can_save() const;
};

struct ContactForm {
    ContactDetailsForm details;
    next_action_form::NextActionForm next_action;
};

}  // namespace form

// "edit first name (…)", "select group (guide)", "choose event", "save" …
std::string to_string(const ContactWorkflowEvent& event);

struct ContactCommit {
    struct Create {
        primitives::string::NonEmptyString first_name;
        primitives::string::NonEmptyString last_name;
        primitives::string::NonEmptyString context;
        ContactGroup group;
        commands::entry::NextActionChoice next_action;
    };
    struct Update {
        form::ContactUpdatePatches patches;
        documents::id::ContactId contact_id;
    };
    Variant<Create, Update> value;

    // The contact's id, or the refusal; a refusal changes nothing.
    Result<documents::id::ContactId, domain::error::Error> apply(WorkspaceStore& store,
                                                                 temporal::date::Date today) &&;
};

struct ContactWorkflow {
    struct Add {
        form::ContactForm form;
        AvatarChange avatar{AvatarChange::Unchanged{}};
    };
    struct Edit {
        form::ContactDetailsForm form;
        AvatarChange avatar{AvatarChange::Unchanged{}};
        documents::id::ContactId contact_id;
    };
    Variant<Add, Edit> value;

    // The stored contact's values, as the system's, with the stored group chosen.
    static ContactWorkflow edit(const documents::id::ContactId& contact_id,
                                const documents::people::contact::ContactDocument& stored);

    bool can_save(temporal::date::Date today) const;
    // The picture change for the contact the commit produced.
    std::optional<avatar::AvatarEvent> into_avatar_event(
        const documents::id::ContactId& contact) &&;
};

struct ContactCommitAttempt {
    ContactWorkflow workflow;
    ContactCommit commit;

    // addContact or updateContact, with the workflow's picture change.
    orvella::commands::request::CommandRequest as_command_request() const;
};

struct ContactWorkflowTransition {
    struct Cancelled {};
    struct Saved {
        std::unique_ptr<ContactCommitAttempt> attempt;
    };
    Variant<Cancelled, Saved> value;
};

using ContactWorkflowOutcome =
    state_machine::outcome::dual::Outcome<ContactWorkflow, ContactWorkflowTransition,
                                          runtime::Never>;

ContactWorkflowOutcome update(ContactWorkflow workflow, ContactWorkflowEvent event,
                              temporal::date::Date today);

}  // namespace orvella::workspace_activity::workflows::contact
