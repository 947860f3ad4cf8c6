/*
 * Advances the people step by one event, giving back either the screen with a command to run or
 * the transition that ends the step. Opening events fill one of the screen's two workflow slots,
 * and later workflow events go to the workflow in that slot. The workflow is moved out to be
 * updated, and is put back when it stays open or when its commit fails. A finished workflow yields
 * an attempt, which is committed to the store here; the matching command request joins the result
 * only after that commit succeeds.
 */
#include "app/core/workspace_activity/onboard/activity/people_screen.hpp"

#include <utility>

#include "app/core/domain/profile/summary.hpp"
#include "app/core/state_machine/route.hpp"
#include "app/core/workspace_activity/activity_commits/entity_commits.hpp"
#include "app/core/workspace_activity/command_feed/publish.hpp"
#include "app/core/workspace_activity/workflows/router/avatar_display.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::onboard::people {

namespace {

constexpr const char* kPeopleScreenTarget = "workspace_activity::onboard::people";

using PeopleContinuing = PeopleScreenOutcome::Continuing;
using PeopleCompleting = PeopleScreenOutcome::Completing;
using PeopleCommand = runtime::Command<PeopleScreenEvent>;
using documents::people::group::ContactGroup;
using workflows::contact::ContactWorkflow;
using workflows::contact_delete::ContactDeleteWorkflow;

PeopleScreenOutcome kept_with(PeopleScreen screen, PeopleCommand command) {
    return PeopleContinuing{std::move(screen), std::move(command)};
}

// Both ways of not finding the contact end alike: a warning, and the screen returned as it was,
// with any form already open still in place.
PeopleScreenOutcome open_contact(PeopleScreen screen, const PeopleScreenEvent::Edit& edit,
                                 const domain::workspace::WorkspaceReader& reader) {
    const auto contact = resolve_contact_id(edit.contact, reader, "edit");
    if (!contact) {
        return PeopleContinuing::rendering(std::move(screen));
    }
    // A resolved id does not guarantee a record, so the lookup is checked before the form is
    // filled from it.
    const auto* stored = reader.contact(*contact);
    if (stored == nullptr) {
        ORVELLA_LOG_WARN(kPeopleScreenTarget,
                         "edit for unknown contact " + edit.contact.as_str() + "; ignoring");
        return PeopleContinuing::rendering(std::move(screen));
    }
    screen.contact = std::make_unique<ContactWorkflow>(ContactWorkflow::edit(*contact, *stored));
    return PeopleContinuing::rendering(std::move(screen));
}

// A deletion the rules refuse opens as its notice, naming the contact while it is still there,
// so the person who pressed Delete reads why nothing was deleted.
ContactDeleteWorkflow refused_delete(const documents::id::ContactId& contact,
                                     domain::error::Error error,
                                     const domain::workspace::WorkspaceReader& reader) {
    // Network only fills the field for a contact the reader no longer holds. When the record is
    // still there, its own name and group replace these starting values.
    ContactDeleteWorkflow refused{{}, contact, ContactGroup::Network, std::nullopt, {}};
    if (const auto* stored = reader.contact(contact)) {
        refused.display_name =
            domain::profile::individual_display_name(stored->first_name, stored->last_name);
        refused.group = stored->group;
    }
    return std::move(refused).with_failure(
        workflows::contact_delete::ContactDeleteWorkflowFailure::from_domain_error(
            std::move(error)));
}

PeopleScreenOutcome open_delete(PeopleScreen screen, const PeopleScreenEvent::Delete& request,
                                const domain::workspace::WorkspaceReader& reader) {
    const auto contact = resolve_contact_id(request.contact, reader, "delete");
    // Resolution gave no id, so one is built straight from the event's value; the notice and its
    // error then both name the contact that was asked for.
    if (!contact) {
        // Gone meanwhile, from another device: the notice says it no longer exists.
        const auto named = documents::id::ContactId::from(request.contact);
        screen.delete_workflow = std::make_unique<ContactDeleteWorkflow>(refused_delete(
            named, domain::error::Error(domain::error::Error::ContactNotFound{named}), reader));
        return PeopleContinuing::rendering(std::move(screen));
    }
    // Opening can fail even for a contact that resolved. The error is read for the log first and
    // moved into the notice afterwards; the other order would log a moved-from error.
    auto opened = ContactDeleteWorkflow::open(*contact, reader);
    if (!opened) {
        ORVELLA_LOG_WARN(kPeopleScreenTarget, "delete contact workflow refused: " +
                                                  domain::error::to_string(opened.error()));
        screen.delete_workflow = std::make_unique<ContactDeleteWorkflow>(
            refused_delete(*contact, std::move(opened).error(), reader));
        return PeopleContinuing::rendering(std::move(screen));
    }
    screen.delete_workflow = std::make_unique<ContactDeleteWorkflow>(std::move(*opened));
    return PeopleContinuing::rendering(std::move(screen));
}

// Needs an open delete workflow, which `update` checks before calling, because the pointer is
// dereferenced at once.
PeopleScreenOutcome confirm_delete(PeopleScreen screen, PeopleScreenEvent::ContactDelete event,
                                   WorkspaceStore& store) {
    namespace contact_delete = workflows::contact_delete;
    auto outcome =
        contact_delete::update(std::move(*screen.delete_workflow), std::move(event.event));
    // The pointer still owns a moved-from workflow at this point. Clearing it makes closed the
    // default, and only the first branch of the fold below, or a failed commit, fills it again.
    screen.delete_workflow.reset();
    // A null `closing` means there is nothing to commit: the workflow either stays open, and is
    // back in its slot, or ended with a transition other than `Confirmed`, and the slot stays
    // empty.
    auto [closing, command] = std::move(outcome).fold(
        [&screen](ContactDeleteWorkflow kept) {
            screen.delete_workflow = std::make_unique<ContactDeleteWorkflow>(std::move(kept));
            return std::unique_ptr<contact_delete::ContactDeleteAttempt>();
        },
        [](contact_delete::ContactDeleteWorkflowTransition transition) {
            auto* confirmed =
                orvella::get_if<contact_delete::ContactDeleteWorkflowTransition::Confirmed>(
                    &transition.value);
            return confirmed ? std::move(confirmed->attempt)
                             : std::unique_ptr<contact_delete::ContactDeleteAttempt>();
        });
    // Events from the workflow's command are wrapped as `ContactDelete`, so they come back through
    // `update` to the open confirmation.
    auto lifted = std::move(command).map([](contact_delete::ContactDeleteWorkflowEvent inner) {
        return PeopleScreenEvent{PeopleScreenEvent::ContactDelete{std::move(inner)}};
    });
    if (!closing) {
        return kept_with(std::move(screen), std::move(lifted));
    }
    // The id is copied out now because the commit consumes the attempt, while the request and the
    // check on the open form still need it.
    const auto contact = closing->workflow.contact;
    auto published = command_feed::publish<PeopleScreenEvent>(
        {orvella::commands::request::CommandRequest::DeleteContact{
            {domain_identifiers::ContactIdValue::from(contact)}}});
    auto committed = contact_deletion_commit::commit_contact_deletion(std::move(*closing), store);
    // The failed commit hands the workflow back, so the confirmation is open again. `published` is
    // left out of the result, so no deletion is announced that the store did not take.
    if (!committed) {
        screen.delete_workflow = std::move(committed.error());
        return kept_with(std::move(screen), std::move(lifted));
    }
    // A form editing the contact just deleted is closed, since it would otherwise offer to save a
    // contact that is gone. With contact A deleted, an open edit of A closes, while an edit of B
    // or an unfinished new contact stays open.
    if (screen.contact) {
        const auto* editing = orvella::get_if<ContactWorkflow::Edit>(&screen.contact->value);
        if (editing != nullptr && editing->contact_id == contact) {
            screen.contact.reset();
        }
    }
    return kept_with(std::move(screen),
                     PeopleCommand::all(std::move(lifted), std::move(published)));
}

// Follows the same path as `confirm_delete`: take the workflow out, empty the slot, then commit
// only if an attempt came back. `update` makes sure the form is open before calling.
PeopleScreenOutcome save_contact(PeopleScreen screen, PeopleScreenEvent::Contact event,
                                 WorkspaceStore& store, temporal::date::Date today) {
    namespace contact = workflows::contact;
    auto outcome = contact::update(std::move(*screen.contact), std::move(event.event), today);
    screen.contact.reset();
    auto [saved, command] = std::move(outcome).fold(
        [&screen](ContactWorkflow kept) {
            screen.contact = std::make_unique<ContactWorkflow>(std::move(kept));
            return std::unique_ptr<contact::ContactCommitAttempt>();
        },
        [](contact::ContactWorkflowTransition transition) {
            auto* done =
                orvella::get_if<contact::ContactWorkflowTransition::Saved>(&transition.value);
            return done ? std::move(done->attempt)
                        : std::unique_ptr<contact::ContactCommitAttempt>();
        });
    auto lifted = runtime::lift_never<PeopleScreenEvent>(std::move(command));
    if (!saved) {
        return kept_with(std::move(screen), std::move(lifted));
    }
    // The request is derived from the attempt, so it has to be built before the commit moves the
    // attempt away.
    auto published = command_feed::publish<PeopleScreenEvent>(saved->as_command_request());
    auto committed = contact_commit::commit_contact(std::move(*saved), store, today);
    // On failure the workflow from the error goes back in the slot and the form stays open. The
    // prepared request is dropped with this return.
    if (!committed) {
        screen.contact = std::move(committed.error().workflow);
        return kept_with(std::move(screen), std::move(lifted));
    }
    auto result = PeopleCommand::all(std::move(lifted), std::move(published));
    // A picture that comes with the saved contact is sent on as an event of its own, after the
    // contact has been committed. `update` in this file rejects that event, so whoever runs the
    // step must take `Avatar` events before they reach it.
    if (committed->avatar) {
        result.append(PeopleCommand::event(
            PeopleScreenEvent{PeopleScreenEvent::Avatar{std::move(*committed->avatar)}}));
    }
    return kept_with(std::move(screen), std::move(result));
}

}  // namespace

