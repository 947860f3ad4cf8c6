// A person's first repeating commitment through orvella-cli alone once the account is signed up,
// in the real application on the private session bus the test's session starts: the partner group
// renamed and named as the window shows it, a contact added to it, the onboarding finished; a
// commitment repeating every two weeks planned on a day ahead, whose first task is due that day;
// that first occurrence completed early with a journal entry, which is then described as done;
// ending the commitment refused while it is the contact's only next step, with the reason; a next
// step planned, then the commitment ended; ending it again refused with why. Every change says
// what it did. A screenshot of each step. Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using IntentsClient = AppSession;

// Runs a change and expects it to succeed and to say what it did on its first line.
void change_says(const QStringList& arguments, const QString& said) {
    const auto run = client(arguments);
    EXPECT_EQ(run.exit_code, 0) << arguments.join(' ').toStdString() << ": "
                                << run.errors.toStdString();
    EXPECT_TRUE(run.output.startsWith(said))
        << arguments.join(' ').toStdString() << " says: " << run.output.toStdString();
}

// The one entity a JSON answer lists.
QJsonObject sole_entity(const QJsonValue& answer) {
    const auto listed = answer.toArray();
    EXPECT_EQ(listed.size(), 1);
    return listed.isEmpty() ? QJsonObject() : listed.first().toObject();
}

TEST_F(IntentsClient, PlansCompletesEarlyAndEndsARepeatingCommitmentFromTheTerminal) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");

    change_says({u"update-user"_s, u"--context"_s, u"Keep in touch with the people who matter."_s},
                u"Done: Edit Profile"_s);
    change_says({u"update-group"_s, u"--group"_s, u"partner"_s, u"--name"_s, u"Peers"_s},
                u"Done: Update Group (Peers)\n"_s);
    // The group named as the window shows it, in another case.
    const auto added =
        client_json({u"add-contact"_s, u"--first-name"_s, u"Grace"_s, u"--last-name"_s, u"Hopper"_s,
                     u"--group"_s, u"peers"_s, u"--context"_s, u"Met at the conference."_s,
                     u"--next-date"_s, days_ahead(30)})
            .toObject();
    EXPECT_EQ(added.value(u"groupId"_s), u"partner"_s);
    const auto grace = added.value(u"id"_s).toString();
    ASSERT_FALSE(grace.isEmpty());
    change_says({u"complete-onboarding"_s, u"--check-in-date"_s, days_ahead(0)},
                u"Done: Finish Setup\n"_s);
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr) << "the workspace opens";
    screenshot("onboarded");

    // A commitment repeating every two weeks from a day ahead: its first task is due that day.
    const auto first_day = days_ahead(3);
    change_says({u"record-commitment"_s, u"--subject"_s, u"contact"_s, u"--contact"_s, grace,
                 u"--name"_s, u"Send the draft"_s, u"--date"_s, first_day, u"--repeats"_s,
                 u"every 2 weeks"_s, u"--owner"_s, u"mine"_s},
                u"Done: Record Commitment (Send the draft)\n"_s);
    const auto commitment = sole_entity(client_json({u"actions"_s, u"--matching"_s, u"draft"_s}));
    const auto action = commitment.value(u"id"_s).toString();
    ASSERT_FALSE(action.isEmpty());
    EXPECT_EQ(commitment.value(u"startsOn"_s), first_day);
    const auto task = sole_entity(client_json({u"tasks"_s, u"--matching"_s, u"draft"_s}));
    EXPECT_EQ(task.value(u"dueDate"_s), first_day) << "the first task is due on the chosen day";
    const auto occurrence = task.value(u"occurrenceId"_s).toString();
    ASSERT_FALSE(occurrence.isEmpty());
    screenshot("commitment-planned");

    // The first occurrence completed early, with an entry: the entry and the occurrence are done.
    const auto entry = client_json({u"record-interaction"_s, u"--occurrence"_s, occurrence,
                                    u"--observations"_s, u"Sent the outline early."_s})
                           .toObject()
                           .value(u"id"_s)
                           .toString();
    ASSERT_FALSE(entry.isEmpty());
    change_says({u"edit-entry"_s, u"--entry"_s, entry, u"--comments"_s, u"Grace liked it."_s,
                 u"--sentiment"_s, u"positive"_s},
                u"Done: Edit Entry (Send the draft)\n"_s);
    change_says({u"complete-entry"_s, u"--entry"_s, entry},
                u"Done: Complete Entry (Send the draft)\n"_s);
    const auto completed = sole_entity(client_json({u"entries"_s, entry}));
    EXPECT_EQ(completed.value(u"completedDate"_s), days_ahead(0));
    const auto done = sole_entity(client_json({u"occurrences"_s, occurrence}));
    EXPECT_NE(done.value(u"status"_s).toString().toStdString(), "Scheduled")
        << "a completed occurrence is not to come";
    screenshot("completed-early");

    // Ended while it is Grace's only next step: refused at once with the reason, and it stays.
    const auto only_step = client({u"end-action"_s, u"--action"_s, action, u"--yes"_s});
    EXPECT_EQ(only_step.exit_code, 1);
    EXPECT_EQ(only_step.errors,
              u"orvella-cli: This is the contact’s only next action. Plan "
              u"another next action before ending it.\n"_s);
    EXPECT_FALSE(sole_entity(client_json({u"actions"_s, action})).contains(u"endsOn"_s));

    // With another next step planned, the commitment ends after its completed occurrence, and the
    // client says so after the plan it confirmed.
    change_says({u"plan-interaction"_s, u"--subject"_s, u"contact"_s, u"--contact"_s, grace,
                 u"--name"_s, u"Coffee"_s, u"--date"_s, days_ahead(20)},
                u"Done: Plan Interaction (Coffee)\n"_s);
    const auto ended = client({u"end-action"_s, u"--action"_s, action, u"--yes"_s});
    EXPECT_EQ(ended.exit_code, 0) << ended.errors.toStdString();
    EXPECT_TRUE(ended.output.startsWith(u"End Send the draft\n\n"_s) &&
                ended.output.contains(u"\nEnd (--yes)\nDone: End Send the draft\n"_s))
        << ended.output.toStdString();
    EXPECT_EQ(sole_entity(client_json({u"actions"_s, action})).value(u"endsOn"_s), first_day);
    screenshot("commitment-ended");

    // Ending it again is refused, and the client says why.
    const auto again = client({u"end-action"_s, u"--action"_s, action, u"--yes"_s});
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_EQ(again.errors, u"orvella-cli: This action has already ended.\n"_s);
}

