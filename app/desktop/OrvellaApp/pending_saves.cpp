/*
 * Finds work in the rendered view model that quitting would lose, and waits for it to be saved.
 * One function builds the events that flush a journal entry's text, leaving the sending to its
 * caller; another runs the event loop while the workspace reports that it is saving. The flush
 * events have to be sent before the wait, which looks only at the sync status and knows nothing of
 * unsent text.
 */
#include "app/desktop/OrvellaApp/pending_saves.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_events.hpp"
#include "lib/log/log.hpp"

namespace orvella::app {
namespace {

// Often enough that a quit waits no longer than the save itself, by a few milliseconds.
constexpr std::chrono::milliseconds poll_interval{10};

}  // namespace

bool workspace_saving(const view::ViewModel& view) {
    using view::authenticated::active::ready::workspace_conductor_sync_status::
        WorkspaceConductorSyncStatusViewModel;
    const auto* signed_in = get_if<view::Stage::Authenticated>(&view.stage.value);
    // Another stage, or a session with no sync status, counts as not saving, so quitting is not
    // delayed.
    return signed_in != nullptr && signed_in->session->sync.has_value() &&
           signed_in->session->sync->status == WorkspaceConductorSyncStatusViewModel::Saving;
}

std::vector<Event> pending_text_flushes(const view::ViewModel& view) {
    namespace details = view::authenticated::active::ready::task_summaries::task_details;
    // The task menu carries the details of the task the tasks screen shows, whole.
    if (!view.commands.task || !view.commands.task->task_details) {
        return {};
    }
    const auto* journal =
        get_if<details::TaskDetailsViewModel::Journal>(&view.commands.task->task_details->value);
    if (journal == nullptr || !journal->details->entry_details) {
        return {};
    }
    const auto* editing = get_if<details::JournalEntryDetailsViewModel::Editing>(
        &journal->details->entry_details->value);
    // Each level on the way to the form may be absent, and the first gap ends the search with an
    // empty list.
    if (editing == nullptr || !editing->editing->form.attachment) {
        return {};
    }
    return kit::tasks::journal_entry_flush_events(*editing->editing->form.attachment);
}

void finish_pending_saves(const capabilities::Core& core, std::chrono::milliseconds limit) {
    // What the core has handed over may still wait in the queue, the render of a save among it.
    QCoreApplication::sendPostedEvents();
    // Runs before the status is read: a view from before the save began would end the wait at
    // once.
    capabilities::run_waiting_work();
    if (!workspace_saving(core.view())) {
        return;
    }
    ORVELLA_LOG_INFO(capabilities::log_category::core,
                     "letting the workspace's save finish before quitting");
    // A steady clock keeps a change of system time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(poll_interval);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // The deadline is checked only on a tick, so a limit of 95 ms ends at about 100.
        if (!workspace_saving(core.view()) || std::chrono::steady_clock::now() >= deadline) {
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
    // The loop ends alike for a finished save and a passed deadline; reading again tells them
    // apart.
    if (workspace_saving(core.view())) {
        ORVELLA_LOG_WARN(capabilities::log_category::core,
                         "quitting with the workspace's save unfinished");
    }
}

}  // namespace orvella::app
