/*
 * Checks and converts the parts of a recorded interaction, then hands them to the store as a
 * single operation. The checks run in a fixed order, individual, title, observations, comments,
 * and the first failure is the one returned. The store is only read until the last statement, so a
 * failed check leaves it untouched.
 */
#include "app/core/workspace_activity/screens/tasks/record_interaction_commit.hpp"

#include <utility>

namespace orvella::workspace_activity::screens::tasks {

Result<domain::work::entry::RecordedInteraction, domain::error::Error> execute(
    const RecordInteractionCommit& commit, WorkspaceStore& store, temporal::date::Date day,
    temporal::time::Instant completed_at) {
    auto individual = store.reader().resolve_individual(commit.action.target);
    if (!individual) {
        return Unexpected(std::move(individual).error());
    }
    auto title = workflows::action::ActionTitle{commit.action.title.as_str()}.into_non_empty();
    if (!title) {
        return Unexpected(domain::error::Error(std::move(title).error()));
    }
    auto observations = commit.observations.into_non_empty();
    if (!observations) {
        return Unexpected(domain::error::Error(std::move(observations).error()));
    }
    auto comments = commit.comments.into_non_empty();
    if (!comments) {
        return Unexpected(domain::error::Error(std::move(comments).error()));
    }
    namespace entry = domain::work::entry;
    using Text = documents::OperationValue<entry::OptionalText>;
    // Both texts and the sentiment are passed as changed even when they hold no value, while the
    // next action is passed as unchanged because this commit does not supply one. Creating the
    // action and filling its entry in one operation avoids a separate call that could fail between
    // the two.
    return store.apply_operation(entry::record_interaction::RecordInteractionOperation{
        domain::work::action::create::CreateAction{std::move(*title).into_string(),
                                                   commit.action.schedule, std::move(*individual),
                                                   commit.action.kind, commit.action.owner},
        entry::EntryDraft{
            Text::changed(std::move(*observations)),
            documents::OperationValue<std::optional<entry::Sentiment>>::changed(commit.sentiment),
            Text::changed(std::move(*comments)),
            documents::OperationValue<std::optional<entry::NextActionDraft>>::unchanged()},
        completed_at, day});
}

}  // namespace orvella::workspace_activity::screens::tasks
