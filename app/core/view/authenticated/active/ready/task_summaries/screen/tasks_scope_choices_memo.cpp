/*
 * Keeps the scope choices for contacts between renders in two passes over the same rows. The first
 * follows the document's contacts and runs when the people snapshot differs from the one kept; the
 * second compares each choice's selected flag with the current scope. Both build through the same
 * lambda.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_scope_choices_memo.hpp"

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

IndividualChoices TasksScopeChoicesMemo::individuals(
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people,
    const documents::workspace::WorkspaceDocument& document,
    const domain::cache::ContactRevisions* revisions, localization::Locale locale,
    const ::orvella::workspace_activity::screens::tasks::TasksSectionScope& scope) {
    if (people == nullptr || locale_ != locale) {
        choices_.clear();
        people_.reset();
        locale_ = locale;
    }
    const auto build = [&](const documents::id::ContactId& id, const std::string& first_name,
                           const std::string& last_name) {
        return wire::Shared<TasksScopeFilterChoiceViewModel>(
            individual_choice(id, first_name, last_name, scope, locale));
    };
    // The null test matters when `people` is null too: both pointers are then equal, yet the list
    // just cleared has to be filled again.
    if (people_ == nullptr || people_ != people) {
        choices_.follow(document.contacts, revisions, build,
                        [](const auto& left, const auto& right) {
                            return individual_choice_before(*std::as_const(left.row),
                                                            *std::as_const(right.row));
                        });
        people_ = people;
    }
    // Moving the scope from one contact to another rebuilds two choices here, the old one and the
    // new one.
    choices_.refresh(
        [&](const auto& listed) {
            return std::as_const(listed.row)->selected != scopes_contact(scope, listed.id);
        },
        build);
    return choices_.rows();
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
