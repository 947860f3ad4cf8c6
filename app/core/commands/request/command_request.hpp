// Every workspace-changing command, in the one form the windows, the integration service and
// the command feed share. A case's position is its index on the wire.
#pragma once

#include <vector>

#include "app/core/commands/request/people_payloads.hpp"
#include "app/core/commands/request/work_payloads.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::commands::request {

// Wraps each payload in a case struct of its own, so a command is told by its type and not by the
// shape of its payload. Adding a command takes three changes that must agree: the case struct, its
// place in the Variant and its name in the wire list below.
struct CommandRequest {
    // The edit names no record, as there is a single user; the group and contact edits carry the
    // group or the contact id themselves.
    struct UpdateUser {
        update_user::UserEdit edit;
        friend bool operator==(const UpdateUser&, const UpdateUser&) = default;
    };
    struct UpdateGroup {
        update_group::GroupEdit edit;
        friend bool operator==(const UpdateGroup&, const UpdateGroup&) = default;
    };
    struct UpdateContact {
        update_contact::ContactEdit edit;
        friend bool operator==(const UpdateContact&, const UpdateContact&) = default;
    };
    struct AddContact {
        add_contact::ContactAdd add;
        friend bool operator==(const AddContact&, const AddContact&) = default;
    };
    struct CompleteOnboarding {
        complete_onboarding::OnboardingCompletion completion;
        friend bool operator==(const CompleteOnboarding&, const CompleteOnboarding&) = default;
    };
    struct AddAction {
        add_action::ActionAdd add;
        friend bool operator==(const AddAction&, const AddAction&) = default;
    };
    struct RecordInteraction {
        // The namespace is needed: inside this struct the bare name RecordInteraction means the
        // case itself, not the payload. The same holds for the lifecycle cases further down.
        record_interaction::RecordInteraction interaction;
        friend bool operator==(const RecordInteraction&, const RecordInteraction&) = default;
    };
    struct UpdateAction {
        update_action::ActionEdit edit;
        friend bool operator==(const UpdateAction&, const UpdateAction&) = default;
    };
    struct RescheduleOccurrence {
        reschedule_occurrence::OccurrenceReschedule reschedule;
        friend bool operator==(const RescheduleOccurrence&, const RescheduleOccurrence&) = default;
    };
    struct DeferTask {
        defer_task::TaskDeferral deferral;
        friend bool operator==(const DeferTask&, const DeferTask&) = default;
    };
    struct SkipOccurrence {
        skip_occurrence::OccurrenceSkip skip;
        friend bool operator==(const SkipOccurrence&, const SkipOccurrence&) = default;
    };
    struct AddEntry {
        add_entry::EntryAdd add;
        friend bool operator==(const AddEntry&, const AddEntry&) = default;
    };
    struct UpdateEntry {
        update_entry::EntryEdit edit;
        friend bool operator==(const UpdateEntry&, const UpdateEntry&) = default;
    };
    struct CompleteEntry {
        complete_entry::EntryCompletion completion;
        friend bool operator==(const CompleteEntry&, const CompleteEntry&) = default;
    };
    // From here to DeleteAction the payload is just the id of a contact or an action. The payload
    // types differ although their members match, so a deactivation can't be passed where a
    // deletion is expected.
    struct ActivateContact {
        lifecycle::ActivateContact target;
        friend bool operator==(const ActivateContact&, const ActivateContact&) = default;
    };
    struct DeactivateContact {
        lifecycle::DeactivateContact target;
        friend bool operator==(const DeactivateContact&, const DeactivateContact&) = default;
    };
    struct DeleteContact {
        lifecycle::DeleteContact target;
        friend bool operator==(const DeleteContact&, const DeleteContact&) = default;
    };
    struct EndAction {
        lifecycle::EndAction target;
        friend bool operator==(const EndAction&, const EndAction&) = default;
    };
    struct DeleteAction {
        lifecycle::DeleteAction target;
        friend bool operator==(const DeleteAction&, const DeleteAction&) = default;
    };
    // Applied as one group-set commit: all edits or none.
    struct SetGroups {
        // Uses the same GroupEdit as UpdateGroup, so an edit means the same alone or in a set. The
        // vector itself allows an empty list and two edits that name the same group.
        std::vector<update_group::GroupEdit> edits;
        friend bool operator==(const SetGroups&, const SetGroups&) = default;
    };

    // This order, not the order of the structs above, sets the wire index: UpdateUser is 0,
    // AddContact 3, ActivateContact 14 and SetGroups 19. Putting a case in the middle or swapping
    // two would make a peer with the old order read one command as another, so a new case belongs
    // at the end.
    Variant<UpdateUser, UpdateGroup, UpdateContact, AddContact, CompleteOnboarding, AddAction,
            RecordInteraction, UpdateAction, RescheduleOccurrence, DeferTask, SkipOccurrence,
            AddEntry, UpdateEntry, CompleteEntry, ActivateContact, DeactivateContact, DeleteContact,
            EndAction, DeleteAction, SetGroups>
        value;

    friend bool operator==(const CommandRequest&, const CommandRequest&) = default;
};

}  // namespace orvella::commands::request

// The count and the names must match the Variant, name for name in the same order. With 20 cases
// the indices run from 0 to 19; a new one raises the count to 21 and appends its name after
// setGroups.
ORVELLA_WIRE_VARIANT(orvella::commands::request::CommandRequest, "CommandRequest", 20, updateUser,
                     updateGroup, updateContact, addContact, completeOnboarding, addAction,
                     recordInteraction, updateAction, rescheduleOccurrence, deferTask,
                     skipOccurrence, addEntry, updateEntry, completeEntry, activateContact,
                     deactivateContact, deleteContact, endAction, deleteAction, setGroups);
