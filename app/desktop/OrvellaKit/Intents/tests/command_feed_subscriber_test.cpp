// The command feed's subscriber: which commands donate which intent with which parameters and
// items, which remove the donations involving what they delete, and which leave nothing.
#include "app/desktop/OrvellaKit/Intents/command_feed_subscriber.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/temporary_folder.hpp"

namespace orvella::kit::intents {
namespace {

using commands::request::CommandRequest;
using ::testing::ElementsAre;

constexpr const char* contact = "6f1c2a4e-9b3d-4e8f-a1c2-3d4e5f6a7b8c";
constexpr const char* task = "0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a";
constexpr const char* occurrence = "5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d";

template <class Id>
Id id(const char* text) {
    return Id::from_str(text).value();
}

domain::date_value::DateValue day(const char* text) {
    return domain::date_value::DateValue::from_str(text).value();
}

TEST(CommandFeedSubscriber, DonatesTheIntentThatMakesTheSameChange) {
    using documents::people::group::ContactGroup;
    const struct {
        CommandRequest command;
        std::optional<Donation> donation;
    } cases[] = {
        {{CommandRequest::DeferTask{
             {id<domain_identifiers::TaskIdValue>(task), day("2026-02-03")}}},
         Donation{"DeferTask", {{"task", task}, {"date", "2026-02-03"}}, {{"Task", task}}}},
        {{CommandRequest::RescheduleOccurrence{
             {id<domain_identifiers::OccurrenceIdValue>(occurrence), day("2026-02-04")}}},
         Donation{"RescheduleOccurrence",
                  {{"occurrence", occurrence}, {"date", "2026-02-04"}},
                  {{"Occurrence", occurrence}}}},
        {{CommandRequest::ActivateContact{{id<domain_identifiers::ContactIdValue>(contact)}}},
         Donation{"ActivateContact", {{"contact", contact}}, {{"Contact", contact}}}},
        {{CommandRequest::CompleteOnboarding{
             {day("2026-03-01"),
              {{ContactGroup::Align, "Ship it"}, {ContactGroup::Network, "Meet people"}}}}},
         Donation{"CompleteOnboarding",
                  {{"checkInDate", "2026-03-01"},
                   {"alignContext", "Ship it"},
                   {"networkContext", "Meet people"}},
                  {}}},
        {{CommandRequest::RecordInteraction{}}, std::nullopt},
        {{CommandRequest::SetGroups{}}, std::nullopt},
        {{CommandRequest::DeleteContact{{id<domain_identifiers::ContactIdValue>(contact)}}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(donation_for(c.command), c.donation) << c.command.value.index();
    }
}

TEST(CommandFeedSubscriber, DeletingOrSkippingRemovesTheDonationsInvolvingTheItem) {
    const orvella::testing::support::TemporaryFolder folder("feed");
    DonationStore store(folder.file("donations.json"));
    receive_command(
        {CommandRequest::ActivateContact{{id<domain_identifiers::ContactIdValue>(contact)}}},
        store);
    receive_command(
        {CommandRequest::RescheduleOccurrence{
            {id<domain_identifiers::OccurrenceIdValue>(occurrence), day("2026-02-04")}}},
        store);
    receive_command(
        {CommandRequest::DeferTask{{id<domain_identifiers::TaskIdValue>(task), day("2026-02-03")}}},
        store);
    ASSERT_EQ(store.donations().size(), 3U);

    receive_command(
        {CommandRequest::DeleteContact{{id<domain_identifiers::ContactIdValue>(contact)}}}, store);
    receive_command(
        {CommandRequest::SkipOccurrence{{id<domain_identifiers::OccurrenceIdValue>(occurrence)}}},
        store);
    receive_command({CommandRequest::RecordInteraction{}}, store);

    const auto left = store.donations();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].intent, "DeferTask");
    EXPECT_EQ(
        removed_by({CommandRequest::DeleteAction{{id<domain_identifiers::ActionIdValue>(task)}}}),
        (EntityReference{"Action", task}));
}

}  // namespace
}  // namespace orvella::kit::intents
