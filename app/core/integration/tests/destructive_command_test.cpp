// Destructive commands through the integration desk: each first answers with its consequences and
// waits 600 seconds for a confirmation, carries the change out only against an unchanged
// preview, and asks again when the workspace changed in between.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/effects/render.hpp"
#include "app/core/integration/service/integration.hpp"
#include "app/core/integration/tests/workspace.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::integration::testing {
namespace {

using command::ChangeBlocked;
using command::CommandFailure;
using commands::request::CommandRequest;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using effects::time::TimeRequest;
using effects::time::TimeResponse;
using integration::Integration;
using integration::IntegrationEvent;
using integration::Response;
using snapshots::confirmation::ConfirmationReason;
using snapshots::confirmation::ConfirmationTarget;
using snapshots::confirmation::Consequences;
using Probe = runtime::testing::Probe<IntegrationEvent>;

// 600 seconds times 1,000,000,000 nanoseconds, the unit of the duration that the timer request
// carries.
constexpr std::uint64_t ten_minutes = 600'000'000'000;

// Up to 99 requests.
request::RequestIdValue request(int n) {
    // Adding 100 and dropping the first digit pads the number to two digits: 1 becomes "101" and
    // then "01", 42 becomes "142" and then "42". These complete the 34 characters before them to a
    // 36-character UUID. With 100 the result would be "00", the same as for 0, so numbers must
    // stay below that.
    return request::RequestIdValue::from_uuid(
        primitives::uuid::Uuid::parse("6ba7b810-9dad-11d1-80b4-00c04fd430" +
                                      std::to_string(100 + n).substr(1))
            .value());
}

// Store lookups take the document form of an identifier while requests and confirmation targets
// take the value form, so tests convert at the point where they build a request.
domain_identifiers::ContactIdValue contact_value(const documents::id::ContactId& id) {
    return domain_identifiers::ContactIdValue::from(id);
}
domain_identifiers::ActionIdValue action_value(const documents::id::ActionId& id) {
    return domain_identifiers::ActionIdValue::from(id);
}

// The date must be well formed, since value() is taken without a check. Only the activation test
// needs such a plan; the wrong-target test passes one to see it refused.
commands::add_contact::ContactNextAction plan_on(const char* iso) {
    return {commands::add_contact::ContactNextAction::PlanOn{
        domain::date_value::DateValue::from_str(iso).value()}};
}

// Each test gets a fresh fixture with one active partner. Events go in through command, confirm or
// update, and the integration keeps responses and pending confirmations between calls. The answer
// is then read back by request number, while the store shows whether the change was really carried
// out.
class DestructiveCommand : public ::testing::Test {
  protected:
    DestructiveCommand() : ada(workspace.add_contact("Grace", "Hopper", ContactGroup::Partner)) {}

    // The store and the avatars are handed over on every call, so the integration sees whatever
    // the test has changed in the workspace since the last one. The returned probe holds the
    // effects requested by this call; a test that wants the timer to elapse has to answer it
    // there.
    Probe update(IntegrationEvent event) {
        return Probe(
            integration.update(std::move(event), {workspace.store(), workspace.avatars()}));
    }
    Probe command(int n, CommandRequest request_value) {
        return update({IntegrationEvent::Command{request(n), std::move(request_value)}});
    }
    // A confirmation is a request of its own: n is its number, while the identifier comes from the
    // earlier answer in asked. The target is repeated so that it can be checked against what was
    // asked.
    Probe confirm(int n, const Response::ConfirmationRequired& asked, ConfirmationTarget target,
                  std::optional<commands::add_contact::ContactNextAction> next_action = {}) {
        return update({IntegrationEvent::Confirm{request(n), asked.confirmation, std::move(target),
                                                 std::move(next_action)}});
    }
    // A response must already be recorded under this number. The reference points into the
    // integration's own records, so it is best read before the next update.
    const Response& answer(int n) const {
        return integration.responses().at(request::RequestId::from(request(n))).response;
    }
    // Returned as a copy, so a test can keep the first question and send it again after later
    // updates. The response must be a ConfirmationRequired, which makes this a check as well.
    Response::ConfirmationRequired asked(int n) const {
        return orvella::get<Response::ConfirmationRequired>(answer(n).value);
    }
    Response failed(CommandFailure failure) const {
        return {Response::CommandFailed{std::move(failure)}};
    }
    // The contact must exist, because the pointer is dereferenced. Tests that delete a contact ask
    // the reader directly and compare with nullptr.
    const documents::people::contact::ContactDocument& stored(const documents::id::ContactId& id) {
        return *workspace.store().reader().contact(id);
    }
    // Goes with deactivation() below: this one asks, the other confirms, and both have to name the
    // same contact.
    CommandRequest deactivate() const {
        return {CommandRequest::DeactivateContact{{contact_value(ada)}}};
    }
    ConfirmationTarget deactivation() const {
        return {ConfirmationTarget::ContactDeactivation{contact_value(ada)}};
    }

