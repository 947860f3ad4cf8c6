/*
 * Runs the stack of screens and the single open workflow of an active workspace, turning each
 * event into an Update for the caller to act on. Navigation is checked first, and may be parked in
 * pending_navigation until the tasks screen has settled its journal text. A workflow event takes
 * the open form out of its slot and either puts it back or closes it, handing the finished attempt
 * to the caller. The saved form is noted in unstored at that point, so that a failed store can
 * bring it back through take_back_unstored(). The fail and complete methods are how the caller
 * reports what became of an attempt, and they write to the same slot and to the top screen.
 */
#include "app/core/workspace_activity/active/active_workspace.hpp"

#include <string>
#include <type_traits>
#include <utility>

#include "app/core/workspace_activity/screens/tasks/recipients_for_tasks.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::active {

namespace {

constexpr const char* kActiveTarget = "workspace_activity::active";

using Update = ActiveWorkspaceUpdate;
using Event = ActiveWorkspaceEvent;
using workflows::WorkspaceActivityWorkflow;

// Takes null so that callers can pass navigation.top() straight in. A true result is what lets
// them use both the screen and its tasks_screen() without another check.
bool shows_tasks(const screens::Screen* screen) {
    return screen != nullptr && screen->tasks_screen() != nullptr;
}

// Looks through two variants: the event must be for a recording, and the recording's own event
// must be Save. Typing in the form gives false, so workflow_event() copies the form only when it
// is being saved.
bool is_recording_save(const workflows::ActiveWorkspaceWorkflowEvent& event) {
    const auto* recording =
        orvella::get_if<workflows::ActiveWorkspaceWorkflowEvent::RecordInteraction>(&event.value);
    return recording != nullptr &&
           orvella::holds_alternative<
               workflows::record_interaction::RecordInteractionWorkflowEvent::Save>(
               recording->event.value);
}

// A save of an action's details: kept until it is stored, for a refused save to reopen.
bool is_action_edit(const workflows::ActiveWorkspaceWorkflowEvent& event) {
    // Tests the outer alternative alone, unlike is_recording_save(), so each EditAction event
    // counts.
    return orvella::holds_alternative<workflows::ActiveWorkspaceWorkflowEvent::EditAction>(
        event.value);
}

// The workflow a commit came from, as it stood when the person saved it.
std::optional<WorkspaceActivityWorkflow> saved_form(
    const workflows::WorkspaceActivityWorkflowTransition& transition,
    std::optional<WorkspaceActivityWorkflow> edit_action_form) {
    using T = workflows::WorkspaceActivityWorkflowTransition;
    using W = WorkspaceActivityWorkflow;
    // Most attempts carry the workflow they were made from, and the form is copied out of them
    // through a const reference, which leaves the attempt whole for the caller. EditAction is the
    // exception: its form comes from the copy passed in as edit_action_form. An empty result means
    // there is nothing to keep.
    return orvella::visit(
        Overloaded{
            [](const T::Contact& contact) -> std::optional<W> {
                const auto& form = contact.attempt.workflow;
                // One ContactWorkflow type serves both adding and editing, so the alternative
                // inside it decides the wrapper. fail_contact_workflow() makes the same choice and
                // must stay in step with this one.
                if (orvella::holds_alternative<workflows::contact::ContactWorkflow::Edit>(
                        form.value)) {
                    return W{W::EditContact{form}};
                }
                return W{W::AddContact{form}};
            },
            [](const T::User& user) -> std::optional<W> {
                return W{W::User{user.attempt.workflow}};
            },
            [](const T::Group& group) -> std::optional<W> {
                return W{W::Group{group.attempt.workflow}};
            },
            [](const T::Action& action) -> std::optional<W> {
                return W{W::Action{action.attempt.workflow}};
            },
            [&](const T::EditAction&) { return std::move(edit_action_form); },
            [](const T::EditCompletedEntry& correction) -> std::optional<W> {
                return W{W::EditCompletedEntry{correction.attempt.workflow}};
            },
            [](const T::ActionDelete& deletion) -> std::optional<W> {
                return W{W::ActionDelete{deletion.attempt.workflow}};
            },
            [](const T::ActionEnd& ending) -> std::optional<W> {
                return W{W::ActionEnd{ending.attempt.workflow}};
            },
            [](const T::ContactDelete& removal) -> std::optional<W> {
                return W{W::ContactDelete{removal.attempt.workflow}};
            },
            [](const T::ContactLifecycle& lifecycle) -> std::optional<W> {
                return W{W::ContactLifecycle{lifecycle.attempt.workflow}};
            },
            // A recording is kept once its commit is in the document, after the time came.
            [](const T::RecordInteraction&) -> std::optional<W> { return std::nullopt; },
            [](const T::Closed&) -> std::optional<W> { return std::nullopt; },
        },
        transition.value);
}

// Narrower than shows_tasks(): only a Screen::Task counts. The completion methods pop that kind of
// screen off the stack once its task or entry is done, and leave other tasks screens where they
// are.
bool is_single_task(const screens::Screen* screen) {
    return screen != nullptr && orvella::holds_alternative<screens::Screen::Task>(screen->value);
}

// Counts the event as handled: the reason goes to the log and the caller gets a plain render, not
// Update::invalid.
Update warned_render(const std::string& message) {
    ORVELLA_LOG_WARN(kActiveTarget, message);
    return Update::render();
}

// Names the destination for the refusal messages in navigate(). Back and BackTo have none and give
// an empty string, but navigate() words its backward refusals without calling this.
std::string display_of(const PendingNavigation& step) {
    if (const auto* root = orvella::get_if<PendingNavigation::SelectRoot>(&step.value)) {
        return screens::to_string(root->destination);
    }
    if (const auto* pushed = orvella::get_if<PendingNavigation::Navigate>(&step.value)) {
        return screens::to_string(pushed->destination);
    }
    return {};
}

// The pointer leads into the step itself, so it must not be used once the step has been moved from
// or destroyed. Null also serves as the test for a backward step.
const screens::WorkspaceDestination* destination_of(const PendingNavigation& step) {
    if (const auto* root = orvella::get_if<PendingNavigation::SelectRoot>(&step.value)) {
        return &root->destination;
    }
    if (const auto* pushed = orvella::get_if<PendingNavigation::Navigate>(&step.value)) {
        return &pushed->destination;
    }
    return nullptr;
}

// Opens a confirmation workflow over a resolved record, or logs why it could not open.
template <class Id, class Open, class Wrap>
Update open_resolved(std::optional<WorkspaceActivityWorkflow>& slot,
                     Result<Id, domain::error::Error> resolved, const std::string& name, Open open,
                     Wrap wrap) {
    // The id type picks the wording of the message: ContactId says "contact: " and any other id
    // says "action: ". A further kind of record would need its own case here.
    if (!resolved) {
        return warned_render(
            name + " workflow could not resolve " +
            (std::is_same_v<Id, documents::id::ContactId> ? "contact: " : "action: ") +
            domain::error::to_string(resolved.error()));
    }
    auto opened = open(*resolved);
    if (!opened) {
        return warned_render(name +
                             " workflow refused: " + domain::error::to_string(opened.error()));
    }
    // The slot is written only after both the lookup and the opening have succeeded, so a failure
    // at either step leaves it as it was.
    slot = WorkspaceActivityWorkflow{wrap(std::move(*opened))};
    return Update::render();
}

}  // namespace