// Work for a contact made inactive is refused through the client with that reason, in the words
// the windows use, never as a change that could not be confirmed; nothing is planned or recorded.
TEST_F(IntentsClient, WorkForAnInactiveContactIsRefusedWithThatReason) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact(u"Grace"_s, u"Hopper"_s, u"partner"_s));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr) << "the workspace opens";
    const auto grace = sole_entity(client_json({u"contacts"_s, u"--matching"_s, u"Grace"_s}))
                           .value(u"id"_s)
                           .toString();
    ASSERT_FALSE(grace.isEmpty());
    // Notes pasted with a tab are taken as they are.
    const auto noted = client_json({u"update-contact"_s, u"--contact"_s, grace, u"--context"_s,
                                    u"Met at cafe:\tgood talk"_s})
                           .toObject();
    EXPECT_EQ(noted.value(u"context"_s), u"Met at cafe:\tgood talk"_s);
    const auto deactivated = client({u"deactivate-contact"_s, u"--contact"_s, grace, u"--yes"_s});
    ASSERT_EQ(deactivated.exit_code, 0) << deactivated.errors.toStdString();

    const auto inactive =
        u"orvella-cli: This contact is inactive. Make it active in Orvella "
        "first.\n"_s;
    const auto planned =
        client({u"plan-interaction"_s, u"--subject"_s, u"contact"_s, u"--contact"_s, grace,
                u"--name"_s, u"Tea"_s, u"--date"_s, days_ahead(3)});
    EXPECT_EQ(planned.exit_code, 1);
    EXPECT_EQ(planned.errors, inactive);
    const auto committed = client({u"record-commitment"_s, u"--subject"_s, u"contact"_s,
                                   u"--contact"_s, grace, u"--name"_s, u"Send the notes"_s,
                                   u"--date"_s, days_ahead(3), u"--owner"_s, u"mine"_s});
    EXPECT_EQ(committed.exit_code, 1);
    EXPECT_EQ(committed.errors, inactive);
    EXPECT_TRUE(client_json({u"actions"_s, u"--matching"_s, u"Tea"_s}).toArray().isEmpty());
    screenshot("inactive-contact-refused");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
