/*
 * Drives the root model from its not-started phase through initialization into the initialized
 * phase, with a fake device answering its requests. `Root::send` runs the command of each update,
 * which can add to the list of requests; `answer_all` answers the ones it knows and sends the
 * resulting events back, until the list has no unseen request. The tests check the phase, the
 * requests and the log messages, so a `RecordCapture` has to exist before the events whose
 * messages it should hold.
 */
#include "app/core/model/model.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/storage/request.hpp"
#include "app/core/model/initialized/initialized_model.hpp"
#include "app/core/model/initializing/initializing_model.hpp"
#include "app/core/model/initializing/tests/machine.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model {
namespace {

using log::Level;
using log::testing::RecordCapture;
using ::testing::ElementsAre;
using workspace_activity::selection::DefaultSelectionBehavior;

const temporal::time::Instant noon{1'773'144'000, 0};  // 2026-03-10T12:00:00Z

Event start_event() {
    Event::Start start;
    start.environment = {effects::environment::RuntimeKind::Production,
                         effects::environment::ApiBaseUrl{"https://api.orvella.test"}};
    start.timezone = {effects::time::timezone::TimezoneSelection::Overridden{
        {effects::time::timezone::Timezone::Utc{}}}};
    return Event{std::move(start)};
}

// The root model with its commands run through the probe; a fresh device answers: no files,
// no keychain items.
struct Root {
    Model model;
    initializing::testing::Requests<Event> requests;
    // Index of the first request not yet looked at. It persists between calls, so a later
    // `answer_all` goes on where the last one stopped.
    std::size_t answered = 0;

    void send(Event event) { requests.run(model.update(std::move(event))); }

    void answer_all() {
        // The size is read anew on each pass, since sending an event can append requests: if the
        // answer to the last of 3 requests causes two more, the loop goes on to index 4.
        while (answered < requests.size()) {
            const auto i = answered++;
            const auto text = requests.described().at(i);
            std::vector<Event> events;
            if (text == "time now") {
                events = requests.answer(
                    i, effects::time::TimeResponse{effects::time::TimeResponse::Now{noon}});
            } else if (text == "device context") {
                events =
                    requests.answer(i, effects::device::DeviceResponse{
                                           effects::device::DeviceResponse::Context{{"Test", {}}}});
            } else if (text == "device identity") {
                events = requests.answer(
                    i, effects::device::DeviceResponse{effects::device::DeviceResponse::Identity{
                           {"0f0e0d0c-0b0a-4908-8706-050403020100"}}});
            } else if (text.starts_with("read ")) {
                // Writes are not remembered: a path reads as not found even after a write to it
                // was confirmed.
                events = requests.answer(
                    i, effects::storage::response::StorageResponse{
                           effects::storage::response::StorageResponse::NotFound{}});
            } else if (text.starts_with("write ")) {
                events =
                    requests.answer(i, effects::storage::response::StorageResponse{
                                           effects::storage::response::StorageResponse::Written{}});
            } else {
                // Other requests stay unanswered for good, as `answered` has already moved past
                // them.
                continue;
            }
            for (auto& event : events) {
                send(std::move(event));
            }
        }
    }
};

TEST(Model, ANewCoreWaitsForTheStartEvent) {
    RecordCapture capture;
    Root root;
    root.send({Event::DefaultSelectionBehaviorChanged{DefaultSelectionBehavior::UserDirected}});
    root.send({Event::TimeChanged{}});
    root.send({Event::Initializing{{{initializing::InitializingEvent::CurrentSessionRead{
        {effects::storage::response::StorageReadResponse::NotFound{}}}}}}});
    root.send({Event::Initialized{{initialized::InitializedEvent::Authenticated{
        initialized::authenticated::AuthenticatedEvent{
            initialized::authenticated::AuthenticatedEvent::Logout{}}}}}});
    // Renders are counted apart, so the sum shows that the four events caused neither a request
    // nor a render.
    EXPECT_EQ(root.requests.size() + root.requests.renders(), 0U);
    EXPECT_TRUE(orvella::holds_alternative<Model::NotStarted>(root.model.phase()));
    // `ElementsAre` wants the whole list, so this also shows that the changed setting logged
    // nothing at this level.
    EXPECT_THAT(capture.messages(Level::info),
                ElementsAre("ignoring time change before initialization completed"));
    EXPECT_THAT(
        capture.messages(Level::warn),
        ElementsAre("initializing event received outside initializing state: current "
                    "session read: not found, ignoring event",
                    "initialized event received outside initialized state, ignoring event"));
}

TEST(Model, AFreshDeviceEndsSigningInWithTheSettingsOfTheLastChange) {
    RecordCapture capture;
    Root root;
    root.send(start_event());
    // Sent while initialization is running: the setting must be kept until the initialized model
    // exists, while the logout after it is dropped with a warning.
    root.send({Event::DefaultSelectionBehaviorChanged{DefaultSelectionBehavior::UserDirected}});
    root.send({Event::Initialized{{initialized::InitializedEvent::Authenticated{
        initialized::authenticated::AuthenticatedEvent{
            initialized::authenticated::AuthenticatedEvent::Logout{}}}}}});
    root.answer_all();
    const auto* initialized = orvella::get_if<initialized::InitializedModel>(&root.model.phase());
    ASSERT_NE(initialized, nullptr);
    EXPECT_EQ(initialized->kind().index(), 0U);
    EXPECT_EQ(initialized->system().launch.default_selection_behavior,
              DefaultSelectionBehavior::UserDirected);
    const auto infos = capture.messages(Level::info);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "transitioning to authenticating"), 1);
    EXPECT_THAT(
        capture.messages(Level::warn),
        ElementsAre("initialized event received outside initialized state, ignoring event"));

    // A second start drops the session and begins again.
    capture.clear();
    root.send(start_event());
    EXPECT_TRUE(orvella::holds_alternative<initializing::InitializingModel>(root.model.phase()));
    // The capture was cleared, so this message can only come from the second start.
    EXPECT_THAT(capture.messages(Level::info), ::testing::Contains("starting initialization"));
}

TEST(Model, ATimeChangeReachesTheSystemContextOnceInitialized) {
    Root root;
    root.send(start_event());
    root.answer_all();
    // The next request will get this index. Initialization must be complete by now, since an
    // earlier time change is ignored and would leave no request at this index.
    const auto before = root.requests.size();
    root.send({Event::TimeChanged{}});
    EXPECT_THAT(root.requests.described().at(before), "time now");
}

}  // namespace
}  // namespace orvella::model
