// The listed tasks a section keeps across events and projections are exactly the tasks the
// filters select from the projection at hand, in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
                                           const ListContext list{section.scope, direction,
                                                                  context.today, context.time_zone};
                                           auto direct = section.filters.ordered_matches(
                                               context.tasks, context.reader, list);
                                           ASSERT_TRUE(direct);
                                           EXPECT_EQ(listed_ids(section.visible_tasks(context)),
                                                     listed_ids(*direct))
                                               << to_string(status) << " " << to_string(kind) << " "
                                               << to_string(direction);
                                       });
                }
            }
        }
    };
    compare_with_projection("opened");
    subject.complete(review.entry_id, "fine", documents::work::reaction::Sentiment::Positive,
                     testing::day("2026-03-09"));
    compare_with_projection("review completed");
    subject.complete(call.entry_id, "good", documents::work::reaction::Sentiment::Neutral,
                     testing::day("2026-03-04"));
    compare_with_projection("call completed");
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::tasks
