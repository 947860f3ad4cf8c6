/*
 * Translates a command into a DonationPlan: the name of the matching intent, its parameters as
 * texts and the lookups of the items it refers to. `donation_plan` selects a builder by the
 * command's case; the builders fill a parameter map through the shared put_ helpers and finish
 * through `plan` or `changed_item`. `removed_by` is the counterpart for commands that take an item
 * away. No state is kept between calls, and nothing is looked up or sent here.
 */
#include "app/desktop/OrvellaKit/Intents/donation_plan.hpp"

#include <map>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/desktop/OrvellaKit/Intents/entity_rows.hpp"

namespace orvella::kit::intents {
namespace {

using commands::request::CommandRequest;
using Parameters = std::map<std::string, std::string>;

// The parameter is set only when the text changed; changed to the empty text sets it empty.
void put_text(Parameters& parameters, const char* name,
              const domain::concrete_operation_value::TextOperationValue& text) {
    if (text.value()) {
        parameters[name] = *text.value();
    }
}

// Writes the parameter for false as well, so unlike a text a flag is not left out when nothing
// changed.
void put_flag(Parameters& parameters, const char* name, bool value) {
    parameters[name] = value ? "true" : "false";
}

void put_avatar(Parameters& parameters, const commands::avatar::AvatarEdit& avatar) {
    using Edit = commands::avatar::AvatarEdit;
    if (const auto* set = get_if<Edit::Set>(&avatar.value)) {
        const auto& extension = set->content.content_extension;
        // Just a file name goes in, not the picture's content: the extension "png" gives
        // "avatar.png", and no extension gives "avatar".
        parameters["avatar"] = extension ? "avatar." + *extension : "avatar";
    }
    // Written for each kind of edit. An untouched picture gives "false" and no avatar parameter; a
    // removed one gives "true" and no avatar parameter.
    put_flag(parameters, "removeAvatar", holds_alternative<Edit::Remove>(avatar.value));
}

void put_journal(Parameters& parameters, const commands::update_entry::JournalEdit& journal) {
    using Sentiment = commands::update_entry::SentimentEdit;
    using Next = commands::update_entry::JournalNextActionEdit;
    put_text(parameters, "observations", journal.observations);
    put_text(parameters, "comments", journal.comments);
    // The sentiment always gets a text, "unchanged" included, whereas unchanged observations and
    // comments are simply absent from the map.
    parameters["sentiment"] = orvella::visit(
        []<class Case>(const Case& sentiment) -> std::string {
            if constexpr (std::is_same_v<Case, Sentiment::Set>) {
                return std::string(documents::work::reaction::to_string(sentiment.sentiment));
            } else if constexpr (std::is_same_v<Case, Sentiment::Clear>) {
                return "clear";
            } else {
                return "unchanged";
            }
        },
        journal.sentiment.value);
    // The extra parameters depend on the case: scheduling "Lunch" on 2031-05-04 sets nextAction to
    // "schedule", nextDate to that day and nextTitle to "Lunch"; planLater sets no title, and the
    // two remaining outcomes set nextAction alone.
    orvella::visit(
        [&parameters]<class Case>(const Case& next) {
            if constexpr (std::is_same_v<Case, Next::Deferred>) {
                parameters["nextAction"] = "planLater";
                parameters["nextDate"] = next.date.as_str();
            } else if constexpr (std::is_same_v<Case, Next::Schedule>) {
                parameters["nextAction"] = "schedule";
                parameters["nextDate"] = next.date.as_str();
                parameters["nextTitle"] = next.name;
            } else if constexpr (std::is_same_v<Case, Next::Clear>) {
                parameters["nextAction"] = "clear";
            } else {
                parameters["nextAction"] = "unchanged";
            }
        },
        journal.next_action.value);
}

// The repetition from `starting`: its pattern and, when it has one, its last day.
void put_recurrence(Parameters& parameters, const char* first_day,
                    const commands::add_action::ActionSchedule::Recurring& recurring) {
    // The caller names the first day's parameter because a new action calls it "date" and an edit
    // calls it "starting"; the other names are the same for both. A repetition without an end
    // leaves "ending" out rather than setting it empty.
    parameters[first_day] = recurring.starting.as_str();
    parameters["repeats"] = recurring.repeats;
    if (recurring.ending) {
        parameters["ending"] = recurring.ending->as_str();
    }
}

// Collects the parts every builder ends with. `with_result` is true for changes to something that
// already exists and false for additions and the onboarding.
DonationPlan plan(std::string intent, Parameters parameters, std::vector<ItemLookup> lookups,
                  bool with_result) {
    return {{std::move(intent), std::move(parameters), {}}, std::move(lookups), with_result};
}

// A change to one item, whose result is that item.
DonationPlan changed_item(std::string intent, std::string type, std::string key,
                          std::string parameter, Parameters parameters = {}) {
    // The single lookup holds the item's type, its key and the intent's parameter it stands for:
    // DeferTask gives "Task", the task's identifier and "task".
    return plan(std::move(intent), std::move(parameters),
                {{std::move(type), std::move(key), std::move(parameter)}}, true);
}

// Groups are looked up by a key derived from the enum value, not by an identifier as contacts and
// actions are. Going through one function keeps that key the same for adding, editing and
// updating.
std::string group_key_text(documents::people::group::ContactGroup group) {
    return std::string(group_key(group));
}

DonationPlan user_plan(const commands::update_user::UserEdit& edit) {
    Parameters parameters;
    put_text(parameters, "firstName", edit.first_name);
    put_text(parameters, "lastName", edit.last_name);
    put_text(parameters, "context", edit.context);
    put_avatar(parameters, edit.avatar);
    // The lookup uses the fixed key "user", as no identifier is taken from the edit.
    return plan("UpdateUser", std::move(parameters), {{"User", "user", ""}}, true);
}

DonationPlan group_plan(const commands::update_group::GroupEdit& edit) {
    Parameters parameters;
    put_text(parameters, "name", edit.name);
    put_text(parameters, "context", edit.context);
    return changed_item("UpdateGroupContext", "Group", group_key_text(edit.group), "group",
                        std::move(parameters));
}

DonationPlan contact_edit_plan(const commands::update_contact::ContactEdit& edit) {
    Parameters parameters;
    put_text(parameters, "firstName", edit.first_name);
    put_text(parameters, "lastName", edit.last_name);
    put_text(parameters, "context", edit.context);
    put_avatar(parameters, edit.avatar);
    auto donation = changed_item("UpdateContact", "Contact", edit.contact_id.as_str(), "contact",
                                 std::move(parameters));
    // An unchanged group keeps the intent's default and costs no lookup.
    if (edit.group.value()) {
        donation.lookups.push_back({"Group", group_key_text(*edit.group.value()), "group"});
    }
    return donation;
}

DonationPlan contact_add_plan(const commands::add_contact::ContactAdd& add) {
    using Next = commands::add_contact::ContactNextAction;
    // An addition has no unchanged state, so these three are set without a test, and an empty text
    // goes in as an empty text.
    Parameters parameters{
        {"firstName", add.first_name}, {"lastName", add.last_name}, {"context", add.context}};
    put_avatar(parameters, add.avatar);
    // Parameter names belong to the intent, not to the idea behind them: the event's name is
    // "interaction" here but "nextTitle" in a journal, and "planLater" is a value of "nextStep"
    // here but of "nextAction" there.
    if (const auto* schedule = get_if<Next::Schedule>(&add.next_action.value)) {
        parameters["nextStep"] = "schedule";
        parameters["interaction"] = schedule->name;
        parameters["nextDate"] = schedule->date.as_str();
    } else {
        parameters["nextStep"] = "planLater";
        // The unchecked get relies on the next action being either Schedule or PlanOn.
        parameters["nextDate"] = get<Next::PlanOn>(add.next_action.value).date.as_str();
    }
    return plan("AddContact", std::move(parameters),
                {{"Group", group_key_text(add.group), "group"}}, false);
}

DonationPlan onboarding_plan(const commands::complete_onboarding::OnboardingCompletion& done) {
    Parameters parameters{{"checkInDate", done.check_in_on.as_str()}};
    for (const auto& context : done.contexts) {
        // Each group's context goes under a parameter name derived from the group. If a group came
        // twice, the later context would replace the earlier one.
        parameters[context_parameter(context.group)] = context.context;
    }
    return plan("CompleteOnboarding", std::move(parameters), {}, false);
}

DonationPlan action_add_plan(const commands::add_action::ActionAdd& add) {
    using Schedule = commands::add_action::ActionSchedule;
    using Target = commands::individual::IndividualTarget;
    Parameters parameters{
        {"name", add.name},
        {"owner", std::string(documents::work::action_kind::to_string(add.owner))}};
    std::vector<ItemLookup> lookups;
    // The subject says whom the action is about. A contact also needs a lookup to tell which one;
    // for the user the list stays empty.
    if (const auto* contact = get_if<Target::Contact>(&add.target.value)) {
        parameters["subject"] = "contact";
        lookups.push_back({"Contact", documents::id::to_string(contact->id), "contact"});
    } else {
        parameters["subject"] = "user";
    }
    if (const auto* recurring = get_if<Schedule::Recurring>(&add.schedule.value)) {
        put_recurrence(parameters, "date", *recurring);
    } else {
        // Relies on a schedule that is not recurring being a one-time one. Both kinds fill the
        // same "date" parameter, and a one-time action has no "repeats".
        parameters["date"] = get<Schedule::OneTime>(add.schedule.value).date.as_str();
    }
    // The kind chooses the intent instead of becoming a parameter: a commitment gives
    // RecordCommitment, any other kind gives PlanInteraction.
    const auto commitment = add.kind == documents::work::action_kind::ActionKind::Commitment;
    return plan(commitment ? "RecordCommitment" : "PlanInteraction", std::move(parameters),
                std::move(lookups), false);
}

DonationPlan action_edit_plan(const commands::update_action::ActionEdit& edit) {
    using Date = domain::concrete_operation_value::DateOperationValue;
    using Recurrence = commands::update_action::ActionRecurrenceEdit;
    Parameters parameters;
    put_text(parameters, "name", edit.name);
    // A date, owner or kind that was not changed leaves its parameter out, as put_text does for
    // the name. The recurrence further down differs and always gets a word.
    if (const auto* date = get_if<Date::Changed>(&edit.date.value)) {
        parameters["date"] = date->date.as_str();
    }
    if (edit.owner.value()) {
        parameters["owner"] = documents::work::action_kind::to_string(*edit.owner.value());
    }
    if (edit.kind.value()) {
        parameters["kind"] = documents::work::action_kind::to_string(*edit.kind.value());
    }
    if (const auto* set = get_if<Recurrence::Set>(&edit.recurrence.value)) {
        parameters["recurrence"] = "set";
        // The first day goes under "starting" because the same edit may also have set "date"
        // above; under a shared name the repetition's day would overwrite the changed date.
        put_recurrence(parameters, "starting", *set);
    } else {
        parameters["recurrence"] =
            holds_alternative<Recurrence::Remove>(edit.recurrence.value) ? "remove" : "unchanged";
    }
    return changed_item("EditAction", "Action", edit.action_id.as_str(), "action",
                        std::move(parameters));
}

DonationPlan entry_add_plan(const commands::add_entry::EntryAdd& add) {
    Parameters parameters;
    put_journal(parameters, add.journal);
    // Any disposition other than Complete is written as "draft".
    parameters["disposition"] =
        add.disposition == commands::add_entry::EntryDisposition::Complete ? "complete" : "draft";
    // The item looked up is the occurrence being journaled, since the command names that one and
    // no entry.
    return plan("JournalOccurrence", std::move(parameters),
                {{"Occurrence", add.occurrence_id.as_str(), "occurrence"}}, false);
}

// Shared by EditEntry and CompleteEntry, which both carry an entry identifier and a journal edit,
// so their plans differ in the intent's name alone.
DonationPlan entry_plan(std::string intent, const domain_identifiers::EntryIdValue& entry,
                        const commands::update_entry::JournalEdit& journal) {
    Parameters parameters;
    put_journal(parameters, journal);
    return changed_item(std::move(intent), "Entry", entry.as_str(), "entry", std::move(parameters));
}

}  // namespace

std::optional<DonationPlan> donation_plan(const CommandRequest& command) {
    return orvella::visit(
        []<class Case>(const Case& request) -> std::optional<DonationPlan> {
            // The choice has to be made with `if constexpr`: members such as `edit`, `add` or
            // `target` exist in some cases and not in others, and just the chosen branch is
            // compiled for each case.
            if constexpr (std::is_same_v<Case, CommandRequest::UpdateUser>) {
                return user_plan(request.edit);
            } else if constexpr (std::is_same_v<Case, CommandRequest::UpdateGroup>) {
                return group_plan(request.edit);
            } else if constexpr (std::is_same_v<Case, CommandRequest::UpdateContact>) {
                return contact_edit_plan(request.edit);
            } else if constexpr (std::is_same_v<Case, CommandRequest::AddContact>) {
                return contact_add_plan(request.add);
            } else if constexpr (std::is_same_v<Case, CommandRequest::CompleteOnboarding>) {
                return onboarding_plan(request.completion);
            } else if constexpr (std::is_same_v<Case, CommandRequest::AddAction>) {
                return action_add_plan(request.add);
            } else if constexpr (std::is_same_v<Case, CommandRequest::UpdateAction>) {
                return action_edit_plan(request.edit);
            } else if constexpr (std::is_same_v<Case, CommandRequest::RescheduleOccurrence>) {
                return changed_item("RescheduleOccurrence", "Occurrence",
                                    request.reschedule.occurrence_id.as_str(), "occurrence",
                                    {{"date", request.reschedule.date.as_str()}});
            } else if constexpr (std::is_same_v<Case, CommandRequest::DeferTask>) {
                return changed_item("DeferTask", "Task", request.deferral.task_id.as_str(), "task",
                                    {{"date", request.deferral.date.as_str()}});
            } else if constexpr (std::is_same_v<Case, CommandRequest::AddEntry>) {
                return entry_add_plan(request.add);
            } else if constexpr (std::is_same_v<Case, CommandRequest::UpdateEntry>) {
                return entry_plan("EditEntry", request.edit.entry_id, request.edit.journal);
            } else if constexpr (std::is_same_v<Case, CommandRequest::CompleteEntry>) {
                return entry_plan("CompleteEntry", request.completion.entry_id,
                                  request.completion.journal);
            } else if constexpr (std::is_same_v<Case, CommandRequest::ActivateContact>) {
                return changed_item("ActivateContact", "Contact",
                                    request.target.contact_id.as_str(), "contact");
            } else if constexpr (std::is_same_v<Case, CommandRequest::DeactivateContact>) {
                return changed_item("DeactivateContact", "Contact",
                                    request.target.contact_id.as_str(), "contact");
            } else if constexpr (std::is_same_v<Case, CommandRequest::EndAction>) {
                // Ending counts as a change with the action as its result, unlike deleting, which
                // `removed_by` reports.
                return changed_item("EndAction", "Action", request.target.action_id.as_str(),
                                    "action");
            } else {
                // Commands without a branch above have no plan, DeleteContact, DeleteAction and
                // SkipOccurrence among them. A newly added command also compiles without a branch
                // and lands here until it is given one.
                return std::nullopt;
            }
        },
        command.value);
}

// Covers three commands for which `donation_plan` gives none, so no command yields both a plan and
// a removed item. The type names and identifier texts are formed as in the lookups above; for
// other commands the result is empty.
std::optional<EntityReference> removed_by(const CommandRequest& command) {
    if (const auto* deleted = get_if<CommandRequest::DeleteContact>(&command.value)) {
        return EntityReference{"Contact", deleted->target.contact_id.as_str()};
    }
    if (const auto* deleted = get_if<CommandRequest::DeleteAction>(&command.value)) {
        return EntityReference{"Action", deleted->target.action_id.as_str()};
    }
    if (const auto* skipped = get_if<CommandRequest::SkipOccurrence>(&command.value)) {
        return EntityReference{"Occurrence", skipped->skip.occurrence_id.as_str()};
    }
    return std::nullopt;
}

}  // namespace orvella::kit::intents
