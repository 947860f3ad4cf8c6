/*
 * Picks the preferred recipient by trying candidates from the most specific to the least. A
 * selected item is first resolved through the workspace to the individual it is for, and that
 * individual is then tested for availability. A failed lookup or an inactive contact moves on to
 * the next candidate instead of raising an error, and the user ends the chain, so a recipient is
 * found for any section.
 */
#include "app/core/workspace_activity/screens/tasks/recipients_for_tasks.hpp"

#include "app/core/workspace_activity/activity_commits/helpers.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::recipients {

namespace {

using documents::people::individual::IndividualId;

// Follows occurrence to action to target, as the occurrence itself is not asked for its
// individual. A missing link at either step gives none.
std::optional<IndividualId> individual_of_occurrence(
    const documents::id::OccurrenceId& occurrence,
    const domain::workspace::WorkspaceReader& reader) {
    const auto* stored = reader.occurrence(occurrence);
    if (stored == nullptr) {
        return std::nullopt;
    }
    const auto* action = reader.action(stored->action_id);
    if (action == nullptr) {
        return std::nullopt;
    }
    return action->target;
}

// The individual the selected item is for; none when its ids no longer resolve.
std::optional<IndividualId> individual_of(const screens::tasks::TasksSelection& selection,
                                          const domain::workspace::WorkspaceReader& reader) {
    using Item = screens::tasks::TasksSelection;
    // Each alternative joins the same chain at a different depth: an action has its target at
    // hand, an occurrence needs its action, and an entry or journal task first needs its
    // occurrence.
    return orvella::visit(
        orvella::Overloaded{
            [&](const Item::Task& t) -> std::optional<IndividualId> {
                const auto* task = reader.task(documents::id::TaskId::from(t.id));
                if (task == nullptr) {
                    return std::nullopt;
                }
                // A schedule task names its individual directly, so no occurrence or action has to
                // exist for it.
                if (const auto* schedule =
                        orvella::get_if<documents::work::task::TaskReference::Schedule>(
                            &task->kind.value)) {
                    return schedule->individual;
                }
                // Whatever is not Schedule is taken to be Journal here; a further task kind would
                // need its own branch before this get.
                return individual_of_occurrence(
                    orvella::get<documents::work::task::TaskReference::Journal>(task->kind.value)
                        .occurrence_id,
                    reader);
            },
            [&](const Item::Occurrence& o) {
                return individual_of_occurrence(documents::id::OccurrenceId::from(o.id), reader);
            },
            [&](const Item::Entry& e) -> std::optional<IndividualId> {
                const auto entry = reader.entry(documents::id::EntryId::from(e.id));
                if (!entry) {
                    return std::nullopt;
                }
                return individual_of_occurrence(entry->document->occurrence_id, reader);
            },
            [&](const Item::Action& a) -> std::optional<IndividualId> {
                const auto* action = reader.action(documents::id::ActionId::from(a.id));
                if (action == nullptr) {
                    return std::nullopt;
                }
                return action->target;
            }},
        selection.value);
}

// The target for an individual the user or an active contact; none otherwise.
std::optional<IndividualTarget> available_target(const IndividualId& individual,
                                                 const domain::workspace::WorkspaceReader& reader) {
    const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value);
    if (contact == nullptr) {
        return IndividualTarget{IndividualTarget::User{}};
    }
    const auto* stored = reader.contact(contact->id);
    // Being stored is not enough: a contact in any lifecycle other than Active gives none, which
    // lets for_tasks move on to its next choice.
    if (stored == nullptr ||
        stored->lifecycle != documents::people::contact::ContactLifecycle::Active) {
        return std::nullopt;
    }
    return IndividualTarget{IndividualTarget::Contact{contact->id}};
}

}  // namespace

RecipientContext for_tasks(const screens::tasks::TasksSection& section,
                           const domain::workspace::WorkspaceReader& reader) {
    const IndividualTarget user{IndividualTarget::User{}};
    if (section.selection) {
        // Both steps must succeed for the selection to decide. With an inactive contact's task
        // selected in a list narrowed to an active contact, the selection is passed over and the
        // scope's contact is preferred.
        if (const auto individual = individual_of(*section.selection, reader)) {
            if (auto preferred = available_target(*individual, reader)) {
                return {RecipientContext::Everyone{std::move(*preferred)}};
            }
        }
    }
    if (const auto* scoped =
            orvella::get_if<screens::tasks::TasksSectionScope::Individual>(&section.scope.value)) {
        const auto individual = activity_commits::individual_target(scoped->target);
        // A scoped contact that is missing or inactive falls back to the user here, so this branch
        // always returns.
        return {RecipientContext::Everyone{available_target(individual, reader).value_or(user)}};
    }
    return {RecipientContext::Everyone{user}};
}

}  // namespace orvella::workspace_activity::workflows::recipients