std::string to_string(const PeopleScreenEvent& event) {
    using E = PeopleScreenEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const E::Avatar& e) { return "avatar (" + avatar::to_string(e.event) + ")"; },
            [](const E::Add&) { return std::string("add"); },
            [](const E::Edit& e) { return "edit " + e.contact.as_str(); },
            [](const E::Delete& e) { return "delete " + e.contact.as_str(); },
            [](const E::ContactDelete& e) {
                return "contact delete (" + workflows::to_string(e.event) + ")";
            },
            [](const E::Contact& e) {
                return "contact (" + workflows::contact::to_string(e.event) + ")";
            },
            [](const E::Proceed&) { return std::string("proceed"); },
            [](const E::Back&) { return std::string("back"); }},
        event.value);
}

std::string to_string(const PeopleScreen&) {
    return "people";
}

std::optional<documents::id::ContactId> resolve_contact_id(
    const domain_identifiers::ContactIdValue& value,
    const domain::workspace::WorkspaceReader& reader, std::string_view label) {
    // Callers go on with the id the reader returns, not with the one converted from the event.
    auto resolved = reader.resolve_contact(documents::id::ContactId::from(value));
    if (!resolved) {
        ORVELLA_LOG_WARN(kPeopleScreenTarget, std::string(label) + " could not resolve contact: " +
                                                  domain::error::to_string(resolved.error()));
        return std::nullopt;
    }
    return *resolved;
}

