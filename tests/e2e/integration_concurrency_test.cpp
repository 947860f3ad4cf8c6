// Integration commands meeting other changes of the same records through the running core: a
// command while the window's form edits the same contact keeps both edits, two commands sent
// at once each get their answer, and a confirmation after another device removed the contact
// ends in its classified failure with nothing lost.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/integration_events.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using Answer = IntegrationAnswer;
using commands::request::CommandRequest;
using documents::OperationValue;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using integration::command::CommandFailure;
using integration::snapshots::confirmation::ConfirmationTarget;
using Text = OperationValue<std::string>;

// Answers are filed by request identifier, so each command has its own; with a shared one,
// `answer_to` could return an earlier command's answer.
constexpr const char* edit_request = "7ba7b810-9dad-11d1-80b4-00c04fd430c1";
constexpr const char* first_action_request = "7ba7b810-9dad-11d1-80b4-00c04fd430c2";
constexpr const char* second_action_request = "7ba7b810-9dad-11d1-80b4-00c04fd430c3";
constexpr const char* same_action_request = "7ba7b810-9dad-11d1-80b4-00c04fd430c4";
constexpr const char* removed_deactivate_request = "7ba7b810-9dad-11d1-80b4-00c04fd430c5";
constexpr const char* removed_confirm_request = "7ba7b810-9dad-11d1-80b4-00c04fd430c6";

// Finds the contact by last name in the stored workspace, and throws so that a test never goes on
// with an identifier that names nobody.
domain_identifiers::ContactIdValue hopper(const ScriptedShell& shell) {
    for (const auto& [id, contact] : stored_workspace(shell).contacts) {
        if (contact.last_name == "Hopper") {
            return domain_identifiers::ContactIdValue::from(id);
        }
    }
    throw std::runtime_error("no contact named Hopper");
}

// Returns a copy, since the document read from the disk lives only as long as this call.
std::optional<documents::people::contact::ContactDocument> stored_contact(
    const ScriptedShell& shell, const domain_identifiers::ContactIdValue& id) {
    const auto document = stored_workspace(shell);
    const auto found = document.contacts.find(documents::id::ContactId::from(id));
    return found == document.contacts.end() ? std::nullopt : std::optional(found->second);
}

