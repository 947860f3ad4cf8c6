// The listed tasks a section keeps across events and projections are exactly the tasks the
// filters select from the projection at hand, in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::screens::tasks {
namespace {

using documents::people::individual::IndividualId;

const auto kListToday = testing::day("2026-03-02");
const auto kListZone = temporal::timezone::Timezone::utc();

template <class Match>
std::vector<std::string> listed_ids(const std::vector<Match>& matches) {
    std::vector<std::string> texts;
    for (const auto& match : matches) {
        texts.push_back(documents::id::to_string(match.task->task_id));
    }
    return texts;
}

// The ids the section shows, checked against a fresh selection by its filters.
std::vector<std::string> shown_as_selected(TasksSection& section, const TasksContext& context) {
    const ListContext list{section.scope, section.sort_direction, context.today, context.time_zone};
    auto direct = section.filters.ordered_matches(context.tasks, context.reader, list);
    auto shown = listed_ids(section.visible_tasks(context));
    EXPECT_TRUE(direct);
    if (direct) {
        EXPECT_EQ(shown, listed_ids(*direct));
    }
    return shown;
}

TEST(TasksSectionList, KeptListMatchesTheProjectionAfterEveryChange) {
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kListToday};
    const auto june = subject.add_contact("June");
    const auto grace = subject.add_contact("Grace", {}, testing::day("2026-03-20"));
    const auto call = subject.add_action(IndividualId::contact(grace), "Call", kListToday);
    const auto review =
        subject.add_series(IndividualId::user(), "Review", "weekly", testing::day("2026-02-23"));
    subject.add_action(IndividualId::user(), "Plan", testing::day("2026-03-05"),
                       documents::work::action_kind::ActionKind::Commitment);
    static_cast<void>(june);

    TasksSection section;
    const auto compare_with_projection = [&](const char* step) {
        SCOPED_TRACE(step);
        for (const auto status : {TasksFilter::Open, TasksFilter::Completed, TasksFilter::All}) {
            for (const auto kind :
                 {TaskKindFilter::All, TaskKindFilter::Schedule, TaskKindFilter::Journal}) {
                for (const auto direction :
                     {TasksSortDirection::Ascending, TasksSortDirection::Descending}) {
                    section.filters.status = status;
                    section.filters.kind = kind;
                    section.sort_direction = direction;
                    TasksContext::read(subject.store(), kListToday, kListZone,
                                       [&](const TasksContext& context) {
                                           SCOPED_TRACE(to_string(status) + " " + to_string(kind) +
                                                        " " + to_string(direction));
                                           shown_as_selected(section, context);
                                       });
                }
            }
        }
    };
    compare_with_projection("opened");
    const auto keyings = section.memo->keyings();
    subject.complete(review.entry_id, "fine", documents::work::reaction::Sentiment::Positive,
                     testing::day("2026-03-09"));
    compare_with_projection("review completed");
    subject.complete(call.entry_id, "good", documents::work::reaction::Sentiment::Neutral,
                     testing::day("2026-03-04"));
    compare_with_projection("call completed");
    // Both completions inserted profiles in place, which the memo followed without keying anew.
    EXPECT_EQ(section.memo->keyings(), keyings);
}

// The projection keeps its task profiles in chunks: a completion that inserts a profile moves
// the profiles of one chunk, and one made while a reader still holds an earlier projection copies
// the chunks it changes. The kept list points at the profiles where the projection now has them.
TEST(TasksSectionList, KeptListPointsAtTheProjectionsProfilesAcrossChunks) {
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kListToday};
    const auto grace = IndividualId::contact(subject.add_contact("Grace"));
    std::vector<domain::work::ActionReferences> actions;
    for (int day = 0; day < 240; ++day) {
        actions.push_back(subject.add_action(grace, "Call " + std::to_string(day),
                                             kListToday.add_days(day % 60)));
    }
    TasksSection section;
    section.filters.status = TasksFilter::All;
    const auto compare_with_projection = [&](const char* step) {
        SCOPED_TRACE(step);
        TasksContext::read(
            subject.store(), kListToday, kListZone, [&](const TasksContext& context) {
                ASSERT_GT(context.tasks.due_after_today.size(),
                          4 * domain::profile::TaskList::max_chunk);
                const ListContext list{section.scope, section.sort_direction, context.today,
                                       context.time_zone};
                auto direct = section.filters.ordered_matches(context.tasks, context.reader, list);
                ASSERT_TRUE(direct);
                const auto& kept = section.visible_tasks(context);
                ASSERT_EQ(kept.size(), direct->size());
                for (std::size_t at = 0; at < kept.size(); ++at) {
                    ASSERT_EQ(kept[at].task, (*direct)[at].task) << at;
                }
            });
    };
    compare_with_projection("opened");
    const auto keyings = section.memo->keyings();
    subject.complete(actions[30].entry_id, "fine", documents::work::reaction::Sentiment::Positive,
                     kListToday.add_days(20));
    compare_with_projection("completed, a schedule task inserted");
    EXPECT_EQ(section.memo->keyings(), keyings);

    const auto held = subject.store().projections().tasks_profile(kListToday);
    subject.complete(actions[31].entry_id, "fine", documents::work::reaction::Sentiment::Positive,
                     kListToday.add_days(40));
    compare_with_projection("completed beside a held projection");
    subject.complete(actions[32].entry_id, "fine", documents::work::reaction::Sentiment::Positive,
                     kListToday.add_days(10));
    compare_with_projection("completed again, its chunks still shared with the held one");
}

