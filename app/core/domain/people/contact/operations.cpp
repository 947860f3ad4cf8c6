/*
 * Carries out the operations on a single contact: adding or editing, changing the avatar,
 * removing, deactivating and activating. Each `fulfill` changes the writer's document directly and
 * returns an error when a step refuses, and each `apply` hands the operation to the writer. The
 * `transaction_impact` methods work from the document before the change and name the scopes that
 * go stale, so they have to be kept in step with what the matching `fulfill` writes.
 */
#include "app/core/domain/people/contact/operations.hpp"

#include <utility>

#include "app/core/domain/workspace/writer.hpp"
#include "lib/log/log.hpp"

namespace orvella::domain::people::contact {

namespace {

using documents::people::contact::ContactDocument;
using documents::people::contact::ContactLifecycle;
using documents::people::individual::IndividualId;
using documents::workspace::ContactUpdate;
using operations::TransactionImpact;

constexpr const char* kLogTarget = "domain::people::contact";

// The contact, and the group it is stored in when the document holds it.
TransactionImpact contact_impact(const WorkspaceDocument& before, const ContactId& contact_id) {
    // The contact's own scope is named even when the document does not hold it; only the group
    // depends on finding the stored record.
    TransactionImpact impact = TransactionImpact::for_individual(IndividualId::contact(contact_id));
    if (const auto found = before.contacts.find(contact_id); found != before.contacts.end()) {
        impact = std::move(impact).merged(TransactionImpact::for_group(found->second.group));
    }
    return impact;
}

// A lifecycle change: the contact's summary, and its work, which the change closes out or
// plans anew.
TransactionImpact lifecycle_impact(const ContactId& contact_id) {
    // Neither the group nor the whole individual is named, since a lifecycle change leaves the
    // contact in its group.
    return TransactionImpact::for_contact_details(contact_id)
        .merged(TransactionImpact::for_work(IndividualId::contact(contact_id)));
}

// The document's own error names a missing value; the domain names the contact.
Result<operations::Nothing, error::Error> update_existing(WorkspaceDocument& document,
                                                          const ContactId& contact_id,
                                                          ContactUpdate update) {
    // Whatever failure the document reports comes out as ContactNotFound with this identifier.
    if (!document.update_contact(contact_id, std::move(update))) {
        return error::refuse(error::Error::ContactNotFound{contact_id});
    }
    return operations::Nothing{};
}

}  // namespace

namespace upsert {

// Adds a contact when there is no `contact_id`, and otherwise edits the one named. Adding always
// creates a next step; editing does so only with `replace_next_action`, after clearing the work
// the contact had.
Result<UpsertedContact, error::Error> UpsertContactOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    WorkspaceDocument& document = writer.document();
    if (!contact_id) {
        // The identifier is chosen before the operation runs, which lets `transaction_impact` name
        // the new contact while the document does not yet hold it.
        const ContactId new_id = added_id;
        ORVELLA_LOG_INFO(kLogTarget, "inserting contact " + documents::id::to_string(new_id));
        document.insert_contact(new_id, ContactDocument{.first_name = std::move(first_name),
                                                        .last_name = std::move(last_name),
                                                        .group = group,
                                                        .lifecycle = ContactLifecycle::Active,
                                                        .context = std::move(context),
                                                        .avatar = std::move(avatar)});
        // Comes after the insert, so the document already holds the contact the next step is for.
        auto created = create_next_artifact(document, new_id, next_action, today);
        if (!created) {
            return Unexpected(std::move(created).error());
        }
        return UpsertedContact{new_id, std::move(*created)};
    }
    const ContactId id = *contact_id;
    ORVELLA_LOG_INFO(kLogTarget,
                     "updating contact " + documents::id::to_string(id) + " via upsert");
    // Checked before the first write, so a refusal here leaves the document untouched. An edit
    // that keeps the next action skips this check and does not ask for an active contact.
    if (replace_next_action) {
        const auto found = document.contacts.find(id);
        if (found == document.contacts.end()) {
            return error::refuse(error::Error::ContactNotFound{id});
        }
        if (found->second.lifecycle != ContactLifecycle::Active) {
            return error::refuse(error::Error::ContactInactive{id});
        }
    }
    if (auto updated = update_existing(document, id,
                                       {.first_name = std::move(first_name),
                                        .last_name = std::move(last_name),
                                        .group = group,
                                        .context = std::move(context)});
        !updated) {
        return Unexpected(std::move(updated).error());
    }
    if (!replace_next_action) {
        // The empty second value tells the caller that no new action or deferral was created.
        return UpsertedContact{id, std::nullopt};
    }
    // Drawn up before the new next step exists, so the plan covers only earlier work and cannot
    // take the new step with it.
    auto plan = contact_delete_plan(document, id);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    // Passes false where RemoveContactOperation passes true: here the contact stays and gets its
    // new next step just below.
    apply_contact_delete_plan(document, id, *plan, false);
    auto created = create_next_artifact(document, id, next_action, today);
    if (!created) {
        return Unexpected(std::move(created).error());
    }
    return UpsertedContact{id, std::move(*created)};
}

// Mirrors the paths of `fulfill`: a new contact, an unknown one, and an edit that may also move
// the contact or replace its work.
TransactionImpact UpsertContactOperation::transaction_impact(
    const WorkspaceDocument& before) const {
    // A new contact brings a summary, a first piece of work and one more member for its group, so
    // all three are named.
    if (!contact_id) {
        return TransactionImpact::for_contact_details(added_id)
            .merged(TransactionImpact::for_work(IndividualId::contact(added_id)))
            .merged(TransactionImpact::for_group(group));
    }
    const auto stored = before.contacts.find(*contact_id);
    // `fulfill` will refuse this contact, so the impact comes down to the contact's own scope,
    // with no group to add.
    if (stored == before.contacts.end()) {
        return contact_impact(before, *contact_id);
    }
    auto impact = TransactionImpact::for_contact_details(*contact_id);
    // A move makes two groups stale, the one left and the one joined. An edit that keeps the group
    // names neither.
    if (stored->second.group != group) {
        impact = std::move(impact)
                     .merged(TransactionImpact::for_group(stored->second.group))
                     .merged(TransactionImpact::for_group(group));
    }
    // Without a replacement the contact's work is not touched, so its Work scope is left out.
    if (replace_next_action) {
        impact = std::move(impact).merged(
            TransactionImpact::for_work(IndividualId::contact(*contact_id)));
    }
    return impact;
}

Result<operations::AppliedOperation<UpsertedContact>, error::Error> UpsertContactOperation::apply(
    workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) && {
    // `edit_day` goes to the writer, while the operation's own `today` is the day its next step is
    // planned from; the two are passed separately.
    return writer.apply_typed(std::move(*this), edit_day);
}

}  // namespace upsert

