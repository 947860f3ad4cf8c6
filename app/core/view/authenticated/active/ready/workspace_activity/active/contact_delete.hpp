// Deleting a contact: the delete command with what it would remove or why it cannot, and the
// open confirmation, which reviews the deletion or says why it is no longer possible.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/confirmation/confirmation.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::documents::people::individual {
struct IndividualId;
}  // namespace orvella::documents::people::individual

namespace orvella::workspace_activity::workflows::contact_delete {
struct ContactDeleteWorkflow;
struct ContactDeleteWorkflowFailure;
}  // namespace orvella::workspace_activity::workflows::contact_delete

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// The records deleting the contact removes.
struct ContactDeleteImpactViewModel {
    std::uint64_t actions = 0;
    std::uint64_t occurrences = 0;
    std::uint64_t tasks = 0;
    std::uint64_t entries = 0;
    friend bool operator==(const ContactDeleteImpactViewModel&,
                           const ContactDeleteImpactViewModel&) = default;
};

struct ContactDeleteUnavailableReasonViewModel {
    struct CompletedHistory {
        friend bool operator==(const CompletedHistory&, const CompletedHistory&) = default;
    };
    struct InvariantViolation {
        std::string reason;
        friend bool operator==(const InvariantViolation&, const InvariantViolation&) = default;
    };
    struct MissingContact {
        friend bool operator==(const MissingContact&, const MissingContact&) = default;
    };
    Variant<CompletedHistory, InvariantViolation, MissingContact> value;
    friend bool operator==(const ContactDeleteUnavailableReasonViewModel&,
                           const ContactDeleteUnavailableReasonViewModel&) = default;
};

struct ContactDeleteContactViewModel {
    std::string id;
    std::string name;
    contact_group::ContactGroupViewModel group;
    friend bool operator==(const ContactDeleteContactViewModel&,
                           const ContactDeleteContactViewModel&) = default;
};

struct ContactDeleteConfirmationViewModel {
    components::confirmation::ConfirmationViewModel confirmation;
    ContactDeleteContactViewModel contact;
    ContactDeleteImpactViewModel impact;
    friend bool operator==(const ContactDeleteConfirmationViewModel&,
                           const ContactDeleteConfirmationViewModel&) = default;
};

struct ContactDeleteFailureViewModel {
    components::confirmation::ConfirmationViewModel confirmation;
    std::string contact_id;
    ContactDeleteUnavailableReasonViewModel reason;
    friend bool operator==(const ContactDeleteFailureViewModel&,
                           const ContactDeleteFailureViewModel&) = default;
};

struct ContactDeleteWorkflowViewModel {
    struct Confirmation {
        wire::Boxed<ContactDeleteConfirmationViewModel> confirmation;
        friend bool operator==(const Confirmation&, const Confirmation&) = default;
    };
    struct Failure {
        wire::Boxed<ContactDeleteFailureViewModel> failure;
        friend bool operator==(const Failure&, const Failure&) = default;
    };
    Variant<Confirmation, Failure> value;

    // The review of deleting `contact`, or with a reason the notice that it is no longer
    // possible; the host chooses where confirming and cancelling go.
    static ContactDeleteWorkflowViewModel make(
        localization::Locale locale, ContactDeleteContactViewModel contact,
        ContactDeleteImpactViewModel impact,
        std::optional<ContactDeleteUnavailableReasonViewModel> reason, model::Event confirm_event,
        model::Event cancel_event);

    friend bool operator==(const ContactDeleteWorkflowViewModel&,
                           const ContactDeleteWorkflowViewModel&) = default;
};

struct ContactDeleteCommandViewModel {
    // Enabled exactly when `impact` is present.
    components::command::Command command;
    // The confirming button's label.
    std::string confirmation;
    std::optional<ContactDeleteImpactViewModel> impact;
    std::optional<ContactDeleteUnavailableReasonViewModel> unavailable_reason;
    // The reason in the person's words, which the shell shows on the disabled command.
    std::optional<std::string> unavailable_message;
    friend bool operator==(const ContactDeleteCommandViewModel&,
                           const ContactDeleteCommandViewModel&) = default;
};

// The review texts of deleting a contact.
struct ContactDeleteReviewText : components::confirmation::ConfirmationReviewText {
    static ContactDeleteReviewText make(localization::Locale locale,
                                        const ContactDeleteImpactViewModel& impact);
};

// Completed history and a missing contact keep their own reasons; any other failure is an
// invariant violation with the failure's text.
ContactDeleteUnavailableReasonViewModel contact_delete_unavailable_reason(
    const ::orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflowFailure&
        failure);

// The reason in the person's words: the catalog's text for a named reason, the violation's own
// text otherwise.
std::string contact_delete_unavailable_message(
    const ContactDeleteUnavailableReasonViewModel& reason, localization::Locale locale);

// The open delete confirmation of the active workspace.
ContactDeleteWorkflowViewModel contact_delete_workflow_view_model(
    const ::orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale);

// None for the user and for a contact whose deletion the reader refuses for another reason than
// its history or a referenced next action.
std::optional<ContactDeleteCommandViewModel> contact_delete_command(
    const domain::workspace::WorkspaceReader& reader,
    const documents::people::individual::IndividualId& individual, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeleteUnavailableReasonViewModel,
                     "ContactDeleteUnavailableReasonViewModel", 3, completedHistory,
                     invariantViolation, missingContact);
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeleteWorkflowViewModel,
                     "ContactDeleteWorkflowViewModel", 2, confirmation, failure);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeleteImpactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeleteUnavailableReasonViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeleteContactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeleteConfirmationViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeleteFailureViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeleteWorkflowViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeleteCommandViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ContactDeleteConfirmationViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ContactDeleteFailureViewModel);
