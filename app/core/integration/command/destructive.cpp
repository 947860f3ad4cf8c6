/*
 * Carries out changes that need confirmation in two phases: contact activation, deactivation and
 * deletion, and action end and deletion. The first phase opens the matching workflow on the store
 * and returns its consequences as a preview. The second opens a new workflow, computes the
 * consequences again and goes on only if they equal that preview. It then sends the workflow its
 * events, takes the attempt out of the completed transition and passes it to the commit. No
 * workflow survives between the phases; the target, the preview and the store link them.
 */
#include "app/core/integration/command/destructive.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/domain/profile/summary.hpp"
#include "app/core/integration/removal_refusals.hpp"
#include "app/core/workspace_activity/activity_commits/entity_commits.hpp"
#include "lib/log/log.hpp"

namespace orvella::integration::command::destructive {

namespace {

constexpr auto log_target = "integration::command";

namespace lifecycle = workspace_activity::workflows::contact_lifecycle;
namespace contact_delete = workspace_activity::workflows::contact_delete;
namespace action_end = workspace_activity::workflows::action_end;
namespace action_delete = workspace_activity::workflows::action_delete;
namespace next_action_form = workspace_activity::workflows::next_action_form;
using commands::add_contact::ContactNextAction;
using snapshots::confirmation::ConfirmationAction;
using snapshots::confirmation::ConfirmationTarget;
using snapshots::confirmation::Consequences;
using workspace_activity::WorkspaceStore;

CommandFailure blocked(ChangeBlocked reason) {
    return {CommandFailure::Blocked{reason}};
}

// For refusals with no mapping of their own: the detail goes to the log as a warning, and the
// caller receives only a general rejection.
CommandFailure unexpected_refusal(const char* message, const std::string& failure) {
    ORVELLA_LOG_WARN(log_target, message, {{"failure", failure}});
    return {CommandFailure::DocumentRejected{}};
}

// Logged as an error rather than a warning, since here a workflow ended up in a state that its
// driver does not expect, instead of the domain refusing a change.
CommandFailure did_not_commit(const char* message) {
    ORVELLA_LOG_ERROR(log_target, message);
    return {CommandFailure::WorkflowIncomplete{}};
}

// Each function that opens a workflow asks this first, so previews and confirmations alike end as
// Unavailable while the document is still in its onboarding stage.
bool onboarded(const WorkspaceStore& store) {
    return store.projections().document().stage != documents::workspace::Stage::Onboarding;
}

// The state the workflow stays in, or the transition it completes with; its command is only the
// render of a workflow no window shows.
template <class S, class T, class E>
Variant<S, T> settle(state_machine::outcome::dual::Outcome<S, T, E> outcome) {
    // Callers depend on this order: index 0 means the workflow is still open, index 1 that it
    // completed. Building by index also stays unambiguous if S and T are the same type or convert
    // to each other.
    return std::move(outcome)
        .fold([](S kept) { return Variant<S, T>(std::in_place_index<0>, std::move(kept)); },
              [](T finished) { return Variant<S, T>(std::in_place_index<1>, std::move(finished)); })
        .first;
}

// The attempt a workflow's confirmation completed with, if it did.
template <class Transition>
auto confirmed_attempt(Transition& transition) {
    using Attempt = decltype(Transition::Confirmed::attempt);
    // The attempt is moved out, so this is meant to be called once for a transition. A transition
    // other than Confirmed gives an empty attempt, which is why callers test the result before
    // they dereference it.
    if (auto* confirmed = orvella::get_if<typename Transition::Confirmed>(&transition.value)) {
        return Attempt(std::move(confirmed->attempt));
    }
    return Attempt();
}

// The next-step form's edits for a next action: a deferral to a day, or an event named and dated.
std::vector<next_action_form::NextActionFormEvent> next_action_events(
    const ContactNextAction& next_action) {
    using Event = next_action_form::NextActionFormEvent;
    // The events are returned in the order they are to be applied, with the kind of next action
    // ahead of its details. A plan gives two, ChooseDefer and the date; a scheduled event gives
    // three, ChooseEvent, the name and the date.
    if (const auto* plan = orvella::get_if<ContactNextAction::PlanOn>(&next_action.value)) {
        return {Event{Event::ChooseDefer{}}, Event::select_date(plan->date.date())};
    }
    // Anything that is not a plan is read as a schedule, so a further alternative would need its
    // own branch above this line.
    const auto& schedule = orvella::get<ContactNextAction::Schedule>(next_action.value);
    return {Event{Event::ChooseEvent{}},
            Event{Event::EditEventName{
                {schedule.name, forms::forms::text::content::ContentSource::User}}},
            Event::select_date(schedule.date.date())};
}

std::string individual_name(const domain::workspace::WorkspaceReader& reader,
                            const documents::people::individual::IndividualId& individual) {
    using Individual = documents::people::individual::IndividualId;
    // A contact that is not in the store gives an empty name rather than a failure. Any other
    // individual is taken to be the user, whose name is held by the document itself.
    if (const auto* contact = orvella::get_if<Individual::Contact>(&individual.value)) {
        const auto* stored = reader.contact(contact->id);
        return stored == nullptr ? std::string()
                                 : domain::profile::individual_display_name(stored->first_name,
                                                                            stored->last_name);
    }
    const auto& document = reader.document();
    return domain::profile::individual_display_name(document.user_first_name,
                                                    document.user_last_name);
}

ConfirmationAction action_row(const workspace_activity::workflows::ActionSummary& action,
                              const domain::workspace::WorkspaceReader& reader) {
    return {action.name,  action.action,     action.kind,
            action.owner, action.individual, individual_name(reader, action.individual)};
}

// Contact activation and deactivation share one workflow.

CommandFailure activation_refused(const lifecycle::ContactLifecycleWorkflowFailure& failure) {
    using F = lifecycle::ContactLifecycleWorkflowFailure;
    // Two refusals have an answer of their own on activation. The rest are logged and reported as
    // a rejected document, so a new failure that users can meet needs a branch here.
    if (orvella::holds_alternative<F::AlreadyActive>(failure.value)) {
        return blocked(ChangeBlocked::AlreadyActive);
    }
    if (orvella::holds_alternative<F::MissingContact>(failure.value)) {
        return {CommandFailure::NotFound{}};
    }
    return unexpected_refusal("contact activation refused unexpectedly by the domain",
                              lifecycle::to_string(failure));
}

CommandFailure deactivation_refused(const lifecycle::ContactLifecycleWorkflowFailure& failure) {
    using F = lifecycle::ContactLifecycleWorkflowFailure;
    // The chain tests the type of the alternative held. A refused deletion and a refused ending of
    // an action both come out as ContactPlannedAsNextAction. The final else accepts any other
    // alternative, so a new one compiles and is logged as unexpected until it gets a branch.
    return orvella::visit(
        [&](const auto& reason) -> CommandFailure {
            using R = std::decay_t<decltype(reason)>;
            if constexpr (std::is_same_v<R, F::AlreadyInactive>) {
                return blocked(ChangeBlocked::AlreadyInactive);
            } else if constexpr (std::is_same_v<R, F::MissingContact>) {
                return {CommandFailure::NotFound{}};
            } else if constexpr (std::is_same_v<R, F::ActionDeletionRefused> ||
                                 std::is_same_v<R, F::ActionEndingRefused>) {
                return blocked(ChangeBlocked::ContactPlannedAsNextAction);
            } else if constexpr (std::is_same_v<R, F::ActionChangeRefused>) {
                return blocked(ChangeBlocked::JournalTaskCompleted);
            } else {
                return unexpected_refusal("contact deactivation refused unexpectedly by the domain",
                                          lifecycle::to_string(failure));
            }
        },
        failure.value);
}

// One flag selects the direction wherever the shared workflow differs: how it opens, how refusals
// are mapped, which impact it must show, and what it means when a confirmation leaves it open.
struct LifecycleChange {
    bool activate;