// Only automatic selection starts on the Tasks screen. Otherwise the stack starts empty, which is
// why code that looks at the top screen has to allow for there being none.
ActiveWorkspace ActiveWorkspace::initial(const TasksContext& context, bool automatic) {
    ActiveWorkspace workspace;
    if (automatic) {
        workspace.navigation.screens.push_back(
            screens::Screen::from_selection_with_default_selection(
                screens::HomeSelection{screens::HomeSelection::Tasks{}}, context, true));
    }
    return workspace;
}

// Each branch handles one kind of event and returns, moving the payload out of the event where it
// is passed on. State changes happen in the methods called from here, apart from move_candidate,
// which this method handles itself.
Update ActiveWorkspace::update(Event event, const TasksContext& context,
                               forms::AutosaveTiming timing,
                               selection::DefaultSelectionBehavior behavior) {
    const bool automatic = behavior == selection::DefaultSelectionBehavior::Automatic;
    if (orvella::holds_alternative<Event::CompletionTimeFetched>(event.value)) {
        return Update::invalid("completion time must be routed through the activity store");
    }
    if (auto* root = orvella::get_if<Event::SelectRoot>(&event.value)) {
        return navigate({PendingNavigation::SelectRoot{std::move(root->destination)}}, context,
                        automatic);
    }
    if (auto* pushed = orvella::get_if<Event::Navigate>(&event.value)) {
        return navigate({PendingNavigation::Navigate{std::move(pushed->destination)}}, context,
                        automatic);
    }
    if (orvella::holds_alternative<Event::NavigateBack>(event.value)) {
        return navigate({PendingNavigation::Back{}}, context, automatic);
    }
    if (auto* back_to = orvella::get_if<Event::NavigateBackTo>(&event.value)) {
        return navigate({PendingNavigation::BackTo{back_to->depth}}, context, automatic);
    }
    if (auto* tasks = orvella::get_if<Event::Tasks>(&event.value)) {
        return tasks_event(std::move(tasks->event), context, timing, automatic);
    }
    // Changes nothing in the workspace; the view is only drawn again.
    if (orvella::holds_alternative<Event::Avatar>(event.value)) {
        return Update::render();
    }
    if (auto* open = orvella::get_if<Event::OpenWorkflow>(&event.value)) {
        // There is one workflow slot, so a second request is refused and what was typed in the
        // open form is not replaced. The test comes before open_workflow(), which clears
        // workflow_save_refusal, so a refused request also leaves the open form's refusal reason
        // standing.
        if (workflow) {
            return Update::invalid(
                "open workflow requested while an active workspace workflow is already open: " +
                to_string(open->request));
        }
        return open_workflow(open->request, context);
    }
    if (auto* routed = orvella::get_if<Event::Workflow>(&event.value)) {
        // workflow_event() dereferences the slot without a check of its own, so this test is its
        // precondition.
        if (!workflow) {
            return Update::invalid("workflow event arrived with no active workspace workflow");
        }
        return workflow_event(std::move(routed->event), context);
    }
    if (auto* move = orvella::get_if<Event::MoveContact>(&event.value)) {
        // The drop ends the hover, so the candidate goes first. The move itself is not made here:
        // it leaves in the update as a command for the caller.
        move_candidate.reset();
        auto update = Update::render();
        update.move_contact = commands::move_contact_group::MoveContactGroupCommand{
            move->destination, documents::id::ContactId::from(move->contact_id)};
        return update;
    }
    if (auto* consider = orvella::get_if<Event::ConsiderMove>(&event.value)) {
        const auto contact = documents::id::ContactId::from(consider->contact_id);
        const auto* stored = context.reader.contact(contact);
        // The last value is true when the move would do nothing: the contact is unknown, or is
        // already in the destination group. For a contact stored in group A, considering A gives
        // true and considering B gives false.
        move_candidate = MoveCandidate{consider->destination, contact,
                                       stored == nullptr || stored->group == consider->destination};
        return Update::render();
    }
    // Events that matched no branch above end up here, and clear the candidate move.
    move_candidate.reset();
    return Update::render();
}