PeopleScreenOutcome update(PeopleScreen screen, PeopleScreenEvent event, WorkspaceStore& store,
                           temporal::date::Date today) {
    using E = PeopleScreenEvent;
    const auto reader = store.reader();
    if (orvella::holds_alternative<E::Avatar>(event.value)) {
        return kept_with(std::move(screen),
                         state_machine::route::invalid<PeopleScreenEvent>(
                             "avatar commit must be handled by the ready model"));
    }
    // A new contact starts in the Network group. The form takes the slot even if another was open
    // there, since the screen holds one contact workflow at a time.
    if (orvella::holds_alternative<E::Add>(event.value)) {
        ContactWorkflow::Add added;
        added.form.details.group = ContactGroup::Network;
        screen.contact = std::make_unique<ContactWorkflow>(ContactWorkflow{std::move(added)});
        return PeopleContinuing::rendering(std::move(screen));
    }
    if (auto* edit = orvella::get_if<E::Edit>(&event.value)) {
        return open_contact(std::move(screen), *edit, reader);
    }
    if (auto* request = orvella::get_if<E::Delete>(&event.value)) {
        return open_delete(std::move(screen), *request, reader);
    }
    // A workflow event can arrive after its modal has closed. If a confirmation is sent twice, the
    // first commits and empties the slot, and the second is reported here as invalid instead of
    // dereferencing a null pointer.
    if (auto* confirmation = orvella::get_if<E::ContactDelete>(&event.value)) {
        if (!screen.delete_workflow) {
            return kept_with(
                std::move(screen),
                state_machine::route::invalid<PeopleScreenEvent>(
                    "contact-delete workflow event arrived with no open People modal"));
        }
        return confirm_delete(std::move(screen), std::move(*confirmation), store);
    }
    if (auto* contact_event = orvella::get_if<E::Contact>(&event.value)) {
        if (!screen.contact) {
            return kept_with(std::move(screen),
                             state_machine::route::invalid<PeopleScreenEvent>(
                                 "contact workflow event arrived with no open People modal"));
        }
        return save_contact(std::move(screen), std::move(*contact_event), store, today);
    }
    // One stored contact is enough to go on; with none the step stays open and only a warning is
    // logged. The count comes from the workspace document, so a contact still being typed in an
    // open form does not count.
    if (orvella::holds_alternative<E::Proceed>(event.value)) {
        if (reader.document().contacts.empty()) {
            ORVELLA_LOG_WARN(kPeopleScreenTarget,
                             "continue with no contacts; the view should gate this");
            return PeopleContinuing::rendering(std::move(screen));
        }
        return PeopleCompleting::rendering(PeopleTransition::Proceed);
    }
    // Only `Back` is left by now. A new kind of event needs its own branch above, or it would
    // leave the step as `Back`. Completing hands over the transition alone, so a workflow still
    // open is discarded with the screen.
    return PeopleCompleting::rendering(PeopleTransition::Back);
}

}  // namespace orvella::workspace_activity::onboard::people