    Result<lifecycle::ContactLifecycleWorkflow, CommandFailure> open(
        const domain_identifiers::ContactIdValue& id, const WorkspaceStore& store) const {
        if (!onboarded(store)) {
            return Unexpected(CommandFailure{CommandFailure::Unavailable{}});
        }
        const auto contact = documents::id::ContactId::from(id);
        auto opened =
            activate
                ? lifecycle::ContactLifecycleWorkflow::open_activate(contact, store.reader())
                : lifecycle::ContactLifecycleWorkflow::open_deactivate(contact, store.reader());
        if (!opened.has_value()) {
            // The domain error is first turned into the workflow's own failure type, so the same
            // mapping serves a refusal at opening and one at commit.
            return Unexpected(refused(lifecycle::ContactLifecycleWorkflowFailure::from_domain_error(
                std::move(opened).error())));
        }
        return std::move(opened).value();
    }

    CommandFailure refused(const lifecycle::ContactLifecycleWorkflowFailure& failure) const {
        return activate ? activation_refused(failure) : deactivation_refused(failure);
    }

    Result<Consequences, CommandFailure> consequences(
        const lifecycle::ContactLifecycleWorkflow& workflow) const {
        using Impact = lifecycle::ContactLifecycleImpact;
        // The impact shown must match the requested direction. If activate is false and the
        // workflow shows an Activate impact, the mismatch is logged and ends as
        // WorkflowIncomplete, so the preview of one change is not presented for the other.
        if (const auto* shown = orvella::get_if<Impact::Activate>(&workflow.impact.value)) {
            if (activate) {
                return Consequences{
                    Consequences::ContactActivation{workflow.contact, shown->preview}};
            }
            return Unexpected(
                did_not_commit("deactivation workflow showed another change's impact"));
        }
        if (activate) {
            return Unexpected(did_not_commit("activation workflow showed another change's impact"));
        }
        // An Activate impact has returned above, which leaves Deactivate for this get.
        return Consequences{Consequences::ContactDeactivation{
            workflow.contact, orvella::get<Impact::Deactivate>(workflow.impact.value).preview}};
    }

