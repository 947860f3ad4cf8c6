// Keeps the application icon's badge in line with the root view model's badge instruction:
// permission is read before the first write and asked for at most once, only when there is a
// count to show, and at most one write runs at a time (the latest count wins). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/view/badge.hpp"

namespace orvella::kit {

enum class BadgeAuthorization { undetermined, granted, denied };

// The badge back end; every operation completes by calling its continuation on the main thread.
class ApplicationBadgeService {
  public:
    using AuthorizationDone = std::function<void(BadgeAuthorization)>;
    // An error text when the write failed.
    using WriteDone = std::function<void(std::optional<std::string>)>;

    virtual ~ApplicationBadgeService() = default;
    virtual void current_authorization(AuthorizationDone done) = 0;
    virtual void request_authorization(AuthorizationDone done) = 0;
    // 0 removes the badge.
    virtual void set_badge_count(std::int64_t count, WriteDone done) = 0;
};

class ApplicationBadgeCoordinator {
  public:
    explicit ApplicationBadgeCoordinator(ApplicationBadgeService& service);

    void apply(const view::badge::ApplicationBadgeViewModel& badge);
    // Forgets the known permission and writes the current count again once it is re-read.
    void refresh();

  private:
    void reconcile();
    void write(std::int64_t count, std::function<void()> done);
    void set_count(std::int64_t count, std::function<void()> done);

    ApplicationBadgeService& service_;
    std::optional<BadgeAuthorization> authorization_;
    std::optional<std::int64_t> desired_;
    bool dirty_ = false;
    bool requested_ = false;
    bool reconciling_ = false;
    // The last write's failure, logged when it first occurs.
    std::optional<std::string> last_failure_;
    std::shared_ptr<ApplicationBadgeCoordinator*> lifetime_;
};

}  // namespace orvella::kit
