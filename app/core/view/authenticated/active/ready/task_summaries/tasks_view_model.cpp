#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

TasksViewModel TasksViewModel::empty(localization::Locale locale) {
    return {components::catalog_text("active.tasks.title", locale),
            std::nullopt,
            {TaskDetailsSectionViewModel::Unavailable{
                components::catalog_text("active.tasks.select_task", locale)}},
            std::nullopt};
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