    Confirmed confirm(const domain_identifiers::ContactIdValue& id, const Consequences& preview,
                      const std::optional<ContactNextAction>& next_action,
                      WorkspaceStore& store) const {
        auto opened = open(id, store);
        if (!opened.has_value()) {
            return Confirmed::failed(std::move(opened).error());
        }
        auto workflow = std::move(opened).value();
        auto now = consequences(workflow);
        if (!now.has_value()) {
            return Confirmed::failed(std::move(now).error());
        }
        // The whole preview is compared by value. If anything in it differs from what was shown,
        // nothing is committed and the new consequences go back to be confirmed in their turn.
        if (now.value() != preview) {
            return {Confirmed::ImpactChanged{std::move(now).value()}};
        }
        // Read once and used for the edits, the confirmation and the commit, so a change of day
        // between these steps cannot split one command over two dates.
        const auto today = store.today();
        if (next_action) {
            for (auto& edit : next_action_events(*next_action)) {
                auto settled = settle(lifecycle::update(
                    std::move(workflow),
                    {lifecycle::ContactLifecycleWorkflowEvent::EditNextAction{std::move(edit)}},
                    today));
                // An edit is expected to leave the workflow open. Index 1 means that it completed
                // before Confirm was sent, so there is no workflow left to go on with.
                if (settled.index() != 0) {
                    return Confirmed::failed(
                        did_not_commit("contact activation next-action edit closed the workflow"));
                }
                // Each update consumes the workflow, so the kept state must be put back before the
                // next edit or the Confirm below uses it.
                workflow = std::move(orvella::get<0>(settled));
            }
        }
        auto settled = settle(lifecycle::update(
            std::move(workflow), {lifecycle::ContactLifecycleWorkflowEvent::Confirm{}}, today));
        const char* not_committed = activate ? "contact activation confirmation did not commit"
                                             : "contact deactivation confirmation did not commit";
        if (settled.index() == 0) {
            // An activation carries a next action, so a workflow still open after Confirm is
            // answered as input to correct, and the confirmation stays pending. A deactivation has
            // no such input, and for it the same outcome is an error.
            if (activate) {
                return Confirmed::kept_pending({CommandFailure::InvalidInput{}});
            }
            return Confirmed::failed(did_not_commit(not_committed));
        }
        auto attempt = confirmed_attempt(orvella::get<1>(settled));
        // Completing is not enough: a transition other than Confirmed also has index 1, but yields
        // no attempt to commit.
        if (!attempt) {
            return Confirmed::failed(did_not_commit(not_committed));
        }
        auto committed = workspace_activity::contact_lifecycle_commit::commit_contact_lifecycle(
            std::move(*attempt), store, today);
        if (!committed.has_value()) {
            // The error may hold a reopened workflow, which in turn may hold a failure. Only when
            // both are present can the refusal be mapped as at opening; otherwise the answer is
            // DocumentRejected.
            const auto& reopened = committed.error();
            return Confirmed::failed(reopened && reopened->failure
                                         ? refused(*reopened->failure)
                                         : CommandFailure{CommandFailure::DocumentRejected{}});
        }
        return Confirmed::finished(
            CommandCompletion::follow_up({query::QueryRequest::Contact{id}}));
    }
};

// Contact deletion.

CommandFailure deletion_refused(const contact_delete::ContactDeleteWorkflowFailure& failure) {
    using Kind = contact_delete::ContactDeleteWorkflowFailure::Kind;
    // The switch has no default label, so a compiler that checks switches over enums can point out
    // a new Kind. Other leaves the switch to join the logged path below it.
    switch (failure.kind) {
        case Kind::CompletedHistory:
            return blocked(ChangeBlocked::ContactHasHistory);
        case Kind::MissingContact:
            return {CommandFailure::NotFound{}};
        case Kind::PlannedNextActionReferenced:
            return blocked(ChangeBlocked::ContactPlannedAsNextAction);
        case Kind::Other:
            break;
    }
    return unexpected_refusal("contact deletion refused unexpectedly by the domain",
                              contact_delete::to_string(failure));
}

Result<contact_delete::ContactDeleteWorkflow, CommandFailure> open_contact_deletion(
    const domain_identifiers::ContactIdValue& id, const WorkspaceStore& store) {
    if (!onboarded(store)) {
        return Unexpected(CommandFailure{CommandFailure::Unavailable{}});
    }
    auto opened = contact_delete::ContactDeleteWorkflow::open(documents::id::ContactId::from(id),
                                                              store.reader());
    if (!opened.has_value()) {
        return Unexpected(
            deletion_refused(contact_delete::ContactDeleteWorkflowFailure::from_domain_error(
                std::move(opened).error())));
    }
    return std::move(opened).value();
}

Result<Consequences, CommandFailure> contact_deletion_consequences(
    const contact_delete::ContactDeleteWorkflow& workflow, const WorkspaceStore& store) {
    // The contact's lifecycle is read from the store, not from the workflow, so the pointer must
    // be tested first. A contact that is absent there ends as NotFound instead of a preview.
    const auto* stored = store.reader().contact(workflow.contact);
    if (stored == nullptr) {
        return Unexpected(CommandFailure{CommandFailure::NotFound{}});
    }
    return Consequences{Consequences::ContactDeletion{
        {workflow.display_name, workflow.contact, workflow.group, stored->lifecycle},
        workflow.impact}};
}

// Action end.

CommandFailure end_refused(const action_end::ActionEndWorkflowFailure& failure) {
    // Kinds with a blocking reason are settled first, then a missing action becomes NotFound.
    // Whatever is left is logged as unexpected, so the order runs from the specific answers to the
    // general one.
    if (const auto reason = end_blocked(failure.kind)) {
        return blocked(*reason);
    }
    if (failure.kind == action_end::ActionEndWorkflowFailure::Kind::MissingAction) {
        return {CommandFailure::NotFound{}};
    }
    return unexpected_refusal("action end refused unexpectedly by the domain",
                              action_end::to_string(failure));
}

Result<action_end::ActionEndWorkflow, CommandFailure> open_action_end(
    const domain_identifiers::ActionIdValue& id, const WorkspaceStore& store) {
    if (!onboarded(store)) {
        return Unexpected(CommandFailure{CommandFailure::Unavailable{}});
    }
    auto opened =
        action_end::ActionEndWorkflow::open(documents::id::ActionId::from(id), store.reader());
    if (!opened.has_value()) {
        return Unexpected(end_refused(
            action_end::ActionEndWorkflowFailure::from_domain_error(std::move(opened).error())));
    }
    return std::move(opened).value();
}

Consequences action_end_consequences(const action_end::ActionEndWorkflow& workflow,
                                     const WorkspaceStore& store) {
    return {Consequences::ActionEnd{action_row(workflow.action, store.reader()), workflow.impact}};
}

// Action deletion.

CommandFailure action_deletion_refused(const action_delete::ActionDeleteWorkflowFailure& failure) {
    if (const auto reason = deletion_blocked(failure.kind)) {
        return blocked(*reason);
    }
    if (failure.kind == action_delete::ActionDeleteWorkflowFailure::Kind::MissingAction) {
        return {CommandFailure::NotFound{}};
    }
    return unexpected_refusal("action deletion refused unexpectedly by the domain",
                              action_delete::to_string(failure));
}

Result<action_delete::ActionDeleteWorkflow, CommandFailure> open_action_deletion(
    const domain_identifiers::ActionIdValue& id, const WorkspaceStore& store) {
    if (!onboarded(store)) {
        return Unexpected(CommandFailure{CommandFailure::Unavailable{}});
    }
    auto opened = action_delete::ActionDeleteWorkflow::open(documents::id::ActionId::from(id),
                                                            store.reader());
    if (!opened.has_value()) {
        return Unexpected(
            action_deletion_refused(action_delete::ActionDeleteWorkflowFailure::from_domain_error(
                std::move(opened).error())));
    }
    return std::move(opened).value();
}

Consequences action_deletion_consequences(const action_delete::ActionDeleteWorkflow& workflow,
                                          const WorkspaceStore& store) {
    // Whether the workflow holds a next action at opening becomes part of the preview. The
    // confirmation later relies on the preview to decide if a next action must be given.
    return {Consequences::ActionDeletion{action_row(workflow.action, store.reader()),
                                         workflow.impact, workflow.next_action.has_value(),
                                         workflow.removes_completed_history}};
}

// The tail every confirmation without a next action shares: confirm the reopened workflow, then
// commit what it hands over.
template <class Workflow, class Update, class Commit>
Confirmed confirm_and_commit(Workflow workflow, Update update, Commit commit,
                             const char* not_committed) {
    // These confirmations carry no input that could be corrected, so a workflow still open after
    // Confirm is a failure and not a pending state. The commit callback runs at most once, and
    // only with an attempt in hand.
    auto settled = settle(update(std::move(workflow)));
    if (settled.index() == 0) {
        return Confirmed::failed(did_not_commit(not_committed));
    }
    auto attempt = confirmed_attempt(orvella::get<1>(settled));
    if (!attempt) {
        return Confirmed::failed(did_not_commit(not_committed));
    }
    return commit(std::move(*attempt));
}

// The reopened workflow's failure mapped as its refusals are, or an unclassified rejection.
template <class Reopened, class Refused>
CommandFailure commit_refusal(const Reopened& reopened, Refused refused) {
    // The reopened workflow is tested before its failure is read, so an empty error goes straight
    // to DocumentRejected.
    if (reopened && reopened->failure) {
        return refused(*reopened->failure);
    }
    return {CommandFailure::DocumentRejected{}};
}

Confirmed confirm_contact_deletion(const domain_identifiers::ContactIdValue& id,
                                   const Consequences& preview, WorkspaceStore& store) {
    auto opened = open_contact_deletion(id, store);
    if (!opened.has_value()) {
        return Confirmed::failed(std::move(opened).error());
    }
    // Unlike the consequences of the two action changes, these can fail, because they look up the
    // stored contact. That is why there is a check here before the comparison.
    auto now = contact_deletion_consequences(opened.value(), store);
    if (!now.has_value()) {
        return Confirmed::failed(std::move(now).error());
    }
    if (now.value() != preview) {
        return {Confirmed::ImpactChanged{std::move(now).value()}};
    }
    // Both callbacks run before this call returns, so capturing the store by reference holds.
    return confirm_and_commit(
        std::move(opened).value(),
        [](contact_delete::ContactDeleteWorkflow workflow) {
            return contact_delete::update(std::move(workflow),
                                          {contact_delete::ContactDeleteWorkflowEvent::Confirm{}});
        },
        [&store](contact_delete::ContactDeleteAttempt attempt) {
            auto committed = workspace_activity::contact_deletion_commit::commit_contact_deletion(
                std::move(attempt), store);
            if (!committed.has_value()) {
                return Confirmed::failed(commit_refusal(committed.error(), deletion_refused));
            }
            // The contact is gone after the commit, so the completion names no query to follow up
            // with.
            return Confirmed::finished(CommandCompletion::done());
        },
        "contact deletion confirmation did not commit");
}

Confirmed confirm_action_end(const domain_identifiers::ActionIdValue& id,
                             const Consequences& preview, WorkspaceStore& store) {
    auto opened = open_action_end(id, store);
    if (!opened.has_value()) {
        return Confirmed::failed(std::move(opened).error());
    }
    auto now = action_end_consequences(opened.value(), store);
    if (now != preview) {
        return {Confirmed::ImpactChanged{std::move(now)}};
    }
    return confirm_and_commit(
        std::move(opened).value(),
        [](action_end::ActionEndWorkflow workflow) {
            return action_end::update(std::move(workflow),
                                      {action_end::ActionEndWorkflowEvent::Confirm{}});
        },
        [&store, &id](action_end::ActionEndAttempt attempt) {
            auto committed =
                workspace_activity::action_end_commit::commit_action_end(std::move(attempt), store);
            if (!committed.has_value()) {
                return Confirmed::failed(commit_refusal(committed.error(), end_refused));
            }
            // An ended action can still be asked for, unlike a deleted one, so the completion
            // names its query.
            return Confirmed::finished(
                CommandCompletion::follow_up({query::QueryRequest::Action{id}}));
        },
        "action end confirmation did not commit");
}

Confirmed confirm_action_deletion(const domain_identifiers::ActionIdValue& id,
                                  const Consequences& preview,
                                  const std::optional<ContactNextAction>& next_action,
                                  WorkspaceStore& store) {
    // This get needs a preview of the same change as the target. awaiting_confirmation builds the
    // two together, and they must be handed back as that pair.
    const auto& shown = orvella::get<Consequences::ActionDeletion>(preview.value);
    // Both mismatches are answered from the preview alone, before a workflow is opened. If the
    // preview requires a next action and none is given, the result is NextActionRequired; one
    // given without need is NextActionNotNeeded. Either way the confirmation stays pending and can
    // be answered again.
    if (shown.next_action_required && !next_action) {
        return Confirmed::kept_pending({CommandFailure::NextActionRequired{}});
    }
    if (!shown.next_action_required && next_action) {
        return Confirmed::kept_pending({CommandFailure::NextActionNotNeeded{}});
    }
    auto opened = open_action_deletion(id, store);
    if (!opened.has_value()) {
        return Confirmed::failed(std::move(opened).error());
    }
    auto now = action_deletion_consequences(opened.value(), store);
    if (now != preview) {
        return {Confirmed::ImpactChanged{std::move(now)}};
    }
    const auto today = store.today();
    auto workflow = std::move(opened).value();
    // By now a next action is present exactly when the preview required one, and the comparison
    // above has shown that the reopened workflow still has the same consequences.
    if (next_action) {
        for (auto& edit : next_action_events(*next_action)) {
            auto settled = settle(action_delete::update(
                std::move(workflow),
                {action_delete::ActionDeleteWorkflowEvent::EditNextAction{std::move(edit)}},
                today));
            if (settled.index() != 0) {
                return Confirmed::failed(
                    did_not_commit("action deletion next-action edit closed the confirmation"));
            }
            // The update took the workflow by move; the kept state replaces it so that the next
            // edit builds on this one.
            workflow = std::move(orvella::get<0>(settled));
        }
    }
    auto settled = settle(action_delete::update(
        std::move(workflow), {action_delete::ActionDeleteWorkflowEvent::Confirm{}}, today));
    // Unlike confirm_and_commit, a workflow that stays open here is answered as input to correct,
    // so the confirmation stays pending with InvalidInput instead of failing.
    if (settled.index() == 0) {
        return Confirmed::kept_pending({CommandFailure::InvalidInput{}});
    }
    auto attempt = confirmed_attempt(orvella::get<1>(settled));
    if (!attempt) {
        return Confirmed::failed(did_not_commit("action deletion confirmation did not commit"));
    }
    auto committed = workspace_activity::action_deletion_commit::commit_action_deletion(
        std::move(*attempt), store, today);
    if (!committed.has_value()) {
        return Confirmed::failed(commit_refusal(committed.error(), action_deletion_refused));
    }
    return Confirmed::finished(CommandCompletion::done());
}

// Shared by all the targets. The opened workflow lives only for this call: the preview is computed
// from it, and just the consequences go into the result. A failure to open or to preview ends the
// command before anything awaits confirmation.
template <class Opened, class Preview>
CommandProgress awaiting(const Confirming& confirming, Opened opened, Preview preview) {
    if (!opened.has_value()) {
        return CommandProgress::failed(std::move(opened).error());
    }
    Result<Consequences, CommandFailure> shown = preview(opened.value());
    if (!shown.has_value()) {
        return CommandProgress::failed(std::move(shown).error());
    }
    return {CommandProgress::AwaitingConfirmation{confirming, std::move(shown).value()}};
}

}  // namespace

CommandProgress awaiting_confirmation(const Confirming& confirming, const WorkspaceStore& store) {
    using T = ConfirmationTarget;
    // The branches are chosen at compile time because the targets have different members: some
    // name a contact, others an action, and a branch for the wrong type would not compile.
    return orvella::visit(
        [&](const auto& target) -> CommandProgress {
            using C = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<C, T::ContactActivation> ||
                          std::is_same_v<C, T::ContactDeactivation>) {
                const LifecycleChange change{std::is_same_v<C, T::ContactActivation>};
                return awaiting(
                    confirming, change.open(target.contact, store),
                    [&](const auto& workflow) { return change.consequences(workflow); });
            } else if constexpr (std::is_same_v<C, T::ContactDeletion>) {
                return awaiting(confirming, open_contact_deletion(target.contact, store),
                                [&](const auto& workflow) {
                                    return contact_deletion_consequences(workflow, store);
                                });
            } else if constexpr (std::is_same_v<C, T::ActionEnd>) {
                return awaiting(confirming, open_action_end(target.action, store),
                                [&](const auto& workflow) {
                                    // These consequences cannot fail, so they are wrapped in a
                                    // Result to give the preview callback the one shape that
                                    // awaiting expects.
                                    return Result<Consequences, CommandFailure>(
                                        action_end_consequences(workflow, store));
                                });
            } else {
                // ActionDeletion is reached by elimination, so a new target type needs a branch of
                // its own before this one.
                return awaiting(confirming, open_action_deletion(target.action, store),
                                [&](const auto& workflow) {
                                    return Result<Consequences, CommandFailure>(
                                        action_deletion_consequences(workflow, store));
                                });
            }
        },
        confirming.change.value);
}

