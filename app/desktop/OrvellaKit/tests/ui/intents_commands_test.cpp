// The workspace changed from a terminal while the window follows, in the real application on the
// private session bus the test's session starts: only orvella-cli is used once the account is
// signed up. It lists and searches contacts as text and as JSON, and opens one, which the window
// says it shows; adds a contact and updates it, a group and the user; plans an interaction and
// records a commitment, edits the action, reschedules and skips occurrences, records, edits and
// completes a journal entry, defers a task; is refused the end of an action without history; makes
// a contact inactive and active again; deletes an action once answered no and once yes on its
// terminal, and a contact confirmed in advance with --yes. Each change shows in the window, which
// the Open intents bring forward. A screenshot of each step. Run through
// tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using IntentsClient = AppSession;

// The identifier of the first entity of a JSON answer whose property has that value.
QString entity_id(const QJsonValue& answer, const QString& property, const QString& value) {
    for (const auto& entity : answer.toArray()) {
        if (entity.toObject().value(property).toString() == value) {
            return entity.toObject().value(u"id"_s).toString();
        }
    }
    return {};
}

// Runs the intent without a terminal and expects it to succeed; gives its JSON result.
QJsonObject run_intent(const QStringList& arguments) {
    return client_json(arguments).toObject();
}

// The label's text, once it shows in the window in front.
QString label_text(const QString& name) {
    const auto* label = qobject_cast<QLabel*>(wait_for(name));
    return label == nullptr ? QString() : label->text();
}

// Brings the tasks list to the front from the terminal, as the shortcut does.
bool open_tasks_list() {
    return client({u"my-tasks"_s}).exit_code == 0 && wait_for("workspace.tasks.screen") != nullptr;
}

bool task_listed(const QString& name) {
    return run_until([&] { return !task_row_named(name).isEmpty(); });
}

bool task_gone(const QString& name) {
    return run_until([&] { return task_row_named(name).isEmpty(); });
}

