// The integration API through the core's byte interface, on an onboarded workspace against the
// local server: queries answered in the rendered view model under their request identifiers, a
// destructive command answered first with its consequences and carried out once confirmed, the
// other device following the change, a confirmation expiring after ten minutes, and answers
// leaving the view model once acknowledged or five seconds old.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/integration_events.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

namespace answers = view::authenticated::active::ready::integration;
using Answer = IntegrationAnswer;
using commands::request::CommandRequest;
using documents::people::contact::ContactLifecycle;
using integration::query::QueryRequest;
using integration::snapshots::confirmation::ConfirmationTarget;

// Each request has an identifier of its own, differing in the last digit, so its answer can be
// looked up while others are still in the view.
constexpr const char* groups_request = "6ba7b810-9dad-11d1-80b4-00c04fd430c1";
constexpr const char* deactivate_request = "6ba7b810-9dad-11d1-80b4-00c04fd430c2";
constexpr const char* confirm_request = "6ba7b810-9dad-11d1-80b4-00c04fd430c3";
constexpr const char* delete_request = "6ba7b810-9dad-11d1-80b4-00c04fd430c4";
constexpr const char* late_confirm_request = "6ba7b810-9dad-11d1-80b4-00c04fd430c5";
constexpr const char* missing_request = "6ba7b810-9dad-11d1-80b4-00c04fd430c6";

// Looks the contact up by its stored first name, because its identifier is not known beforehand.
// Throwing when it is absent stops the test before it sends a command for an empty identifier.
domain_identifiers::ContactIdValue grace(const ScriptedShell& shell) {
    for (const auto& [id, contact] : stored_workspace(shell).contacts) {
        if (contact.first_name == "Grace") {
            return domain_identifiers::ContactIdValue::from(id);
        }
    }
    throw std::runtime_error("no contact named Grace");
}

// Reads the device's stored workspace rather than the view, so it shows what was really saved.
// `at` throws for a contact that is no longer stored, so a deletion cannot pass for an unchanged
// lifecycle.
ContactLifecycle lifecycle(const ScriptedShell& shell,
                           const domain_identifiers::ContactIdValue& id) {
    return stored_workspace(shell).contacts.at(documents::id::ContactId::from(id)).lifecycle;
}

// The steps build on each other: the contact must be active for the deactivation to ask first, and
// the confirmation needs the identifier from that answer. The answers gathered on the way then
// serve to check how they leave the view.
TEST(IntegrationApi, QueriesAndAConfirmedDeactivationThroughTheRunningCore) {
    OnboardedDevices account;
    auto& first = account.first;
    const auto contact = grace(first);

    first.send(send::query(groups_request, {QueryRequest::Groups{}}));
    const auto groups = answer_to(first, groups_request);
    const auto& summaries = orvella::get<Answer::Groups>(groups.value).groups;
    ASSERT_EQ(summaries.size(), 4U);
    std::uint64_t members = 0;
    for (const auto& group : summaries) {
        members += group.contact_count;
    }
    // The sum does not depend on which group holds the contact: a total of 1 over four groups
    // means one group counts 1 and the other three 0.
    EXPECT_EQ(members, 1U);

    // The identifier is well formed but belongs to no stored contact, so it parses here and the
    // query itself has to fail with `NotFound`.
    first.send(send::query(missing_request,
                           {QueryRequest::Contact{domain_identifiers::ContactIdValue::from_str(
                                                      "9a8b7c6d-1234-4def-8abc-0123456789ab")
                                                      .value()}}));
    EXPECT_EQ(answer_to(first, missing_request),
              (Answer{Answer::QueryFailed{integration::query::QueryFailure::NotFound}}));

    first.send(send::command(deactivate_request, {CommandRequest::DeactivateContact{{contact}}}));
    const auto asked = answer_to(first, deactivate_request);
    // This refers into `asked`, which must therefore live until the confirmation has been sent.
    const auto& confirmation =
        *orvella::get<Answer::ConfirmationRequired>(asked.value).confirmation;
    EXPECT_EQ(confirmation.title, "Make contact inactive?");
    EXPECT_TRUE(confirmation.destructive);
    EXPECT_EQ(
        orvella::get<answers::confirmation::IntegrationConsequencesViewModel::ContactDeactivation>(
            confirmation.consequences.value)
            .contact.name,
        "Grace Hopper");
    // Asking for the confirmation must change nothing: the contact stays active until the confirm
    // request below.
    EXPECT_EQ(lifecycle(first, contact), ContactLifecycle::Active);

    // The confirmation goes out under a new request identifier and names the same contact as the
    // command, so its outcome is looked up under `confirm_request`, not `deactivate_request`.
    first.send(send::confirm(confirm_request, confirmation.confirmation,
                             {ConfirmationTarget::ContactDeactivation{contact}}));
    const auto done = answer_to(first, confirm_request);
    EXPECT_EQ(orvella::get<Answer::Contact>(done.value).contact.contact.lifecycle.label,
              "Inactive");
    // The second device learns of the change through the server, so the test waits for it to catch
    // up before reading its storage.
    ASSERT_TRUE(second_follows(first, account.second, std::nullopt));
    EXPECT_EQ(lifecycle(first, contact), ContactLifecycle::Inactive);
    EXPECT_EQ(lifecycle(account.second, contact), ContactLifecycle::Inactive);

    // Acknowledged, an answer leaves at the next render; unacknowledged, five seconds later.
    first.send(send::acknowledge(groups_request));
    EXPECT_TRUE(first.run_until(
        [](const view::ViewModel& view) { return !answered(view, groups_request).has_value(); }));
    // Acknowledging the groups answer must leave this one alone. It also has to be present here,
    // or its absence after the five seconds would prove nothing.
    EXPECT_TRUE(answered(first.view(), confirm_request).has_value());
    first.advance(std::chrono::seconds(5));
    EXPECT_FALSE(answered(first.view(), confirm_request).has_value());
}

// Uses a deletion, so a late confirmation that was wrongly accepted would show in the stored
// contact.
TEST(IntegrationApi, AConfirmationExpiresAfterTenMinutes) {
    OnboardedDevices account;
    auto& first = account.first;
    const auto contact = grace(first);

    first.send(send::command(delete_request, {CommandRequest::DeleteContact{{contact}}}));
    const auto asked = answer_to(first, delete_request);
    const auto confirmation =
        orvella::get<Answer::ConfirmationRequired>(asked.value).confirmation->confirmation;
    // No margin is added: a confirmation that has waited the full ten minutes must already be
    // refused.
    first.advance(std::chrono::minutes(10));

    first.send(send::confirm(late_confirm_request, confirmation,
                             {ConfirmationTarget::ContactDeletion{contact}}));
    // The refusal arrives as an ordinary answer under the late request's own identifier, and the
    // whole answer is compared, so any other failure would not match.
    EXPECT_EQ(answer_to(first, late_confirm_request),
              (Answer{Answer::CommandFailed{
                  {integration::command::CommandFailure::ConfirmationExpired{}}}}));
    // Still stored and active: neither the command nor the expired confirmation touched the
    // contact.
    EXPECT_EQ(lifecycle(first, contact), ContactLifecycle::Active);
}

}  // namespace
}  // namespace orvella::e2e
