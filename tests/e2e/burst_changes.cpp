/*
 * Builds numbered contact commands and brings a shell to the state in which a test can send them.
 * The number alone decides the request identifier, so the sender can look up the answer later
 * without keeping what was sent. Setup runs in layers: the account is opened, then onboarded with
 * one contact, then filled up with further contacts and left synced.
 */
#include "tests/e2e/burst_changes.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/integration_events.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {

std::string burst_request_id(std::uint64_t n) {
    // The 24-character prefix, 12 padded digits and the terminator take 37 bytes.
    char text[40];
    std::snprintf(text, sizeof text, "6ba7b810-9dad-11d1-80b4-%012llu",
                  static_cast<unsigned long long>(n));
    return text;
}

send::Event add_burst_contact(std::uint64_t n) {
    using Next = commands::add_contact::ContactNextAction;
    return send::command(
        burst_request_id(n),
        {commands::request::CommandRequest::AddContact{
            {"Burst",
             std::to_string(n),
             "Met in a burst",
             documents::people::group::ContactGroup::Align,
             {Next::PlanOn{domain::date_value::DateValue::from_str("2030-03-14").value()}},
             {}}}});
}

// An add and a rename with the same number share one identifier, so a rename after seeding needs a
// number from `burst_size` up to keep its answer distinct.
send::Event rename_contact(std::uint64_t n, const domain_identifiers::ContactIdValue& contact) {
    namespace values = domain::concrete_operation_value;
    return send::command(burst_request_id(n),
                         {commands::request::CommandRequest::UpdateContact{
                             {contact,
                              values::TextOperationValue::changed("Renamed " + std::to_string(n)),
                              values::TextOperationValue::unchanged(),
                              values::TextOperationValue::unchanged(),
                              values::ContactGroupOperationValue::unchanged(),
                              {}}}});
}

bool settles_synced(ScriptedShell& shell) {
    for (int turn = 0; turn < 40; ++turn) {
        // Checked before the clock moves, so a shell that has already settled returns without
        // advancing.
        if (!waits_to_send(shell) && shows_synced(shell)) {
            return true;
        }
        shell.advance(std::chrono::seconds(1));
    }
    return false;
}

void open_cheaply(ScriptedShell& shell, LocalServer& server) {
    register_account(shell, server, ada_email);
    protect_identity_cheaply(shell);
    ASSERT_TRUE(opens_workspace(shell));
}

void onboard_cheaply(ScriptedShell& shell, LocalServer& server,
                     std::chrono::milliseconds quiet_period) {
    // A fatal assertion only leaves the function it is in, so this check stops onboarding when
    // opening failed.
    ASSERT_NO_FATAL_FAILURE(open_cheaply(shell, server));
    send_each(shell, send::onboarding_with_contact("Grace", "Hopper"));
    shell.set_quiet_period(quiet_period);
}

void seed_burst_contacts(ScriptedShell& shell,
                         std::vector<domain_identifiers::ContactIdValue>& contacts) {
    // Sends 39 adds, numbered 1 to 39; the contact from onboarding makes 40.
    for (std::uint64_t n = 1; n < burst_size; ++n) {
        shell.send(add_burst_contact(n));
    }
    for (std::uint64_t n = 1; n < burst_size; ++n) {
        answer_to(shell, burst_request_id(n));
    }
    ASSERT_TRUE(settles_synced(shell));
    // Ids are appended, including the onboarding contact's, so `contacts` should start empty.
    for (const auto& [id, contact] : stored_workspace(shell).contacts) {
        contacts.push_back(domain_identifiers::ContactIdValue::from(id));
    }
}

}  // namespace orvella::e2e
