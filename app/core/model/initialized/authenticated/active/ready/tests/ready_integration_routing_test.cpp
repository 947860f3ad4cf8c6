// The ready model hands the integration API's requests to its service, which reads the open
// document; the answer's timer comes back as the ready model's own event, and a command's answer
// is filed only once the local save holding its change is stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/model/testing/ready_harness.hpp"
#include "app/core/workspace_sync/testing/outbox_fakes.hpp"

namespace orvella::model::initialized::authenticated::active::ready::testing {
namespace {

using integration::integration::IntegrationEvent;
using integration::integration::Response;
using integration::query::QueryAnswer;
using integration::query::QueryRequest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Takes the event by value and moves it into the wrapper, so tests can pass a braced temporary.
ReadyActiveModelEvent integration_event(IntegrationEvent event) {
    return {ReadyActiveModelEvent::Integration{std::move(event)}};
}

// Two updates are driven by hand: the query, which files an answer and asks for a timer, and the
// timer's own event, which drops that answer again.
TEST(ReadyIntegration, AQueryIsAnsweredFromTheOpenDocumentUntilItsAnswerExpires) {
    ReadyHarness harness(harness_workspace(true));
    const auto id =
        integration::request::RequestIdValue::from_str("6ba7b810-9dad-11d1-80b4-00c04fd430c8")
            .value();
    // ElementsAre fixes both the set and the order: the timer request comes first, which is why
    // the probe below finds it at index 0.
    EXPECT_THAT(harness.ready(
                    integration_event({IntegrationEvent::Query{id, {QueryRequest::Contacts{{}}}}})),
                ElementsAre("timer 5000000000", "render"));
    const auto& responses = harness.model().integration().responses();
    // Stops the test on an empty or crowded map, since the next line dereferences begin().
    ASSERT_EQ(responses.size(), 1U);
    const auto& answer = orvella::get<Response::Answered>(responses.begin()->second.response.value);
    const auto& contacts = orvella::get<QueryAnswer::Contacts>(answer.answer.value).contacts;
    ASSERT_EQ(contacts.items.size(), 1U);
    EXPECT_EQ(contacts.items[0].name, "Grace Hopper");

    // The probe holds the requests of the update just run. The timer's id is read from the request
    // itself, because the elapsed answer has to name the same timer.
    auto filed = harness.take_probe();
    const auto timer = orvella::get<effects::time::TimeRequest::NotifyAfter>(
                           filed->request<effects::time::TimeRequest>(0).value)
                           .id;
    ASSERT_TRUE(
        filed
            ->answer(
                0, effects::time::TimeResponse{effects::time::TimeResponse::DurationElapsed{timer}})
            .has_value());
    // Answering the request only produces an event; the model sees it when the test passes it to
    // ready() below.
    const auto elapsed = filed->take_events();
    ASSERT_EQ(elapsed.size(), 1U);
    EXPECT_EQ(to_string(elapsed[0]), "integration (request timer elapsed)");
    EXPECT_THAT(harness.ready(elapsed[0]), ElementsAre("render"));
    EXPECT_TRUE(harness.model().integration().responses().empty());
}

// Only the first name varies; the surname, note, group and planned date are fixed, so the test
// needs nothing else to build a valid command.
commands::request::CommandRequest add_contact(std::string first_name) {
    return {commands::request::CommandRequest::AddContact{
        {std::move(first_name),
         "Hopper",
         "Met at a talk",
         documents::people::group::ContactGroup::Align,
         {commands::add_contact::ContactNextAction::PlanOn{
             domain::date_value::DateValue::from_str("2030-03-14").value()}},
         {}}}};
}

// A crash before the save would lose a change its caller was told about: the answer waits for
// the document runtime's save and the write of the pending upload, then is filed with its timer.
TEST(ReadyIntegration, ACommandIsAnsweredOnlyOnceItsLocalSaveIsStored) {
    namespace outbox = workspace_sync::conductor::scheduler::tasks::outbox_testing;
    ReadyHarness harness(harness_workspace(true));
    const auto id =
        integration::request::RequestIdValue::from_str("6ba7b810-9dad-11d1-80b4-00c04fd430c9")
            .value();
    const auto& service = harness.model().integration();
    // Contains and Not are used instead of an exact list because the save may come with other
    // requests. What matters is that a document request goes out and that the answer's timer does
    // not.
    EXPECT_THAT(
        harness.ready(integration_event({IntegrationEvent::Command{id, add_contact("Alan")}})),
        AllOf(Contains("document"), Not(Contains("timer 5000000000"))));
    // The answer exists already but sits in held(), apart from responses(), where a caller's
    // answer is filed.
    EXPECT_THAT(service.responses(), IsEmpty());
    EXPECT_EQ(service.held().size(), 1U);

    // The fakes work out their answers from the request they are given, so the document save and
    // the disk write below answer what the model really asked for.
    outbox::FakeRuntime runtime;
    outbox::FakeDisk disk;
    auto saving = harness.take_probe();
    ASSERT_TRUE(
        saving->answer(0, runtime.apply(saving->request<effects::document::DocumentRequest>(0))));
    auto saved = saving->take_events();
    ASSERT_EQ(saved.size(), 1U);
    // First of two gates: the document save has come back, but this update only leads to the
    // storage write. The answer must still be held.
    EXPECT_THAT(harness.ready(saved[0]), Not(Contains("timer 5000000000")));
    EXPECT_THAT(service.responses(), IsEmpty()) << "the pending upload is not written yet";

    // A new probe is taken because the storage request belongs to the update that handled the
    // save, not to the first one.
    auto storing = harness.take_probe();
    ASSERT_TRUE(
        storing->answer(0, disk.apply(storing->request<effects::storage::StorageRequest>(0))));
    auto stored = storing->take_events();
    ASSERT_EQ(stored.size(), 1U);
    // The timer is requested in the same update that files the answer, so its lifetime starts at
    // filing and not when the command arrived.
    EXPECT_THAT(harness.ready(stored[0]), Contains("timer 5000000000"));
    EXPECT_THAT(service.held(), IsEmpty());
    ASSERT_EQ(service.responses().size(), 1U);
    EXPECT_TRUE(orvella::holds_alternative<Response::Answered>(
        service.responses().begin()->second.response.value));
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::testing