TEST_F(IntentsClient, ListsSearchesAndChangesTheWorkspaceWhileTheWindowFollows) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    // The onboarding finished from the terminal: refused until the user's context and a contact
    // are there, then the window opens the workspace.
    const QStringList finish_onboarding{u"complete-onboarding"_s, u"--check-in-date"_s,
                                        days_ahead(0)};
    const auto too_early = client(finish_onboarding);
    EXPECT_EQ(too_early.exit_code, 1);
    EXPECT_EQ(too_early.errors, u"orvella-cli: Add your context\n"_s);
    run_intent({u"update-user"_s, u"--context"_s, u"Keep in touch with the people who matter."_s});
    for (const auto& [first, last, group] : {std::tuple{u"Grace"_s, u"Hopper"_s, u"partner"_s},
                                             std::tuple{u"Alan"_s, u"Turing"_s, u"guide"_s}}) {
        run_intent({u"add-contact"_s, u"--first-name"_s, first, u"--last-name"_s, last,
                    u"--group"_s, group, u"--context"_s, u"Met at the conference."_s,
                    u"--next-date"_s, days_ahead(30)});
    }
    screenshot("onboarding-filled");
    run_intent(finish_onboarding);
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr) << "the workspace opens";
    screenshot("onboarded");

    // Contacts listed and searched, as text and as JSON.
    const auto listed = client({u"contacts"_s});
    ASSERT_EQ(listed.exit_code, 0) << listed.errors.toStdString();
    EXPECT_TRUE(listed.output.contains(u"Grace Hopper\n  ID: "_s)) << listed.output.toStdString();
    EXPECT_TRUE(listed.output.contains(u"  Group ID: partner\n"_s)) << listed.output.toStdString();
    const auto contacts = client_json({u"contacts"_s});
    ASSERT_EQ(contacts.toArray().size(), 2);
    const auto grace = entity_id(contacts, u"name"_s, u"Grace Hopper"_s);
    const auto alan = entity_id(contacts, u"name"_s, u"Alan Turing"_s);
    ASSERT_FALSE(grace.isEmpty() || alan.isEmpty());
    const auto found = client_json({u"contacts"_s, u"--matching"_s, u" alan "_s});
    ASSERT_EQ(found.toArray().size(), 1);
    EXPECT_EQ(found.toArray()[0].toObject().value(u"groupId"_s), u"guide"_s);
    const auto partners = client_json({u"contacts"_s, u"--group"_s, u"partner"_s}).toArray();
    ASSERT_EQ(partners.size(), 1) << "only the partner group's contacts";
    EXPECT_EQ(partners[0].toObject().value(u"name"_s), u"Grace Hopper"_s);
    const auto nobody = client({u"search-contacts"_s, u"Zuse"_s});
    EXPECT_EQ(nobody.exit_code, 0);
    EXPECT_EQ(nobody.output, QString());
    const auto by_id = client({u"contacts"_s, grace.toUpper()});
    EXPECT_TRUE(by_id.output.startsWith(u"Grace Hopper\n  ID: "_s + grace))
        << by_id.output.toStdString();
    // The window says which contact it shows.
    ASSERT_EQ(client({u"open-contact"_s, u"--target"_s, grace}).exit_code, 0);
    EXPECT_TRUE(run_until([&] {
        return client_json({u"shown-entity"_s}) ==
               QJsonObject{{u"type"_s, u"Contact"_s}, {u"id"_s, grace}};
    })) << "the contact's screen is its entity";

    // A contact added, then renamed: the sidebar lists it.
    const auto katherine =
        run_intent({u"add-contact"_s, u"--first-name"_s, u"Katherine"_s, u"--last-name"_s,
                    u"Johnson"_s, u"--group"_s, u"align"_s, u"--context"_s,
                    u"Wrote the first program."_s, u"--next-date"_s, days_ahead(7)})
            .value(u"id"_s)
            .toString();
    ASSERT_FALSE(katherine.isEmpty());
    EXPECT_TRUE(lists(u"Katherine Johnson"_s, 20s)) << "the added contact is listed";
    screenshot("contact-added");
    run_intent({u"update-contact"_s, u"--contact"_s, katherine, u"--last-name"_s, u"Goble"_s});
    EXPECT_TRUE(lists(u"Katherine Goble"_s, 20s)) << "the renamed contact is listed";
    screenshot("contact-updated");

    // A group renamed and the user's name changed, each shown by its Open intent.
    run_intent({u"update-group"_s, u"--group"_s, u"align"_s, u"--name"_s, u"Allies"_s});
    ASSERT_EQ(client({u"open-group"_s, u"--target"_s, u"align"_s}).exit_code, 0);
    EXPECT_TRUE(run_until([] { return label_text("profile.group.align.name") == "Allies"; }))
        << label_text("profile.group.align.name").toStdString();
    screenshot("group-renamed");
    run_intent({u"update-user"_s, u"--first-name"_s, u"Augusta"_s});
    application->scene().active().showMinimized();
    ASSERT_EQ(client({u"my-profile"_s}).exit_code, 0);
    EXPECT_FALSE(application->scene().active().isMinimized()) << "the profile comes forward";
    EXPECT_TRUE(run_until([] {
        return label_text("profile.individual.name.user").startsWith("Augusta");
    })) << label_text("profile.individual.name.user").toStdString();
    screenshot("user-renamed");

    // An interaction planned and a commitment recorded, then the interaction renamed.
    const auto coffee =
        run_intent({u"plan-interaction"_s, u"--subject"_s, u"contact"_s, u"--contact"_s, grace,
                    u"--name"_s, u"Coffee"_s, u"--date"_s, days_ahead(2)})
            .value(u"id"_s)
            .toString();
    ASSERT_FALSE(coffee.isEmpty());
    const auto paper =
        run_intent({u"record-commitment"_s, u"--subject"_s, u"contact"_s, u"--contact"_s, alan,
                    u"--name"_s, u"Send the paper"_s, u"--date"_s, days_ahead(3), u"--repeats"_s,
                    u"every 2 weeks"_s, u"--owner"_s, u"theirs"_s})
            .value(u"id"_s)
            .toString();
    ASSERT_FALSE(paper.isEmpty());
    ASSERT_TRUE(open_tasks_list());
    EXPECT_TRUE(task_listed(u"Coffee"_s)) << listed_task_rows().join(' ').toStdString();
    EXPECT_TRUE(task_listed(u"Send the paper"_s));
    screenshot("planned");
    run_intent({u"edit-action"_s, u"--action"_s, coffee, u"--name"_s, u"Tea"_s});
    EXPECT_TRUE(task_listed(u"Tea"_s) && task_gone(u"Coffee"_s))
        << listed_task_rows().join(' ').toStdString();
    screenshot("action-edited");

    // The tea rescheduled: its row reads another day.
    const auto tea_occurrence = entity_id(
        client_json({u"occurrences"_s, u"--matching"_s, u"Tea"_s}), u"actionId"_s, coffee);
    ASSERT_FALSE(tea_occurrence.isEmpty());
    const auto tea_day = task_row_date(task_row_named(u"Tea"_s));
    run_intent({u"reschedule-occurrence"_s, u"--occurrence"_s, tea_occurrence, u"--date"_s,
                days_ahead(5)});
    EXPECT_TRUE(run_until([&] { return task_row_date(task_row_named(u"Tea"_s)) != tea_day; }))
        << "the rescheduled tea reads its new day, not " << tea_day.toStdString();
    screenshot("rescheduled");

    // The paper's first occurrence skipped: its row reads the next one's day.
    const auto paper_occurrence =
        entity_id(client_json({u"occurrences"_s, u"--matching"_s, u"paper"_s}), u"title"_s,
                  u"Send the paper"_s);
    ASSERT_FALSE(paper_occurrence.isEmpty());
    const auto paper_day = task_row_date(task_row_named(u"Send the paper"_s));
    run_intent({u"skip-occurrence"_s, u"--occurrence"_s, paper_occurrence});
    EXPECT_TRUE(run_until([&] {
        return task_row_date(task_row_named(u"Send the paper"_s)) != paper_day;
    })) << "the paper's next occurrence is listed, not "
        << paper_day.toStdString();
    screenshot("skipped");

    // A journal entry for the check-in due today recorded as a draft, edited, then completed:
    // the check-in leaves the open list. Another open task deferred: its row reads the new day.
    const auto today = QDate::currentDate().toString(Qt::ISODate);
    QString check_in_task;
    QString check_in;
    QString other_task;
    for (const auto& task : client_json({u"tasks"_s}).toArray()) {
        const auto object = task.toObject();
        const auto id = object.value(u"id"_s).toString();
        if (check_in.isEmpty() && object.value(u"kind"_s).toString() == u"journal"_s &&
            object.value(u"dueDate"_s).toString() == today) {
            check_in_task = id;
            check_in = object.value(u"occurrenceId"_s).toString();
        } else if (other_task.isEmpty() && object.value(u"title"_s).toString() != u"Tea"_s) {
            other_task = id;
        }
    }
    ASSERT_FALSE(check_in.isEmpty()) << "a check-in is due today";
    const auto entry = run_intent({u"record-interaction"_s, u"--occurrence"_s, check_in,
                                   u"--observations"_s, u"We talked about compilers."_s})
                           .value(u"id"_s)
                           .toString();
    ASSERT_FALSE(entry.isEmpty());
    run_intent({u"edit-entry"_s, u"--entry"_s, entry, u"--comments"_s, u"Lend the book."_s,
                u"--sentiment"_s, u"positive"_s});
    const auto edited = client_json({u"entries"_s, entry});
    ASSERT_EQ(edited.toArray().size(), 1);
    EXPECT_EQ(edited.toArray()[0].toObject().value(u"comments"_s), u"Lend the book."_s);
    EXPECT_FALSE(edited.toArray()[0].toObject().contains(u"completedDate"_s)) << "a draft";
    const auto row_of = [](const QString& task) {
        const auto rows = listed_task_rows();
        for (const auto& row : rows) {
            if (row.section('.', 3, 3) == task) {
                return row;
            }
        }
        return QString();
    };
    ASSERT_TRUE(run_until([&] { return !row_of(check_in_task).isEmpty(); }));
    run_intent({u"complete-entry"_s, u"--entry"_s, entry, u"--next-action"_s, u"planLater"_s,
                u"--next-date"_s, days_ahead(14)});
    EXPECT_TRUE(run_until([&] { return row_of(check_in_task).isEmpty(); }))
        << "the completed check-in leaves the open list: "
        << listed_task_rows().join(' ').toStdString();
    EXPECT_EQ(
        client_json({u"entries"_s, entry}).toArray().at(0).toObject().value(u"completedDate"_s),
        today);
    screenshot("entry-completed");
    ASSERT_FALSE(other_task.isEmpty()) << "another task is open";
    ASSERT_TRUE(run_until([&] { return !row_of(other_task).isEmpty(); }));
    const auto other_day = task_row_date(row_of(other_task));
    run_intent({u"defer-task"_s, u"--task"_s, other_task, u"--date"_s, days_ahead(9)});
    EXPECT_TRUE(run_until([&] { return task_row_date(row_of(other_task)) != other_day; }))
        << "the deferred task reads its new day, not " << other_day.toStdString();
    screenshot("task-deferred");

    // The paper's commitment has no completed history yet: ending it is refused with the core's
    // reason, and it stays.
    const auto ended = client({u"end-action"_s, u"--action"_s, paper, u"--yes"_s});
    EXPECT_EQ(ended.exit_code, 1);
    EXPECT_EQ(
        ended.errors,
        u"orvella-cli: No completed history exists. Delete this action in Orvella instead.\n"_s);
    EXPECT_FALSE(task_row_named(u"Send the paper"_s).isEmpty());

    // Alan made inactive, then active again, each confirmed in advance: the sidebar drops him,
    // the standard list leaves him out while a search finds him, and he is listed again.
    const auto deactivated = client({u"deactivate-contact"_s, u"--contact"_s, alan, u"--yes"_s});
    EXPECT_EQ(deactivated.exit_code, 0) << deactivated.errors.toStdString();
    EXPECT_TRUE(run_until([] { return !listed_contacts().contains(u"Alan Turing"_s); }))
        << listed_contacts().join(", ").toStdString();
    EXPECT_TRUE(entity_id(client_json({u"contacts"_s}), u"id"_s, alan).isEmpty());
    const auto inactive = client_json({u"contacts"_s, u"--matching"_s, u"Turing"_s}).toArray();
    ASSERT_EQ(inactive.size(), 1);
    EXPECT_EQ(inactive[0].toObject().value(u"active"_s), QJsonValue(false));
    screenshot("contact-inactive");
    const auto activated = client({u"activate-contact"_s, u"--contact"_s, alan, u"--next-step"_s,
                                   u"planLater"_s, u"--next-date"_s, days_ahead(10), u"--yes"_s});
    EXPECT_EQ(activated.exit_code, 0) << activated.errors.toStdString();
    EXPECT_TRUE(lists(u"Alan Turing"_s, 20s)) << "active again, Alan is listed";
    screenshot("contact-active");

    // The tea deleted through the terminal: answered no, it stays; answered yes, it goes.
    const QStringList delete_tea{u"delete-action"_s, u"--action"_s,  coffee,
                                 u"--next-step"_s,   u"planLater"_s, u"--next-date"_s,
                                 days_ahead(21)};
    const auto without_terminal = client(delete_tea);
    EXPECT_EQ(without_terminal.exit_code, 3) << "no terminal and no --yes refuses";
    const auto declined = client_on_terminal(delete_tea, u"n"_s);
    EXPECT_EQ(declined.exit_code, 3) << declined.errors.toStdString();
    EXPECT_TRUE(declined.output.startsWith(u"Delete Tea\n\n"_s) &&
                declined.output.contains(u"Affected items: "_s))
        << "the terminal names the action above the core's plan: " << declined.output.toStdString();
    run_until([] { return false; }, 500ms);
    EXPECT_FALSE(task_row_named(u"Tea"_s).isEmpty()) << "declined, the tea stays";
    screenshot("deletion-declined");
    const auto confirmed = client_on_terminal(delete_tea, u"y"_s);
    EXPECT_EQ(confirmed.exit_code, 0) << confirmed.errors.toStdString();
    EXPECT_TRUE(task_gone(u"Tea"_s)) << "confirmed, the tea goes";
    screenshot("action-deleted");

    // A contact deleted with its confirmation given in advance: the sidebar no longer lists it.
    const auto deleted = client({u"delete-contact"_s, u"--contact"_s, katherine, u"--yes"_s});
    EXPECT_EQ(deleted.exit_code, 0) << deleted.errors.toStdString();
    EXPECT_TRUE(run_until([] { return !listed_contacts().contains(u"Katherine Goble"_s); }))
        << listed_contacts().join(", ").toStdString();
    EXPECT_TRUE(client_json({u"contacts"_s, katherine}).toArray().isEmpty())
        << "the deleted contact is no longer found";
    screenshot("contact-deleted");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
