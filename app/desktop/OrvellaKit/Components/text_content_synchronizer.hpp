// One text field's content between the user and the core: what the user types is kept and sent
// (one unsent event at a time, always for the latest text, on the next turn of the main loop);
// what the core sends back is adopted only when the core itself set it. The core's echo of the
// user's own typing never overwrites the field, even when the user has typed on since.
#pragma once

#include <memory>
#include <optional>

#include "app/core/forms/text/content.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit {

class TextContentSynchronizer {
  public:
    using TextContent = forms::forms::text::content::TextContent;

    explicit TextContentSynchronizer(TextContent initial = {}) : content_(std::move(initial)) {}

    // The user changed the text to `content.value`; `event` carries it to the core.
    void edit(const std::string& text, app::Event event, CoreUpdater& updater);
    // The core's content for the field. True when the field must show the returned content.
    bool synchronize(const TextContent& incoming);

    const TextContent& content() const { return content_; }

  private:
    TextContent content_;
    std::optional<TextContent> last_incoming_;
    std::shared_ptr<PendingTextEdit> pending_;
};

}  // namespace orvella::kit