Update ActiveWorkspace::navigate(PendingNavigation step, const TasksContext& context,
                                 bool automatic) {
    // A step without a destination is Back or BackTo. This only selects the wording of the refusal
    // below.
    const bool backwards = destination_of(step) == nullptr;
    if (workflow) {
        return Update::invalid(
            backwards ? std::string("back navigation requested while an active workspace workflow "
                                    "is open")
                      : "screen navigation requested while an active workspace workflow is open: " +
                            display_of(step));
    }
    // A destination offered by an earlier view may have gone since, so it is checked against the
    // current documents before anything changes.
    if (const auto* destination = destination_of(step);
        destination != nullptr && !screens::is_available(*destination, context)) {
        return Update::invalid("screen navigation destination is stale or unavailable: " +
                               display_of(step));
    }
    // The depth must be below the number of screens. With three screens on the stack, depths 0 to
    // 2 pass and 3 is refused; with an empty stack no depth passes.
    if (const auto* back_to = orvella::get_if<PendingNavigation::BackTo>(&step.value);
        back_to != nullptr && back_to->depth >= navigation.screens.size()) {
        return Update::invalid("navigation depth is stale or unavailable");
    }
    // Only one step can wait at a time. A second one is refused, so the first is not overwritten
    // while its journal text is still being settled.
    if (pending_navigation) {
        return Update::invalid("navigation is already awaiting journal text results");
    }
    if (auto* top = navigation.top(); shows_tasks(top)) {
        // Asked last, so that a step refused by the checks above never starts the screen's exit. A
        // returned update means there is text to settle first: the step is parked, and
        // tasks_event() carries it out once the screen reports exit_ready. With nothing to settle,
        // the step is carried out at once.
        if (auto saving = top->tasks_screen()->begin_external_navigation()) {
            pending_navigation = std::move(step);
            return std::move(*saving);
        }
    }
    carry_out(std::move(step), context, automatic);
    return Update::render();
}

// Makes no checks of its own: workflow, destination and depth are tested in navigate(), before a
// step is carried out or parked. Pointers to screens taken before this call must not be used after
// it, since the stack may have changed.
void ActiveWorkspace::carry_out(PendingNavigation step, const TasksContext& context,
                                bool automatic) {
    orvella::visit(Overloaded{
                       [&](const PendingNavigation::SelectRoot& root) {
                           navigation.select_root(root.destination, context, automatic);
                       },
                       [&](const PendingNavigation::Navigate& pushed) {
                           navigation.push(pushed.destination, context, automatic);
                       },
                       [&](const PendingNavigation::Back&) { navigation.pop(); },
                       [&](const PendingNavigation::BackTo& back_to) {
                           navigation.pop_to(static_cast<std::size_t>(back_to.depth));
                       },
                   },
                   step.value);
}

