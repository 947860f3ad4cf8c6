#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_scope_choices_memo.hpp"

#include <utility>

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

IndividualChoices TasksScopeChoicesMemo::individuals(
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people,
    localization::Locale locale,
    const ::orvella::workspace_activity::screens::tasks::TasksSectionScope& scope,
    const std::function<std::vector<TasksScopeFilterChoiceViewModel>()>& list) {
    if (kept_ && people != nullptr && people_ == people && locale_ == locale && scope_ == scope) {
        return *kept_;
    }
    ++listings_;
    if (people == nullptr) {
        kept_.reset();
        people_.reset();
        return list();
    }
    kept_ = IndividualChoices(list());
    people_ = people;
    locale_ = locale;
    scope_ = scope;
    return *kept_;
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
