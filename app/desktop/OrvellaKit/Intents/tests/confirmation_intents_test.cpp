// The confirming intents on the bus: the first call answers with the core's plan and sends nothing
// more; Confirm with its token carries the plan out once, Decline drops it without a word to the
// core; plans for something else, refusals in either step and a plan that changed are refused with
// their keys; a next action the plan needs is asked for with the plan's own question.
#include "app/desktop/OrvellaKit/Intents/confirmation_intents.hpp"

#include <gmock/gmock.h>

#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/intents_on_bus.hpp"

namespace orvella::kit::intents {
namespace {

using namespace testing;
using integration::command::ChangeBlocked;
using integration::command::CommandFailure;
using integration::snapshots::confirmation::ConfirmationTarget;
namespace rows = view::authenticated::active::ready::integration;
using Consequences = rows::confirmation::IntegrationConsequencesViewModel;
using Plan = rows::confirmation::IntegrationConfirmationViewModel;

// A second identifier that has to differ from the one the calls pass. A plan or an action answer
// naming this one stands for an item nobody asked to change, which the intents must refuse as an
// unconfirmed change.
constexpr const char* other_id = "0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a";
// Shared by the plans of these tests, so a later Confirm or Decline can name the plan without
// reading the token out of the offer.
constexpr const char* token = "11111111-2222-4333-8444-555555555555";

// Wraps a plan in the answer the core gives to a command that needs confirming. Title, message and
// impact are separate here so the tests can check how the prompt joins them; the consequences
// decide whether the plan is accepted for the item that was asked for.
Answer plan_answer(Consequences consequences, std::string message = "Her history goes too.") {
    Plan plan;
    plan.confirmation = token;
    plan.title = "Delete Ada?";
    plan.message = std::move(message);
    plan.impact_summary = "3 tasks removed";
    plan.confirm_label = "Delete";
    plan.cancel_label = "Cancel";
    plan.destructive = true;
    plan.consequences = std::move(consequences);
    return {Answer::ConfirmationRequired{plan}};
}

// The name differs from the "Delete Ada?" of the plan's title on purpose: a summary reading
// "Delete Ada Lovelace" can then come only from the consequences.
Consequences deletion_of(const char* id) {
    Consequences::ContactDeletion deletion;
    deletion.contact.id = id;
    deletion.contact.name = "Ada Lovelace";
    return {deletion};
}

// Gives the three labels distinct texts, so a question in an error shows which missing value it
// was asked for. The contact's name stays unset, since no test reads it.
Consequences activation_of(const char* id) {
    Consequences::ContactActivation activation;
    activation.contact.id = id;
    activation.next_action.label = "What comes next?";
    activation.next_action.date_label = "When?";
    activation.next_action.event_name_label = "Name the event";
    return {activation};
}

// The identifier has to match the one passed to EndAction, or the plan is refused; the title
// supplies the item's name in the summary "End Weekly tea".
Consequences end_of(const char* id) {
    Consequences::ActionEnd end;
    end.action.id = id;
    end.action.title = "Weekly tea";
    return {end};
}

// The flag decides whether DeleteAction has to ask for a next action. Only the date's label is
// set, because the date is the one value the deletion test leaves out while the flag is on.
Consequences action_deletion_of(const char* id, bool next_action_required) {
    Consequences::ActionDeletion deletion;
    deletion.action.id = id;
    deletion.action.title = "Tea with Ada";
    deletion.next_action_required = next_action_required;
    deletion.next_action.date_label = "On which day?";
    return {deletion};
}

// The core's answer to a confirmed end, naming the action it ended. An identifier other than the
// requested one makes the intent report an unconfirmed change instead of success.
Answer action_answer(const char* id) {
    rows::action::IntegrationActionViewModel action;
    action.id = id;
    return {Answer::Action{action}};
}

// Shortens the rows in which the core refuses the command outright, before there is a plan to
// confirm.
Answer blocked(ChangeBlocked reason) {
    return failed({CommandFailure::Blocked{reason}});
}

// Answers the command with `plan` and the confirmation with `confirmed`.
std::function<Answer(const IntegrationEvent&)> exchange(Answer plan, Answer confirmed) {
    // Both answers are held by value and copied out on each event, so one exchange can serve
    // several calls, as the next-action test needs for its four.
    return
        [plan = std::move(plan), confirmed = std::move(confirmed)](const IntegrationEvent& event) {
            // The kind of event alone picks the answer: a command gets the plan, and anything
            // else, such as Confirm, gets the second answer. Neither the intent nor the token is
            // looked at, so the tests have to check those on the recorded requests.
            return holds_alternative<IntegrationEvent::Command>(event.value) ? plan : confirmed;
        };
}

// Adds a view of the confirmations among the requests the base fixture recorded. Commands are
// recorded there too, so a bare count of requests would mix the two steps.
class ConfirmationIntentsTest : public IntentsOnBus {
  protected:
    // Builds a fresh list in sending order from everything recorded since the test began. Its size
    // is therefore a total for the test, not the number sent by the latest call.
    std::vector<IntegrationEvent::Confirm> confirms() const {
        std::vector<IntegrationEvent::Confirm> sent;
        for (const auto& request : requests) {
            if (const auto* confirm = get_if<IntegrationEvent::Confirm>(&request.value)) {
                sent.push_back(*confirm);
            }
        }
        return sent;
    }
};

TEST_F(ConfirmationIntentsTest, TheCallOffersThePlanAndConfirmCarriesItOutOnce) {
    // Done stands for a deletion carried out, so the first Confirm can end in a normal reply and
    // the second one's failure must come from the token having been used.
    respond = exchange(plan_answer(deletion_of(a_contact_id)), Answer{Answer::Done{}});

    const auto offered = call(QStringLiteral("DeleteContact"), {QString::fromLatin1(a_contact_id)});
    ASSERT_EQ(offered.type(), QDBusMessage::ReplyMessage) << offered.errorMessage().toStdString();
    // The offer is one map in the reply's first argument; the checks below read its entries by
    // key.
    const auto plan = qdbus_cast<QVariantMap>(offered.arguments().value(0));
    EXPECT_EQ(plan.value(QStringLiteral("confirmation")).toString(), QString::fromLatin1(token));
    // The prompt is title, message and impact summary in that order, with a blank line between
    // neighbours.
    EXPECT_EQ(plan.value(QStringLiteral("prompt")).toString(),
              QStringLiteral("Delete Ada?\n\nHer history goes too.\n\n3 tasks removed"));
    EXPECT_EQ(plan.value(QStringLiteral("confirmLabel")).toString(), QStringLiteral("Delete"));
    EXPECT_EQ(plan.value(QStringLiteral("cancelLabel")).toString(), QStringLiteral("Cancel"));
    EXPECT_TRUE(plan.value(QStringLiteral("destructive")).toBool());
    // Checked before Confirm is called, so a confirmation sent along with the offer would show up
    // here and not be mistaken for the one expected below.
    EXPECT_TRUE(confirms().empty());

    const auto done = call(QStringLiteral("Confirm"), {QString::fromLatin1(token)});
    ASSERT_EQ(done.type(), QDBusMessage::ReplyMessage) << done.errorMessage().toStdString();
    // Stops the test when the count is wrong, since the lines below read the first element.
    ASSERT_EQ(confirms().size(), 1U);
    EXPECT_EQ(confirms()[0].confirmation.as_str(), token);
    // The target must name both the kind of change and the contact. It is compared as a whole
    // value, so the right contact under another kind of change would fail too.
    EXPECT_EQ(confirms()[0].target,
              (ConfirmationTarget{ConfirmationTarget::ContactDeletion{
                  domain_identifiers::ContactIdValue::from_str(a_contact_id).value()}}));
    // Deleting a contact asks for no next action, so the confirmation must not carry one.
    EXPECT_FALSE(confirms()[0].next_action);

    // The first Confirm used the token up. The second is refused as expired, and the count staying
    // at 1 shows that the refusal is made without asking the core again.
    const auto again = call(QStringLiteral("Confirm"), {QString::fromLatin1(token)});
    EXPECT_EQ(again.errorName(), error_prefix + "app_intents.errors.confirmation_expired");
    EXPECT_EQ(confirms().size(), 1U);
}

TEST_F(ConfirmationIntentsTest, ThePlanNamesItsItemInTheIntentsSummary) {
    const QString id = QString::fromLatin1(a_contact_id);
    // The same UUID serves as a contact and as an action, because the intents compare the
    // identifier with the one in the plan of their own kind. DeleteAction takes three lists after
    // it, for the next step, its date and its title; empty lists mean nothing was given.
    const struct {
        QString method;
        QVariantList arguments;
        Consequences consequences;
        QString summary;
    } cases[] = {
        {QStringLiteral("DeleteContact"),
         {id},
         deletion_of(a_contact_id),
         QStringLiteral("Delete Ada Lovelace")},
        {QStringLiteral("EndAction"), {id}, end_of(a_contact_id), QStringLiteral("End Weekly tea")},
        {QStringLiteral("DeleteAction"),
         {id, QStringList{}, QStringList{}, QStringList{}},
         action_deletion_of(a_contact_id, false),
         QStringLiteral("Delete Tea with Ada")},
    };
    for (const auto& c : cases) {
        // The second answer is left blank because this test stops at the offer. The plans are
        // never confirmed, so each following call also shows that a plan still waiting does not
        // keep a new one from being offered.
        respond = exchange(plan_answer(c.consequences), Answer{});
        const auto offered = call(c.method, c.arguments);
        ASSERT_EQ(offered.type(), QDBusMessage::ReplyMessage)
            << offered.errorMessage().toStdString();
        EXPECT_EQ(qdbus_cast<QVariantMap>(offered.arguments().value(0))
                      .value(QStringLiteral("summary"))
                      .toString(),
                  c.summary);
    }
}

TEST_F(ConfirmationIntentsTest, DeclineDropsThePlanWithoutTellingTheCore) {
    // The empty message is there for the prompt check below; the Done answer would let a Confirm
    // succeed if the declined plan were still kept.
    respond = exchange(plan_answer(deletion_of(a_contact_id), ""), Answer{Answer::Done{}});
    const auto offered = call(QStringLiteral("DeleteContact"), {QString::fromLatin1(a_contact_id)});
    // An empty message keeps its place between the separators: two line breaks before it and two
    // after it make the four between title and impact.
    EXPECT_EQ(qdbus_cast<QVariantMap>(offered.arguments().value(0))
                  .value(QStringLiteral("prompt"))
                  .toString(),
              QStringLiteral("Delete Ada?\n\n\n\n3 tasks removed"));

    // Declining is a normal outcome, so it answers with a plain reply and not with an error.
    EXPECT_EQ(call(QStringLiteral("Decline"), {QString::fromLatin1(token)}).type(),
              QDBusMessage::ReplyMessage);
    const auto confirmed = call(QStringLiteral("Confirm"), {QString::fromLatin1(token)});

    // Compares the words shown to a person, where the other tests compare the error's key. A
    // declined token reads the same as one that expired or was replaced.
    EXPECT_EQ(confirmed.errorMessage(),
              QStringLiteral("This confirmation expired or was replaced. Review the item again."));
    // The one request is the DeleteContact command. A Decline passed on to the core, or a Confirm
    // sent for the dropped plan, would make it 2.
    EXPECT_EQ(requests.size(), 1U);
}

TEST_F(ConfirmationIntentsTest, RefusalsInEitherStepCarryTheirKeys) {
    // Each row gives the core's answer to the command, then its answer to Confirm. Rows expected
    // to fail in the first step leave the second answer blank. A plan given as the second answer
    // means the core wants a new confirmation, which is reported as a changed impact and not
    // offered again.
    const struct {
        const char* name;
        QString method;
        Answer plan;
        Answer confirmed;
        QString key;
    } cases[] = {
        {"already active", QStringLiteral("ActivateContact"),
         failed({CommandFailure::Blocked{ChangeBlocked::AlreadyActive}}), Answer{},
         QStringLiteral("app_intents.errors.already_active")},
        {"history", QStringLiteral("DeleteContact"),
         failed({CommandFailure::Blocked{ChangeBlocked::ContactHasHistory}}), Answer{},
         QStringLiteral("app_intents.errors.contact_history")},
        {"a plan for another contact", QStringLiteral("DeleteContact"),
         plan_answer(deletion_of(other_id)), Answer{},
         QStringLiteral("app_intents.errors.unconfirmed_change")},
        {"a plan of another kind", QStringLiteral("DeactivateContact"),
         plan_answer(deletion_of(a_contact_id)), Answer{},
         QStringLiteral("app_intents.errors.unconfirmed_change")},
        {"the impact changed", QStringLiteral("DeleteContact"),
         plan_answer(deletion_of(a_contact_id)), plan_answer(deletion_of(a_contact_id)),
         QStringLiteral("app_intents.errors.impact_changed")},
        {"expired", QStringLiteral("DeleteContact"), plan_answer(deletion_of(a_contact_id)),
         failed({CommandFailure::ConfirmationExpired{}}),
         QStringLiteral("app_intents.errors.confirmation_expired")},
        {"a mismatch", QStringLiteral("DeleteContact"), plan_answer(deletion_of(a_contact_id)),
         failed({CommandFailure::ConfirmationMismatch{}}),
         QStringLiteral("app_intents.errors.unconfirmed_change")},
        {"unsaved edits", QStringLiteral("DeleteContact"), plan_answer(deletion_of(a_contact_id)),
         failed({CommandFailure::UnsavedEdits{}}),
         QStringLiteral("app_intents.errors.unsaved_edits")},
        {"not recurring", QStringLiteral("EndAction"), blocked(ChangeBlocked::ActionNotRecurring),
         Answer{}, QStringLiteral("app_intents.errors.not_recurring")},
        {"no history", QStringLiteral("EndAction"), blocked(ChangeBlocked::ActionHasNoHistory),
         Answer{}, QStringLiteral("app_intents.errors.no_history")},
        {"already ended", QStringLiteral("EndAction"), blocked(ChangeBlocked::ActionAlreadyEnded),
         Answer{}, QStringLiteral("app_intents.errors.already_ended")},
        {"an end of a contact's only next action", QStringLiteral("EndAction"),
         blocked(ChangeBlocked::OnlyRequiredNextAction), Answer{},
         QStringLiteral("active.action.end_only_next_action")},
        {"an end whose occurrence an entry names", QStringLiteral("EndAction"),
         blocked(ChangeBlocked::OccurrencePlannedAsNextAction), Answer{},
         QStringLiteral("app_intents.errors.planned_as_next_action")},
        {"an end over a completed journal", QStringLiteral("EndAction"),
         blocked(ChangeBlocked::JournalTaskCompleted), Answer{},
         QStringLiteral("app_intents.errors.completed_journal")},
        {"an end that expired", QStringLiteral("EndAction"), plan_answer(end_of(a_contact_id)),
         failed({CommandFailure::ConfirmationExpired{}}),
         QStringLiteral("app_intents.errors.confirmation_expired")},
        {"an end whose impact changed", QStringLiteral("EndAction"),
         plan_answer(end_of(a_contact_id)), plan_answer(end_of(a_contact_id)),
         QStringLiteral("app_intents.errors.impact_changed")},
        {"another action ended", QStringLiteral("EndAction"), plan_answer(end_of(a_contact_id)),
         action_answer(other_id), QStringLiteral("app_intents.errors.unconfirmed_change")},
        {"planned as a next action", QStringLiteral("DeleteAction"),
         blocked(ChangeBlocked::ActionPlannedAsNextAction), Answer{},
         QStringLiteral("app_intents.errors.planned_as_next_action")},
        {"a completed journal", QStringLiteral("DeleteAction"),
         blocked(ChangeBlocked::JournalTaskCompleted), Answer{},
         QStringLiteral("app_intents.errors.completed_journal")},
        // Every reason the rules name is said, whichever change met it.
        {"a deletion of an ended action", QStringLiteral("DeleteAction"),
         blocked(ChangeBlocked::ActionAlreadyEnded), Answer{},
         QStringLiteral("app_intents.errors.already_ended")},
        {"an activation of a contact with history planned", QStringLiteral("ActivateContact"),
         blocked(ChangeBlocked::ContactPlannedAsNextAction), Answer{},
         QStringLiteral("app_intents.errors.planned_as_next_action")},
        {"an end planned for a deletion", QStringLiteral("DeleteAction"),
         plan_answer(end_of(a_contact_id)), Answer{},
         QStringLiteral("app_intents.errors.unconfirmed_change")},
    };
    for (const auto& c : cases) {
        // Set anew for each row, so no answer from the row before can reach this one.
        respond = exchange(c.plan, c.confirmed);
        // The identifier alone is enough for deleting or deactivating a contact and for ending an
        // action; the other two methods need their three next-action lists appended.
        QVariantList arguments{QString::fromLatin1(a_contact_id)};
        // A step and a date are supplied so that a missing next action cannot be the reason for
        // the refusal; the key must come from the core's own reason.
        if (c.method == QStringLiteral("ActivateContact")) {
            arguments << QStringList{QStringLiteral("planLater")}
                      << QStringList{QStringLiteral("2026-05-01")} << QStringList{};
        } else if (c.method == QStringLiteral("DeleteAction")) {
            // The lists can stay empty because no DeleteAction row here answers with a plan that
            // requires a next action.
            arguments << QStringList{} << QStringList{} << QStringList{};
        }
        auto reply = call(c.method, arguments);
        // A normal reply means a plan was offered, so the row goes on to Confirm and keeps that
        // reply instead. For "expired" the offer succeeds and Confirm fails; for "history" the
        // first call fails and Confirm is never called.
        if (reply.type() == QDBusMessage::ReplyMessage) {
            reply = call(QStringLiteral("Confirm"), {QString::fromLatin1(token)});
        }
        // Checks whichever reply came last, so a row fixes the key of the refusal but not the step
        // it came from.
        EXPECT_EQ(reply.errorName(), error_prefix + c.key) << c.name;
    }
}

TEST_F(ConfirmationIntentsTest, AMissingNextActionIsAskedForWithThePlansQuestion) {
    respond = exchange(plan_answer(activation_of(a_contact_id)), Answer{});
    // Each list holds no value or one, which is how an optional value is passed here. The rows fix
    // the order of asking: the step first, then the date, then the title. A title of two spaces
    // counts as missing.
    const struct {
        QVariantList next;
        QString error;
        QString question;
    } cases[] = {
        {{QStringList{}, QStringList{}, QStringList{}},
         QStringLiteral("NeedsValue.nextStep"),
         QStringLiteral("What comes next?")},
        {{QStringList{QStringLiteral("schedule")}, QStringList{}, QStringList{}},
         QStringLiteral("NeedsValue.nextDate"),
         QStringLiteral("When?")},
        {{QStringList{QStringLiteral("schedule")}, QStringList{QStringLiteral("2026-05-01")},
          QStringList{QStringLiteral("  ")}},
         QStringLiteral("NeedsValue.nextTitle"),
         QStringLiteral("Name the event")},
    };
    // The three calls share one plan answer, so the different questions can come only from which
    // value each call lacks.
    for (const auto& c : cases) {
        const auto reply = call(QStringLiteral("ActivateContact"),
                                QVariantList{QString::fromLatin1(a_contact_id)} + c.next);
        // The error's name tells a caller which value to supply, and its message is the plan's
        // label with nothing added, ready to be shown as the question.
        EXPECT_EQ(reply.errorName(), error_prefix + c.error);
        EXPECT_EQ(reply.errorMessage(), c.question);
    }

    // With step, date and a title that is not blank, the same plan is offered instead of being
    // turned into a question.
    const auto offered =
        call(QStringLiteral("ActivateContact"),
             {QString::fromLatin1(a_contact_id), QStringList{QStringLiteral("schedule")},
              QStringList{QStringLiteral("2026-05-01")}, QStringList{QStringLiteral(" Tea ")}});
    ASSERT_EQ(offered.type(), QDBusMessage::ReplyMessage) << offered.errorMessage().toStdString();
    // The reply is not looked at, since the scripted answer to this Confirm is blank; what matters
    // is the event it sends, checked next.
    call(QStringLiteral("Confirm"), {QString::fromLatin1(token)});
    ASSERT_EQ(confirms().size(), 1U);
    // The title goes out as " Tea ", with its spaces. They are ignored only for deciding whether a
    // title was given, not removed from what is sent.
    EXPECT_EQ(confirms()[0].next_action,
              (commands::add_contact::ContactNextAction{
                  commands::add_contact::ContactNextAction::Schedule{
                      " Tea ", domain::date_value::DateValue::from_str("2026-05-01").value()}}));
}

TEST_F(ConfirmationIntentsTest, ADeletionAsksForANextActionOnlyWhenItsPlanNeedsOne) {
    // Gives a step and a title but no date. That is incomplete when a next action is needed and of
    // no consequence when it is not, so one set of arguments can serve both halves of the test.
    const QVariantList only_the_step{QString::fromLatin1(a_contact_id),
                                     QStringList{QStringLiteral("planLater")}, QStringList{},
                                     QStringList{QStringLiteral("Tea")}};
    // This plan requires a next action, so the missing date has to be asked for, in the words of
    // the plan's own date label.
    respond = exchange(plan_answer(action_deletion_of(a_contact_id, true)), Answer{});
    const auto asked = call(QStringLiteral("DeleteAction"), only_the_step);
    EXPECT_EQ(asked.errorName(), error_prefix + "NeedsValue.nextDate");
    EXPECT_EQ(asked.errorMessage(), QStringLiteral("On which day?"));

    // The arguments stay the same and only the plan's flag changes, so the offer that follows is
    // due to the flag alone.
    respond =
        exchange(plan_answer(action_deletion_of(a_contact_id, false)), Answer{Answer::Done{}});
    ASSERT_EQ(call(QStringLiteral("DeleteAction"), only_the_step).type(),
              QDBusMessage::ReplyMessage);
    const auto done = call(QStringLiteral("Confirm"), {QString::fromLatin1(token)});
    ASSERT_EQ(done.type(), QDBusMessage::ReplyMessage) << done.errorMessage().toStdString();
    // Counts across both halves: the call that ended in a question must not have sent a
    // confirmation either.
    ASSERT_EQ(confirms().size(), 1U);
    // The caller did pass a step and a title. They have to be dropped here, not sent along for a
    // deletion that has no use for them.
    EXPECT_FALSE(confirms()[0].next_action) << "a plan without the need takes no next action";
    EXPECT_TRUE(holds_alternative<ConfirmationTarget::ActionDeletion>(confirms()[0].target.value));
}

}  // namespace
}  // namespace orvella::kit::intents
