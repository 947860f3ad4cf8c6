/*
 * Converts the generated workload, whose records are lists of named values, into a typed workspace
 * document. Root and group texts are set first, then contacts, actions and entries are inserted,
 * each through a converter that looks its fields up by name and parses ids, dates and groups. A
 * missing field throws, while an unrecognised kind, owner or reaction falls to the last choice in
 * its converter.
 */
#include "bench/documents/typed_workspace.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "lib/variant/variant.hpp"

namespace orvella::bench::documents {

namespace {

namespace id = orvella::documents::id;
namespace work = orvella::documents::work;
using orvella::documents::people::contact::ContactDocument;
using orvella::documents::people::group::contact_group_from_str;
using orvella::documents::people::individual::IndividualId;
using orvella::documents::workspace::Stage;
using orvella::documents::workspace::WorkspaceDocument;
using orvella::temporal::date::Date;
using workload::FieldValue;
using workload::Record;
using workload::Tagged;

// Returns the first match in list order, so a repeated name yields its earlier value. The
// reference points into the caller's vector and is valid only while that vector lives unchanged.
const FieldValue& field(const std::vector<std::pair<std::string, FieldValue>>& fields,
                        std::string_view name) {
    for (const auto& [key, value] : fields) {
        if (key == name) {
            return value;
        }
    }
    throw std::logic_error("the workload has no field " + std::string(name));
}

const std::string& text(const Record& record, std::string_view name) {
    return orvella::get<std::string>(field(record.fields, name));
}

// The workload is generated, so every text parses; `value()` stops the benchmark otherwise.
template <class Id>
Id record_id(std::string_view text) {
    return Id::from_str(text).value();
}

ContactDocument contact(const Record& record) {
    ContactDocument contact;
    contact.first_name = text(record, "first_name");
    contact.last_name = text(record, "last_name");
    contact.group = contact_group_from_str(text(record, "group")).value();
    contact.context = text(record, "context");
    return contact;
}

work::action::ActionDocument action(const Record& record) {
    work::action::ActionDocument action;
    // The target text is a contact's id, so it is parsed as one before being wrapped as the
    // individual the action points to.
    action.target = IndividualId::contact(record_id<id::ContactId>(text(record, "target")));
    // Only the exact text "Event" gives Event; any other text, even "event", gives Commitment.
    action.kind = text(record, "kind") == "Event" ? work::action_kind::ActionKind::Event
                                                  : work::action_kind::ActionKind::Commitment;
    action.name = text(record, "name");
    // The schedule is a Tagged value, not a plain string, so text() does not fit it. Only its
    // value is read, as the date of a one-time action.
    const auto& once = orvella::get<Tagged>(field(record.fields, "schedule"));
    action.schedule = {work::schedule::Schedule::OneTime{Date::from_str(once.value).value()}};
    action.owner = text(record, "owner") == "Mine" ? work::action_kind::Owner::Mine
                                                   : work::action_kind::Owner::Theirs;
    return action;
}

work::entry::EntryDocument entry(const Record& record) {
    const std::string& reaction = text(record, "reaction");
    // "Negative" is tested first, then "Neutral"; whatever is left becomes Positive.
    const auto sentiment = reaction == "Negative"  ? work::reaction::Sentiment::Negative
                           : reaction == "Neutral" ? work::reaction::Sentiment::Neutral
                                                   : work::reaction::Sentiment::Positive;
    // The values go by position, so their order must follow EntryDocument; the last two stay
    // empty.
    return {record_id<id::OccurrenceId>(text(record, "occurrence")), text(record, "text"),
            sentiment, std::nullopt, std::nullopt};
}

}  // namespace

WorkspaceDocument typed_workspace(const workload::Workload& workload) {
    // Gives a copy, because the lambda's deduced return type drops the reference.
    const auto root_text = [&](const std::string& name) {
        return orvella::get<std::string>(field(workload.root_fields, name));
    };
    WorkspaceDocument workspace;
    workspace.stage = Stage::Active;
    workspace.user_first_name = root_text("user_first_name");
    workspace.user_last_name = root_text("user_last_name");
    workspace.user_context = root_text("user_context");
    for (const auto& [group, name] : orvella::documents::people::group::kContactGroupTexts) {
        // Each group has two root fields, its text plus a suffix: a text of "g" reads "g_context"
        // and "g_name".
        workspace.update_group_context(group, root_text(std::string(name) + "_context"));
        workspace.update_group_name(group, root_text(std::string(name) + "_name"));
    }
    // Ids are parsed from the records, not generated, so references between records, such as an
    // action's target, keep matching.
    for (const Record& record : workload.contacts) {
        workspace.insert_contact(record_id<id::ContactId>(record.id), contact(record));
    }
    for (const Record& record : workload.actions) {
        workspace.insert_action(record_id<id::ActionId>(record.id), action(record));
    }
    for (const Record& record : workload.entries) {
        workspace.insert_entry(record_id<id::EntryId>(record.id), entry(record));
    }
    return workspace;
}

}  // namespace orvella::bench::documents
