// The payloads of the commands that change people: the user, the groups, contacts and their
// lifecycle, and the end of onboarding.
#pragma once

#include <string>
#include <vector>

#include "app/core/commands/avatar.hpp"
#include "app/core/commands/request/wire_forms.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/domain/concrete_operation_value/operation_values.hpp"
#include "app/core/domain/date_value/date_value.hpp"
#include "app/core/domain/date_value/date_value_wire.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::commands {

namespace update_user {
// The three texts have one type, so swapping two of them in a positional initialiser still
// compiles and puts the values in the wrong fields. The texts are operation values, not plain
// strings, because this edits a user who already exists.
struct UserEdit {
    domain::concrete_operation_value::TextOperationValue first_name;
    domain::concrete_operation_value::TextOperationValue last_name;
    domain::concrete_operation_value::TextOperationValue context;
    avatar::AvatarEdit avatar;
    friend bool operator==(const UserEdit&, const UserEdit&) = default;
};
}  // namespace update_user

namespace update_group {
struct GroupEdit {
    // The initialiser gives the enum a definite value from the start. An edit built without naming
    // a group therefore addresses Align, so the caller has to set it.
    documents::people::group::ContactGroup group = documents::people::group::ContactGroup::Align;
    domain::concrete_operation_value::TextOperationValue name;
    domain::concrete_operation_value::TextOperationValue context;
    friend bool operator==(const GroupEdit&, const GroupEdit&) = default;
};
}  // namespace update_group

namespace add_contact {
// Either a bare date or a named action with a date. The name exists only in the Schedule case, so
// there is no empty name to interpret for PlanOn.
struct ContactNextAction {
    struct PlanOn {
        domain::date_value::DateValue date;
        friend bool operator==(const PlanOn&, const PlanOn&) = default;
    };
    struct Schedule {
        std::string name;
        domain::date_value::DateValue date;
        friend bool operator==(const Schedule&, const Schedule&) = default;
    };
    // PlanOn comes first and so has index 0 on the wire, Schedule 1.
    Variant<PlanOn, Schedule> value;
    friend bool operator==(const ContactNextAction&, const ContactNextAction&) = default;
};

// Plain strings and a plain group, unlike ContactEdit, since a new contact has no earlier values
// to edit. No contact id is part of it either. The avatar still uses AvatarEdit, so a contact
// without a picture needs no separate form.
struct ContactAdd {
    std::string first_name;
    std::string last_name;
    std::string context;
    documents::people::group::ContactGroup group = documents::people::group::ContactGroup::Align;
    ContactNextAction next_action;
    avatar::AvatarEdit avatar;
    friend bool operator==(const ContactAdd&, const ContactAdd&) = default;
};
}  // namespace add_contact

namespace update_contact {
struct ContactEdit {
    domain_identifiers::ContactIdValue contact_id;
    domain::concrete_operation_value::TextOperationValue first_name;
    domain::concrete_operation_value::TextOperationValue last_name;
    domain::concrete_operation_value::TextOperationValue context;
    // An operation value like the texts, and not a ContactGroup with a default as in ContactAdd,
    // so an edit doesn't carry Align merely because nobody set the group.
    domain::concrete_operation_value::ContactGroupOperationValue group;
    avatar::AvatarEdit avatar;
    friend bool operator==(const ContactEdit&, const ContactEdit&) = default;
};
}  // namespace update_contact

namespace complete_onboarding {
struct GroupContext {
    documents::people::group::ContactGroup group = documents::people::group::ContactGroup::Align;
    std::string context;
    friend bool operator==(const GroupContext&, const GroupContext&) = default;
};

// Each entry of contexts names its own group, so the position in the list says nothing about which
// group is meant. The type itself permits an empty list and repeated groups.
struct OnboardingCompletion {
    domain::date_value::DateValue check_in_on;
    std::vector<GroupContext> contexts;
    friend bool operator==(const OnboardingCompletion&, const OnboardingCompletion&) = default;
};
}  // namespace complete_onboarding

// The commands that name one record and nothing else.
namespace lifecycle {
// The three contact commands have the same single member but stay separate types, which lets the
// Variant of commands and its handlers tell them apart.
struct ActivateContact {
    domain_identifiers::ContactIdValue contact_id;
    friend bool operator==(const ActivateContact&, const ActivateContact&) = default;
};
struct DeactivateContact {
    domain_identifiers::ContactIdValue contact_id;
    friend bool operator==(const DeactivateContact&, const DeactivateContact&) = default;
};
struct DeleteContact {
    domain_identifiers::ContactIdValue contact_id;
    friend bool operator==(const DeleteContact&, const DeleteContact&) = default;
};
// Takes an action id where the commands above take a contact id; EndAction and DeleteAction again
// differ by type alone.
struct EndAction {
    domain_identifiers::ActionIdValue action_id;
    friend bool operator==(const EndAction&, const EndAction&) = default;
};
struct DeleteAction {
    domain_identifiers::ActionIdValue action_id;
    friend bool operator==(const DeleteAction&, const DeleteAction&) = default;
};
}  // namespace lifecycle

}  // namespace orvella::commands

// Names follow the order of the Variant: planOn for index 0, schedule for index 1. A third case
// would need the count raised as well.
ORVELLA_WIRE_VARIANT(orvella::commands::add_contact::ContactNextAction, "ContactNextAction", 2,
                     planOn, schedule);
