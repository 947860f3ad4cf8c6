/*
 * Finishes onboarding on a copy of the writer's document, and puts the copy in place only when
 * every step has worked. A workspace that cannot complete onboarding gives the ordinary result
 * NotReady, while a check-in that cannot be planned gives an error; `fulfill` leaves the writer's
 * document as it was in both cases.
 */
#include "app/core/domain/onboarding/finish.hpp"

#include <utility>

#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain/workspace/writer.hpp"
#include "lib/log/log.hpp"

namespace orvella::domain::onboarding {

Result<FinishOnboardingResult, error::Error> FinishOnboardingOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    if (!workspace::WorkspaceReader(writer.document()).can_complete_onboarding()) {
        return FinishOnboardingResult(NotReady{});
    }
    documents::workspace::WorkspaceDocument copy = writer.document();
    ORVELLA_LOG_INFO("domain::onboarding", "activating workspace at end of onboarding");
    // Contexts are written in list order, which is what lets a later one for the same group
    // replace an earlier one.
    for (GroupContext& group_context : group_contexts) {
        copy.update_group_context(group_context.group, std::move(group_context.context));
    }
    copy.update_stage(documents::workspace::Stage::Active);
    // Planned against the copy, so the links are gathered from a document that already has the new
    // contexts and the Active stage.
    auto plan = work::action::create::create_action_plan(
        work::CurrentLinks(copy),
        {.name = std::move(check_in_name),
         .schedule = {work::Schedule::OneTime{check_in_date}},
         .target = documents::people::individual::IndividualId::user(),
         .kind = documents::work::action_kind::ActionKind::Event,
         .owner = documents::work::action_kind::Owner::Mine},
        today);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    // Taken out first, because the plan is moved away on the next line and the references are
    // still needed for the result.
    const work::ActionReferences references = plan->references;
    work::action::create::apply_create_action_plan(copy, std::move(*plan));
    writer.document() = std::move(copy);
    return FinishOnboardingResult(references);
}

Result<operations::AppliedOperation<FinishOnboardingResult>, error::Error>
FinishOnboardingOperation::apply(workspace::WorkspaceWriter& writer,
                                 temporal::date::Date edit_day) && {
    return writer.apply_typed(std::move(*this), edit_day);
}

}  // namespace orvella::domain::onboarding
