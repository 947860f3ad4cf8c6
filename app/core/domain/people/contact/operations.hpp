// Adding, changing and removing contacts. None of these changes a contact's lifecycle: only
// activation and deactivation do.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/workspace/operation_value.hpp"
#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/people/contact/next_step.hpp"
#include "app/core/domain/people/contact/plans.hpp"

namespace orvella::domain::people::contact {

using documents::assets::WorkspaceAssetReference;
using documents::people::group::ContactGroup;
using TextPatch = documents::OperationValue<std::string>;

struct UpsertedContact {
    ContactId contact_id;
    std::optional<CreatedNextArtifact> created;
    friend bool operator==(const UpsertedContact&, const UpsertedContact&) = default;
};

namespace upsert {

// Adds a contact with its first next step (no id), or rewrites an existing one; on a copy, so
// a refused next step leaves no contact behind.
struct UpsertContactOperation {
    using Output = UpsertedContact;

    std::string first_name;
    std::string last_name;
    std::string context;
    ContactNextStep next_action;
    std::optional<WorkspaceAssetReference> avatar;
    ContactGroup group = ContactGroup::Align;
    temporal::date::Date today;
    std::optional<ContactId> contact_id;
    // Only read for an existing contact: its open work is replaced by the new next step.
    bool replace_next_action = false;
    // The id a contact added takes, drawn with the operation so that its impact names the
    // contact before it exists. Not read for an existing contact.
    ContactId added_id = ContactId::generate();

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // An added contact: its details, its work and its group. An existing one: its details, its
    // work when replaced, and its old and new groups when it moves.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) &&;
};

}  // namespace upsert

namespace update {

struct UpdateContactOperation {
    using Output = operations::Nothing;

    TextPatch first_name;
    TextPatch last_name;
    documents::OperationValue<ContactGroup> group;
    TextPatch context;
    documents::OperationValue<std::optional<WorkspaceAssetReference>> avatar;
    ContactId contact_id;

    static UpdateContactOperation patch(ContactId contact_id, TextPatch first_name,
                                        TextPatch last_name,
                                        documents::OperationValue<ContactGroup> group,
                                        TextPatch context);
    static UpdateContactOperation move_group(ContactId contact_id, ContactGroup group);

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // Names, group, context and avatar only: never the lifecycle.
    bool leaves_work_alone() const { return true; }
    // The contact's details, and a new group with its stored one. A move to its own group: the
    // contact and its group.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

}  // namespace update

namespace avatar {

// Applied only through the operation enum.
struct SetContactAvatarOperation {
    using Output = operations::Nothing;

    std::optional<WorkspaceAssetReference> avatar;
    ContactId contact_id;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    bool leaves_work_alone() const { return true; }
};

}  // namespace avatar

namespace remove {

// Removal is final: the contact goes with every record of its work. Refused once history exists.
struct RemoveContactOperation {
    using Output = operations::Nothing;

    ContactId contact_id;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

}  // namespace remove

namespace deactivate {

struct DeactivateContactOperation {
    using Output = ContactDeactivateImpact;

    ContactId contact_id;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // The contact's details and work.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

}  // namespace deactivate

namespace activate {

struct ActivateContactOperation {
    using Output = ContactActivateImpact;

    ContactNextStep next_action;
    ContactId contact_id;
    temporal::date::Date today;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // The contact's details and work.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) &&;
};

}  // namespace activate

}  // namespace orvella::domain::people::contact