Update ActiveWorkspace::tasks_event(screens::tasks::TasksScreenEvent event,
                                    const TasksContext& context, forms::AutosaveTiming timing,
                                    bool automatic) {
    auto* top = navigation.top();
    if (!shows_tasks(top)) {
        return Update::invalid("tasks event arrived for non-tasks screen");
    }
    auto update = top->tasks_screen()->update(std::move(event), context, timing, automatic);
    // The two exit flags are a signal between the tasks screen and this method, and are cleared
    // before the update goes on. An abandoned exit drops the parked step, so the person stays on
    // the screen.
    if (update.exit_abandoned) {
        update.exit_abandoned = false;
        pending_navigation.reset();
    }
    if (update.exit_ready) {
        update.exit_ready = false;
        if (!pending_navigation) {
            return Update::invalid("journal text accepted without a pending navigation");
        }
        // The step is taken out and the slot emptied before the stack moves, so the next
        // navigation is not refused as already waiting. The screen behind top may be gone after
        // carry_out(), but the update is a separate value and still carries the screen's other
        // results to the caller.
        auto step = std::move(*pending_navigation);
        pending_navigation.reset();
        carry_out(std::move(step), context, automatic);
    }
    return update;
}

Update ActiveWorkspace::open_workflow(const ActiveWorkspaceWorkflowOpen& request,
                                      const TasksContext& context) {
    using R = ActiveWorkspaceWorkflowOpen;
    using W = WorkspaceActivityWorkflow;
    const auto& reader = context.reader;
    // The reason belongs to a form that was reopened after a failed store, and must not appear
    // beside a newly requested one. It is cleared even if the new workflow then fails to open.
    workflow_save_refusal.reset();
    return orvella::visit(
        Overloaded{
            [&](const R::AddContact& add) -> Update {
                workflows::contact::ContactWorkflow::Add added;
                // Without a group in the request, the new form keeps the group its details start
                // with.
                if (add.group) {
                    added.form.details.group = *add.group;
                }
                workflow = W{W::AddContact{workflows::contact::ContactWorkflow{std::move(added)}}};
                return Update::render();
            },
            [&](const R::EditContact& edit) -> Update {
                auto resolved =
                    reader.resolve_contact(documents::id::ContactId::from(edit.contact));
                if (!resolved) {
                    return warned_render("edit contact workflow could not resolve contact: " +
                                         domain::error::to_string(resolved.error()));
                }
                // The result goes straight into the slot, so a contact that cannot be loaded
                // leaves the slot empty, and the test below reports it.
                workflow = W::edit_contact(*resolved, reader);
                if (!workflow) {
                    return warned_render("edit contact workflow requested for unknown contact " +
                                         edit.contact.as_str());
                }
                return Update::render();
            },
            [&](const R::EditUser&) -> Update {
                workflow = W::edit_user(reader);
                return Update::render();
            },
            [&](const R::EditGroup& group) -> Update {
                workflow = W{W::Group{workflows::group::GroupWorkflow::open(group.group, reader)}};
                return Update::render();
            },
            [&](const R::AddAction&) -> Update {
                const auto* top = navigation.top();
                // Everyone, with the user as target, is the starting choice and stands for an
                // empty stack or any screen not handled below. A tasks screen narrows the
                // recipients by its section, and a group screen to the group it shows.
                auto recipients = workflows::recipients::RecipientContext{
                    workflows::recipients::RecipientContext::Everyone{
                        {orvella::commands::individual::IndividualTarget::User{}}}};
                if (shows_tasks(top)) {
                    recipients =
                        workflows::recipients::for_tasks(top->tasks_screen()->section, reader);
                } else if (const auto* shown =
                               top ? orvella::get_if<screens::Screen::Group>(&top->value)
                                   : nullptr) {
                    recipients = {
                        workflows::recipients::RecipientContext::Group{shown->screen.group}};
                }
                // Can come back empty when nobody is eligible. The slot then stays empty and the
                // request ends in a warning.
                workflow = W::add_action(std::move(recipients), reader);
                if (!workflow) {
                    return warned_render("add action workflow refused: no eligible recipients");
                }
                return Update::render();
            },
            [&](const R::AddActionFor& add_for) -> Update {
                // The request names the target itself, so the screen on top plays no part, unlike
                // in AddAction.
                workflow = W::add_action_for(add_for.target);
                return Update::render();
            },
            [&](const R::RecordInteraction&) -> Update {
                // The target is filled in only when an individual's screen is on top: a contact's
                // screen gives that contact, and any other individual gives the user. From other
                // screens it stays empty.
                std::optional<orvella::commands::individual::IndividualTarget> target;
                const auto* top = navigation.top();
                if (const auto* shown =
                        top ? orvella::get_if<screens::Screen::Individual>(&top->value) : nullptr) {
                    const auto& individual = shown->screen.individual;
                    if (const auto* contact =
                            orvella::get_if<documents::people::individual::IndividualId::Contact>(
                                &individual.value)) {
                        target = {{orvella::commands::individual::IndividualTarget::Contact{
                            contact->id}}};
                    } else {
                        target = {{orvella::commands::individual::IndividualTarget::User{}}};
                    }
                }
                workflow = W::record_interaction(std::move(target), context.today);
                return Update::render();
            },
            [&](const R::EditAction& edit) -> Update {
                auto resolved =
                    reader.resolve_occurrence(documents::id::OccurrenceId::from(edit.occurrence));
                if (!resolved) {
                    // Failing to open an action edit or a completed-entry correction makes the
                    // event invalid, while the contact, delete and end requests log a warning and
                    // render.
                    return Update::invalid("edit action occurrence is unavailable");
                }
                auto opened = workflows::action_edit::EditActionWorkflow::open(*resolved, reader);
                if (!opened) {
                    return Update::invalid("edit action workflow could not open");
                }
                workflow = W{W::EditAction{std::move(*opened)}};
                return Update::render();
            },
            [&](const R::EditCompletedEntry& correct) -> Update {
                auto opened = workflows::edit_completed_entry::EditCompletedEntryWorkflow::open(
                    documents::id::EntryId::from(correct.entry), reader);
                if (!opened) {
                    return Update::invalid("completed-entry correction workflow could not open");
                }
                workflow = W{W::EditCompletedEntry{std::move(*opened)}};
                return Update::render();
            },
            [&](const R::DeleteAction& remove) -> Update {
                // The delete, end, deactivate and activate requests share open_resolved(): find
                // the record, open its confirmation, then fill the slot. They differ in the
                // lookup, the opening function and the wrapper.
                return open_resolved(
                    workflow, reader.resolve_action(documents::id::ActionId::from(remove.action)),
                    "delete action",
                    [&reader](const documents::id::ActionId& id) {
                        return workflows::action_delete::ActionDeleteWorkflow::open(id, reader);
                    },
                    [](auto opened) { return W::ActionDelete{std::move(opened)}; });
            },
            [&](const R::EndAction& end) -> Update {
                return open_resolved(
                    workflow, reader.resolve_action(documents::id::ActionId::from(end.action)),
                    "end action",
                    [&reader](const documents::id::ActionId& id) {
                        return workflows::action_end::ActionEndWorkflow::open(id, reader);
                    },
                    [](auto opened) { return W::ActionEnd{std::move(opened)}; });
            },
            [&](const R::DeleteContact& remove) -> Update {
                return open_resolved(
                    workflow,
                    reader.resolve_contact(documents::id::ContactId::from(remove.contact)),
                    "delete contact",
                    [&reader](const documents::id::ContactId& id) {
                        return workflows::contact_delete::ContactDeleteWorkflow::open(id, reader);
                    },
                    [](auto opened) { return W::ContactDelete{std::move(opened)}; });
            },
            [&](const R::DeactivateContact& deactivate) -> Update {
                return open_resolved(
                    workflow,
                    reader.resolve_contact(documents::id::ContactId::from(deactivate.contact)),
                    "deactivate contact",
                    [&reader](const documents::id::ContactId& id) {
                        // Deactivating and activating share one workflow type. Only the opening
                        // function sets them apart, so both end in the same ContactLifecycle
                        // wrapper.
                        return workflows::contact_lifecycle::ContactLifecycleWorkflow::
                            open_deactivate(id, reader);
                    },
                    [](auto opened) { return W::ContactLifecycle{std::move(opened)}; });
            },
            [&](const R::ActivateContact& activate) -> Update {
                return open_resolved(
                    workflow,
                    reader.resolve_contact(documents::id::ContactId::from(activate.contact)),
                    "activate contact",
                    [&reader](const documents::id::ContactId& id) {
                        return workflows::contact_lifecycle::ContactLifecycleWorkflow::
                            open_activate(id, reader);
                    },
                    [](auto opened) { return W::ContactLifecycle{std::move(opened)}; });
            },
        },
        request.value);
}

