// The badge coordinator over a service whose answers the test releases one by one.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "app/desktop/OrvellaKit/Services/application_badge_coordinator.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::kit {
namespace {

using Badge = view::badge::ApplicationBadgeViewModel;

Badge due(std::uint64_t count) {
    return {Badge::Due{count}};
}

class ScriptedBadgeService final : public ApplicationBadgeService {
  public:
    void current_authorization(AuthorizationDone done) override {
        ++reads;
        done(authorization);
    }
    void request_authorization(AuthorizationDone done) override {
        ++requests;
        authorization = answer_to_request;
        done(authorization);
    }
    void set_badge_count(std::int64_t count, WriteDone done) override {
        writes.push_back(count);
        pending.push_back(std::move(done));
    }
    // Completes the oldest write.
    void finish_write(std::optional<std::string> error = std::nullopt) {
        auto done = std::move(pending.front());
        pending.pop_front();
        done(std::move(error));
    }

    BadgeAuthorization authorization = BadgeAuthorization::undetermined;
    BadgeAuthorization answer_to_request = BadgeAuthorization::granted;
    int reads = 0;
    int requests = 0;
    std::vector<std::int64_t> writes;
    std::deque<WriteDone> pending;
};

TEST(ApplicationBadgeCoordinator, PreserveAndClearWithoutPermissionWriteNothing) {
    ScriptedBadgeService service;
    ApplicationBadgeCoordinator coordinator(service);
    coordinator.apply({Badge::Preserve{}});
    coordinator.refresh();
    EXPECT_EQ(service.reads, 0);
    coordinator.apply({Badge::Clear{}});
    EXPECT_EQ(service.requests, 0) << "nothing to show, nothing to ask";
    EXPECT_TRUE(service.writes.empty());
}

TEST(ApplicationBadgeCoordinator, AsksOnceThenWritesTheLatestCount) {
    ScriptedBadgeService service;
    ApplicationBadgeCoordinator coordinator(service);
    coordinator.apply(due(1));
    EXPECT_EQ(service.requests, 1);
    coordinator.apply(due(2));
    coordinator.apply(due(7));
    service.finish_write();
    service.finish_write();
    EXPECT_EQ(service.writes, (std::vector<std::int64_t>{1, 7}));
    coordinator.apply(due(5));
    service.finish_write();
    EXPECT_EQ(service.writes.back(), 5);
    EXPECT_EQ(service.requests, 1);
}

TEST(ApplicationBadgeCoordinator, ADeniedPermissionIsReReadOnRefreshButNeverAskedAgain) {
    ScriptedBadgeService service;
    service.answer_to_request = BadgeAuthorization::denied;
    ApplicationBadgeCoordinator coordinator(service);
    coordinator.apply(due(3));
    coordinator.apply(due(4));
    EXPECT_TRUE(service.writes.empty());
    service.authorization = BadgeAuthorization::granted;
    coordinator.refresh();
    EXPECT_EQ(service.requests, 1);
    EXPECT_EQ(service.writes, std::vector<std::int64_t>{4});
}

TEST(ApplicationBadgeCoordinator, CountsBeyondTheSignedRangeAreClampedAndFailuresLoggedOnce) {
    ScriptedBadgeService service;
    service.authorization = BadgeAuthorization::granted;
    ApplicationBadgeCoordinator coordinator(service);
    log::testing::RecordCapture capture("shell::badge=error");
    coordinator.apply(due(~std::uint64_t{0}));
    service.finish_write("no session bus");
    EXPECT_EQ(service.writes, std::vector<std::int64_t>{INT64_MAX});
    // Every scene change writes again; the same failure is not logged again.
    for (std::uint64_t count = 1; count <= 3; ++count) {
        coordinator.apply(due(count));
        service.finish_write("no session bus");
    }
    EXPECT_EQ(service.writes.size(), 4u);
    EXPECT_EQ(capture.records(log::Level::error).size(), 1u);
    // A success in between, and the failure is news again.
    coordinator.apply(due(5));
    service.finish_write();
    coordinator.apply(due(6));
    service.finish_write("no session bus");
    EXPECT_EQ(capture.records(log::Level::error).size(), 2u);
}

}  // namespace
}  // namespace orvella::kit