Confirmed confirm(const Confirming& confirming, const Consequences& preview,
                  const std::optional<ContactNextAction>& next_action, WorkspaceStore& store) {
    using T = ConfirmationTarget;
    return orvella::visit(
        [&](const auto& target) -> Confirmed {
            using C = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<C, T::ContactActivation>) {
                // Activation needs a next action whatever the preview says, so its absence is
                // answered here, before the store is read. The confirmation stays pending so that
                // one can be supplied.
                if (!next_action) {
                    return Confirmed::kept_pending({CommandFailure::NextActionRequired{}});
                }
                return LifecycleChange{true}.confirm(target.contact, preview, next_action, store);
            } else if constexpr (std::is_same_v<C, T::ActionDeletion>) {
                // The next action is passed on unchecked, since for this target the need for one
                // depends on the preview.
                return confirm_action_deletion(target.action, preview, next_action, store);
            } else {
                // Deactivation, contact deletion and action end take no next action. One that is
                // given is refused rather than dropped, and the confirmation stays pending.
                if (next_action) {
                    return Confirmed::kept_pending({CommandFailure::NextActionNotNeeded{}});
                }
                if constexpr (std::is_same_v<C, T::ContactDeactivation>) {
                    return LifecycleChange{false}.confirm(target.contact, preview, std::nullopt,
                                                          store);
                } else if constexpr (std::is_same_v<C, T::ContactDeletion>) {
                    return confirm_contact_deletion(target.contact, preview, store);
                } else {
                    return confirm_action_end(target.action, preview, store);
                }
            }
        },
        confirming.change.value);
}

}  // namespace orvella::integration::command::destructive
