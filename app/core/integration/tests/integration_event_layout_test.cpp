// The integration API's requests on the bridge: each case's index and payload in order, the
// identifiers read in any UUID form and kept canonical, and the service's own cases never
// written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/core/integration/integration_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::integration {
namespace {

using integration::IntegrationEvent;
using query::QueryFailure;
using query::QueryRequest;
using snapshots::confirmation::ConfirmationIdValue;
using snapshots::confirmation::ConfirmationTarget;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;
namespace tasks_values = workspace_activity::screens::tasks;

// The four identifiers all differ, so a request that wrote two of them in the wrong order would
// not match its expected bytes. They are in canonical form, lowercase with hyphens, because the
// same texts also serve as the expected output.
constexpr const char* request_text = "6ba7b810-9dad-11d1-80b4-00c04fd430c8";
constexpr const char* confirmation_text = "16fd2706-8baf-433b-82eb-8c7fada847da";
constexpr const char* contact_text = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* action_text = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

request::RequestIdValue request_id() {
    return request::RequestIdValue::from_str(request_text).value();
}
ConfirmationIdValue confirmation_id() {
    return ConfirmationIdValue::from_str(confirmation_text).value();
}
domain_identifiers::ContactIdValue contact_id() {
    return domain_identifiers::ContactIdValue::from_str(contact_text).value();
}
domain_identifiers::ActionIdValue action_id() {
    return domain_identifiers::ActionIdValue::from_str(action_text).value();
}

// Writes the lowest byte first by shifting eight bits further at each step: 50 becomes 32 00 00 00
// 00 00 00 00, and 0x1234 would begin with 34 12. The expected page limits and offsets are built
// with it.
Bytes u64(std::uint64_t value) {
    Bytes bytes(8);
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

// Everything open, of every kind and owner, the first 50 after 10.
tasks_values::TasksSectionFiltersValue first_fifty() {
    tasks_values::TasksSectionFiltersValue filters;
    // Only the page is set, limit before offset; the other expected bytes come from the filters'
    // default values.
    filters.pagination = {50, 10};
    return filters;
}
// Three four-byte indices, four single bytes and two eight-byte numbers, 12 + 4 + 16 = 32 bytes in
// all. This must change together with the filters' fields, their order or their defaults.
const Bytes first_fifty_bytes =
    concat({index(0), index(0), index(0), hex("00 00 00"), hex("01"), u64(50), u64(10)});

TEST(IntegrationEventLayout, EachRequestIsItsIndexThenItsFields) {
    const auto delete_contact = commands::request::CommandRequest{
        commands::request::CommandRequest::DeleteContact{{contact_id()}}};
    workspace_activity::activity::SidebarContactsFilter partners;
    partners.group = documents::people::group::ContactGroup::Partner;
    partners.lifecycle = workspace_activity::activity::ContactLifecycleFilter::All;
    partners.pagination = {{tasks_values::PaginationPolicy::Limited{{50}}}, {0}};
    // The leading 01 marks the group as present, and Partner follows as index 1. All is index 2 of
    // the lifecycle filter, and Limited is index 1 of the page policy, followed by 50 and the
    // offset 0.
    const Bytes partners_bytes =
        concat({hex("01"), index(1), index(2), hex("00"), index(1), u64(50), u64(0)});
    const auto next_week =
        commands::add_contact::ContactNextAction{commands::add_contact::ContactNextAction::PlanOn{
            domain::date_value::DateValue::from_str("2026-03-02").value()}};

    // The first row spells out its bytes: index 2 in four bytes, then the length 0x24, which is
    // 36, in eight, then the 36 characters. The rows after it use index and text for the same
    // shapes. Indices nest from the outside in: a query for a contact is event 0, the request id,
    // query 1 and the contact id. An optional next action is a single 00 when absent, and 01
    // followed by its content when present.
    wire::testing::expect_layouts({
        layout("the acknowledgement of an answer",
               IntegrationEvent{IntegrationEvent::Acknowledge{request_id()}},
               concat({hex("02 00 00 00 24 00 00 00 00 00 00 00"),
                       Bytes(request_text, request_text + 36)})),
        layout("the user query",
               IntegrationEvent{IntegrationEvent::Query{request_id(), {QueryRequest::User{}}}},
               concat({index(0), text(request_text), index(0)})),
        layout("one contact",
               IntegrationEvent{
                   IntegrationEvent::Query{request_id(), {QueryRequest::Contact{contact_id()}}}},
               concat({index(0), text(request_text), index(1), text(contact_text)})),
        layout("a page of active and inactive partners",
               IntegrationEvent{
                   IntegrationEvent::Query{request_id(), {QueryRequest::Contacts{partners}}}},
               concat({index(0), text(request_text), index(2), partners_bytes})),
        layout("a group",
               IntegrationEvent{IntegrationEvent::Query{
                   request_id(),
                   {QueryRequest::Group{documents::people::group::ContactGroup::Network}}}},
               concat({index(0), text(request_text), index(3), index(3)})),
        layout("everyone's actions, a page of fifty",
               IntegrationEvent{IntegrationEvent::Query{
                   request_id(),
                   {QueryRequest::Actions{
                       {{tasks_values::TasksSectionScope::Everyone{}}, first_fifty()}}}}},
               concat({index(0), text(request_text), index(10), index(0), first_fifty_bytes})),
        layout("the overview",
               IntegrationEvent{IntegrationEvent::Query{request_id(), {QueryRequest::Overview{}}}},
               concat({index(0), text(request_text), index(13)})),
        layout("deleting a contact",
               IntegrationEvent{IntegrationEvent::Command{request_id(), delete_contact}},
               concat({index(1), text(request_text), index(16), text(contact_text)})),
        layout("a confirmation without a next action",
               IntegrationEvent{
                   IntegrationEvent::Confirm{request_id(),
                                             confirmation_id(),
                                             {ConfirmationTarget::ContactDeletion{contact_id()}},
                                             std::nullopt}},
               concat({index(3), text(request_text), text(confirmation_text), index(2),
                       text(contact_text), hex("00")})),
        layout("an activation confirmed with a next action",
               IntegrationEvent{
                   IntegrationEvent::Confirm{request_id(),
                                             confirmation_id(),
                                             {ConfirmationTarget::ContactActivation{contact_id()}},
                                             next_week}},
               concat({index(3), text(request_text), text(confirmation_text), index(0),
                       text(contact_text), hex("01"), index(0), text("2026-03-02")})),
        layout("a decline",
               IntegrationEvent{IntegrationEvent::Decline{
                   request_id(), confirmation_id(), {ConfirmationTarget::ActionEnd{action_id()}}}},
               concat({index(4), text(request_text), text(confirmation_text), index(3),
                       text(action_text)})),
    });
}

// Together with the confirmations above and the decoding test below, these rows cover the five
// targets: activation 0, deactivation 1, deletion of a contact 2, end of an action 3 and deletion
// of an action 4. A query failure has no payload, so it is just its four-byte index.
TEST(IntegrationEventLayout, ConfirmationTargetsAndQueryFailures) {
    wire::testing::expect_layouts({
        layout("deleting an action",
               ConfirmationTarget{ConfirmationTarget::ActionDeletion{action_id()}},
               concat({hex("04 00 00 00 24 00 00 00 00 00 00 00"),
                       Bytes(action_text, action_text + 36)})),
        layout("deactivating a contact",
               ConfirmationTarget{ConfirmationTarget::ContactDeactivation{contact_id()}},
               concat({index(1), text(contact_text)})),
        layout("not found", QueryFailure::NotFound, "00 00 00 00"),
        layout("invalid filters", QueryFailure::InvalidFilters, "01 00 00 00"),
        layout("outside the calendar", QueryFailure::CalendarOutOfRange, "02 00 00 00"),
    });
}

TEST(IntegrationEventLayout, IdentifiersInAnyFormAreTheCanonicalRequest) {
    // Uppercase with surrounding white space, without hyphens, and in braces: three spellings of
    // the identifier in request_text.
    for (const std::string& form : {std::string(" 6BA7B810-9DAD-11D1-80B4-00C04FD430C8\n"),
                                    std::string("6ba7b8109dad11d180b400c04fd430c8"),
                                    std::string("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}")}) {
        SCOPED_TRACE(form);
        const auto decoded =
            wire::decode<IntegrationEvent>(concat({index(2), text(form)}), wire::Side::core);
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
        // Equality with the canonical request means that a caller may acknowledge in another
        // spelling than the one it used when asking.
        EXPECT_EQ(decoded.value(), (IntegrationEvent{IntegrationEvent::Acknowledge{request_id()}}));
    }
    // The identifier inside a target is normalised in the same way; here only the case of the
    // letters differs.
    const auto target = wire::decode<ConfirmationTarget>(
        concat({index(0), text("0F8FAD5B-D9CB-469F-A165-70867728950E")}), wire::Side::core);
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target.value(),
              (ConfirmationTarget{ConfirmationTarget::ContactActivation{contact_id()}}));
}

// The UUID parser's description of a text, as decoding reports it.
std::string not_a_uuid(std::string_view text_value) {
    // The expected message is taken from the parser itself, so a change in its wording does not
    // break the rows below. The text has to be one the parser refuses, since error() is read
    // without a check.
    return "invalid value: " + primitives::uuid::Uuid::parse(text_value).error().description;
}

TEST(IntegrationEventLayout, RefusedBytes) {
    using wire::testing::refused;
    using wire::testing::refused_index;
    // Only indices 0 to 4 can be read. The service's own events come after them as 5 and 6, so
    // both are refused with the same bound of 5, and a new public request must be placed before
    // them. The row for index 5 carries a valid request id, which leaves the index as the only
    // reason to refuse. The last row has a valid request id as well, so that reading reaches
    // "abc".
    wire::testing::expect_refusals({
        refused_index<IntegrationEvent>(
            "the service's time", concat({index(5), text(request_text)}), "IntegrationEvent", 5, 5),
        refused_index<IntegrationEvent>("the service's timer", index(6), "IntegrationEvent", 6, 5),
        refused_index<ConfirmationTarget>("a sixth target", concat({index(5), text(contact_text)}),
                                          "ConfirmationTarget", 5, 5),
        refused<IntegrationEvent>("an empty identifier", concat({index(2), text("")}),
                                  not_a_uuid(""), not_a_uuid("")),
        refused<IntegrationEvent>(
            "a confirmation that is no UUID",
            concat({index(4), text(request_text), text("abc"), index(0), text(contact_text)}),
            not_a_uuid("abc"), not_a_uuid("abc")),
    });
}

// The two cases refused on reading are refused on writing too, with an error naming the case, so
// they cannot cross the bridge in either direction.
TEST(IntegrationEventLayout, TheServicesOwnCasesAreNeverWritten) {
    const auto id = request::RequestId::from(request_id());
    wire::testing::expect_not_serialized(
        IntegrationEvent{IntegrationEvent::TimeFetched{id, {}}},
        "the enum variant IntegrationEvent::TimeFetched cannot be serialized");
    wire::testing::expect_not_serialized(
        IntegrationEvent{IntegrationEvent::TimerElapsed{id, {}}},
        "the enum variant IntegrationEvent::TimerElapsed cannot be serialized");
}

TEST(IntegrationEventLayout, DisplayTexts) {
    const auto id = request::RequestId::from(request_id());
    // An event's display text names its kind and leaves out the request id; the debug text of the
    // id is what shows the full canonical UUID.
    EXPECT_EQ(integration::to_string({IntegrationEvent::Acknowledge{request_id()}}),
              "acknowledge response");
    EXPECT_EQ(integration::to_string({IntegrationEvent::TimerElapsed{id, {}}}),
              "request timer elapsed");
    EXPECT_EQ(request::debug_string(id), std::string("RequestId(") + request_text + ")");
}

}  // namespace
}  // namespace orvella::integration
