/*
 * Answers the overview query, whose shape depends on the stage of the document. During onboarding,
 * onboarding_overview works out which steps are done and what comes next; in any other stage
 * ready_overview counts the open tasks that are due and upcoming. Both take the name from the
 * cached workspace profile and the group figures from groups::summaries.
 */
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/integration/query/read.hpp"
#include "app/core/integration/query/task_filters.hpp"
#include "app/core/workspace_activity/onboard/review_screen.hpp"
#include "lib/log/log.hpp"

namespace orvella::integration::query {

namespace {

using snapshots::overview::OnboardingNextStep;
using snapshots::overview::OnboardingStep;

// Fails as a whole when the dates leave the calendar: no overview without counts is returned.
QueryAnswer ready_overview(const ReadContext& context) {
    using namespace workspace_activity::screens::tasks;
    auto filters = whole_workspace_filters();
    // Narrows the starting filters, which let every status through, so that tasks no longer open
    // stay out of the due and upcoming counts.
    filters.status = TasksFilter::Open;
    filters.kind = TaskKindFilter::All;
    const TasksSectionScope everyone{TasksSectionScope::Everyone{}};
    const auto tasks = context.document.tasks_profile(context.today);
    const auto counts = filters.section_counts(
        tasks->tasks, domain::workspace::WorkspaceReader(context.document),
        {everyone, TasksSortDirection::Ascending, context.today, context.time_zone});
    if (!counts) {
        warn_outside_calendar(counts.error());
        return {QueryAnswer::Failed{QueryFailure::CalendarOutOfRange}};
    }
    const auto profile = context.document.workspace_profile(context.today);
    return {QueryAnswer::Overview{{snapshots::overview::ReadyOverview{
        profile->user.display_name, profile->user.context, groups::summaries(context), counts->due,
        counts->upcoming}}}};
}

QueryAnswer onboarding_overview(const ReadContext& context) {
    const domain::workspace::WorkspaceReader reader(context.document);
    const auto profile = context.document.workspace_profile(context.today);
    auto user_context = reader.user_context();
    const bool has_contacts = !profile->contacts.empty();
    // Starts as the answer for a workspace without a user context; the branches below move it
    // forward. The review step is never marked done here.
    snapshots::overview::OnboardingOverview answer{
        profile->user.display_name,
        user_context,
        groups::summaries(context),
        {{OnboardingStep::User, user_context.has_value()},
         {OnboardingStep::Contacts, has_contacts},
         {OnboardingStep::Review, false}},
        OnboardingStep::User,
        {OnboardingNextStep::UserContext{}}};
    // The user context comes first: while it is missing the current step stays User, even if
    // contacts exist. With a context and no contacts the step is Contacts; with both it is Review.
    if (user_context && !has_contacts) {
        answer.current_step = OnboardingStep::Contacts;
        answer.next_step = {OnboardingNextStep::Contact{}};
    } else if (user_context) {
        answer.current_step = OnboardingStep::Review;
        const auto review = workspace_activity::onboard::review::review_groups(reader);
        // front() needs a non-empty list, so with no group to review the next step is still Review
        // but names no group.
        answer.next_step = {OnboardingNextStep::Review{
            review.empty() ? std::nullopt : std::optional(review.front())}};
    }
    return {QueryAnswer::Overview{{std::move(answer)}}};
}

}  // namespace

QueryAnswer overview::read(const ReadContext& context) {
    // The stage is read from the document on each call, so the answer changes shape as soon as the
    // stage does.
    if (context.document.document().stage == documents::workspace::Stage::Onboarding) {
        return onboarding_overview(context);
    }
    return ready_overview(context);
}

}  // namespace orvella::integration::query