    // Members are initialised in the order they are declared, and ada is made by calling
    // workspace, so workspace must stay above it.
    Workspace workspace;
    documents::id::ContactId ada;
    Integration integration;
};

TEST_F(DestructiveCommand, AnswersItsConsequencesThenDeactivatesWhenConfirmed) {
    const auto asking = command(1, deactivate());
    // The requests are read by position below, the timer at 0 and the rendering at 2, so the count
    // is asserted before they are touched.
    ASSERT_EQ(asking.request_count(), 3U);
    const auto& wait = orvella::get<TimeRequest::NotifyAfter>(asking.request<TimeRequest>(0).value);
    EXPECT_EQ(wait.duration.nanos, ten_minutes);
    EXPECT_TRUE(asking.is_request<effects::RenderOperation>(2));

    const auto first = asked(1);
    EXPECT_EQ(first.reason, ConfirmationReason::Requested);
    const auto& shown = orvella::get<Consequences::ContactDeactivation>(first.consequences.value);
    EXPECT_EQ(shown.contact.name, "Grace Hopper");
    // No action was added by this test, so the one task counted here is the one the contact got
    // when it was added.
    EXPECT_EQ(shown.impact.tasks, 1U);
    // Asking changes nothing: the contact is still active after the preview has been answered.
    EXPECT_EQ(stored(ada).lifecycle, documents::people::contact::ContactLifecycle::Active);

    const auto confirmed = confirm(2, first, deactivation());
    // Confirming stops the timer that the command started, under the same id. Otherwise it could
    // still elapse for a confirmation that has been used.
    EXPECT_EQ(confirmed.request<TimeRequest>(0), (TimeRequest{TimeRequest::Clear{wait.id}}));
    EXPECT_EQ(stored(ada).lifecycle, documents::people::contact::ContactLifecycle::Inactive);
    // A deactivated contact still exists, so the confirming request is answered with the contact,
    // as a query would be, and not with a plain Done.
    const auto& contact = orvella::get<query::QueryAnswer::Contact>(
        orvella::get<Response::Answered>(answer(2).value).answer.value);
    EXPECT_EQ(contact.contact.summary.id, ada);
    EXPECT_TRUE(integration.pending_confirmations().empty());
}

TEST_F(DestructiveCommand, AsksAgainWhenTheWorkspaceChangedBeforeTheConfirmation) {
    command(1, deactivate());
    const auto first = asked(1);
    // This action belongs to the contact being deactivated, so the consequences shown in the first
    // answer no longer hold.
    workspace.add_action(IndividualId{IndividualId::Contact{ada}}, "Lunch", day("2026-03-20"));

    // The outdated confirmation carries nothing out. Request 2 gets a new question in place of a
    // result, with a new identifier and the current consequences.
    confirm(2, first, deactivation());
    const auto again = asked(2);
    EXPECT_EQ(again.reason, ConfirmationReason::ImpactChanged);
    EXPECT_NE(again.confirmation, first.confirmation);
    EXPECT_NE(again.consequences, first.consequences);
    EXPECT_EQ(stored(ada).lifecycle, documents::people::contact::ContactLifecycle::Active);

    // The question that was replaced cannot be used again, even with the right target.
    confirm(3, first, deactivation());
    EXPECT_EQ(answer(3), failed({CommandFailure::ConfirmationExpired{}}));
    // Nothing has changed since the second question, so this time its preview still matches and
    // the deactivation goes through.
    confirm(4, again, deactivation());
    EXPECT_EQ(stored(ada).lifecycle, documents::people::contact::ContactLifecycle::Inactive);
}

TEST_F(DestructiveCommand, ExpiresSilentlyAfterTenMinutes) {
    auto asking = command(1, deactivate());
    const auto first = asked(1);
    // Answers request 0, the timer, with its own id, so the ten minutes pass without any waiting.
    ASSERT_TRUE(
        asking
            .answer(0,
                    TimeResponse{TimeResponse::DurationElapsed{
                        orvella::get<TimeRequest::NotifyAfter>(asking.request<TimeRequest>(0).value)
                            .id}})
            .has_value());
    // The answered timer yields one event, which has to be passed back to the integration before
    // the confirmation is dropped.
    const auto elapsed = asking.take_events();
    ASSERT_EQ(elapsed.size(), 1U);
    // No effect is requested, not even a rendering, and this is what makes the expiry silent.
    EXPECT_EQ(update(elapsed[0]).request_count(), 0U);
    EXPECT_TRUE(integration.pending_confirmations().empty());

    confirm(2, first, deactivation());
    EXPECT_EQ(answer(2), failed({CommandFailure::ConfirmationExpired{}}));
    EXPECT_EQ(stored(ada).lifecycle, documents::people::contact::ContactLifecycle::Active);
}

TEST_F(DestructiveCommand, WrongTargetsAndNextActionsLeaveTheConfirmationPending) {
    command(1, deactivate());
    const auto first = asked(1);

    // The confirmation was given for a deactivation, so a deletion of the same contact does not
    // match it.
    confirm(2, first, {ConfirmationTarget::ContactDeletion{contact_value(ada)}});
    EXPECT_EQ(answer(2), failed({CommandFailure::ConfirmationMismatch{}}));
    // The target is right here, but a deactivation takes no next action, so an unneeded one is
    // refused instead of being ignored.
    confirm(3, first, deactivation(), plan_on("2026-04-01"));
    EXPECT_EQ(answer(3), failed({CommandFailure::NextActionNotNeeded{}}));
    // Neither refusal used up the confirmation, which is why the same one succeeds below.
    EXPECT_EQ(integration.pending_confirmations().size(), 1U);

    confirm(4, first, deactivation());
    EXPECT_EQ(stored(ada).lifecycle, documents::people::contact::ContactLifecycle::Inactive);
}

TEST_F(DestructiveCommand, ActivationNeedsANextActionAndMayBeConfirmedAgain) {
    // Done on the workspace directly and not through the desk, so the contact is inactive at the
    // start; activating an active one is refused with AlreadyActive.
    workspace.deactivate(ada);
    command(1, {CommandRequest::ActivateContact{{contact_value(ada)}}});
    const auto first = asked(1);
    const ConfirmationTarget activation{ConfirmationTarget::ContactActivation{contact_value(ada)}};

    // Without a next action the activation is refused, but the confirmation stays usable: the next
    // call sends the same one with a plan and succeeds.
    confirm(2, first, activation);
    EXPECT_EQ(answer(2), failed({CommandFailure::NextActionRequired{}}));
    confirm(3, first, activation, plan_on("2026-04-01"));
    EXPECT_EQ(stored(ada).lifecycle, documents::people::contact::ContactLifecycle::Active);
    EXPECT_TRUE(orvella::holds_alternative<Response::Answered>(answer(3).value));
}

TEST_F(DestructiveCommand, DeclineLeavesTheWorkspaceAlone) {
    command(1, {CommandRequest::DeleteContact{{contact_value(ada)}}});
    // Declining takes the same three parts as confirming: its own request number, the confirmation
    // and the matching target.
    update({IntegrationEvent::Decline{request(2),
                                      asked(1).confirmation,
                                      {ConfirmationTarget::ContactDeletion{contact_value(ada)}}}});
    EXPECT_EQ(answer(2), (Response{Response::Declined{}}));
    EXPECT_NE(workspace.store().reader().contact(ada), nullptr);
    EXPECT_TRUE(integration.pending_confirmations().empty());
}

TEST_F(DestructiveCommand, ANewCommandForTheSameContactReplacesTheEarlierConfirmation) {
    command(1, deactivate());
    const auto first = asked(1);
    // Two different commands for one contact leave a single pending confirmation, the later one.
    // The deactivation asked for first can then no longer be confirmed.
    command(2, {CommandRequest::DeleteContact{{contact_value(ada)}}});
    EXPECT_EQ(integration.pending_confirmations().size(), 1U);

    confirm(3, first, deactivation());
    EXPECT_EQ(answer(3), failed({CommandFailure::ConfirmationExpired{}}));
    confirm(4, asked(2), {ConfirmationTarget::ContactDeletion{contact_value(ada)}});
    // A deleted contact cannot be shown, so the answer is Done, unlike the deactivation's answer.
    EXPECT_EQ(answer(4), (Response{Response::Done{}}));
    EXPECT_EQ(workspace.store().reader().contact(ada), nullptr);
}

TEST_F(DestructiveCommand, RefusalsAnswerAtTheCommand) {
    // One action occurs once and the other repeats but has no completed occurrence. Ending them
    // therefore fails for two different reasons.
    const auto once =
        workspace.add_action(IndividualId{IndividualId::User{}}, "Call", day("2026-03-12"));
    const auto weekly = workspace.add_series(IndividualId{IndividualId::User{}}, "Sync",
                                             "every 1 week", day("2026-03-10"));
    // A well-formed UUID that no contact here has, so the request gets past parsing and fails on
    // the lookup.
    const auto nobody =
        domain_identifiers::ContactIdValue::from_str("9a8b7c6d-1234-4def-8abc-0123456789ab")
            .value();
    struct Case {
        const char* name;
        CommandRequest request;
        CommandFailure failure;
    };
    const std::vector<Case> cases{
        {"activating an active contact",
         {CommandRequest::ActivateContact{{contact_value(ada)}}},
         {CommandFailure::Blocked{ChangeBlocked::AlreadyActive}}},
        {"deactivating a missing contact",
         {CommandRequest::DeactivateContact{{nobody}}},
         {CommandFailure::NotFound{}}},
        {"ending a one-time action",
         {CommandRequest::EndAction{{action_value(once.action_id)}}},
         {CommandFailure::Blocked{ChangeBlocked::ActionNotRecurring}}},
        {"ending a series without history",
         {CommandRequest::EndAction{{action_value(weekly.action_id)}}},
         {CommandFailure::Blocked{ChangeBlocked::ActionHasNoHistory}}},
    };
    // Each case has its own number, so its answer cannot be mistaken for that of an earlier case.
    int n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        command(n, c.request);
        EXPECT_EQ(answer(n), failed(c.failure));
        ++n;
    }
    // A refused command leaves nothing to confirm, after any of the four cases.
    EXPECT_TRUE(integration.pending_confirmations().empty());
}

