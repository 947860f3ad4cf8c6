// The entities built from the core's answer rows: each property from its source, labels taken as
// the core wrote them, "user" for work without a contact, optional properties left out while they
// have no value, and no entity for a row whose day is not a full date.
#include "app/desktop/OrvellaKit/Intents/entity_rows.hpp"

#include <gtest/gtest.h>

#include "app/core/view/authenticated/active/ready/integration/people_rows.hpp"
#include "app/core/view/authenticated/active/ready/integration/work_rows.hpp"

namespace orvella::kit::intents {
namespace {

using documents::people::group::ContactGroup;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using rows::occurrence::IntegrationWorkTargetViewModel;
namespace summaries = view::authenticated::active::ready::task_summaries;

// The three ids differ from one another, so a property filled from the wrong id shows up as a
// mismatch in the expected maps.
constexpr const char* contact_id = "6f1c2a4e-9b3d-4e8f-a1c2-3d4e5f6a7b8c";
constexpr const char* action_id = "0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a";
constexpr const char* occurrence_id = "1b2c3d4e-5f60-4a7b-8c9d-0e1f2a3b4c5d";

// Without a contact id the entities must give "user" as subjectId, while the label "Me" still goes
// unchanged into subject.
const IntegrationWorkTargetViewModel for_user{std::nullopt, "Me"};
const IntegrationWorkTargetViewModel for_grace{contact_id, "Grace Hopper"};

// Builds a contact row whose group label is passed apart from the group itself, so the tests can
// tell groupId, which comes from the enum, from group, which is the label as given.
rows::contact::IntegrationContactViewModel a_contact(ContactGroup group, std::string label,
                                                     bool active) {
    rows::contact::IntegrationContactViewModel row;
    row.contact.id = contact_id;
    row.contact.name = "Grace Hopper";
    row.contact.group = {group, std::move(label)};
    row.contact.lifecycle.value = active ? documents::people::contact::ContactLifecycle::Active
                                         : documents::people::contact::ContactLifecycle::Inactive;
    // This text appears in no expected map: active has to follow the lifecycle value, and a label
    // that leaked into the entity would break the comparison.
    row.contact.lifecycle.label = "whatever the lifecycle says";
    row.first_name = "Grace";
    row.last_name = "Hopper";
    row.context = "Compilers";
    return row;
}

// The day is taken as plain text and not checked here, which lets a test pass a malformed one such
// as "2026-3-4" and see the entity refused.
rows::occurrence::IntegrationOccurrenceViewModel an_occurrence(
    IntegrationWorkTargetViewModel target, std::string day) {
    rows::occurrence::IntegrationOccurrenceViewModel row;
    row.id = occurrence_id;
    row.action_id = action_id;
    row.name = "Coffee";
    row.occurs_on = std::move(day);
    // The label deliberately differs from the enumerator's name, so the expected status "Passed
    // over" can only come from the label.
    row.state = {documents::work::occurrence::ShownOccurrenceState::Skipped, "Passed over"};
    row.target = std::move(target);
    return row;
}

// The default due date is a full date, so a test that spoils only the recurrence knows which day
// caused the refusal. With no recurrence, the expected map has neither recurrence nor startsOn.
rows::action::IntegrationActionViewModel an_action(
    std::optional<summaries::actions::ActionRecurrenceViewModel> recurrence,
    std::string due = "2026-03-05") {
    rows::action::IntegrationActionViewModel row;
    row.id = action_id;
    row.name = "Coffee";
    row.kind = {ActionKind::Commitment, "Promise"};
    row.owner = {Owner::Theirs, "Theirs to do"};
    row.target = for_grace;
    row.recurrence = std::move(recurrence);
    row.due_on = std::move(due);
    return row;
}

// When journal is false, work keeps its default value, and the tests expect the kind "schedule"
// for it. An empty completed leaves completedDate out of the entity.
rows::task::IntegrationTaskViewModel a_task(bool journal, std::optional<std::string> completed) {
    rows::task::IntegrationTaskViewModel row;
    row.id = action_id;
    row.title = "Write about coffee";
    row.target = for_user;
    row.due_on = "2026-03-05";
    row.completed_on = std::move(completed);
    // The nested occurrence has its own name and day, "Coffee" on 2026-03-04, against the task's
    // "Write about coffee" due 2026-03-05. Title and dueDate must therefore come from the task,
    // and only occurrenceId from the occurrence.
    if (journal) {
        row.work = {rows::task::IntegrationTaskWorkViewModel::Journal{
            an_occurrence(for_user, "2026-03-04"), std::nullopt}};
    }
    return row;
}

// An entry row gets no title, subject or scheduled day of its own here; the expected values
// "Coffee", "Grace Hopper" and 2026-03-04 all come through its occurrence.
rows::entry::IntegrationEntryViewModel an_entry(bool completed) {
    rows::entry::IntegrationEntryViewModel row;
    row.id = action_id;
    row.occurrence = an_occurrence(for_grace, "2026-03-04");
    row.status.label = completed ? "Done" : "Draft";
    // A draft leaves these three optionals unset, so its expected map has no completedDate,
    // observations or sentiment key at all, rather than empty values.
    if (completed) {
        row.completed_on = "2026-03-06";
        row.observations = "Talked about ships";
        row.sentiment = summaries::entries::SentimentValue{
            documents::work::reaction::Sentiment::Positive, "Glad"};
    }
    return row;
}

// Builds an expected property map from literal pairs. C strings become QString values inside the
// QVariant and booleans stay booleans. A key given twice would keep only its last value, because
// insert replaces.
QVariantMap map(std::initializer_list<std::pair<const char*, QVariant>> values) {
    QVariantMap result;
    for (const auto& [key, value] : values) {
        result.insert(QLatin1String(key), value);
    }
    return result;
}

// Compares whole maps, so a missing key fails just as a wrong value does, and so does an extra
// one. A new property on an entity therefore needs adding to each case that carries it. The user's
// empty last name stays in the map as "": only values that are absent are left out, not empty
// text.
TEST(EntityRows, EachPropertyComesFromItsSource) {
    rows::user::IntegrationUserViewModel user{"Ada", "", "Engines", {}};
    rows::group::IntegrationGroupViewModel guide{{ContactGroup::Guide, "Mentors"}, "Wise", {}};
    const struct {
        const char* name;
        std::optional<QVariantMap> built;
        QVariantMap expected;
    } cases[] = {
        {"user", user_entity(user),
         map({{"id", "user"}, {"firstName", "Ada"}, {"lastName", ""}, {"context", "Engines"}})},
        {"inactive contact of the guides",
         contact_entity(a_contact(ContactGroup::Guide, "Mentors", false)),
         map({{"id", contact_id},
              {"name", "Grace Hopper"},
              {"firstName", "Grace"},
              {"lastName", "Hopper"},
              {"context", "Compilers"},
              {"groupId", "guide"},
              {"group", "Mentors"},
              {"active", false}})},
        {"group", group_entity(guide),
         map({{"id", "guide"}, {"name", "Mentors"}, {"context", "Wise"}})},
        {"one-time action", action_entity(an_action(std::nullopt)),
         map({{"id", action_id},
              {"title", "Coffee"},
              {"subject", "Grace Hopper"},
              {"subjectId", contact_id},
              {"kind", "Promise"},
              {"owner", "Theirs to do"},
              {"dueDate", "2026-03-05"}})},
        {"recurring action without an end",
         action_entity(an_action(summaries::actions::ActionRecurrenceViewModel{
             "Every 2 weeks", "2026-01-01", std::nullopt})),
         map({{"id", action_id},
              {"title", "Coffee"},
              {"subject", "Grace Hopper"},
              {"subjectId", contact_id},
              {"kind", "Promise"},
              {"owner", "Theirs to do"},
              {"recurrence", "Every 2 weeks"},
              {"startsOn", "2026-01-01"},
              {"dueDate", "2026-03-05"}})},
        {"schedule task of the user", task_entity(a_task(false, std::nullopt)),
         map({{"id", action_id},
              {"title", "Write about coffee"},
              {"subject", "Me"},
              {"subjectId", "user"},
              {"kind", "schedule"},
              {"dueDate", "2026-03-05"}})},
        {"completed journal task", task_entity(a_task(true, "2026-03-06")),
         map({{"id", action_id},
              {"title", "Write about coffee"},
              {"subject", "Me"},
              {"subjectId", "user"},
              {"kind", "journal"},
              {"occurrenceId", occurrence_id},
              {"dueDate", "2026-03-05"},
              {"completedDate", "2026-03-06"}})},
        {"skipped occurrence", occurrence_entity(an_occurrence(for_user, "2026-03-04")),
         map({{"id", occurrence_id},
              {"title", "Coffee"},
              {"actionId", action_id},
              {"subject", "Me"},
              {"subjectId", "user"},
              {"scheduledDate", "2026-03-04"},
              {"status", "Passed over"}})},
        {"draft entry", entry_entity(an_entry(false)),
         map({{"id", action_id},
              {"title", "Coffee"},
              {"subject", "Grace Hopper"},
              {"subjectId", contact_id},
              {"occurrenceId", occurrence_id},
              {"scheduledDate", "2026-03-04"},
              {"status", "Draft"}})},
        {"completed entry with a reaction", entry_entity(an_entry(true)),
         map({{"id", action_id},
              {"title", "Coffee"},
              {"subject", "Grace Hopper"},
              {"subjectId", contact_id},
              {"occurrenceId", occurrence_id},
              {"scheduledDate", "2026-03-04"},
              {"completedDate", "2026-03-06"},
              {"status", "Done"},
              {"observations", "Talked about ships"},
              {"sentiment", "Glad"}})},
    };
    for (const auto& c : cases) {
        // The assertion must come before the dereference below, since reading an empty optional is
        // undefined. It ends the test at the first case without an entity, while a differing map
        // is reported and the loop goes on.
        ASSERT_TRUE(c.built.has_value()) << c.name;
        EXPECT_EQ(*c.built, c.expected) << c.name;
    }
}

TEST(EntityRows, ARowWhoseDayIsNotAFullDateGivesNoEntity) {
    // Has the right shape, but February has no 30th, so the day must also exist in the calendar.
    EXPECT_FALSE(action_entity(an_action(std::nullopt, "2026-02-30")));
    // The due date and the start are both valid here; the recurrence's end alone is not a date.
    // That refuses the whole action instead of merely dropping the end, unlike an end that is
    // absent, which is accepted.
    EXPECT_FALSE(action_entity(an_action(
        summaries::actions::ActionRecurrenceViewModel{"Weekly", "2026-01-01", "next spring"})));
    EXPECT_FALSE(occurrence_entity(an_occurrence(for_user, "2026-3-4")));
    // An empty due date counts as a bad day, not as a missing optional value.
    EXPECT_FALSE(task_entity(a_task(false, "")));
    // 2024 is a leap year, so 29 February exists; the same day in 2023 is refused below.
    for (const auto* text : {"2024-03-05", "2024-02-29"}) {
        EXPECT_TRUE(is_full_date(text)) << text;
    }
    // Besides the impossible day, these cover a month without its leading zero, a time after the
    // date, empty text and another order of the parts.
    for (const auto* text : {"2023-02-29", "2024-3-05", "2024-03-05T00:00", "", "05.03.2024"}) {
        EXPECT_FALSE(is_full_date(text)) << text;
    }
}

TEST(EntityRows, GroupKeysAreExact) {
    // Comparing the optional directly with the value fails cleanly if the key is unknown, because
    // an empty optional equals no value.
    EXPECT_EQ(group_of_key("partner"), ContactGroup::Partner);
    EXPECT_EQ(group_key(ContactGroup::Network), "network");
    // Keys are matched without folding case, trimming spaces or accepting a longer word that
    // starts with a key; empty text gives no group either.
    for (const auto* text : {"Partner", " partner", "partners", ""}) {
        EXPECT_FALSE(group_of_key(text)) << text;
    }
}

}  // namespace
}  // namespace orvella::kit::intents
