// The tasks list's rows kept between renders: when the tasks projection is built again (the
// document replaced after a merge, say), each schedule task's row stands wherever the list now
// keeps its task, and a task new to the list gets a row of its own; the rows read as ones built
// afresh either way.
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_row_memo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain/workspace/writer.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::tasks {
namespace {

namespace tasks_screen = ::orvella::workspace_activity::screens::tasks;
using documents::workspace::WorkspaceDocument;

const auto kToday = temporal::date::Date::from_str_unchecked("2030-03-14");

// `count` contacts, each with the schedule task the repair gives a contact without work.
WorkspaceDocument with_contacts(int count) {
    auto document = WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                    {"align", "partner", "guide", "network"});
    document.stage = documents::workspace::Stage::Active;
    for (int n = 0; n < count; ++n) {
        document.contacts.emplace(documents::id::ContactId::generate(),
                                  documents::people::contact::ContactDocument{
                                      "Contact", "N" + std::to_string(n), {}, {}, {}, {}});
    }
    domain::workspace::WorkspaceWriter(document).reconcile_workspace_invariants(kToday);
    return document;
}

struct Render {
    std::vector<TaskSummaryViewModel> rows;
    std::vector<TaskSummaryViewModel> built_anew;
};

// The open list's rows through `kept`, and the same built by a memo keeping nothing.
Render render(const domain::cache::CachedWorkspaceDocument& open, tasks_screen::TaskListMemo& list,
              TaskRowMemo& kept) {
    const auto zone = temporal::timezone::Timezone::utc();
    const domain::workspace::WorkspaceReader reader(open);
    const auto profile = open.tasks_profile(kToday);
    const avatar::WorkspaceAvatarStatuses avatars;
    const RowContext context{false, avatars, localization::Locale::English, kToday, zone};
    const auto listed = list.visible({reader, profile->tasks, kToday, zone, profile}, {},
                                     {tasks_screen::TasksSectionScope::Everyone{}},
                                     tasks_screen::TasksSortDirection::Ascending)
                            .value();
    std::vector<const tasks_screen::ListedTask*> tasks;
    for (const auto& task : *listed) {
        tasks.push_back(&task);
    }
    kept.start(context);
    TaskRowMemo fresh;
    fresh.start(context);
    return {kept.rows(reader, context, tasks).value(), fresh.rows(reader, context, tasks).value()};
}

TEST(TaskRowMemo, RowsStandWhereverAListBuiltAgainKeepsTheirTasks) {
    domain::cache::CachedWorkspaceDocument open(with_contacts(40));
    tasks_screen::TaskListMemo list;
    TaskRowMemo kept;
    const auto first = render(open, list, kept);
    ASSERT_EQ(first.rows.size(), 40U);
    ASSERT_EQ(kept.builds(), 40U);
    struct Step {
        const char* change;
        std::function<WorkspaceDocument(WorkspaceDocument)> apply;
        std::uint64_t built;
    };
    const std::vector<Step> steps{
        {"the same document again", [](WorkspaceDocument document) { return document; }, 0},
        {"a contact with its task added",
         [](WorkspaceDocument document) {
             document.contacts.emplace(
                 documents::id::ContactId::generate(),
                 documents::people::contact::ContactDocument{"Contact", "M", {}, {}, {}, {}});
             domain::workspace::WorkspaceWriter(document).reconcile_workspace_invariants(kToday);
             return document;
         },
         1},
        {"a contact renamed",
         [](WorkspaceDocument document) {
             document.contacts.begin()->second.last_name = "Renamed";
             return document;
         },
         1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        const auto builds = kept.builds();
        open.replace(step.apply(open.document()));
        const auto now = render(open, list, kept);
        EXPECT_EQ(now.rows, now.built_anew);
        EXPECT_EQ(kept.builds(), builds + step.built);
    }
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::task_summaries::tasks
