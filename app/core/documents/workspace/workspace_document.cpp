/*
 * Edits one workspace in memory and, while a log is attached, leaves in it the state from before
 * the edits. The edit methods share one order: the old record or the own fields are noted first
 * and changed second, since a later note would hold the new value. Only the first note for an
 * identifier, or for the own fields, is kept, so the log tells how the document stood before its
 * first logged edit. Without a log the edits work the same and note nothing.
 */
#include "app/core/documents/workspace/workspace_document.hpp"

#include <string>
#include <utility>

#include "app/core/documents/workspace/update_slot.hpp"

namespace orvella::documents::workspace {

namespace {

using people::group::ContactGroup;

// Notes the record as it is unless the attached log already holds it.
template <class Before, class Records, class Id>
void note_record(WorkspaceEditLog* log, Before WorkspaceEditLog::*before, const Records& records,
                 const Id& id) {
    // A second note would replace the oldest state by a later one: for a task inserted and then
    // updated under one log, the insert notes none and the update stops here, so the log still
    // says the task was absent before.
    if (log == nullptr || (log->*before).contains(id)) {
        return;
    }
    // An absent record is noted as none rather than skipped, which tells an insert apart from an
    // identifier never touched. A present one is copied, so the edit that follows does not change
    // the note.
    const auto found = records.find(id);
    (log->*before)
        .emplace(id, found == records.end() ? std::nullopt : std::optional(found->second));
}

// Finds the record once and edits it in place.
template <class Records, class Id, class Apply>
EditResult update_record(Records& records, const Id& id, std::string_view kind, Apply&& apply) {
    const auto found = records.find(id);
    if (found == records.end()) {
        // Callers pass the kind with its trailing space, which is all that separates it from the
        // identifier in the message.
        return Unexpected{
            primitives::error::Error::missing_value(std::string(kind) + to_string(id))};
    }
    // Runs at most once, so the callers' lambdas may move out of the update they capture by
    // reference.
    apply(found->second);
    return {};
}

// Yields a pointer to member, which names the field without a document; the caller binds it with
// this->* and writes through it. Network leaves the switch by break and shares the final return,
// so a field is returned on every path.
std::string WorkspaceDocument::*name_field(ContactGroup group) {
    switch (group) {
        case ContactGroup::Align:
            return &WorkspaceDocument::align_name;
        case ContactGroup::Partner:
            return &WorkspaceDocument::partner_name;
        case ContactGroup::Guide:
            return &WorkspaceDocument::guide_name;
        case ContactGroup::Network:
            break;
    }
    return &WorkspaceDocument::network_name;
}

std::string WorkspaceDocument::*context_field(ContactGroup group) {
    switch (group) {
        case ContactGroup::Align:
            return &WorkspaceDocument::align_context;
        case ContactGroup::Partner:
            return &WorkspaceDocument::partner_context;
        case ContactGroup::Guide:
            return &WorkspaceDocument::guide_context;
        case ContactGroup::Network:
            break;
    }
    return &WorkspaceDocument::network_context;
}

}  // namespace

WorkspaceDocument WorkspaceDocument::for_new_user(
    std::string_view first_name, std::string_view last_name,
    const std::array<std::string, 4>& group_contexts) {
    WorkspaceDocument workspace;
    workspace.user_first_name = first_name;
    workspace.user_last_name = last_name;
    // Must follow the order in which group_contexts is filled, not the order of the fields in the
    // struct: group_contexts[1] goes to Partner, though partner_context is declared before
    // align_context.
    const std::array groups{ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide,
                            ContactGroup::Network};
    for (std::size_t index = 0; index < groups.size(); ++index) {
        workspace.*context_field(groups[index]) = group_contexts[index];
    }
    return workspace;
}

// The first edit of a field outside the collections stores a copy of all those fields, even if it
// changes just one. With update_stage followed by update_user, the second call finds own_fields
// set and returns, so the copy holds the old stage and the old names.
void WorkspaceDocument::note_own_fields() {
    WorkspaceEditLog* log = edit_log.get();
    if (log == nullptr || log->own_fields) {
        return;
    }
    // Copied without the collections, which are moved aside and back, and without the log.
    WorkspaceDocument fields;
    // Until the second group of swaps the workspace has empty collections, so nothing may read it
    // in between. A collection added to the struct belongs in both groups: left out of both, it
    // would be copied whole with the fields; left out of the second, it would be lost with the
    // local.
    std::swap(fields.contacts, contacts);
    std::swap(fields.actions, actions);
    std::swap(fields.occurrences, occurrences);
    std::swap(fields.tasks, tasks);
    std::swap(fields.entries, entries);
    auto copy = std::make_shared<WorkspaceDocument>(*this);
    copy->edit_log = {};
    std::swap(fields.contacts, contacts);
    std::swap(fields.actions, actions);
    std::swap(fields.occurrences, occurrences);
    std::swap(fields.tasks, tasks);
    std::swap(fields.entries, entries);
    log->own_fields = std::move(copy);
}

void WorkspaceDocument::update_stage(Stage new_stage) {
    note_own_fields();
    stage = new_stage;
}

void WorkspaceDocument::update_user(UserUpdate update) {
    note_own_fields();
    replace_if_present(user_first_name, update.first_name);
    replace_if_present(user_last_name, update.last_name);
    replace_if_present(user_context, update.context);
    replace_if_present(user_avatar, update.avatar);
}

void WorkspaceDocument::update_group_name(ContactGroup group, std::string name) {
    note_own_fields();
    this->*name_field(group) = std::move(name);
}

void WorkspaceDocument::update_group_context(ContactGroup group, std::string context) {
    note_own_fields();
    this->*context_field(group) = std::move(context);
}

void WorkspaceDocument::insert_contact(const id::ContactId& id,
                                       people::contact::ContactDocument contact) {
    note_record(edit_log.get(), &WorkspaceEditLog::contacts, contacts, id);
    contacts.insert_or_assign(id, std::move(contact));
}

void WorkspaceDocument::remove_contact(const id::ContactId& id) {
    note_record(edit_log.get(), &WorkspaceEditLog::contacts, contacts, id);
    contacts.erase(id);
}

EditResult WorkspaceDocument::update_contact(const id::ContactId& id, ContactUpdate update) {
    // Noted before the lookup, so a failed update of an absent contact still enters none for it in
    // the log, while the contacts stay as they are.
    note_record(edit_log.get(), &WorkspaceEditLog::contacts, contacts, id);
    return update_record(contacts, id, "contact ", [&](people::contact::ContactDocument& contact) {
        contact.apply_update(std::move(update));
    });
}

void WorkspaceDocument::insert_action(const id::ActionId& id,
                                      documents::work::action::ActionDocument action) {
    note_record(edit_log.get(), &WorkspaceEditLog::actions, actions, id);
    actions.insert_or_assign(id, std::move(action));
}

void WorkspaceDocument::remove_action(const id::ActionId& id) {
    // After the erase the old action could no longer be found, and the log would record it as
    // absent.
    note_record(edit_log.get(), &WorkspaceEditLog::actions, actions, id);
    actions.erase(id);
}

EditResult WorkspaceDocument::update_action(const id::ActionId& id, work::ActionUpdate update) {
    note_record(edit_log.get(), &WorkspaceEditLog::actions, actions, id);
    return update_record(actions, id, "action ",
                         [&](documents::work::action::ActionDocument& action) {
                             replace_if_present(action.target, update.target);
                             replace_if_present(action.kind, update.kind);
                             replace_if_present(action.name, update.name);
                             replace_if_present(action.schedule, update.schedule);
                             replace_if_present(action.owner, update.owner);
                         });
}

void WorkspaceDocument::insert_occurrence(
    const id::OccurrenceId& id, documents::work::occurrence::OccurrenceDocument occurrence) {
    note_record(edit_log.get(), &WorkspaceEditLog::occurrences, occurrences, id);
    occurrences.insert_or_assign(id, std::move(occurrence));
}

void WorkspaceDocument::remove_occurrence(const id::OccurrenceId& id) {
    note_record(edit_log.get(), &WorkspaceEditLog::occurrences, occurrences, id);
    occurrences.erase(id);
}

EditResult WorkspaceDocument::update_occurrence(const id::OccurrenceId& id,
                                                work::OccurrenceUpdate update) {
    note_record(edit_log.get(), &WorkspaceEditLog::occurrences, occurrences, id);
    return update_record(occurrences, id, "occurrence ",
                         [&](documents::work::occurrence::OccurrenceDocument& occurrence) {
                             replace_if_present(occurrence.target, update.target);
                             replace_if_present(occurrence.kind, update.kind);
                             replace_if_present(occurrence.name, update.name);
                             replace_if_present(occurrence.owner, update.owner);
                             replace_if_present(occurrence.date, update.date);
                             replace_if_present(occurrence.state, update.state);
                         });
}

void WorkspaceDocument::insert_task(const id::TaskId& id,
                                    documents::work::task::TaskDocument task) {
    note_record(edit_log.get(), &WorkspaceEditLog::tasks, tasks, id);
    tasks.insert_or_assign(id, std::move(task));
}

void WorkspaceDocument::remove_task(const id::TaskId& id) {
    note_record(edit_log.get(), &WorkspaceEditLog::tasks, tasks, id);
    tasks.erase(id);
}

EditResult WorkspaceDocument::update_task(const id::TaskId& id, TaskUpdate update) {
    note_record(edit_log.get(), &WorkspaceEditLog::tasks, tasks, id);
    return update_record(tasks, id, "task ", [&](documents::work::task::TaskDocument& task) {
        replace_if_present(task.due, update.due);
        replace_if_present(task.completed_at, update.completed_at);
    });
}

void WorkspaceDocument::insert_entry(const id::EntryId& id,
                                     documents::work::entry::EntryDocument entry) {
    note_record(edit_log.get(), &WorkspaceEditLog::entries, entries, id);
    entries.insert_or_assign(id, std::move(entry));
}

void WorkspaceDocument::remove_entry(const id::EntryId& id) {
    note_record(edit_log.get(), &WorkspaceEditLog::entries, entries, id);
    entries.erase(id);
}

EditResult WorkspaceDocument::update_entry(const id::EntryId& id, work::EntryUpdate update) {
    note_record(edit_log.get(), &WorkspaceEditLog::entries, entries, id);
    return update_record(entries, id, "entry ", [&](documents::work::entry::EntryDocument& entry) {
        // Entries, like contacts, merge the update by a method of their own instead of slot by
        // slot here; the captured update is spent by the move.
        entry.apply_update(std::move(update));
    });
}

}  // namespace orvella::documents::workspace
