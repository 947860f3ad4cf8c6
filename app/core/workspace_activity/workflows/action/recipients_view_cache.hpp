// What a view derives from the recipients an action form offers (their choices, built once
// rather than on every keystroke) and keeps between its renders. The form only keeps it, shared
// by its copies; the view creates and fills it, and keys everything in it by what it was derived
// from.
#pragma once

#include <memory>

namespace orvella::workspace_activity::workflows::action {

class RecipientsViewCache {
  public:
    virtual ~RecipientsViewCache() = default;
};

struct RecipientsViewCacheSlot {
    std::unique_ptr<RecipientsViewCache> cache;
};

}  // namespace orvella::workspace_activity::workflows::action