namespace update {

// Builds the operation by position, so the values must follow the order in which the members are
// declared. The empty braces leave the member between the context and the identifier at its
// default.
UpdateContactOperation UpdateContactOperation::patch(ContactId contact_id, TextPatch first_name,
                                                     TextPatch last_name,
                                                     documents::OperationValue<ContactGroup> group,
                                                     TextPatch context) {
    return {std::move(first_name),
            std::move(last_name),
            std::move(group),
            std::move(context),
            {},
            contact_id};
}

UpdateContactOperation UpdateContactOperation::move_group(ContactId contact_id,
                                                          ContactGroup group) {
    // The group is the only value marked as changed; the texts are passed as default patches.
    return patch(contact_id, {}, {}, documents::OperationValue<ContactGroup>::changed(group), {});
}

Result<operations::Nothing, error::Error> UpdateContactOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    ORVELLA_LOG_INFO(kLogTarget, "updating contact " + documents::id::to_string(contact_id));
    return update_existing(writer.document(), contact_id,
                           {.first_name = std::move(first_name).into_value(),
                            .last_name = std::move(last_name).into_value(),
                            .group = std::move(group).into_value(),
                            .context = std::move(context).into_value(),
                            .avatar = std::move(avatar).into_value()});
}

// A move into another group names the contact's details and both groups, and an edit without a
// move names the details alone. A "move" into the group it is already in takes the second path:
// for align that gives the contact's own scope and Group(align), which is added twice but held
// once.
TransactionImpact UpdateContactOperation::transaction_impact(
    const WorkspaceDocument& before) const {
    // The contact keeps its work whatever of these changes. Otherwise (a contact the document
    // lacks, or a move to the group it is in): the contact, its group and the one named.
    const auto stored = before.contacts.find(contact_id);
    const auto& moved_to = group.value();
    // The negated part is true when no group is named or when the named one differs from the
    // stored one.
    if (stored != before.contacts.end() && !(moved_to && *moved_to == stored->second.group)) {
        auto impact = TransactionImpact::for_contact_details(contact_id);
        if (moved_to) {
            impact = std::move(impact)
                         .merged(TransactionImpact::for_group(stored->second.group))
                         .merged(TransactionImpact::for_group(*moved_to));
        }
        return impact;
    }
    TransactionImpact impact = contact_impact(before, contact_id);
    // For a contact the document lacks, this is the only group named, as there is no stored one to
    // find.
    if (moved_to) {
        impact = std::move(impact).merged(TransactionImpact::for_group(*moved_to));
    }
    return impact;
}