Update ActiveWorkspace::workflow_event(workflows::ActiveWorkspaceWorkflowEvent event,
                                       const TasksContext& context) {
    using T = workflows::WorkspaceActivityWorkflowTransition;
    // The workflow leaves the slot before it handles the event. Moving from an optional does not
    // empty it, so the reset is needed; without it a finished workflow would still look open. Only
    // the branch that keeps the workflow puts it back, so finishing needs no closing step.
    auto open = std::move(*workflow);
    workflow.reset();
    // What a recording is saved from, kept until it is stored: a refusal then reopens it.
    std::optional<workflows::record_interaction::RecordInteractionWorkflow> recording_form;
    // The copy has to be made now, because the workflow is moved into the update call below.
    if (const auto* recording =
            orvella::get_if<WorkspaceActivityWorkflow::RecordInteraction>(&open.value);
        recording != nullptr && is_recording_save(event)) {
        recording_form = recording->workflow;
    }
    std::optional<WorkspaceActivityWorkflow> edit_action_form;
    // Copied for the same reason. saved_form() relies on this copy, as it takes no form from an
    // action edit's attempt.
    if (is_action_edit(event)) {
        edit_action_form = open;
    }
    // The fold turns two outcomes into one optional: a workflow that goes on is put back in the
    // slot and gives an empty transition, while one that is done gives its transition and leaves
    // the slot empty.
    auto [transition, command] =
        workflows::update(std::move(open), std::move(event), context.reader, context.today)
            .fold(
                [this](WorkspaceActivityWorkflow kept) {
                    workflow = std::move(kept);
                    return std::optional<T>();
                },
                [](T done) { return std::optional<T>(std::move(done)); });
    Update update;
    // The workflow's commands answer with its own kind of event. Wrapping that in Event::Workflow
    // brings the answer back through update() to this method.
    update.command = std::move(command).map([](workflows::ActiveWorkspaceWorkflowEvent inner) {
        return Event{Event::Workflow{std::move(inner)}};
    });
    // The workflow is still open. Returning here keeps workflow_save_refusal, so a reopened form
    // goes on showing why it was refused while it is edited.
    if (!transition) {
        return update;
    }
    workflow_save_refusal.reset();
    // Must come before the branches below, which move the attempts, and the forms inside them, out
    // of the transition.
    if (auto form = saved_form(*transition, std::move(edit_action_form))) {
        // Dropped again unless the commit changes the document.
        unstored.note({UnstoredChange::Form{std::move(*form)}});
    }
    // A transition holds one alternative, so at most one field of the update is filled. Closed
    // matches no branch: the update then carries only the command.
    auto& value = transition->value;
    if (auto* contact = orvella::get_if<T::Contact>(&value)) {
        update.contact = std::move(contact->attempt);
    } else if (auto* user = orvella::get_if<T::User>(&value)) {
        update.user = std::move(user->attempt);
    } else if (auto* group = orvella::get_if<T::Group>(&value)) {
        update.group = std::move(group->attempt);
    } else if (auto* action = orvella::get_if<T::Action>(&value)) {
        update.action = std::move(action->attempt);
    } else if (auto* recording = orvella::get_if<T::RecordInteraction>(&value)) {
        // saved_form() keeps nothing for a recording, so its form travels with the attempt
        // instead, and the caller can hand it back through fail_record_interaction_workflow().
        update.record_interaction =
            RecordedInteraction{std::move(recording->attempt), std::move(recording_form)};
    } else if (auto* edit = orvella::get_if<T::EditAction>(&value)) {
        update.workflow_action_edit = std::move(edit->attempt);
    } else if (auto* correction = orvella::get_if<T::EditCompletedEntry>(&value)) {
        update.edit_completed_entry = std::move(correction->attempt);
    } else if (auto* deletion = orvella::get_if<T::ActionDelete>(&value)) {
        update.action_delete = std::move(deletion->attempt);
    } else if (auto* ending = orvella::get_if<T::ActionEnd>(&value)) {
        update.action_end = std::move(ending->attempt);
    } else if (auto* removal = orvella::get_if<T::ContactDelete>(&value)) {
        update.contact_delete = std::move(removal->attempt);
    } else if (auto* lifecycle = orvella::get_if<T::ContactLifecycle>(&value)) {
        update.contact_lifecycle = std::move(lifecycle->attempt);
    }
    return update;
}

