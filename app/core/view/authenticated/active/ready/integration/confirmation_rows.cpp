/*
 * Builds the confirmation shown for a pending integration command. confirmation_row passes the
 * request's consequences to build, which visits the kind of change once and returns both the
 * review texts and the structured row, so the two are made from the same counts. The texts come
 * from the makers in the workspace activity code, and names and labels go through the helpers
 * above build. The workspace reader is used just for contact rows, to find the group's name.
 */
#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"

#include "app/core/view/authenticated/active/ready/sidebar/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_workflow.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/review_texts.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_form.hpp"

namespace orvella::view::authenticated::active::ready::integration::confirmation {

namespace {

namespace snapshots = orvella::integration::snapshots;
using Consequences = snapshots::confirmation::Consequences;
using LifecycleImpact = workspace_activity::active::ContactLifecycleImpactViewModel;

// The five texts of the windows' review of the same change, and whether it destroys.
struct ReviewText {
    // Filled by position in review_text, and the first five members are all strings: a changed
    // order here would still compile and put texts in the wrong places.
    std::string title;
    std::string message;
    std::string impact_summary;
    std::string confirm_label;
    std::string cancel_label;
    // Derived from the role of the review's command; true just for
    // ConfirmationCommandRole::Destructive.
    bool destructive = false;
};

// Takes the text by value so that a maker's temporary can be moved out string by string. The role
// is not moved from, so reading it last is sound.
ReviewText review_text(components::confirmation::ConfirmationReviewText text) {
    return {std::move(text.title),
            std::move(text.message),
            std::move(text.impact_summary),
            std::move(text.confirm_label),
            std::move(text.cancel_label),
            text.role == components::confirmation::ConfirmationCommandRole::Destructive};
}

// The flag and the impact must describe the same direction: build passes true with an Activate
// impact and false with a Deactivate one. Nothing here checks that they agree.
ReviewText lifecycle_review_text(localization::Locale locale, bool activating,
                                 const LifecycleImpact& impact) {
    return review_text(
        workspace_activity::active::ContactLifecycleReviewText::make(locale, activating, impact));
}

IntegrationConfirmationContactViewModel contact_row(
    const snapshots::confirmation::ConfirmationContact& contact,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale) {
    // The group's name is looked up in the reader's document when the row is built, while the
    // contact's own name, group and lifecycle come from the confirmation's snapshot. A blank group
    // name turns into the default label inside contact_group_value.
    return {
        documents::id::to_string(contact.id), contact.name,
        contact_group::contact_group_value(
            contact.group, domain::workspace::group_name(reader.document(), contact.group), locale),
        sidebar::contact_lifecycle_value(contact.lifecycle, locale).label};
}

IntegrationConfirmationActionViewModel action_row(
    const snapshots::confirmation::ConfirmationAction& action, localization::Locale locale) {
    using Individual = documents::people::individual::IndividualId;
    using Kind = task_summaries::target::TargetKindViewModel;
    // Null when the target is not a contact. The pointer then decides two things together: whether
    // the row carries an identifier, and which kind the name fallback uses. A contact target gives
    // its id and Kind::Contact; the other case gives no id and Kind::User.
    const auto* contact = orvella::get_if<Individual::Contact>(&action.target.value);
    // Kind and owner are reduced to their labels in the locale, so the row carries words for them
    // and no value to branch on.
    return {documents::id::to_string(action.id),
            action.title,
            {contact ? std::optional(documents::id::to_string(contact->id)) : std::nullopt,
             workspace_activity::active::target_name_or_fallback(
                 contact ? Kind::Contact : Kind::User, action.target_name, locale)},
            task_summaries::action_kind_value(action.kind, locale).label,
            task_summaries::owner_value(action.owner, locale).label};
}

// Takes from the next action form just the six words the confirmation needs, so both ask with the
// same wording. Filled by position from six strings: the order must follow the members of
// IntegrationNextActionChoiceViewModel.
IntegrationNextActionChoiceViewModel next_action_choice(localization::Locale locale) {
    auto text = workspace_activity::next_action_form::NextActionFormText::make(locale);
    return {std::move(text.label),
            std::move(text.event_label),
            std::move(text.deferred_label),
            std::move(text.event_name_label),
            std::move(text.event_name_placeholder),
            std::move(text.date_label)};
}

// Texts and row of one change, kept together so that a single visit yields both.
struct Built {
    ReviewText text;
    IntegrationConsequencesViewModel consequences;
};

// Each branch reads the counts of one change twice, for the review text and for the row. The last
// branch has no type test and stands for action deletion; an alternative added to Consequences
// would land there, so give it a test of its own before the else.
Built build(const Consequences& consequences, const domain::workspace::WorkspaceReader& reader,
            localization::Locale locale) {
    using Row = IntegrationConsequencesViewModel;
    return orvella::visit(
        [&](const auto& change) -> Built {
            using C = std::decay_t<decltype(change)>;
            if constexpr (std::is_same_v<C, Consequences::ContactActivation>) {
                // The task count is the whole impact of an activation: with 3 tasks, both the text
                // and the row receive 3. The next action words are attached without a condition,
                // unlike the deactivation row, which has no place for them.
                return {lifecycle_review_text(locale, true,
                                              {LifecycleImpact::Activate{{change.impact.tasks}}}),
                        {Row::ContactActivation{contact_row(change.contact, reader, locale),
                                                {change.impact.tasks},
                                                next_action_choice(locale)}}};
            } else if constexpr (std::is_same_v<C, Consequences::ContactDeactivation>) {
                const auto& impact = change.impact;
                // Six counts passed by position, here and again in the row below. The row's
                // members are all std::uint64_t, so swapping two, say ended and deleted actions,
                // would compile and show wrong figures; keep both lists in the order of
                // ContactDeactivateImpactViewModel.
                return {lifecycle_review_text(locale, false,
                                              {LifecycleImpact::Deactivate{
                                                  {impact.deleted_actions, impact.ended_actions,
                                                   impact.occurrences, impact.tasks, impact.entries,
                                                   impact.completed_entries_preserved}}}),
                        {Row::ContactDeactivation{
                            contact_row(change.contact, reader, locale),
                            {impact.deleted_actions, impact.ended_actions, impact.occurrences,
                             impact.tasks, impact.entries, impact.completed_entries_preserved}}}};
            } else if constexpr (std::is_same_v<C, Consequences::ContactDeletion>) {
                // Deletion uses the same impact type for the text and for the row, so one object
                // serves both and the figures cannot drift apart.
                const workspace_activity::active::ContactDeleteImpactViewModel impact{
                    change.impact.actions, change.impact.occurrences, change.impact.tasks,
                    change.impact.entries};
                return {
                    review_text(
                        workspace_activity::active::ContactDeleteReviewText::make(locale, impact)),
                    {Row::ContactDeletion{contact_row(change.contact, reader, locale), impact}}};
            } else if constexpr (std::is_same_v<C, Consequences::ActionEnd>) {
                const auto& impact = change.impact;
                // The text for ending an action is made from the counts alone; the action's title
                // reaches the answer through action_row.
                auto text = workspace_activity::active::ActionEndReviewText::make(
                    locale, {impact.occurrences, impact.tasks, impact.entries});
                return {review_text(std::move(text)),
                        {Row::ActionEnd{action_row(change.action, locale),
                                        {impact.occurrences, impact.tasks, impact.entries}}}};
            } else {
                const auto& impact = change.impact;
                // Goes into the review text as well as the row, so the wording and the flag follow
                // the same value.
                const bool history = change.deletes_completed_history;
                auto text = workspace_activity::active::ActionDeleteReviewText::make(
                    locale, change.action.title, {impact.occurrences, impact.tasks, impact.entries},
                    history);
                // The next action words are filled in even when next_action_required is false; the
                // flag, not the presence of the words, tells whether an answer is required.
                return {review_text(std::move(text)),
                        {Row::ActionDeletion{action_row(change.action, locale),
                                             {impact.occurrences, impact.tasks, impact.entries},
                                             history,
                                             change.next_action_required,
                                             next_action_choice(locale)}}};
            }
        },
        consequences.value);
}

}  // namespace

IntegrationConfirmationViewModel confirmation_row(
    const orvella::integration::integration::Response::ConfirmationRequired& request,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale) {
    // The bindings name the members of a local Built, so the strings and the row can be moved out
    // below; text.destructive is a plain bool and stays readable after the moves. The request is
    // const, and its reason is copied.
    auto [text, consequences] = build(request.consequences, reader, locale);
    // Filled by position: identifier, reason, the five texts in the order of ReviewText, the flag,
    // then the consequences. The order must follow the members of
    // IntegrationConfirmationViewModel.
    return {request.confirmation.as_str(),  request.reason,
            std::move(text.title),          std::move(text.message),
            std::move(text.impact_summary), std::move(text.confirm_label),
            std::move(text.cancel_label),   text.destructive,
            std::move(consequences)};
}

}  // namespace orvella::view::authenticated::active::ready::integration::confirmation
