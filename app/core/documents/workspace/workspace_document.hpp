// The typed form of one user's whole workspace. Readers read its fields directly; writers go
// through the edit methods. It owns everything in it: copies share nothing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/documents/id.hpp"
#include "app/core/documents/people/contact.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/work/action.hpp"
#include "app/core/documents/work/entry.hpp"
#include "app/core/documents/work/occurrence.hpp"
#include "app/core/documents/work/task.hpp"
#include "app/core/documents/workspace/contact_update.hpp"
#include "app/core/documents/workspace/edit_log.hpp"
#include "app/core/documents/workspace/updates.hpp"
#include "app/core/documents/workspace/version.hpp"
#include "app/core/documents/workspace/work/entry_update.hpp"
#include "app/core/documents/workspace/work/updates.hpp"
#include "app/core/primitives/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::documents::workspace {

using EditResult = Result<void, primitives::error::Error>;

// Fields in the order they are stored; the partner group's fields come before the align
// group's here, although the groups themselves are ordered align, partner, guide, network.
struct WorkspaceDocument {
    WorkspaceDocumentVersion version = kCurrentSchemaVersion;
    Stage stage = Stage::Onboarding;
    std::string user_first_name;
    std::string user_last_name;
    std::optional<assets::WorkspaceAssetReference> user_avatar;
    std::string user_context;
    std::string partner_context;
    std::string align_context;
    std::string guide_context;
    std::string network_context;
    std::string partner_name;
    std::string align_name;
    std::string guide_name;
    std::string network_name;
    people::contact::Contacts contacts;
    std::unordered_map<id::ActionId, documents::work::action::ActionDocument> actions;
    std::unordered_map<id::OccurrenceId, documents::work::occurrence::OccurrenceDocument>
        occurrences;
    documents::work::task::Tasks tasks;
    documents::work::entry::Entries entries;
    // Where the edit methods note their changes while a log is attached (see LoggedEdits).
    WorkspaceEditLogSlot edit_log;

    // A new user's workspace: version 1, onboarding, the given names, the default context of
    // each group given in group order (align, partner, guide, network), empty group names and
    // no records.
    static WorkspaceDocument for_new_user(std::string_view first_name, std::string_view last_name,
                                          const std::array<std::string, 4>& group_contexts);

    void update_stage(Stage new_stage);
    void update_user(UserUpdate update);
    void update_group_name(people::group::ContactGroup group, std::string name);
    void update_group_context(people::group::ContactGroup group, std::string context);

    // Inserting replaces a record stored under the same identifier; removing an absent one does
    // nothing. Updating an absent record fails with the missing value named by the record kind
    // and identifier ("contact <id>", ...) and changes nothing.
    void insert_contact(const id::ContactId& id, people::contact::ContactDocument contact);
    void remove_contact(const id::ContactId& id);
    EditResult update_contact(const id::ContactId& id, ContactUpdate update);

    void insert_action(const id::ActionId& id, documents::work::action::ActionDocument action);
    void remove_action(const id::ActionId& id);
    EditResult update_action(const id::ActionId& id, work::ActionUpdate update);

    void insert_occurrence(const id::OccurrenceId& id,
                           documents::work::occurrence::OccurrenceDocument occurrence);
    void remove_occurrence(const id::OccurrenceId& id);
    EditResult update_occurrence(const id::OccurrenceId& id, work::OccurrenceUpdate update);

    void insert_task(const id::TaskId& id, documents::work::task::TaskDocument task);
    void remove_task(const id::TaskId& id);
    EditResult update_task(const id::TaskId& id, TaskUpdate update);

    void insert_entry(const id::EntryId& id, documents::work::entry::EntryDocument entry);
    void remove_entry(const id::EntryId& id);
    EditResult update_entry(const id::EntryId& id, work::EntryUpdate update);

    friend bool operator==(const WorkspaceDocument&, const WorkspaceDocument&) = default;

  private:
    // Keeps the own fields as they are in the attached log, unless it holds them already.
    void note_own_fields();
};

}  // namespace orvella::documents::workspace
