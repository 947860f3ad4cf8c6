/*
 * Picks the screen that a navigation entry stands for and shows it in a stack of pages, one page
 * for each kind of screen. The model goes through displayed_screen to show_screen, which visits
 * the screen's case, fills that case's page and brings it to the front. Pages are built on first
 * use and then reused, so switching to another kind of screen and back finds the same widgets.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/active_workspace_view.hpp"

#include <QVBoxLayout>
#include <algorithm>

#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/desktop/OrvellaKit/Components/scrolling_page.hpp"
#include "app/desktop/OrvellaKit/Views/Account/account_screen_view.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_screens.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::kit::workspace {

namespace {

using Screen = WorkspaceScreenModel;

// The constructor is chosen at compile time: a page that can be built from the updater gets it,
// and one that cannot must have a constructor without arguments.
template <class Page>
Page* make_page(CoreUpdater& updater) {
    if constexpr (std::is_constructible_v<Page, CoreUpdater&>) {
        return new Page(updater);
    } else {
        return new Page;
    }
}

}  // namespace

bool is_active_destination(const ActiveWorkspaceModel& model,
                           const std::optional<std::string>& entry_id) {
    // For a path of entries a then b, b is active and a is not; with an empty path no entry is.
    return !entry_id ||
           (!model.navigation_path.empty() && model.navigation_path.back().id == *entry_id);
}

// The result refers into the model, so it must not be used after the model is gone.
const WorkspaceScreenModel& displayed_screen(const ActiveWorkspaceModel& model,
                                             const std::optional<std::string>& entry_id) {
    if (entry_id) {
        const auto& path = model.navigation_path;
        const auto entry = std::find_if(path.begin(), path.end(),
                                        [&](const auto& item) { return item.id == *entry_id; });
        if (entry != path.end()) {
            return entry->screen;
        }
    }
    return model.screen;
}

ActiveWorkspaceView::ActiveWorkspaceView(CoreUpdater& updater, std::optional<std::string> entry_id,
                                         QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      entry_id_(std::move(entry_id)),
      screens_(new QStackedWidget) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screens_);
}

template <class Page>
Page& ActiveWorkspaceView::page(Page*& slot) {
    // The slot is the member pointer itself, taken by reference, so the assignment below is what
    // makes later calls reuse the page.
    if (slot == nullptr) {
        slot = make_page<Page>(updater_);
        // However long the screen grows, the window keeps its size.
        screens_->addWidget(scrolling_page(slot));
    }
    return *slot;
}

void ActiveWorkspaceView::apply(const ActiveWorkspaceModel& model) {
    show_screen(displayed_screen(model, entry_id_));
}

void ActiveWorkspaceView::show_screen(const WorkspaceScreenModel& screen) {
    // Each case must set this, because the loop after the visit follows it without a null check.
    QWidget* shown = nullptr;
    orvella::visit(orvella::Overloaded{
                       [&](const Screen::Account& account) {
                           page(account_).apply(*account.account);
                           shown = account_;
                       },
                       [&](const Screen::TaskSummaries& tasks) {
                           page(tasks_).apply(*tasks.task_summaries);
                           shown = tasks_;
                       },
                       [&](const Screen::Task& task) {
                           page(task_).apply(task.tasks->task_details);
                           shown = task_;
                       },
                       [&](const Screen::Individual& individual) {
                           page(individual_).apply(*individual.individual);
                           shown = individual_;
                       },
                       [&](const Screen::Group& group) {
                           page(group_).apply(*group.group);
                           shown = group_;
                       },
                   },
                   screen.value);
    // The screen itself, or the scrolling area that holds it.
    while (shown->parentWidget() != screens_) {
        shown = shown->parentWidget();
    }
    // The stack switches only to a widget it holds directly, which is why the loop climbs from the
    // page to the stack's own child.
    if (screens_->currentWidget() != shown) {
        screens_->setCurrentWidget(shown);
    }
}

}  // namespace orvella::kit::workspace