bool ActiveWorkspace::reconcile(const TasksContext& context, bool restore_default) {
    // The stack is reconciled first, so that it is up to date even when the method returns early
    // below.
    const bool changed = navigation.reconcile(context, restore_default);
    if (workflow) {
        // The form stays open with what was typed and says why it cannot be saved; Save would be
        // refused the same way.
        if (auto* adding = orvella::get_if<WorkspaceActivityWorkflow::Action>(&workflow->value);
            adding != nullptr && !adding->workflow.form.failure &&
            !adding->workflow.recipients.permits(adding->workflow.form.target, context.reader)) {
            // The test for an existing failure above means this is set once. The next reconcile
            // finds it there and reports only what changed in navigation, so the same problem does
            // not cause a redraw each time.
            adding->workflow.form.failure = {
                {workflows::action::ActionWorkflowFailure::RecipientUnavailable{}}};
            return true;
        }
    }
    return changed;
}

std::optional<screens::HomeSelection> ActiveWorkspace::home_selection() const {
    return navigation.home_selection();
}

void ActiveWorkspace::fail_contact_workflow(workflows::contact::ContactWorkflow refused) {
    using W = WorkspaceActivityWorkflow;
    // The same split as in saved_form(): the alternative inside the workflow decides which form is
    // shown again.
    if (orvella::holds_alternative<workflows::contact::ContactWorkflow::Edit>(refused.value)) {
        workflow = W{W::EditContact{std::move(refused)}};
    } else {
        workflow = W{W::AddContact{std::move(refused)}};
    }
}

// Writes the slot outright, whatever it holds, and leaves workflow_save_refusal alone. The other
// fail methods for workflows do the same, except the one for recordings.
void ActiveWorkspace::fail_user_workflow(workflows::user::UserWorkflow refused) {
    workflow = WorkspaceActivityWorkflow{WorkspaceActivityWorkflow::User{std::move(refused)}};
}