// An event with the contact two weeks after the server's today.
CommandRequest lunch_with(const LocalServer& server,
                          const domain_identifiers::ContactIdValue& contact, const char* name) {
    // Whole days since the epoch, with the time of day cut off: 200'000 seconds give day 2, 3
    // January 1970, and the event then falls on 17 January.
    const auto today = temporal::date::Date::from_sys_days(std::chrono::sys_days{
        std::chrono::days{static_cast<std::int64_t>(server.now().seconds / 86'400)}});
    return {CommandRequest::AddAction{
        {{commands::individual::IndividualTarget::Contact{documents::id::ContactId::from(contact)}},
         ActionKind::Event,
         name,
         {commands::add_action::ActionSchedule::OneTime{
             domain::date_value::DateValue::from(today->add_days(14))}},
         Owner::Mine}}};
}

TEST(IntegrationConcurrency, ACommandWhileTheWindowEditsTheSameContactKeepsBothEdits) {
    OnboardedDevices account;
    auto& first = account.first;
    const auto contact = hopper(first);
    // Leaves the form open with the new first name unsaved, so the command below changes the
    // record underneath it.
    send_each(first, send::start_contact_edit(contact, "Amazing Grace"));

    // Only the context is changed; the fields marked unchanged leave the names to the form.
    first.send(send::command(
        edit_request, {CommandRequest::UpdateContact{{contact,
                                                      Text::unchanged(),
                                                      Text::unchanged(),
                                                      Text::changed("wrote the first compiler"),
                                                      {},
                                                      {}}}}));
    // Waiting for the answer here puts the command's change ahead of the form's save.
    const auto edited = answer_to(first, edit_request);
    EXPECT_EQ(orvella::get<Answer::Contact>(edited.value).contact.context,
              "wrote the first compiler");

    // The form was opened before the context was written, so this save must store the new name
    // without putting the old context back.
    send_each(first, {send::save_contact_form()});
    const auto stored = stored_contact(first, contact);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->first_name, "Amazing Grace");
    EXPECT_EQ(stored->context, "wrote the first compiler");
    // The second device has to take over the merged contact before its stored copy is read.
    ASSERT_TRUE(second_follows(first, account.second, std::nullopt));
    EXPECT_EQ(stored_contact(account.second, contact)->first_name, "Amazing Grace");
    EXPECT_EQ(stored_contact(account.second, contact)->context, "wrote the first compiler");
}

TEST(IntegrationConcurrency, TwoCommandsAtOnceEachGetTheirAnswer) {
    OnboardedDevices account;
    auto& first = account.first;
    const auto contact = hopper(first);

    // The three commands go out without waiting for an answer in between, so each answer has to be
    // matched to its own request.
    first.send(send::command(first_action_request, lunch_with(account.server, contact, "Lunch")));
    first.send(send::command(second_action_request, lunch_with(account.server, contact, "Dinner")));
    // Repeats the contact, kind, name and date of the first command and has to be refused, while
    // "Dinner", which differs in its name alone, goes through.
    first.send(send::command(same_action_request, lunch_with(account.server, contact, "Lunch")));
    const auto lunch = answer_to(first, first_action_request);
    const auto dinner = answer_to(first, second_action_request);
    EXPECT_EQ(orvella::get<Answer::Action>(lunch.value).action->name, "Lunch");
    EXPECT_EQ(orvella::get<Answer::Action>(dinner.value).action->name, "Dinner");
    const auto again = answer_to(first, same_action_request);
    EXPECT_TRUE(orvella::holds_alternative<Answer::CommandFailed>(again.value));

    // The failure answer does not prove that nothing was written, so the stored actions are
    // counted: a repeated command stored after all would make this 2.
    std::size_t lunches = 0;
    for (const auto& [id, action] : stored_workspace(first).actions) {
        lunches += action.name == "Lunch" ? 1U : 0U;
    }
    EXPECT_EQ(lunches, 1U);
}

TEST(IntegrationConcurrency, AConfirmationAfterAnotherDeviceRemovedTheContactFails) {
    OnboardedDevices account;
    auto& first = account.first;
    auto& second = account.second;
    const auto contact = hopper(first);
    // A second contact keeps the workspace out of onboarding once the first is deleted.
    const auto before_second_contact = accepted_cursor(first);
    send_each(first, send::add_contact("Mary", "Somerville"));
    // Both devices hold the second contact before the confirmation is asked for, so the deletion
    // is the only change that comes between asking and confirming.
    ASSERT_TRUE(second_follows(first, second, before_second_contact));

    first.send(
        send::command(removed_deactivate_request, {CommandRequest::DeactivateContact{{contact}}}));
    // Deactivating is not carried out at once: the answer carries a confirmation, which is kept
    // here while the other device deletes the contact.
    const auto asked = answer_to(first, removed_deactivate_request);
    const auto confirmation =
        orvella::get<Answer::ConfirmationRequired>(asked.value).confirmation->confirmation;

    // Read before the deletion is sent, as a cursor read afterwards could already include it. The
    // roles are turned round from here: the second device makes the change and the first follows.
    const auto before = accepted_cursor(second);
    send_each(second, send::delete_contact(contact));
    ASSERT_TRUE(second_follows(second, first, before));
    // The removal must have reached this device before it confirms; otherwise the confirmation
    // would meet a contact that is still there.
    ASSERT_FALSE(stored_contact(first, contact).has_value());

    // Names the confirmation from the earlier answer together with the contact it was given for.
    first.send(send::confirm(removed_confirm_request, confirmation,
                             {ConfirmationTarget::ContactDeactivation{contact}}));
    const auto refused = answer_to(first, removed_confirm_request);
    // Compares the whole answer, so a failure of another kind than `NotFound` does not pass.
    EXPECT_EQ(refused, (Answer{Answer::CommandFailed{{CommandFailure::NotFound{}}}}));
    // The refused confirmation must not bring the deleted contact back either.
    EXPECT_FALSE(stored_contact(first, contact).has_value());
}

}  // namespace
}  // namespace orvella::e2e
