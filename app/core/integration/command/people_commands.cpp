/*
 * Replays a request's values as form events through the workspace workflows, then commits what a
 * workflow saved. Each command builds a list of events that ends in Save or Finish and hands it
 * with the opened form to replay::run. A replay that ended carries the attempt to commit; one
 * still open has used up its events and is answered through replay::exhausted. The store is only
 * read until the commit call, so a refusal before it leaves the workspace as it was. User, group
 * and contact commands finish with a query that shows the result, onboarding with nothing to show.
 */
#include "app/core/integration/command/people_commands.hpp"

#include <algorithm>
#include <set>

#include "app/core/integration/command/replay.hpp"
#include "app/core/integration/known_refusal.hpp"
#include "app/core/workspace_activity/activity_commits/entity_commits.hpp"
#include "app/core/workspace_activity/activity_commits/group_commits.hpp"
#include "app/core/workspace_activity/onboard/onboarding_commit.hpp"
#include "app/core/workspace_activity/onboard/review_screen.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"

namespace orvella::integration::command::people {

namespace {

namespace contact = workspace_activity::workflows::contact;
namespace group = workspace_activity::workflows::group;
namespace user = workspace_activity::workflows::user;
namespace review = workspace_activity::onboard::review;
using commands::avatar::AvatarEdit;
using replay::typed;

// A failure still counts as a finished command: it comes back as Finished, with the failure as the
// completion's outcome.
CommandProgress failed(CommandFailure failure) {
    return CommandProgress::failed(std::move(failure));
}

// A text the request marks changed and that differs from the current one.
const std::string* changed_text(const documents::OperationValue<std::string>& patch,
                                std::string_view current) {
    // Null means no edit event is needed. With "Ann" stored, a patch of "Ann" or no patch gives
    // null, while "Anna" or an empty text gives a pointer. The pointer aims at the text held by
    // the patch, so it must not outlive the request.
    const auto& value = patch.value();
    return value && *value != current ? &*value : nullptr;
}

// The setAvatar or removeAvatar event the avatar edit asks for, appended to `events`.
template <class Event>
void avatar_events(const AvatarEdit& edit, std::vector<Event>& events) {
    // Works for any event type with nested SetAvatar and RemoveAvatar, here the user's and the
    // contact's. An edit that is neither Set nor Remove adds no event.
    if (const auto* set = orvella::get_if<AvatarEdit::Set>(&edit.value)) {
        events.push_back({typename Event::SetAvatar{set->content}});
    } else if (orvella::holds_alternative<AvatarEdit::Remove>(edit.value)) {
        events.push_back({typename Event::RemoveAvatar{}});
    }
}

// False for a removal as well as for no change, since only a new picture leaves something to
// store.
bool sets_avatar(const std::optional<workspace_activity::avatar::AvatarEvent>& change) {
    return change &&
           orvella::holds_alternative<workspace_activity::avatar::AvatarEvent::Set>(change->value);
}

// Last step shared by adding and editing a contact: takes the attempt out of the ended workflow,
// commits it and builds the answer.
CommandProgress contact_saved(contact::ContactWorkflowTransition ended, WorkspaceStore& store) {
    auto* saved = orvella::get_if<contact::ContactWorkflowTransition::Saved>(&ended.value);
    // The form can end in another way than Saved; nothing is committed then.
    if (saved == nullptr) {
        return failed({CommandFailure::InvalidInput{}});
    }
    auto committed = workspace_activity::contact_commit::commit_contact(std::move(*saved->attempt),
                                                                        store, store.today());
    if (!committed) {
        return failed(refused_change(committed.error().refusal));
    }
    // The identifier comes from the commit result, so the same code serves a contact just added
    // and one that was edited.
    auto completion = CommandCompletion::follow_up({query::QueryRequest::Contact{
        domain_identifiers::ContactIdValue::from(committed->contact)}});
    // Read before the next line moves the avatar out of the commit result; swapping the two would
    // inspect a moved-from value.
    completion.avatar_pending = sets_avatar(committed->avatar);
    completion.avatar = std::move(committed->avatar);
    return CommandProgress::finished(std::move(completion));
}

// Runs the events on a form the caller opened, empty for an add or filled for an edit. The message
// is used only when the events run out with the form still open.
CommandProgress replay_contact(contact::ContactWorkflow workflow,
                               std::vector<contact::ContactWorkflowEvent> events,
                               WorkspaceStore& store, const char* exhausted_message) {
    // Read once and captured by value, so every event and the final can_save question are judged
    // against the same day, even if midnight passes during the replay.
    const auto today = store.today();
    auto replayed =
        replay::run(std::move(workflow), std::move(events),
                    [today](contact::ContactWorkflow state, auto event) {
                        return contact::update(std::move(state), std::move(event), today);
                    });
    if (replayed.ended) {
        return contact_saved(std::move(*replayed.ended), store);
    }
    // Relies on the replay leaving `open` set whenever `ended` is empty. The form is asked in the
    // state the last event left it in.
    return replay::exhausted(replayed.open->can_save(today), exhausted_message);
}

// The review's groups the request names, each once; none when it names another or one twice.
std::optional<std::vector<review::ReviewScreenEvent>> onboarding_events(
    const commands::complete_onboarding::OnboardingCompletion& completion,
    const std::vector<documents::people::group::ContactGroup>& review_groups) {
    using E = review::ReviewScreenEvent;
    // Built in the order contexts, check-in date, Finish. A refused context returns at once and
    // drops the events gathered so far.
    std::vector<E> events;
    std::set<documents::people::group::ContactGroup> named;
    for (const auto& context : completion.contexts) {
        const bool shown = std::ranges::find(review_groups, context.group) != review_groups.end();
        // The insert runs only for a group the review shows, and its `second` is false when the
        // group is already in the set. For contexts naming A, B, A, the third insert fails and the
        // whole request is refused. A shown group the request leaves out is no error here; it just
        // gets no event.
        if (!shown || !named.insert(context.group).second) {
            return std::nullopt;
        }
        events.push_back({E::EditGroupContext{context.group, typed(context.context)}});
    }
    // One date may become several edit events, so each is passed on in the order date_events gives
    // them.
    for (auto& date : replay::date_events(completion.check_in_on.as_str())) {
        events.push_back({E::EditCheckIn{std::move(date)}});
    }
    // Must stay last: the review is judged on what the earlier events have filled in.
    events.push_back({E::Finish{}});
    return events;
}

// Why the workspace cannot finish onboarding yet, before the review is opened.
std::optional<CommandFailure> onboarding_gap(const domain::workspace::WorkspaceReader& reader) {
    // The profile is checked first, so a workspace lacking both user context and contacts is told
    // about the profile. complete_onboarding asks this before the replay and again when the commit
    // does not complete.
    if (!reader.user_context()) {
        return CommandFailure{CommandFailure::OnboardingNeedsProfile{}};
    }
    if (reader.document().contacts.empty()) {
        return CommandFailure{CommandFailure::OnboardingNeedsContact{}};
    }
    return std::nullopt;
}

}  // namespace

CommandProgress update_user(const commands::update_user::UserEdit& edit, WorkspaceStore& store) {
    using E = workspace_activity::workflows::user::UserWorkflowEvent;
    const auto& document = store.reader().document();
    // Opened on the stored texts, the same ones the edits below are compared with, so a field
    // without an event keeps its stored value in the form.
    auto workflow = user::UserWorkflow::open(document.user_first_name, document.user_last_name,
                                             document.user_context);
    std::vector<E> events;
    if (const auto* text = changed_text(edit.first_name, document.user_first_name)) {
        events.push_back({E::EditFirstName{typed(*text)}});
    }
    if (const auto* text = changed_text(edit.last_name, document.user_last_name)) {
        events.push_back({E::EditLastName{typed(*text)}});
    }
    if (const auto* text = changed_text(edit.context, document.user_context)) {
        events.push_back({E::EditContext{typed(*text)}});
    }
    avatar_events(edit.avatar, events);
    // Sent even when no field differs; the workflow then receives Save alone and decides what that
    // means.
    events.push_back({E::Save{}});
    auto replayed =
        replay::run(std::move(workflow), std::move(events), [](user::UserWorkflow state, E event) {
            return user::update(std::move(state), std::move(event));
        });
    if (!replayed.ended) {
        return replay::exhausted(replayed.open->can_save(),
                                 "user edit inputs exhausted before workflow completion");
    }
    auto* saved = orvella::get_if<user::UserWorkflowTransition::Saved>(&replayed.ended->value);
    if (saved == nullptr) {
        return failed({CommandFailure::InvalidInput{}});
    }
    auto committed =
        workspace_activity::user_commit::commit_user(std::move(*saved->attempt), store);
    // Every commit error gets the same answer here, unlike a contact's, whose refusal is passed
    // on.
    if (!committed) {
        return failed({CommandFailure::DocumentRejected{}});
    }
    auto completion = CommandCompletion::follow_up({query::QueryRequest::User{}});
    // The commit's value is itself the optional avatar change, so it is inspected here before
    // being moved into the completion.
    completion.avatar_pending = sets_avatar(*committed);
    completion.avatar = std::move(*committed);
    return CommandProgress::finished(std::move(completion));
}

CommandProgress update_group(const commands::update_group::GroupEdit& edit, WorkspaceStore& store) {
    using E = group::GroupWorkflowEvent;
    // Refuses a request that marks neither field. One that marks a name equal to the stored one
    // gets past this check and replays without an EditName event.
    if (!edit.name.is_changed() && !edit.context.is_changed()) {
        return failed({CommandFailure::InvalidInput{}});
    }
    // Parsed only for its error, so a bad name is answered with its precise reason before any form
    // is opened. This holds even for a name equal to the stored one; the event below carries the
    // text as requested.
    if (const auto& name = edit.name.value()) {
        if (auto parsed = domain::people::group_name::GroupName::from_str(*name); !parsed) {
            return failed({CommandFailure::GroupNameRefused{parsed.error()}});
        }
    }
    const auto reader = store.reader();
    auto workflow = group::GroupWorkflow::open(edit.group, reader);
    std::vector<E> events;
    // Compared with the texts the workflow itself loaded. The pointer refers to the request, not
    // the workflow, so moving the workflow into the replay later does no harm.
    if (const auto* text = changed_text(edit.name, workflow.stored_name)) {
        events.push_back({E::EditName{typed(*text)}});
    }
    if (const auto* text = changed_text(edit.context, workflow.stored_context)) {
        events.push_back({E::EditContext{typed(*text)}});
    }
    events.push_back({E::Save{}});
    auto replayed = replay::run(std::move(workflow), std::move(events),
                                [](group::GroupWorkflow state, E event) {
                                    return group::update(std::move(state), std::move(event));
                                });
    if (!replayed.ended) {
        // Asked before the general answer, so a name the form refuses is reported as such and not
        // as events running out.
        if (const auto refusal = replayed.open->name_refusal()) {
            return failed({CommandFailure::GroupNameRefused{*refusal}});
        }
        return replay::exhausted(replayed.open->can_save(),
                                 "group edit inputs exhausted before workflow completion");
    }
    auto* saved = orvella::get_if<group::GroupWorkflowTransition::Saved>(&replayed.ended->value);
    if (saved == nullptr) {
        return failed({CommandFailure::InvalidInput{}});
    }
    auto committed =
        workspace_activity::group_commit::commit_group(std::move(*saved->attempt), store);
    if (!committed) {
        // The commit can refuse the name too, after the form accepted it; any other commit error
        // becomes DocumentRejected.
        if (const auto refusal = committed.error()->name_refusal()) {
            return failed({CommandFailure::GroupNameRefused{*refusal}});
        }
        return failed({CommandFailure::DocumentRejected{}});
    }
    return CommandProgress::finished(
        CommandCompletion::follow_up({query::QueryRequest::Group{edit.group}}));
}

CommandProgress add_contact(const commands::add_contact::ContactAdd& add, WorkspaceStore& store) {
    using E = contact::ContactWorkflowEvent;
    using Next = commands::add_contact::ContactNextAction;
    contact::ContactWorkflow::Add opened;
    // Set directly on the form before the first event, whereas update_contact changes the group
    // through a SelectGroup event.
    opened.form.details.group = add.group;
    // Sent unconditionally, since a new contact has no stored text to compare with.
    std::vector<E> events{{E::EditFirstName{typed(add.first_name)}},
                          {E::EditLastName{typed(add.last_name)}},
                          {E::EditContext{typed(add.context)}}};
    avatar_events(add.avatar, events);
    // Every kind of next action has a date, so one visitor serves them all. The explicit reference
    // return type avoids a copy; the date stays owned by the request.
    const auto& date = orvella::visit(
        [](const auto& next) -> const domain::date_value::DateValue& { return next.date; },
        add.next_action.value);
    // The kind is chosen first, then the name for a scheduled event, then the date, so the details
    // follow the choice they belong to. Any kind other than Schedule is replayed as a deferral and
    // has no name to enter.
    if (const auto* schedule = orvella::get_if<Next::Schedule>(&add.next_action.value)) {
        events.push_back({E::ChooseEvent{}});
        events.push_back({E::EditEventName{typed(schedule->name)}});
    } else {
        events.push_back({E::ChooseDefer{}});
    }
    for (auto& picked : replay::date_events(date.as_str())) {
        events.push_back({E::EditDate{std::move(picked)}});
    }
    events.push_back({E::Save{}});
    return replay_contact(contact::ContactWorkflow{std::move(opened)}, std::move(events), store,
                          "contact add inputs exhausted before workflow completion");
}

CommandProgress update_contact(const commands::update_contact::ContactEdit& edit,
                               WorkspaceStore& store) {
    using E = contact::ContactWorkflowEvent;
    const auto id = documents::id::ContactId::from(edit.contact_id);
    // Kept as a named local because `stored` is used until the form is opened at the end.
    const auto reader = store.reader();
    const auto* stored = reader.contact(id);
    if (stored == nullptr) {
        return failed({CommandFailure::NotFound{}});
    }
    std::vector<E> events;
    if (const auto* text = changed_text(edit.first_name, stored->first_name)) {
        events.push_back({E::EditFirstName{typed(*text)}});
    }
    if (const auto* text = changed_text(edit.last_name, stored->last_name)) {
        events.push_back({E::EditLastName{typed(*text)}});
    }
    if (const auto* text = changed_text(edit.context, stored->context)) {
        events.push_back({E::EditContext{typed(*text)}});
    }
    // Naming the group the contact is already in adds no event, as with an unchanged text.
    if (const auto& moved = edit.group.value(); moved && *moved != stored->group) {
        events.push_back({E::SelectGroup{*moved}});
    }
    avatar_events(edit.avatar, events);
    events.push_back({E::Save{}});
    return replay_contact(contact::ContactWorkflow::edit(id, *stored), std::move(events), store,
                          "contact edit inputs exhausted before workflow completion");
}

CommandProgress complete_onboarding(
    const commands::complete_onboarding::OnboardingCompletion& completion, WorkspaceStore& store,
    localization::Locale locale) {
    const auto reader = store.reader();
    // Checked before anything else, so outside the onboarding stage the request's contents are not
    // even looked at.
    if (reader.document().stage != documents::workspace::Stage::Onboarding) {
        return failed({CommandFailure::Unavailable{}});
    }
    if (auto gap = onboarding_gap(reader)) {
        return failed(std::move(*gap));
    }
    // The groups come from the same reader the replay uses, so the request is held to what that
    // review shows.
    auto events = onboarding_events(completion, review::review_groups(reader));
    if (!events) {
        return failed({CommandFailure::InvalidInput{}});
    }
    const auto today = store.today();
    auto replayed =
        replay::run(review::ReviewScreen::from_workspace(locale), std::move(*events),
                    [&reader, today](review::ReviewScreen screen, auto event) {
                        return review::update(std::move(screen), std::move(event), reader, today);
                    });
    if (!replayed.ended) {
        return replay::exhausted(replayed.open->can_finish(reader, today),
                                 "finish onboarding inputs exhausted before review completion");
    }
    // The review can also end by leaving it some other way; that is reported as incomplete and
    // commits nothing.
    auto* finish = orvella::get_if<review::ReviewTransition::Finish>(&replayed.ended->value);
    if (finish == nullptr) {
        return replay::incomplete("finish onboarding left Review without finishing");
    }
    auto finished = workspace_activity::onboarding_commit::commit_onboarding_completion(
        {std::move(finish->contexts), std::move(finish->check_in_name), finish->check_in_date},
        store, today);
    if (!finished) {
        return failed({CommandFailure::DocumentRejected{}});
    }
    // A commit without an error may still not have completed onboarding: only ActionReferences
    // counts as done. The gap is looked up again through a fresh reader to name the missing piece,
    // with WorkflowIncomplete when neither profile nor contact is missing.
    if (!orvella::holds_alternative<domain::work::ActionReferences>(*finished)) {
        auto gap = onboarding_gap(store.reader());
        return failed(gap ? std::move(*gap) : CommandFailure{CommandFailure::WorkflowIncomplete{}});
    }
    return CommandProgress::finished(CommandCompletion::done());
}

}  // namespace orvella::integration::command::people
