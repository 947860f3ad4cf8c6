// Opens the core's web and mail addresses (http, https and mailto only) through the desktop and
// answers whether the desktop took them.
#pragma once

#include <QUrl>
#include <functional>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"

namespace orvella::capabilities::navigation {

class NavigationExecutor final : public NavigationExecutorPort {
  public:
    using Opener = std::function<bool(const QUrl&)>;

    // By default the desktop's handler for the scheme opens the address.
    explicit NavigationExecutor(Resolver& resolver, Opener opener = {});
    void execute(std::uint32_t request_id,
                 const effects::navigation::NavigationOperation& operation) override;

  private:
    Resolver& resolver_;
    Opener opener_;
};

}  // namespace orvella::capabilities::navigation