// A shown list follows the edits of the tasks it concerns: each task the edit reaches enters or
// leaves it where the order puts it, without keying every task or walking them again.
TEST(TasksSectionList, ShownListFollowsEditsWithoutWalkingEveryTask) {
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kListToday};
    const auto grace = IndividualId::contact(subject.add_contact("Grace"));
    const auto call = subject.add_action(grace, "Call", testing::day("2026-03-03"));
    const auto plan = subject.add_action(IndividualId::user(), "Plan", kListToday);
    const auto walk = subject.add_action(grace, "Walk", testing::day("2026-03-05"));
    const auto call_task = documents::id::to_string(call.task_id);
    const auto plan_task = documents::id::to_string(plan.task_id);
    const auto walk_task = documents::id::to_string(walk.task_id);

    using domain::work::entry::edit::EditEntryTextOperation;
    using domain::work::entry::edit::EntryTextField;
    // An empty text clears the field.
    const auto text = [](const domain::work::ActionReferences& action, EntryTextField field,
                         std::string_view value) {
        return EditEntryTextOperation{primitives::string::NonEmptyString::from_optional(value),
                                      action.entry_id, field};
    };
    struct Edit {
        const char* step;
        EditEntryTextOperation operation;
        std::vector<std::string> listed;
    };
    const Edit edits[] = {
        {"observed on a later task",
         text(walk, EntryTextField::Observations, "Harbour walk"),
         {walk_task}},
        {"commented on an earlier task",
         text(plan, EntryTextField::Comments, "the harbour lights"),
         {plan_task, walk_task}},
        {"observed in between",
         text(call, EntryTextField::Observations, "HARBOUR"),
         {plan_task, call_task, walk_task}},
        {"cleared", text(plan, EntryTextField::Comments, ""), {call_task, walk_task}},
        {"no longer matching", text(walk, EntryTextField::Observations, "park"), {call_task}},
    };

    TasksSection section;
    section.filters.status = TasksFilter::All;
    section.filters.search = ListSearch{"harbour"};
    const auto listed = [&](const char* step) {
        SCOPED_TRACE(step);
        std::vector<std::string> shown;
        TasksContext::read(
            subject.store(), kListToday, kListZone,
            [&](const TasksContext& context) { shown = shown_as_selected(section, context); });
        // The memo tells the same without reading the list.
        for (const auto* action : {&call, &plan, &walk}) {
            const auto id = documents::id::to_string(action->task_id);
            EXPECT_EQ(section.memo->shows(action->task_id),
                      std::find(shown.begin(), shown.end(), id) != shown.end())
                << id;
        }
        return shown;
    };
    EXPECT_TRUE(listed("opened").empty());
    const auto keyings = section.memo->keyings();
    const auto walks = section.memo->list_walks();
    for (const auto& edit : edits) {
        ASSERT_TRUE(subject.store().apply_operation(edit.operation)) << edit.step;
        EXPECT_EQ(listed(edit.step), edit.listed) << edit.step;
    }
    EXPECT_EQ(section.memo->keyings(), keyings);
    EXPECT_EQ(section.memo->list_walks(), walks);

    // A completion adds a task and moves the profiles after it; the list still follows it.
    subject.complete(call.entry_id, "harbour again", documents::work::reaction::Sentiment::Positive,
                     testing::day("2026-03-10"));
    const auto completed = listed("call completed");
    EXPECT_EQ(completed, (std::vector<std::string>{call_task}));
    EXPECT_EQ(section.memo->list_walks(), walks);
}

