// The update front: the one way views, menu commands and the system-time observer send events.
// Typing waits for the next turn of the main loop, so a burst of keystrokes in one field reaches
// the core as one event with the latest text, and any other event is preceded by the typing
// still waiting. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"

namespace orvella::kit {

// The latest unsent typing event of one text field; its owner replaces the event on every
// keystroke while the box still holds one.
struct PendingTextEdit {
    std::optional<app::Event> event;
};

class CoreUpdater {
  public:
    using Handler = std::function<void(const app::Event&)>;

    explicit CoreUpdater(Handler handler);

    // Flushes the waiting typing events, then sends `event`.
    void operator()(const app::Event& event);

    // Sub-events of a screen or workflow, wrapped into the root event first.
    template <class SubEvent>
    requires requires(const SubEvent& value) {
        { kit::into(value) } -> std::same_as<app::Event>;
    }
    void operator()(const SubEvent& sub_event) { (*this)(kit::into(sub_event)); }

    // Lists the box (once) and posts one flush of it to the next turn of the main loop.
    void enqueue_text_edit(const std::shared_ptr<PendingTextEdit>& edit);

  private:
    std::vector<app::Event> take_pending_events();

    Handler handler_;
    std::vector<std::shared_ptr<PendingTextEdit>> pending_text_edits_;
    // Posted flushes hold this weakly, so none runs after the updater is gone.
    std::shared_ptr<CoreUpdater*> lifetime_;
};

}  // namespace orvella::kit
