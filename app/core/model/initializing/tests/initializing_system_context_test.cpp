/*
 * Checks how the start-up state gathers the time, the device context and the stored device id into
 * one system context. The three are requested together as requests 0 to 2 and may be answered in
 * any order. When the device file is absent or corrupt, the state asks the shell for an identity
 * as request 3 and writes it as request 4, with one more write as request 5 if the first fails.
 * Steps wrap such answers as functions, so a case can list them and a loop can replay them on a
 * fresh machine.
 */
#include "app/core/model/initializing/system/initializing_system_context.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/core/effects/storage/request.hpp"
#include "app/core/model/initializing/tests/machine.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initializing::system {
namespace {

using effects::device::DeviceContext;
using effects::device::DeviceResponse;
using effects::storage::files::DeviceFile;
using effects::storage::payload::StoragePayload;
using effects::storage::response::StorageResponse;
using effects::time::TimeResponse;
using initialized::system::LaunchValues;
using initialized::system::SelectedTimezone;
using ::testing::ElementsAre;
using Machine = testing::Machine<InitializingSystemContext, SystemContextResult,
                                 InitializingSystemContextEvent>;

// The values are request numbers, so they must follow the order in which the state issues its
// first three requests.
enum Asked : std::size_t { time_asked, context_asked, file_read };

const auto environment = effects::environment::RuntimeKind::Staging;
const std::string device_file = DeviceFile::path(environment).path().value;
const std::string device_id = "33333333-3333-4333-8333-333333333333";
const std::string fresh_id = "44444444-4444-4444-8444-444444444444";
const DeviceContext device_context{"Workstation", {}};
// 2026-12-14T23:30:00Z, already the 15th in Paris.
const temporal::time::Instant late_evening{1797291000, 0};

SelectedTimezone paris() {
    return {SelectedTimezone::Overridden{
        temporal::timezone::Timezone::from_str("Europe/Paris").value()}};
}

Machine started() {
    return Machine(InitializingSystemContext::start("https://api.example", {environment}, paris()),
                   &InitializingSystemContext::update);
}

using Step = std::function<void(Machine&)>;
template <class Response>
Step at(std::size_t request, Response response) {
    // The response is captured by value and copied on each call, so one Step can serve many
    // machines, as time_answered does in the permutation loop.
    return [request, response](Machine& machine) { machine.answer(request, response); };
}

StorageResponse stored_device(const std::string& id) {
    return {StorageResponse::Found{
        DeviceFile{api::id::DevicePublicId::from_str(id).value()}.to_payload().value()}};
}
const Step time_answered = at(time_asked, TimeResponse{TimeResponse::Now{late_evening}});
const Step context_answered =
    at(context_asked, DeviceResponse{DeviceResponse::Context{device_context}});
// The identity is request 3 only because the three opening requests come before it.
Step identity_answered(std::string id) {
    return at(3, DeviceResponse{DeviceResponse::Identity{{std::move(id)}}});
}
const StorageResponse written{StorageResponse::Written{}};

const SystemContextResult::Ready* readied(const Machine& machine) {
    return orvella::get_if<SystemContextResult::Ready>(&machine.result().value);
}

// With a readable device file the state needs nothing beyond its three opening requests. It must
// not complete before the last of them is answered, whichever that is.
TEST(InitializingSystemContext, AStoredDeviceIsReadyOnceTimeAndContextArriveInAnyOrder) {
    // next_permutation stops after the highest order, so the array has to start sorted for the
    // loop to cover all six. Each entry is a request number and also the index of its answer in
    // answers.
    std::array<std::size_t, 3> order{time_asked, context_asked, file_read};
    const std::array<Step, 3> answers{time_answered, context_answered,
                                      at(file_read, stored_device(device_id))};
    do {
        auto machine = started();
        EXPECT_THAT(machine.requests.described(),
                    ElementsAre("time now", "device context", "read " + device_file));
        for (const auto request : order) {
            ASSERT_FALSE(machine.completed());
            answers[request](machine);
        }
        EXPECT_EQ(machine.requests.size(), 3U) << "no identity request and no write";
        ASSERT_TRUE(machine.completed());
        const auto* ready = readied(machine);
        ASSERT_NE(ready, nullptr);
        EXPECT_EQ(ready->value.api_base_url, "https://api.example");
        EXPECT_EQ(ready->value.launch, LaunchValues{environment});
        EXPECT_EQ(api::id::to_string(ready->value.device_id), device_id);
        EXPECT_EQ(ready->value.device_context, device_context);
        EXPECT_EQ(ready->value.timezone, paris());
        // The date is taken in the selected timezone, not in UTC: 23:30 UTC on the 14th is 00:30
        // on the 15th in Paris.
        EXPECT_EQ(ready->value.today.into_iso_string(), "2026-12-15");
    } while (std::next_permutation(order.begin(), order.end()));
}

// A new id may be used only after it has been written, so the state stays incomplete through the
// identity answer and a first failed write. The second write decides: success makes the state
// ready, another error fails it.
TEST(InitializingSystemContext, AFreshInstallStoresTheShellsDeviceIdBeforeItIsReady) {
    const std::string save = "write " + device_file + ".tmp -> " + device_file;
    const auto corrupt = StorageResponse{StorageResponse::Found{StoragePayload{{'=', '='}}}};
    struct Case {
        const char* name;
        StorageResponse read;
        std::vector<Step> after;  // answers after the identity request
        std::vector<std::string> extra_requests;
        // Counts warn records. The first failed write logs one; the second failure logs none at
        // that level and shows up in the Failed message instead.
        std::size_t warnings;
        std::optional<std::string> failed;
    };
    const std::vector<Case> cases{
        {"no device file",
         {StorageResponse::NotFound{}},
         {identity_answered(fresh_id), at(4, written)},
         {"device identity", save},
         0,
         std::nullopt},
        {"corrupt device file",
         corrupt,
         {identity_answered(fresh_id), at(4, written)},
         {"device identity", save},
         0,
         std::nullopt},
        {"first save fails",
         {StorageResponse::NotFound{}},
         {identity_answered(fresh_id), at(4, StorageResponse{StorageResponse::Error{"full"}}),
          at(5, written)},
         {"device identity", save, save},
         1,
         std::nullopt},
        {"both saves fail",
         {StorageResponse::NotFound{}},
         {identity_answered(fresh_id), at(4, StorageResponse{StorageResponse::Error{"full"}}),
          at(5, StorageResponse{StorageResponse::Error{"still full"}})},
         {"device identity", save, save},
         1,
         "still full"},
        {"identity not a uuid",
         {StorageResponse::NotFound{}},
         {identity_answered("not-a-uuid")},
         {"device identity"},
         0,
         "invalid uuid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log::testing::RecordCapture capture("model=info");
        auto machine = started();
        time_answered(machine);
        context_answered(machine);
        // Time and context are already in, so from here on the device id alone holds the state
        // back.
        machine.answer(file_read, c.read);
        for (const auto& step : c.after) {
            ASSERT_FALSE(machine.completed()) << "ready only once the id is stored";
            step(machine);
        }
        const auto issued = machine.requests.described();
        // Drops the three opening requests. When the first save fails, six were issued and the
        // identity request and two writes remain.
        EXPECT_EQ(std::vector<std::string>(issued.begin() + 3, issued.end()), c.extra_requests);
        EXPECT_EQ(capture.records(log::Level::warn).size(), c.warnings);
        ASSERT_TRUE(machine.completed());
        if (c.failed) {
            const auto* failed =
                orvella::get_if<SystemContextResult::Failed>(&machine.result().value);
            ASSERT_NE(failed, nullptr);
            EXPECT_THAT(failed->message, ::testing::StartsWith(*c.failed));
            continue;
        }
        const auto* ready = readied(machine);
        ASSERT_NE(ready, nullptr);
        EXPECT_EQ(api::id::to_string(ready->value.device_id), fresh_id);
        // Request 4 is the first write, even in the case where it fails and request 5 repeats it.
        // Its payload must hold the same id that the ready state reports. Failed cases have left
        // the loop body by now; the one with a bad uuid has no request 4 at all.
        const auto& saved = orvella::get<effects::storage::StorageRequest::Write>(
            machine.requests.at<effects::storage::StorageRequest>(4).value);
        EXPECT_EQ(DeviceFile::from_payload(saved.value).value().device_id, ready->value.device_id);
    }
}

TEST(InitializingSystemContext, AnInvalidDeviceIdIsNamedInTheErrorRecord) {
    log::testing::RecordCapture capture("model=info");
    auto machine = started();
    machine.answer(file_read, StorageResponse{StorageResponse::NotFound{}});
    identity_answered("not-a-uuid")(machine);
    const auto errors = capture.records(log::Level::error);
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors[0].message,
                ::testing::StartsWith("shell returned invalid device id not-a-uuid: "));
}

// 2 to the power of 60 seconds is more than 36 billion years, so no calendar date can be formed.
// The time answer alone must complete the state as Failed, while the context and file requests are
// still open.
TEST(InitializingSystemContext, ADateOutsideTheCalendarFailsWithoutWaiting) {
    auto machine = started();
    machine.answer(time_asked, TimeResponse{TimeResponse::Now{{UINT64_C(1) << 60, 0}}});
    ASSERT_TRUE(machine.completed());
    const auto* failed = orvella::get_if<SystemContextResult::Failed>(&machine.result().value);
    ASSERT_NE(failed, nullptr);
    EXPECT_THAT(failed->message, ::testing::StartsWith("Could not determine today's date: "));
}

}  // namespace
}  // namespace orvella::model::initializing::system