// A search typed character by character narrows the list shown without walking every task, and
// deleting the characters again goes back to the lists kept for the shorter searches; an edit in
// between drops them, so the shorter search walks the tasks again and finds the edited one.
// Searches typed long enough keep a bounded number of lists.
TEST(TasksSectionList, ASearchTypedAndDeletedListsWhatTheFiltersSelect) {
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kListToday};
    const auto grace = IndividualId::contact(subject.add_contact("Grace"));
    subject.add_action(grace, "Check in", kListToday);
    subject.add_action(IndividualId::user(), "Chat", kListToday.add_days(1));
    const auto plan = subject.add_action(grace, "Plan", kListToday.add_days(2));
    TasksSection section;
    struct Step {
        std::string search;
        std::size_t shown;
        // Whether the step walked every task.
        bool walked;
    };
    const auto expect_listed = [&](const Step& step) {
        SCOPED_TRACE(step.search);
        section.filters.search = ListSearch{step.search};
        const auto walks = section.memo->list_walks();
        TasksContext::read(subject.store(), kListToday, kListZone,
                           [&](const TasksContext& context) {
                               EXPECT_EQ(shown_as_selected(section, context).size(), step.shown);
                           });
        EXPECT_EQ(section.memo->list_walks() - walks, step.walked ? 1U : 0U);
    };
    const Step typed[] = {{"", 3, true},     {"c", 3, false},  {"CH", 2, false},
                          {"che", 1, false}, {"CH", 2, false}, {"cha", 1, false},
                          {"c", 3, false},   {"", 3, false},   {"ché", 0, false},
                          {"chÉ", 0, true},  {"ch", 2, true},  {"cha", 1, false}};
    for (const auto& step : typed) {
        expect_listed(step);
    }
    ASSERT_TRUE(subject.store().apply_operation(domain::work::entry::edit::EditEntryTextOperation{
        primitives::string::NonEmptyString::from_optional("chores"), plan.entry_id,
        domain::work::entry::edit::EntryTextField::Comments}));
    expect_listed({"ch", 3, true});
    // Forty characters typed keep the widest list and the 31 latest, a bound on what is kept:
    // deleting them walks the tasks again only past the lists kept.
    std::string search;
    for (std::size_t length = 1; length <= 40; ++length) {
        search += length % 2 == 1 ? "c" : "h";
        expect_listed({search, length <= 2 ? 3U : 0U, length == 1});
    }
    while (!search.empty()) {
        search.pop_back();
        expect_listed({search, search.size() <= 2 ? 3U : 0U, search.size() <= 8});
    }
}

// What a view keeps of a listed task (its row) stays current while the task's revision does: an
// edit changes the revision of the tasks it touched, and of no other.
TEST(TasksSectionList, ARevisionChangesWithItsTasksProfileOnly) {
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kListToday};
    const auto grace = IndividualId::contact(subject.add_contact("Grace"));
    const auto call = subject.add_action(grace, "Call", kListToday);
    const auto plan = subject.add_action(IndividualId::user(), "Plan", kListToday.add_days(2));
    TasksSection section;
    const auto revisions = [&] {
        std::map<std::string, std::uint64_t> read;
        TasksContext::read(
            subject.store(), kListToday, kListZone, [&](const TasksContext& context) {
                for (const auto& listed : section.visible_tasks(context)) {
                    EXPECT_NE(listed.revision, nullptr);
                    read[documents::id::to_string(listed.task->task_id)] = *listed.revision;
                }
            });
        return read;
    };
    const auto call_task = documents::id::to_string(call.task_id);
    const auto plan_task = documents::id::to_string(plan.task_id);
    const auto opened = revisions();
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(revisions(), opened);
    ASSERT_TRUE(subject.store().apply_operation(domain::work::entry::edit::EditEntryTextOperation{
        primitives::string::NonEmptyString::from_optional("went well"), call.entry_id,
        domain::work::entry::edit::EntryTextField::Observations}));
    const auto edited = revisions();
    EXPECT_NE(edited.at(call_task), opened.at(call_task));
    EXPECT_EQ(edited.at(plan_task), opened.at(plan_task));
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::tasks
