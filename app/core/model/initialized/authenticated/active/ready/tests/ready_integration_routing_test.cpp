// The ready model hands the integration API's requests to its service, which reads the open
// document; the answer's timer comes back as the ready model's own event.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/model/initialized/authenticated/active/ready/tests/ready_harness.hpp"

namespace orvella::model::initialized::authenticated::active::ready::testing {
namespace {

using integration::integration::IntegrationEvent;
using integration::integration::Response;
using integration::query::QueryAnswer;
using integration::query::QueryRequest;
using ::testing::ElementsAre;

ReadyActiveModelEvent integration_event(IntegrationEvent event) {
    return {ReadyActiveModelEvent::Integration{std::move(event)}};
}

TEST(ReadyIntegration, AQueryIsAnsweredFromTheOpenDocumentUntilItsAnswerExpires) {
    ReadyHarness harness(harness_workspace(true));
    const auto id =
        integration::request::RequestIdValue::from_str("6ba7b810-9dad-11d1-80b4-00c04fd430c8")
            .value();
    EXPECT_THAT(harness.ready(
                    integration_event({IntegrationEvent::Query{id, {QueryRequest::Contacts{{}}}}})),
                ElementsAre("timer 5000000000", "render"));
    const auto& responses = harness.model().integration().responses();
    ASSERT_EQ(responses.size(), 1U);
    const auto& answer = orvella::get<Response::Answered>(responses.begin()->second.response.value);
    const auto& contacts = orvella::get<QueryAnswer::Contacts>(answer.answer.value).contacts;
    ASSERT_EQ(contacts.items.size(), 1U);
    EXPECT_EQ(contacts.items[0].name, "Grace Hopper");

    auto filed = harness.take_probe();
    const auto timer = orvella::get<effects::time::TimeRequest::NotifyAfter>(
                           filed->request<effects::time::TimeRequest>(0).value)
                           .id;
    ASSERT_TRUE(
        filed
            ->answer(
                0, effects::time::TimeResponse{effects::time::TimeResponse::DurationElapsed{timer}})
            .has_value());
    const auto elapsed = filed->take_events();
    ASSERT_EQ(elapsed.size(), 1U);
    EXPECT_EQ(to_string(elapsed[0]), "integration (request timer elapsed)");
    EXPECT_THAT(harness.ready(elapsed[0]), ElementsAre("render"));
    EXPECT_TRUE(harness.model().integration().responses().empty());
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::testing
