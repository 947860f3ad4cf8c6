// A signed-in session whose open workspace holds a completion no calendar day can hold: once a
// screen projects that completion, the root stage fails with the translated message and an
// error record, instead of showing a wrong date or ending the core.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/document/request.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/testing/authenticated_fixture.hpp"
#include "app/core/model/testing/ready_harness.hpp"
#include "app/core/model/testing/stored_workspace_samples.hpp"
#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/session_stage.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::view {
namespace {

namespace stored = model::initialized::authenticated::active::bootstrapping::testing;

// Ada's onboarded workspace with a schedule task completed one second after the last calendar
// second.
documents::workspace::WorkspaceDocument workspace_with_unplaceable_completion() {
    auto document =
        model::initialized::authenticated::active::ready::testing::harness_workspace(true);
    // Takes the first contact of the map, so the harness workspace must hold at least one.
    const auto grace =
        documents::people::individual::IndividualId::contact(document.contacts.begin()->first);
    // The sample system's day serves for both task dates, so the completion set below is the one
    // value meant not to fit the calendar.
    const auto today = model::testing::sample_system().today;
    documents::work::task::TaskDocument task{
        {documents::work::task::TaskReference::Schedule{grace}}, today, today, std::nullopt};
    // One second past the limit is the smallest whole-second step out of range, which tests the
    // boundary itself rather than some far-off value.
    task.completed_at = temporal::time::Instant{temporal::time::kLastCalendarSecond + 1, 0};
    document.tasks.emplace(documents::id::TaskId::generate(), std::move(task));
    return document;
}

// Answers requests of the step that issued them, then runs their events in order.
template <class Response>
void answer(model::initialized::authenticated::testing::Driver& driver,
            std::vector<std::pair<std::size_t, Response>> answers) {
    // All answers go in before an event runs, because the indexes count the requests of the
    // current step and a sent event may issue new ones.
    for (auto& [index, response] : answers) {
        // A failed assertion leaves only this helper, not the test that called it; the streamed
        // index tells which answer was refused.
        ASSERT_TRUE(driver.probe().answer(index, std::move(response)).has_value()) << index;
    }
    for (auto& event : driver.probe().take_events()) {
        driver.send(std::move(event));
    }
}

// A view's command carries a whole `model::Event`, while the driver is sent the authenticated
// event inside it, so the initialized and authenticated layers are taken off first.
void send(model::initialized::authenticated::testing::Driver& driver, const model::Event& event) {
    using model::initialized::InitializedEvent;
    const auto& initialized = orvella::get<model::Event::Initialized>(event.value).event;
    driver.send(*orvella::get<InitializedEvent::Authenticated>(initialized.value).event);
}

// Follows the same layers as the badge's lookup, but expects each to be there, so it suits only a
// stage that shows an opened workspace. The reference points into `stage`, which has to outlive
// its use.
const authenticated::active::ready::ReadyWorkspaceViewModel& workspace_of(const Stage& stage) {
    using authenticated::active::ActiveViewModel;
    using authenticated::active::ready::ReadyActiveViewModel;
    const auto& session = *orvella::get<Stage::Authenticated>(stage.value).session;
    const auto& active =
        orvella::get<authenticated::AuthenticatedViewModelKind::Active>(session.kind.value).active;
    const auto& ready = *orvella::get<ActiveViewModel::Ready>(active.value).ready;
    return *orvella::get<ReadyActiveViewModel::Workspace>(ready.value).workspace;
}

// Reaches the task list from either screen that carries one: an opened task's screen or the task
// summaries. As with `workspace_of`, the result lives only as long as `stage`.
const authenticated::active::ready::task_summaries::screen::TasksViewModel& tasks_of(
    const Stage& stage) {
    using authenticated::active::ready::workspace_activity::WorkspaceActivityViewModel;
    using Screen =
        authenticated::active::ready::workspace_activity::active::ActiveWorkspaceScreenViewModel;
    const auto& active =
        *orvella::get<WorkspaceActivityViewModel::Active>(workspace_of(stage).activity.value)
             .workspace;
    if (const auto* task = orvella::get_if<Screen::Task>(&active.screen.value)) {
        return *task->tasks;
    }
    return *orvella::get<Screen::TaskSummaries>(active.screen.value).task_summaries;
}

// Drives a session from reading its stored files to an opened workspace, opens the tasks, and then
// selects a filter that brings the bad completion into view. The stage is rendered before and
// after that choice, which shows that the failure comes from projecting the completion and not
// from merely holding it in the document.
TEST(CalendarProjection, AnUnplaceableCompletionFailsTheStageAtEachViewRequest) {
    const auto system = model::testing::sample_system();
    model::initialized::authenticated::testing::Driver driver;
    // The request indexes below fit only a driver that starts in this state, so a changed fixture
    // stops the test here.
    ASSERT_EQ(driver.kind(), model::initialized::authenticated::testing::active_reading);
    using stored::StorageResponse;
    // Each `answer` call is one step of the start-up and its order is fixed: the events it runs
    // issue the requests that the next call answers, with indexes starting again at 0.
    answer<StorageResponse>(driver, {{3, stored::found(stored::accepted_record())}});
    answer<StorageResponse>(driver, {{0, stored::found(stored::ring_file(3))},
                                     {1, stored::missing()},
                                     {2, stored::missing()},
                                     {3, stored::missing()}});
    answer<StorageResponse>(driver, {{0, StorageResponse{StorageResponse::Listed{}}}});
    // The id is made while the test runs, so it is read from the pending request and put into the
    // response, tying the hydrated workspace to the request that asked for it.
    const auto id = orvella::get<effects::document::HydrateWorkspaceRequest>(
                        driver.probe().request<effects::document::DocumentRequest>(0).value)
                        .document_request_id;
    using effects::document::DocumentResponse;
    answer<DocumentResponse>(
        driver,
        {{0, DocumentResponse{effects::document::HydrateWorkspaceResponse{
                 id, effects::document::HydratedWorkspace{effects::document::SessionId::generate(),
                                                          workspace_with_unplaceable_completion(),
                                                          {{"base"}},
                                                          {{"local"}}}}}}});

    // The open tasks place every date: the stage is still the workspace.
    send(driver, *workspace_of(session_stage::authenticated(driver.model(), system, "en"))
                      .sidebar.tasks.open.event);
    // Kept in a named variable because `tasks_of` returns a reference into it, used by the `send`
    // below.
    const auto open_tasks = session_stage::authenticated(driver.model(), system, "en");
    // Starts before the filter is chosen, so an error logged from that event on would be counted
    // too.
    log::testing::RecordCapture capture("view=error");
    send(driver, *tasks_of(open_tasks).tasks_section.filters.status_choices.at(0).select);

    // No event is sent between the two rounds, so the second shows that the same model fails again
    // in the same way and that the first failure did not end the session.
    for (int request = 0; request < 2; ++request) {
        const auto stage = session_stage::authenticated(driver.model(), system, "en");
        // Comparing whole stages also checks that the failure offers neither `retry` nor
        // `sign_in_again`, since both are empty in the expected value.
        EXPECT_EQ(
            stage,
            (Stage{Stage::Failed{"A saved completion timestamp could not be converted to your "
                                 "calendar."}}));
    }
    const auto records = capture.records(log::Level::error);
    // Two rounds with one record each make 2. The count is asserted, not expected, because
    // `records[0]` is read next.
    ASSERT_EQ(records.size(), 2U) << "one record per view request";
    EXPECT_EQ(records[0].target, "view");
    EXPECT_EQ(records[0].message, "workspace calendar projection failed");
    ASSERT_EQ(records[0].fields.size(), 1U);
    EXPECT_EQ(records[0].fields[0].name, "error");
    // The scene follows the model's kind and not the outcome of the projection, so the window
    // stays the active one while its stage has failed.
    EXPECT_EQ(session_stage::authenticated_scene(driver.model()), scene::SceneViewModel::Active);
}

}  // namespace
}  // namespace orvella::view
