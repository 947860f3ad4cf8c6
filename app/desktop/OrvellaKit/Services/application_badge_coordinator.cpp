/*
 * Brings the application badge to the latest wanted count through an asynchronous service. apply
 * and refresh only record what is wanted and call reconcile, which runs one write at a time; each
 * write first settles the authorization, then sets the count, and its end calls reconcile again.
 * Every path of a living coordinator must therefore end in done(), or reconciling_ stays set and
 * no later count is written.
 */
#include "app/desktop/OrvellaKit/Services/application_badge_coordinator.hpp"

#include <fmt/format.h>

#include <limits>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit {

using Badge = view::badge::ApplicationBadgeViewModel;

// The shared pointer dies with the coordinator, so a callback that cannot lock its weak copy knows
// not to touch this.
ApplicationBadgeCoordinator::ApplicationBadgeCoordinator(ApplicationBadgeService& service)
    : service_(service), lifetime_(std::make_shared<ApplicationBadgeCoordinator*>(this)) {}

void ApplicationBadgeCoordinator::apply(const Badge& badge) {
    if (orvella::holds_alternative<Badge::Preserve>(badge.value)) {
        return;
    }
    if (const auto* due = orvella::get_if<Badge::Due>(&badge.value)) {
        constexpr auto largest =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // The service takes a signed count, so anything above 9223372036854775807 is held at that
        // value instead of turning negative.
        desired_ = static_cast<std::int64_t>(std::min(due->count, largest));
    } else {
        // Zero is a wanted value and gets written; an empty desired_ means no count has arrived
        // yet.
        desired_ = 0;
    }
    dirty_ = true;
    reconcile();
}

// Forgets the cached answer, so a permission changed outside the application is noticed, and
// writes the last count again even if it is the same.
void ApplicationBadgeCoordinator::refresh() {
    authorization_.reset();
    if (desired_) {
        dirty_ = true;
        reconcile();
    }
}

// One write at a time; a count that arrives meanwhile is picked up when the write ends.
void ApplicationBadgeCoordinator::reconcile() {
    if (reconciling_) {
        return;
    }
    if (!dirty_ || !desired_) {
        return;
    }
    // Both flags change before the write, since its callback may run at once. If 3, 4 and 5 arrive
    // during a write, dirty_ is set again and only 5 is written next.
    dirty_ = false;
    reconciling_ = true;
    write(*desired_, [weak = std::weak_ptr<ApplicationBadgeCoordinator*>(lifetime_)] {
        if (const auto alive = weak.lock()) {
            (*alive)->reconciling_ = false;
            (*alive)->reconcile();
        }
    });
}

void ApplicationBadgeCoordinator::write(std::int64_t count, std::function<void()> done) {
    if (!authorization_) {
        service_.current_authorization([this, count, done = std::move(done),
                                        weak = std::weak_ptr<ApplicationBadgeCoordinator*>(
                                            lifetime_)](BadgeAuthorization authorization) mutable {
            if (!weak.lock()) {
                return;
            }
            authorization_ = authorization;
            // The second pass finds the answer cached and goes on to the switch.
            write(count, std::move(done));
        });
        return;
    }
    switch (*authorization_) {
        case BadgeAuthorization::granted:
            set_count(count, std::move(done));
            return;
        case BadgeAuthorization::undetermined:
            // The person is asked only once there is something to show, and at most once: refresh
            // does not clear requested_.
            if (count >= 1 && !requested_) {
                requested_ = true;
                service_.request_authorization([this, count, done = std::move(done),
                                                weak = std::weak_ptr<ApplicationBadgeCoordinator*>(
                                                    lifetime_)](BadgeAuthorization answer) mutable {
                    if (!weak.lock()) {
                        return;
                    }
                    authorization_ = answer;
                    if (answer == BadgeAuthorization::granted) {
                        set_count(count, std::move(done));
                    } else {
                        done();
                    }
                });
                return;
            }
            done();
            return;
        case BadgeAuthorization::denied:
            // The count is dropped but stays in desired_, so a refresh after permission is granted
            // writes it.
            done();
            return;
    }
}

void ApplicationBadgeCoordinator::set_count(std::int64_t count, std::function<void()> done) {
    service_.set_badge_count(count, [this, done = std::move(done), weak = std::weak_ptr(lifetime_)](
                                        std::optional<std::string> error) {
        // A desktop without a session bus fails every write alike: say so once, not per scene.
        if (weak.lock() && error != last_failure_) {
            if (error) {
                ORVELLA_LOG_ERROR(capabilities::log_category::badge,
                                  fmt::format("application badge write failed: {}", *error));
            }
            // A success stores an empty value here, so the same error is logged again if it
            // returns later.
            last_failure_ = error;
        }
        // Runs even when the coordinator is gone, as done makes its own check.
        done();
    });
}

}  // namespace orvella::kit