Result<operations::AppliedOperation<operations::Nothing>, error::Error>
UpdateContactOperation::apply(workspace::WorkspaceWriter& writer, temporal::date::Date today) && {
    return writer.apply_typed(std::move(*this), today);
}

}  // namespace update

namespace avatar {

Result<operations::Nothing, error::Error> SetContactAvatarOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    return update_existing(writer.document(), contact_id, {.avatar = std::move(avatar)});
}

TransactionImpact SetContactAvatarOperation::transaction_impact(
    const WorkspaceDocument& before) const {
    // ContactDetails covers names, context, group and lifecycle but does not mention the avatar,
    // so the contact's whole scope and its stored group are named instead.
    return contact_impact(before, contact_id);
}

}  // namespace avatar

namespace remove {

Result<operations::Nothing, error::Error> RemoveContactOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    // The plan is complete before anything is removed, so a refusal at this point leaves the
    // document as it was.
    auto plan = contact_delete_plan(writer.document(), contact_id);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    ORVELLA_LOG_INFO(kLogTarget, "removing contact " + documents::id::to_string(contact_id) +
                                     " and their work artifacts");
    // The final true takes the contact itself away along with its work; the upsert passes false to
    // keep it.
    apply_contact_delete_plan(writer.document(), contact_id, *plan, true);
    return operations::Nothing{};
}

Result<operations::AppliedOperation<operations::Nothing>, error::Error>
RemoveContactOperation::apply(workspace::WorkspaceWriter& writer, temporal::date::Date today) && {
    return writer.apply_typed(std::move(*this), today);
}

}  // namespace remove

namespace deactivate {

operations::TransactionImpact DeactivateContactOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument&) const {
    // The scopes depend on the identifier alone, so the document is not consulted and an unknown
    // contact gets the same answer.
    return lifecycle_impact(contact_id);
}

Result<ContactDeactivateImpact, error::Error> DeactivateContactOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    // Read before the deactivation changes anything.
    const work::WorkLinks& links = writer.links_before();
    // Uses the links the writer already has, whereas the preview in `contact_deactivate_impact`
    // calls the form that takes only a document and a contact.
    auto impact = deactivate_contact(writer.document(), links, contact_id);
    if (!impact) {
        return impact;
    }
    // Reached only on success, so a refused deactivation leaves no such entry in the log.
    ORVELLA_LOG_INFO(kLogTarget, "contact deactivated",
                     {{"contact_id", documents::id::to_string(contact_id)},
                      {"deleted_actions", impact->deleted_actions},
                      {"ended_actions", impact->ended_actions},
                      {"tasks", impact->tasks}});
    return impact;
}

Result<operations::AppliedOperation<ContactDeactivateImpact>, error::Error>
DeactivateContactOperation::apply(workspace::WorkspaceWriter& writer,
                                  temporal::date::Date today) && {
    return writer.apply_typed(std::move(*this), today);
}

}  // namespace deactivate

namespace activate {

operations::TransactionImpact ActivateContactOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument&) const {
    // The same scopes as for deactivation, since activating changes the contact's summary and
    // plans work for it.
    return lifecycle_impact(contact_id);
}

Result<ContactActivateImpact, error::Error> ActivateContactOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    // Read before the activation changes anything.
    const work::WorkLinks& links = writer.links_before();
    // `next_action` and `today` are members of the operation and settle the step planned for the
    // contact on its return.
    auto impact = activate_contact(writer.document(), links, contact_id, next_action, today);
    if (!impact) {
        return impact;
    }
    return impact;
}

Result<operations::AppliedOperation<ContactActivateImpact>, error::Error>
ActivateContactOperation::apply(workspace::WorkspaceWriter& writer,
                                temporal::date::Date edit_day) && {
    // The writer gets `edit_day`, which need not be the `today` stored in the operation.
    return writer.apply_typed(std::move(*this), edit_day);
}

}  // namespace activate

}  // namespace orvella::domain::people::contact