TEST_F(DestructiveCommand, DeletingAnActionAnswersDone) {
    const auto call =
        workspace.add_action(IndividualId{IndividualId::User{}}, "Call", day("2026-03-12"));
    const auto id = action_value(call.action_id);
    command(1, {CommandRequest::DeleteAction{{id}}});
    const auto first = asked(1);
    const auto& shown = orvella::get<Consequences::ActionDeletion>(first.consequences.value);
    EXPECT_EQ(shown.action.title, "Call");
    EXPECT_EQ(shown.action.target_name, "Ada Lovelace");
    // The action belongs to the user and not to a contact, and deleting it calls for no
    // replacement.
    EXPECT_FALSE(shown.next_action_required);

    confirm(2, first, {ConfirmationTarget::ActionDeletion{id}});
    EXPECT_EQ(answer(2), (Response{Response::Done{}}));
    // The confirmed deletion is checked with a query too: the action's id now leads to NotFound.
    EXPECT_EQ(workspace.read({query::QueryRequest::Action{id}}),
              query::failed(query::QueryFailure::NotFound));
}

// A series completed once, on its own day or days early, is ended through the plan and its
// confirmation; while it is a contact's only next step the refusal names that reason.
TEST_F(DestructiveCommand, EndingAfterHistoryConfirmsThePlanOrSaysWhyNot) {
    struct Case {
        const char* name;
        bool for_contact;
        const char* first_day;
    };
    const std::vector<Case> cases{
        {"the user's, completed on its day", false, "2026-03-10"},
        {"the user's, completed early", false, "2026-03-13"},
        {"a contact's, completed on its day", true, "2026-03-10"},
        {"a contact's, completed early", true, "2026-03-13"},
    };
    // Request numbers run on across the cases, as all share one integration. A user's case takes
    // two, the plan and its confirmation, and a contact's takes three because of the refusal: 1 to
    // 2, 3 to 4, 5 to 7 and 8 to 10.
    int n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first day also serves as part of the contact, series and lunch names, which keeps
        // them apart within the workspace that the cases share.
        const IndividualId target = c.for_contact
                                        ? IndividualId{IndividualId::Contact{workspace.add_contact(
                                              "Alan", c.first_day, ContactGroup::Guide)}}
                                        : IndividualId{IndividualId::User{}};
        const auto series = workspace.add_series(target, std::string("Sync ") + c.first_day,
                                                 "every 1 week", day(c.first_day));
        workspace.complete(series.entry_id, day("2026-04-01"));
        const auto id = action_value(series.action_id);
        const CommandRequest end{CommandRequest::EndAction{{id}}};
        if (c.for_contact) {
            command(n, end);
            EXPECT_EQ(answer(n),
                      failed({CommandFailure::Blocked{ChangeBlocked::OnlyRequiredNextAction}}));
            ++n;
            // With a second action in place the series is no longer the contact's only next step,
            // so the same end request now gets a plan instead of a refusal.
            workspace.add_action(target, std::string("Lunch ") + c.first_day, day("2026-04-02"));
        }
        command(n, end);
        const auto plan = asked(n);
        const auto& shown = orvella::get<Consequences::ActionEnd>(plan.consequences.value);
        EXPECT_EQ(shown.action.id, series.action_id);
        EXPECT_EQ(shown.impact.occurrences, 1U) << "the next occurrence goes";
        ++n;
        confirm(n, plan, {ConfirmationTarget::ActionEnd{id}});
        const auto& ended = orvella::get<query::QueryAnswer::Action>(
            orvella::get<Response::Answered>(answer(n).value).answer.value);
        ASSERT_TRUE(ended.action.recurrence.has_value());
        // The series repeats weekly, yet the expected ending is its first day in every case: a
        // series starting on 2026-03-13 ends on 2026-03-13, so the completed occurrence is kept
        // and no later one remains.
        EXPECT_EQ(ended.action.recurrence->ending, day(c.first_day))
            << "it ends after its completed occurrence";
        ++n;
    }
    EXPECT_TRUE(integration.pending_confirmations().empty());
}

// Stands outside the fixture because it needs a workspace built with true, whereas the fixture
// uses the default one.
TEST(DestructiveCommandBeforeOnboarding, IsUnavailable) {
    Workspace workspace(true);
    const auto ada = workspace.add_contact("Grace", "Hopper", ContactGroup::Partner);
    Integration integration;
    integration.update(
        {IntegrationEvent::Command{
            request(1), CommandRequest{CommandRequest::DeleteContact{{contact_value(ada)}}}}},
        {workspace.store(), workspace.avatars()});
    // The contact does exist in the store, so the answer shows that availability decides here; a
    // missing contact would give NotFound. No confirmation is offered either.
    EXPECT_EQ(integration.responses().at(request::RequestId::from(request(1))).response,
              (Response{Response::CommandFailed{{CommandFailure::Unavailable{}}}}));
}

}  // namespace
}  // namespace orvella::integration::testing
