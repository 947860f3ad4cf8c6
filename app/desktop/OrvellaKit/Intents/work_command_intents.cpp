// The command intents about work: planning an interaction or a commitment, editing an action,
// rescheduling and skipping an occurrence, deferring a task, and recording, editing and completing
// a journal entry.
#include <array>
#include <utility>

#include "app/desktop/OrvellaKit/Intents/command_intents.hpp"

namespace orvella::kit::intents {
namespace {

using commands::request::CommandRequest;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using domain::concrete_operation_value::ActionKindOperationValue;
using domain::concrete_operation_value::DateOperationValue;
using domain::concrete_operation_value::OwnerOperationValue;
using domain::date_value::DateValue;
using localization::Locale;
using Built = Result<CommandRequest, IntentError>;
namespace update_entry = commands::update_entry;
namespace update_action = commands::update_action;

// Every text other than "theirs" means Mine, so callers check that an owner was given before they
// call this.
Owner owner_of(const std::string& choice) {
    return choice == "theirs" ? Owner::Theirs : Owner::Mine;
}

// The next action of a journal entry: unchanged and clear read nothing more; a follow-up needs
// its day, an event its day and then a name that is not blank.
Result<update_entry::JournalNextActionEdit, IntentError> journal_next_action(
    const IntentArguments& arguments, Locale locale) {
    using Edit = update_entry::JournalNextActionEdit;
    // The outer result carries a refusal of the choice itself, the inner optional tells whether it
    // was given. An omitted choice counts as "unchanged".
    auto step = arguments.choice("nextAction");
    if (!step) {
        return refuse(step.error(), locale);
    }
    const auto chosen = step->value_or("unchanged");
    if (chosen == "unchanged") {
        return Edit{Edit::Unchanged{}};
    }
    if (chosen == "clear") {
        return Edit{Edit::Clear{}};
    }
    auto date = arguments.day("nextDate");
    if (!date) {
        return refuse(date.error(), locale);
    }
    if (!*date) {
        return Unexpected(needs_value("nextDate", {}, locale));
    }
    // A deferred action needs no name, so nextTitle is not read for it. Every choice still left
    // after this point is treated as a scheduled event.
    if (chosen == "planLater") {
        return Edit{Edit::Deferred{**date}};
    }
    auto title = arguments.text("nextTitle");
    if (!title) {
        return refuse(title.error(), locale);
    }
    // The dereference of the title below relies on this check to turn away an absent title as well
    // as a blank one.
    if (!has_text(*title)) {
        return Unexpected(needs_value("nextTitle", {}, locale));
    }
    return Edit{Edit::Schedule{**title, **date}};
}

// A choice that matches none of the four texts leaves the sentiment as it is, so a new sentiment
// needs its own branch here or it is silently dropped.
update_entry::SentimentEdit sentiment_edit(const std::string& choice) {
    using Edit = update_entry::SentimentEdit;
    using documents::work::reaction::Sentiment;
    if (choice == "clear") {
        return {Edit::Clear{}};
    }
    if (choice == "negative") {
        return {Edit::Set{Sentiment::Negative}};
    }
    if (choice == "neutral") {
        return {Edit::Set{Sentiment::Neutral}};
    }
    if (choice == "positive") {
        return {Edit::Set{Sentiment::Positive}};
    }
    return {Edit::Unchanged{}};
}

// The journal edit rules shared by recording, editing and completing an entry.
Result<update_entry::JournalEdit, IntentError> journal_edit(const IntentArguments& arguments,
                                                            Locale locale) {
    // The next action is settled first, so its refusal wins. With nextAction "planLater", no
    // nextDate and an unreadable sentiment, the caller is asked for nextDate and does not hear
    // about the sentiment.
    auto next = journal_next_action(arguments, locale);
    if (!next) {
        return Unexpected(next.error());
    }
    auto observations = arguments.text("observations");
    auto comments = arguments.text("comments");
    auto sentiment = arguments.choice("sentiment");
    // A failure in one of these three gives the general InvalidInput instead of the argument's own
    // error, unlike the next action above.
    if (!observations || !comments || !sentiment) {
        return refuse(Rejected::InvalidInput, locale);
    }
    return update_entry::JournalEdit{text(*observations),
                                     sentiment_edit(sentiment->value_or("unchanged")),
                                     text(*comments), std::move(next).value()};
}

// Reads an identifier the command cannot do without. A missing one and an unreadable one are both
// refused as NotFound, so the caller is not asked for the value as required_day does.
template <class Id>
Result<Id, IntentError> required_id(const IntentArguments& arguments, std::string_view name,
                                    Locale locale) {
    auto id = arguments.id<Id>(name);
    if (!id || !*id) {
        return refuse(Rejected::NotFound, locale);
    }
    return std::move(**id);
}

// Keeps two failures apart: a day that cannot be read is refused with its own error, while an
// absent one is answered with a request for the named value.
Result<DateValue, IntentError> required_day(const IntentArguments& arguments, std::string_view name,
                                            Locale locale) {
    auto date = arguments.day(name);
    if (!date) {
        return refuse(date.error(), locale);
    }
    if (!*date) {
        return Unexpected(needs_value(name, {}, locale));
    }
    return std::move(**date);
}

// The journal is checked before the occurrence, so a follow-up without its day is reported even
// when the occurrence is missing too. The same order holds in edit_entry and complete_entry.
Built record_interaction(const IntentArguments& arguments, Locale locale) {
    auto journal = journal_edit(arguments, locale);
    if (!journal) {
        return Unexpected(journal.error());
    }
    auto occurrence =
        required_id<domain_identifiers::OccurrenceIdValue>(arguments, "occurrence", locale);
    if (!occurrence) {
        return Unexpected(occurrence.error());
    }
    auto disposition = arguments.choice("disposition");
    if (!disposition) {
        return refuse(disposition.error(), locale);
    }
    // Only an explicit "complete" finishes the entry; an omitted disposition saves a draft.
    const auto complete = disposition->value_or("draft") == "complete";
    return CommandRequest{
        CommandRequest::AddEntry{{std::move(*occurrence), std::move(*journal),
                                  complete ? commands::add_entry::EntryDisposition::Complete
                                           : commands::add_entry::EntryDisposition::SaveDraft}}};
}

Built edit_entry(const IntentArguments& arguments, Locale locale) {
    auto journal = journal_edit(arguments, locale);
    if (!journal) {
        return Unexpected(journal.error());
    }
    auto entry = required_id<domain_identifiers::EntryIdValue>(arguments, "entry", locale);
    if (!entry) {
        return Unexpected(entry.error());
    }
    return CommandRequest{CommandRequest::UpdateEntry{{std::move(*entry), std::move(*journal)}}};
}

// Reads the same journal edit as edit_entry, so last changes to the entry travel in the one
// request that completes it.
Built complete_entry(const IntentArguments& arguments, Locale locale) {
    auto journal = journal_edit(arguments, locale);
    if (!journal) {
        return Unexpected(journal.error());
    }
    auto entry = required_id<domain_identifiers::EntryIdValue>(arguments, "entry", locale);
    if (!entry) {
        return Unexpected(entry.error());
    }
    return CommandRequest{CommandRequest::CompleteEntry{{std::move(*entry), std::move(*journal)}}};
}

// The task is checked before the day: a call with neither is refused as NotFound and is not asked
// for the date.
Built defer_task(const IntentArguments& arguments, Locale locale) {
    auto task = required_id<domain_identifiers::TaskIdValue>(arguments, "task", locale);
    if (!task) {
        return Unexpected(task.error());
    }
    auto date = required_day(arguments, "date", locale);
    if (!date) {
        return Unexpected(date.error());
    }
    return CommandRequest{CommandRequest::DeferTask{{std::move(*task), std::move(*date)}}};
}

// As in defer_task, the identifier is settled before the day is asked for.
Built reschedule_occurrence(const IntentArguments& arguments, Locale locale) {
    auto occurrence =
        required_id<domain_identifiers::OccurrenceIdValue>(arguments, "occurrence", locale);
    if (!occurrence) {
        return Unexpected(occurrence.error());
    }
    auto date = required_day(arguments, "date", locale);
    if (!date) {
        return Unexpected(date.error());
    }
    return CommandRequest{
        CommandRequest::RescheduleOccurrence{{std::move(*occurrence), std::move(*date)}}};
}

Built skip_occurrence(const IntentArguments& arguments, Locale locale) {
    auto occurrence =
        required_id<domain_identifiers::OccurrenceIdValue>(arguments, "occurrence", locale);
    if (!occurrence) {
        return Unexpected(occurrence.error());
    }
    return CommandRequest{CommandRequest::SkipOccurrence{{std::move(*occurrence)}}};
}

// A new action for the user or a contact: the contact is asked for when it is for one and
// missing, before the repetition is checked.
Built add_action(const IntentArguments& arguments, ActionKind kind, Locale locale) {
    using commands::individual::IndividualTarget;
    auto subject = arguments.choice("subject");
    if (!subject) {
        return refuse(subject.error(), locale);
    }
    // The user is the default target. With the subject omitted, a contact argument is not even
    // read, and the action is planned for the user.
    IndividualTarget target{IndividualTarget::User{}};
    if (subject->value_or("") == "contact") {
        auto contact = arguments.text("contact");
        if (!contact) {
            return refuse(contact.error(), locale);
        }
        if (!*contact) {
            return Unexpected(needs_value("contact", {}, locale));
        }
        // The contact comes as text and is parsed here, so a malformed identifier is refused as
        // NotFound and never reaches the request.
        auto id = documents::id::ContactId::from_str(**contact);
        if (!id) {
            return refuse(Rejected::NotFound, locale);
        }
        target = {IndividualTarget::Contact{*id}};
    }
    // All three are read before one is checked, and the order of the checks decides the refusal: a
    // missing date wins over an unreadable ending.
    auto date = required_day(arguments, "date", locale);
    auto repeats = arguments.text("repeats");
    auto ending = arguments.day("ending");
    if (!date) {
        return Unexpected(date.error());
    }
    if (!repeats || !ending) {
        return refuse(Rejected::InvalidInput, locale);
    }
    // The day, the optional repeat text and the optional last day are judged together here. A
    // combination that is turned away keeps its own error instead of the general InvalidInput.
    auto planned = schedule(*date, *repeats, *ending);
    if (!planned) {
        return refuse(planned.error(), locale);
    }
    auto name = arguments.text("name");
    auto owner = arguments.choice("owner");
    if (!name || !owner) {
        return refuse(Rejected::InvalidInput, locale);
    }
    // The owner must be given for a new action, because owner_of would otherwise have nothing to
    // read. A missing name is let through and sent as an empty text.
    if (!*owner) {
        return Unexpected(needs_value("owner", {}, locale));
    }
    return CommandRequest{CommandRequest::AddAction{
        {std::move(target), kind, name->value_or(""), std::move(*planned), owner_of(**owner)}}};
}

// Shares its arguments and checks with record_commitment; the two requests differ only in the
// action kind.
Built plan_interaction(const IntentArguments& arguments, Locale locale) {
    return add_action(arguments, ActionKind::Event, locale);
}

Built record_commitment(const IntentArguments& arguments, Locale locale) {
    return add_action(arguments, ActionKind::Commitment, locale);
}

// The repetition of an edited action: setting one needs its first day and a repeat text that is
// not blank.
Result<update_action::ActionRecurrenceEdit, IntentError> recurrence_edit(
    const IntentArguments& arguments, Locale locale) {
    using Edit = update_action::ActionRecurrenceEdit;
    // Three outcomes follow: an omitted choice or "unchanged" leaves the repetition alone,
    // "remove" drops it, and each other accepted choice sets a new one from the arguments below.
    auto change = arguments.choice("recurrence");
    if (!change) {
        return refuse(change.error(), locale);
    }
    const auto chosen = change->value_or("unchanged");
    if (chosen == "unchanged") {
        return Edit{Edit::Unchanged{}};
    }
    if (chosen == "remove") {
        return Edit{Edit::Remove{}};
    }
    // Read only when a repetition is being set, so a stray starting day does no harm to an
    // "unchanged" or "remove" call.
    auto starting = required_day(arguments, "starting", locale);
    if (!starting) {
        return Unexpected(starting.error());
    }
    auto repeats = arguments.text("repeats");
    auto ending = arguments.day("ending");
    if (!repeats || !ending) {
        return refuse(Rejected::InvalidInput, locale);
    }
    if (!has_text(*repeats)) {
        return Unexpected(needs_value("repeats", {}, locale));
    }
    // The ending is passed on as an optional, so a repetition may be set without a last day. The
    // repeat text is handed over as given, without going through schedule as in add_action.
    return Edit{Edit::Set{std::move(*starting), **repeats, *ending}};
}

// The repetition is settled before the action's identifier, so a call that lacks both the action
// and the starting day is asked for the starting day first.
Built edit_action(const IntentArguments& arguments, Locale locale) {
    auto recurrence = recurrence_edit(arguments, locale);
    if (!recurrence) {
        return Unexpected(recurrence.error());
    }
    auto action = required_id<domain_identifiers::ActionIdValue>(arguments, "action", locale);
    if (!action) {
        return Unexpected(action.error());
    }
    auto name = arguments.text("name");
    auto date = arguments.day("date");
    auto owner = arguments.choice("owner");
    auto kind = arguments.choice("kind");
    if (!name || !date || !owner || !kind) {
        return refuse(Rejected::InvalidInput, locale);
    }
    // The edit starts from its defaults, and date, owner and kind are marked as changed only when
    // given. A call with just an owner therefore leaves date and kind at those defaults, which is
    // why an absent value must not be replaced by a guess here.
    update_action::ActionEdit edit;
    edit.action_id = std::move(*action);
    edit.name = text(*name);
    if (*date) {
        edit.date = {DateOperationValue::Changed{**date}};
    }
    if (*owner) {
        edit.owner = OwnerOperationValue::changed(owner_of(**owner));
    }
    edit.recurrence = std::move(*recurrence);
    if (*kind) {
        // Every given kind other than "commitment" becomes an event, so a third kind would need
        // its own case.
        edit.kind = ActionKindOperationValue::changed(
            **kind == "commitment" ? ActionKind::Commitment : ActionKind::Event);
    }
    return CommandRequest{CommandRequest::UpdateAction{std::move(edit)}};
}

}  // namespace

// Ties each intent's name to the function that builds its request, the one that shapes its result
// and the one that words a rejection. The array is static because the returned span only points
// into it; a local array would be gone when the caller reads it. JournalOccurrence is built by
// record_interaction, so the names of intent and builder need not agree.
std::span<const CommandIntent> work_command_intents() {
    static const std::array intents{
        CommandIntent{"CompleteEntry", complete_entry, entry_result, rejection},
        CommandIntent{"DeferTask", defer_task, task_result, rejection},
        CommandIntent{"EditAction", edit_action, action_result, rejection},
        CommandIntent{"EditEntry", edit_entry, entry_result, rejection},
        CommandIntent{"JournalOccurrence", record_interaction, entry_result, rejection},
        CommandIntent{"PlanInteraction", plan_interaction, action_result, rejection},
        CommandIntent{"RecordCommitment", record_commitment, action_result, rejection},
        CommandIntent{"RescheduleOccurrence", reschedule_occurrence, occurrence_result, rejection},
        CommandIntent{"SkipOccurrence", skip_occurrence, occurrence_result, rejection},
    };
    return intents;
}

}  // namespace orvella::kit::intents
