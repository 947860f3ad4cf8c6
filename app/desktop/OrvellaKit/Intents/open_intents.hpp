// The Open intents: the navigation event each sends to bring a place of the workspace forward,
// and the condition on the rendered view model that says the place shows; with the checks they
// share (the current screen, whether a task-screen item is open, the refusal while a form is
// open).
#pragma once

#include <string>

#include "app/desktop/OrvellaKit/Intents/render_mailbox.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"
#include "lib/result/result.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
struct ActiveWorkspaceScreenViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

namespace orvella::view::authenticated::active::ready::task_summaries::screen {
struct TasksSelectionViewModel;
}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen

namespace orvella::kit::intents {

using ScreenViewModel =
    view::authenticated::active::ready::workspace_activity::active::ActiveWorkspaceScreenViewModel;

// The active workspace's current screen; null while there is none (not ready, onboarding); an
// open form, of the workspace or of the account, refuses.
Result<const ScreenViewModel*, IntentError> current_screen(const view::ViewModel& view,
                                                           localization::Locale locale);

// The task page shows `selection` with its current details.
Result<bool, IntentError> is_task_open(
    const view::authenticated::active::ready::task_summaries::screen::TasksSelectionViewModel&
        selection,
    const view::ViewModel& view, localization::Locale locale);

struct OpenRequest {
    app::ReadyActiveModelEvent event;
    RenderMailbox::Condition shows;
};

// The request of the Open intent `method` ("OpenTasks", "OpenContact", …) for `target`; a group
// other than "align", "partner", "guide" or "network", or an identifier that is no UUID, is not
// found.
Result<OpenRequest, IntentError> open_request(std::string_view method, const std::string& target,
                                              localization::Locale locale);

// "That item is no longer available.", in `locale`.
IntentError not_found(localization::Locale locale);

}  // namespace orvella::kit::intents
