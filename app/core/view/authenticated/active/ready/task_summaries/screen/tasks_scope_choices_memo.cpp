#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_scope_choices_memo.hpp"

#include <algorithm>
#include <utility>

#include "app/core/documents/workspace/workspace_document.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

IndividualChoices TasksScopeChoicesMemo::individuals(
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people,
    const documents::workspace::WorkspaceDocument& document, localization::Locale locale,
    const ::orvella::workspace_activity::screens::tasks::TasksSectionScope& scope,
    const std::function<std::vector<TasksScopeFilterChoiceViewModel>()>& list) {
    if (people == nullptr) {
        ++listings_;
        kept_.reset();
        people_.reset();
        return list();
    }
    if (kept_ && locale_ == locale && scope_ == scope &&
        (people_ == people || names_listed(document))) {
        people_ = people;
        return *kept_;
    }
    ++listings_;
    kept_ = IndividualChoices(list());
    names_.clear();
    names_.reserve(document.contacts.size());
    for (const auto& [id, contact] : document.contacts) {
        names_.emplace_back(id, contact.first_name, contact.last_name);
    }
    people_ = people;
    locale_ = locale;
    scope_ = scope;
    return *kept_;
}

bool TasksScopeChoicesMemo::names_listed(
    const documents::workspace::WorkspaceDocument& document) const {
    if (document.contacts.size() != names_.size()) {
        return false;
    }
    return std::equal(names_.begin(), names_.end(), document.contacts.begin(),
                      [](const auto& listed, const auto& item) {
                          const auto& [id, first, last] = listed;
                          return id == item.first && first == item.second.first_name &&
                                 last == item.second.last_name;
                      });
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