void ActiveWorkspace::fail_group_workflow(workflows::group::GroupWorkflow refused) {
    workflow = WorkspaceActivityWorkflow{WorkspaceActivityWorkflow::Group{std::move(refused)}};
}

void ActiveWorkspace::fail_action_workflow(workflows::action::ActionWorkflow refused) {
    workflow = WorkspaceActivityWorkflow{WorkspaceActivityWorkflow::Action{std::move(refused)}};
}

void ActiveWorkspace::fail_record_interaction_workflow(
    workflows::record_interaction::RecordInteractionWorkflow refused) {
    // A recording is committed only after its time has come, so the refusal can arrive when the
    // person has already opened something else. The open form wins, and the refused recording is
    // logged and let go.
    if (workflow) {
        ORVELLA_LOG_WARN(kActiveTarget, "refused recording not reopened: another workflow is open");
        return;
    }
    workflow =
        WorkspaceActivityWorkflow{WorkspaceActivityWorkflow::RecordInteraction{std::move(refused)}};
}

void ActiveWorkspace::fail_edit_completed_entry_workflow(
    workflows::edit_completed_entry::EditCompletedEntryWorkflow refused, bool refused_kind) {
    using Failure = workflows::edit_completed_entry::EditCompletedEntryWorkflowFailure;
    // The flag chooses between two failures: true says the correction was refused, false that the
    // entry is unavailable. It replaces any failure the form already carried.
    refused.failure = refused_kind ? Failure{Failure::CorrectionRefused{"correction refused"}}
                                   : Failure{Failure::EntryUnavailable{"entry unavailable"}};
    workflow = WorkspaceActivityWorkflow{
        WorkspaceActivityWorkflow::EditCompletedEntry{std::move(refused)}};
}

void ActiveWorkspace::fail_action_delete_workflow(
    workflows::action_delete::ActionDeleteWorkflow refused) {
    workflow =
        WorkspaceActivityWorkflow{WorkspaceActivityWorkflow::ActionDelete{std::move(refused)}};
}

void ActiveWorkspace::fail_action_end_workflow(workflows::action_end::ActionEndWorkflow refused) {
    workflow = WorkspaceActivityWorkflow{WorkspaceActivityWorkflow::ActionEnd{std::move(refused)}};
}

void ActiveWorkspace::fail_contact_delete_workflow(
    workflows::contact_delete::ContactDeleteWorkflow refused) {
    workflow =
        WorkspaceActivityWorkflow{WorkspaceActivityWorkflow::ContactDelete{std::move(refused)}};
}

void ActiveWorkspace::fail_contact_lifecycle_workflow(
    workflows::contact_lifecycle::ContactLifecycleWorkflow refused) {
    workflow =
        WorkspaceActivityWorkflow{WorkspaceActivityWorkflow::ContactLifecycle{std::move(refused)}};
}

// Closes whatever is open without an update, so drawing the change is up to the caller.
void ActiveWorkspace::complete_workflow() {
    workflow.reset();
}

void ActiveWorkspace::tell_unsaved(effects::storage::StorageFailureKind reason) {
    // There is room for one notice, so a later reason replaces an earlier one. It stays until
    // settle_unsaved_notice() clears it.
    unsaved_notice = reason;
}

void ActiveWorkspace::keep_refused_picture(avatar::AvatarEvent edit,
                                           effects::storage::StorageFailureKind reason) {
    // The edit is kept among the unstored changes and not only reported, so it is not lost when
    // the store refuses it.
    unstored.keep({KeptCommand::Picture{std::move(edit)}});
    tell_unsaved(reason);
}

void ActiveWorkspace::take_back_unstored(effects::storage::StorageFailureKind reason) {
    // Has to run first, since the form and the journal text below are read from what it takes
    // back. The notice appears only when something was in fact taken back, but the steps after it
    // run either way.
    if (unstored.take_back(reason)) {
        tell_unsaved(reason);
    }
    reopen_taken_back_form();
    // Without a journal form on screen there is nowhere to show the text. It is not dropped:
    // nothing here removes it from unstored.
    auto* journal = shown_journal();
    if (journal == nullptr) {
        return;
    }
    const auto& kept = unstored.kept();
    for (const auto& text : kept.texts) {
        // Only changes for the entry on screen are handed over. With texts kept for entries A and
        // B and the journal showing A, A's fields are marked unsaved and B's text stays in
        // unstored.
        if (text.entry_id == journal->entry_id()) {
            journal->keep_unsaved_text(text.field, reason);
        }
    }
    for (const auto& sentiment : kept.sentiments) {
        if (sentiment.entry_id == journal->entry_id()) {
            journal->keep_unsaved_sentiment();
        }
    }
}

