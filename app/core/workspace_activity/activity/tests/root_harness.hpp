// Drives the workspace activity as the runtime would: each update's command runs through a
// probe, requests for the current time are answered with a fixed instant and follow-up events are
// fed back, while the renders, published requests and warnings are collected for the test.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/core/effects/time/time_request.hpp"
#include "app/core/workspace_activity/activity/workspace_activity.hpp"
#include "app/core/workspace_activity/onboard/activity/tests/published.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::testing {

class RootHarness {
  public:
    RootHarness(documents::workspace::WorkspaceDocument document, Date today,
                selection::DefaultSelectionBehavior behavior =
                    selection::DefaultSelectionBehavior::Automatic)
        : subject_(StoreKind::Memory, std::move(document), today) {
        settings_.today = today;
        settings_.default_selection = behavior;
        rebuild();
    }

    // Builds the activity from the document again, as the ready model does when the
    // onboarding stage changed.
    void rebuild() {
        const bool automatic =
            settings_.default_selection == selection::DefaultSelectionBehavior::Automatic;
        activity_ = std::make_unique<activity::WorkspaceActivity>(
            task_selection::context::TasksContext::read(
                subject_.store(), settings_.today, settings_.time_zone,
                [&](const task_selection::context::TasksContext& context) {
                    return activity::WorkspaceActivity::from_workspace_with_default_selection(
                        context, automatic);
                }));
    }

    // What the ready model does after every update: bring the screens in line with the document.
    bool reconcile() {
        const bool automatic =
            settings_.default_selection == selection::DefaultSelectionBehavior::Automatic;
        return task_selection::context::TasksContext::read(
            subject_.store(), settings_.today, settings_.time_zone,
            [&](const task_selection::context::TasksContext& context) {
                return activity_->reconcile(context, automatic);
            });
    }

    // One window event and everything it sets off, each update followed by a reconcile.
    ShellRequests step(activity::WorkspaceActivityEvent event) {
        ShellRequests seen;
        std::vector<activity::WorkspaceActivityEvent> queue;
        queue.push_back(std::move(event));
        while (!queue.empty()) {
            auto next = std::move(queue.front());
            queue.erase(queue.begin());
            runtime::testing::Probe<activity::WorkspaceActivityEvent> probe(
                activity_->update_with_settings(std::move(next), subject_.store(), settings_));
            reconcile();
            for (std::size_t index = 0; index < probe.request_count(); ++index) {
                if (probe.is_request<effects::time::TimeRequest>(index) &&
                    orvella::holds_alternative<effects::time::TimeRequest::Now>(
                        probe.request<effects::time::TimeRequest>(index).value)) {
                    if (auto meanwhile = std::exchange(while_the_time_is_asked_, nullptr)) {
                        meanwhile();
                    }
                    static_cast<void>(probe.answer(
                        index,
                        effects::time::TimeResponse{effects::time::TimeResponse::Now{noon_}}));
                }
            }
            const auto these = shell_requests(probe);
            seen.renders += these.renders;
            seen.others += these.others;
            for (const auto& request : these.published) {
                seen.published.push_back(request);
            }
            for (auto& follow_up : probe.take_events()) {
                queue.push_back(std::move(follow_up));
            }
        }
        return seen;
    }

    // Runs once, as the next request for the time is answered: what happens in between.
    void while_the_time_is_asked(std::function<void()> meanwhile) {
        while_the_time_is_asked_ = std::move(meanwhile);
    }

    activity::WorkspaceActivity& activity() { return *activity_; }
    StoreUnderTest& subject() { return subject_; }
    const documents::workspace::WorkspaceDocument& document() const { return subject_.document(); }
    activity::ActivitySettings& settings() { return settings_; }

  private:
    StoreUnderTest subject_;
    activity::ActivitySettings settings_;
    std::unique_ptr<activity::WorkspaceActivity> activity_;
    temporal::time::Instant noon_{1'772'452'800, 0};
    std::function<void()> while_the_time_is_asked_;
};

inline activity::WorkspaceActivityEvent active_event(active::ActiveWorkspaceEvent event) {
    return {activity::WorkspaceActivityEvent::Active{std::move(event)}};
}

inline activity::WorkspaceActivityEvent onboarding_event(onboard::OnboardingEvent event) {
    return {activity::WorkspaceActivityEvent::Onboarding{std::move(event)}};
}

}  // namespace orvella::workspace_activity::testing
