/*
 * Shares a box holding one unsent event with the updater: edit() refills it, and synchronize()
 * empties it when the core sets the text itself.
 */
#include "app/desktop/OrvellaKit/Components/text_content_synchronizer.hpp"

namespace orvella::kit {

using forms::forms::text::content::ContentSource;

void TextContentSynchronizer::edit(const std::string& text, app::Event event,
                                   CoreUpdater& updater) {
    content_ = {text, ContentSource::User};
    // An empty box has had its event taken, so a new one is made; otherwise the newer event
    // replaces the unsent one.
    if (!pending_ || !pending_->event) {
        pending_ = std::make_shared<PendingTextEdit>();
    }
    pending_->event = std::move(event);
    updater.enqueue_text_edit(pending_);
}

bool TextContentSynchronizer::synchronize(const TextContent& incoming) {
    if (last_incoming_ == incoming) {
        return false;
    }
    // Recorded before the source is checked, so a repeated echo is also recognised.
    last_incoming_ = incoming;
    if (incoming.source == ContentSource::User) {
        return false;
    }
    if (pending_) {
        // An edit not yet delivered is cancelled: the front finds its box empty.
        pending_->event.reset();
        pending_.reset();
    }
    content_ = incoming;
    return true;
}

}  // namespace orvella::kit
