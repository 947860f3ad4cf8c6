/*
 * Passes events to the handler, holding typing back in shared boxes. Whichever comes first, the
 * posted flush or the next direct event, empties a box; the other then finds nothing in it and
 * sends nothing.
 */
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

#include <algorithm>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"

namespace orvella::kit {

CoreUpdater::CoreUpdater(Handler handler)
    : handler_(std::move(handler)), lifetime_(std::make_shared<CoreUpdater*>(this)) {}

void CoreUpdater::operator()(const app::Event& event) {
    // The list is emptied before the first handler call, so a handler that sends or queues events
    // again does not disturb this loop.
    for (const auto& pending : take_pending_events()) {
        handler_(pending);
    }
    handler_(event);
}

void CoreUpdater::enqueue_text_edit(const std::shared_ptr<PendingTextEdit>& edit) {
    if (std::find(pending_text_edits_.begin(), pending_text_edits_.end(), edit) ==
        pending_text_edits_.end()) {
        pending_text_edits_.push_back(edit);
    }
    capabilities::post_to_main([weak = std::weak_ptr<CoreUpdater*>(lifetime_), edit] {
        const auto alive = weak.lock();
        if (!alive) {
            return;
        }
        auto& self = **alive;
        // Unlisted before the handler runs, so typing queued during that call is listed afresh.
        std::erase(self.pending_text_edits_, edit);
        if (auto event = std::exchange(edit->event, std::nullopt)) {
            self.handler_(*event);
        }
    });
}

std::vector<app::Event> CoreUpdater::take_pending_events() {
    std::vector<app::Event> events;
    for (const auto& edit : std::exchange(pending_text_edits_, {})) {
        if (auto event = std::exchange(edit->event, std::nullopt)) {
            events.push_back(std::move(*event));
        }
    }
    return events;
}

}  // namespace orvella::kit
