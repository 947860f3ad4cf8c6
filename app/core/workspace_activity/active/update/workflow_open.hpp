// A request from the windows to open one workflow in the active workspace.
#pragma once

#include <optional>
#include <string>

#include "app/core/commands/individual.hpp"
#include "app/core/commands/request/wire_forms.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::active {

// One request holds one alternative in value, and the alternative's type says which workflow to
// open. Alternatives without fields need nothing more than that type. The enclosing struct gives
// the nested names a scope of their own, so EditContact here is a request and not the workflow
// itself.
struct ActiveWorkspaceWorkflowOpen {
    using ContactGroup = documents::people::group::ContactGroup;
    // Without a group the new contact's form starts with its own default group.
    struct AddContact {
        std::optional<ContactGroup> group;
        friend bool operator==(const AddContact&, const AddContact&) = default;
    };
    struct EditContact {
        domain_identifiers::ContactIdValue contact;
        friend bool operator==(const EditContact&, const EditContact&) = default;
    };
    struct EditUser {
        // There are no fields to compare, so two EditUser values are equal; the operator is still
        // declared so that the comparison of value can cover this alternative.
        friend bool operator==(const EditUser&, const EditUser&) = default;
    };
    struct EditGroup {
        // A group is always present here, unlike in AddContact, where it may be missing; a
        // default-constructed EditGroup names Align.
        ContactGroup group = ContactGroup::Align;
        friend bool operator==(const EditGroup&, const EditGroup&) = default;
    };
    struct AddAction {
        friend bool operator==(const AddAction&, const AddAction&) = default;
    };
    struct AddActionFor {
        // Fixes the target of the new action in the request, which AddAction leaves open.
        orvella::commands::individual::IndividualTarget target;
        friend bool operator==(const AddActionFor&, const AddActionFor&) = default;
    };
    struct RecordInteraction {
        friend bool operator==(const RecordInteraction&, const RecordInteraction&) = default;
    };
    struct EditAction {
        // Names one occurrence, whereas DeleteAction and EndAction name the action as a whole; the
        // two id types keep them from being mixed up.
        domain_identifiers::OccurrenceIdValue occurrence;
        friend bool operator==(const EditAction&, const EditAction&) = default;
    };
    struct EditCompletedEntry {
        domain_identifiers::EntryIdValue entry;
        friend bool operator==(const EditCompletedEntry&, const EditCompletedEntry&) = default;
    };
    struct DeleteAction {
        domain_identifiers::ActionIdValue action;
        friend bool operator==(const DeleteAction&, const DeleteAction&) = default;
    };
    struct EndAction {
        domain_identifiers::ActionIdValue action;
        friend bool operator==(const EndAction&, const EndAction&) = default;
    };
    struct DeleteContact {
        domain_identifiers::ContactIdValue contact;
        friend bool operator==(const DeleteContact&, const DeleteContact&) = default;
    };
    struct DeactivateContact {
        domain_identifiers::ContactIdValue contact;
        friend bool operator==(const DeactivateContact&, const DeactivateContact&) = default;
    };
    struct ActivateContact {
        domain_identifiers::ContactIdValue contact;
        friend bool operator==(const ActivateContact&, const ActivateContact&) = default;
    };
    // The order of the alternatives matches the order of the wire names listed at the end of the
    // header. Adding, removing or moving one here means making the same change there.
    Variant<AddContact, EditContact, EditUser, EditGroup, AddAction, AddActionFor,
            RecordInteraction, EditAction, EditCompletedEntry, DeleteAction, EndAction,
            DeleteContact, DeactivateContact, ActivateContact>
        value;
    // Compares the alternative as well as its fields: EditContact and DeleteContact with the same
    // contact id are different requests.
    friend bool operator==(const ActiveWorkspaceWorkflowOpen&,
                           const ActiveWorkspaceWorkflowOpen&) = default;
};

// "add contact", "edit contact <id>", "make contact inactive <id>", …
std::string to_string(const ActiveWorkspaceWorkflowOpen& request);

}  // namespace orvella::workspace_activity::active

// 14 is the number of alternatives in value, and the names follow in the same order, from
// addContact for AddContact to activateContact for ActivateContact. Count and list have to change
// together with the Variant.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen,
                     "ActiveWorkspaceWorkflowOpen", 14, addContact, editContact, editUser,
                     editGroup, addAction, addActionFor, recordInteraction, editAction,
                     editCompletedEntry, deleteAction, endAction, deleteContact, deactivateContact,
                     activateContact);
// Stands outside the namespace, like the macro above, and therefore spells the type with its full
// name.
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen);
