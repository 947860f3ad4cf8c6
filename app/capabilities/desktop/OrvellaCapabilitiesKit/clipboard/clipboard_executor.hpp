// Puts the core's text on the desktop clipboard, marked with the password-manager hint so that
// clipboard managers do not keep it (the core copies only the recovery key). A clipboard that does
// not take the text is answered as a failure.
#pragma once

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"

namespace orvella::capabilities::clipboard {

// The MIME type clipboard managers read to leave an entry out of their history.
inline constexpr const char* password_manager_hint = "x-kde-passwordManagerHint";

class ClipboardExecutor final : public ClipboardExecutorPort {
  public:
    explicit ClipboardExecutor(Resolver& resolver);
    void execute(std::uint32_t request_id,
                 const effects::clipboard::ClipboardRequest& request) override;

  private:
    Resolver& resolver_;
};

}  // namespace orvella::capabilities::clipboard