void ActiveWorkspace::reopen_taken_back_form() {
    // A recording waiting for its time reopens its own form if refused: it goes first.
    if (workflow || pending_completions.waiting() != 0) {
        return;
    }
    // One form is reopened per call, because there is one slot. Further forms wait for a later
    // call that finds the slot free. The reason is stored beside the form, and goes when that
    // workflow finishes or another is requested.
    if (auto form = unstored.next_form()) {
        workflow = std::move(form->workflow);
        workflow_save_refusal = form->reason;
    }
}

void ActiveWorkspace::settle_unsaved_notice() {
    // Clears the notice alone; the changes kept in unstored are not touched.
    unsaved_notice.reset();
}

screens::live_journal_form::LiveJournalForm* ActiveWorkspace::shown_journal() {
    // The lookup is written once, in the const overload. std::as_const selects it, and without
    // that this method would call itself without end. The const can be cast away because this
    // overload is called on a non-const workspace.
    return const_cast<screens::live_journal_form::LiveJournalForm*>(
        std::as_const(*this).shown_journal());
}

const screens::live_journal_form::LiveJournalForm* ActiveWorkspace::shown_journal() const {
    const auto* top = navigation.top();
    // The pointer leads into the optional form of the top screen, so it holds only until the stack
    // or that form changes.
    return shows_tasks(top) && top->tasks_screen()->journal_form
               ? &*top->tasks_screen()->journal_form
               : nullptr;
}

// The result of an edit may arrive after the person has moved on. The failure is shown only if
// Tasks is on top, an action's details are open and they are for the same occurrence; otherwise it
// is logged and dropped.
void ActiveWorkspace::fail_action_edit(const documents::id::OccurrenceId& occurrence,
                                       screens::tasks::ActionEditFailure failure) {
    auto* top = navigation.top();
    if (!shows_tasks(top)) {
        ORVELLA_LOG_WARN(kActiveTarget, "action edit failed while Tasks was not selected");
        return;
    }
    auto* screen = top->tasks_screen();
    const auto* details = screen->command_input
                              ? orvella::get_if<screens::tasks::TasksCommandInput::OccurrenceDate>(
                                    &screen->command_input->value)
                              : nullptr;
    if (details == nullptr) {
        ORVELLA_LOG_WARN(kActiveTarget, "action edit failed with no selected action details");
        return;
    }
    // Without this test, the failure of one action would be shown in the details of another.
    if (details->occurrence != occurrence) {
        ORVELLA_LOG_WARN(kActiveTarget, "action edit failed for a different selected action");
        return;
    }
    screen->action_edit_failure = std::move(failure);
}

// The refusal is not tied to a task or action, so it goes to whichever tasks screen is on top and
// replaces an earlier refusal there.
void ActiveWorkspace::fail_tasks_change(screens::tasks::TasksChangeRefusal refusal) {
    auto* top = navigation.top();
    if (!shows_tasks(top)) {
        ORVELLA_LOG_INFO(kActiveTarget, "tasks change refused while Tasks was not selected");
        return;
    }
    top->tasks_screen()->change_refusal = std::move(refusal);
}

void ActiveWorkspace::complete_schedule_task(const documents::id::TaskId& task,
                                             const TasksContext& context, bool automatic) {
    auto* top = navigation.top();
    if (!shows_tasks(top)) {
        ORVELLA_LOG_WARN(kActiveTarget, "schedule task completed while Tasks was not selected");
        return;
    }
    auto* screen = top->tasks_screen();
    if (screen->command_input) {
        const auto* input = orvella::get_if<screens::tasks::TasksCommandInput::ScheduleTask>(
            &screen->command_input->value);
        // Only input for the completed task is closed. If the person has started scheduling
        // another task meanwhile, that input stays open.
        if (input != nullptr && input->task == task) {
            screen->command_input.reset();
        }
    }
    // Done after the input is cleared and before the pop below, because screen points into the top
    // of the stack and must not be used once that is gone.
    screen->section.reconcile_selection(context, automatic);
    if (is_single_task(top)) {
        navigation.pop();
    }
}

void ActiveWorkspace::complete_stored_entry(const documents::id::EntryId& entry) {
    auto* top = navigation.top();
    // The person may have left the screen before the entry was stored. That is normal, so nothing
    // is logged.
    if (!is_single_task(top)) {
        return;
    }
    const auto& form = top->tasks_screen()->journal_form;
    // The entry must match, so that storing one entry does not close the screen of another. form
    // refers into that screen and is not used after the pop.
    if (form && form->entry_id() == entry) {
        navigation.pop();
    }
}

std::string to_string(const ActiveWorkspace& workspace) {
    // A short text that leaves out the contents: two screens with a form open give "2 screens and
    // a workflow".
    return std::to_string(workspace.navigation.screens.size()) + " screens" +
           (workspace.workflow ? " and a workflow" : "");
}

}  // namespace orvella::workspace_activity::active
