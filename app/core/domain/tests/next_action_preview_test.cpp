// Which entries name an action's occurrences decides whether the action may be deleted or
// ended. An entry edit that changes its next action must leave the cached previews saying what
// the operations then do, in both directions.
#include <gtest/gtest.h>

#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/action/delete.hpp"
#include "app/core/domain/work/action/end.hpp"
#include "app/core/domain/work/entry/edit.hpp"

namespace orvella::domain::cache {
namespace {

using testing::day;
using testing::Fixture;
using testing::IndividualId;
using work::entry::NextActionDraft;

enum class Preview { Delete, End };
enum class Named { Nothing, Walk, Deferral };

struct PreviewCase {
    const char* name;
    bool recurring;
    Named before;
    Named after;
    Preview preview;
    bool available;
};

// Grace has lunch today and a walk, once on Thursday or weekly from today with today's walk
// completed; lunch's entry names the walk's open occurrence or not.
class NextActionPreviews : public ::testing::TestWithParam<PreviewCase> {};

testing::OccurrenceId open_walk(const testing::WorkspaceDocument& document,
                                const testing::ActionId& walk) {
    const auto index = work_index::WorkspaceWorkIndex::from_document(document);
    for (const auto& occurrence_id : index.occurrences_for_action(walk)) {
        if (!index.completed_at(occurrence_id)) {
            return occurrence_id;
        }
    }
    throw std::runtime_error("the walk has no open occurrence");
}

work::entry::EntryDraft naming(Named named, const testing::OccurrenceId& walk) {
    using Next = documents::OperationValue<std::optional<NextActionDraft>>;
    work::entry::EntryDraft draft;
    draft.next_action =
        named == Named::Walk
            ? Next::changed(NextActionDraft{NextActionDraft::ExistingUpcoming{walk}})
            : Next::changed(NextActionDraft{NextActionDraft::Defer{day("2026-03-20")}});
    return draft;
}

const profile::TaskProfileDetails::Journal& journal_of(const profile::TasksProfile& tasks,
                                                       const testing::OccurrenceId& occurrence) {
    for (const auto* list : {&tasks.tasks.due_by_today, &tasks.tasks.due_after_today}) {
        for (const auto& task : *list) {
            const auto* journal =
                orvella::get_if<profile::TaskProfileDetails::Journal>(&task.details.value);
            if (journal != nullptr && journal->occurrence_id == occurrence) {
                return *journal;
            }
        }
    }
    throw std::runtime_error("no journal task for the occurrence");
}

TEST_P(NextActionPreviews, FollowTheEditAndAgreeWithTheOperation) {
    const PreviewCase& c = GetParam();
    Fixture fixture;
    const auto grace = IndividualId::contact(fixture.add_contact("Grace"));
    const auto lunch = fixture.add_action(grace, "Lunch", testing::once(fixture.today()));
    const auto walk =
        c.recurring
            ? fixture.add_action(grace, "Walk", testing::repeating("weekly", day("2026-03-02")))
            : fixture.add_action(grace, "Walk", testing::once(day("2026-03-05")));
    if (c.recurring) {
        fixture.complete(walk.entry_id, day("2026-03-20"));
    }
    const auto walk_open = open_walk(fixture.document(), walk.action_id);
    if (c.before != Named::Nothing) {
        ASSERT_TRUE(fixture.apply(
            work::entry::edit::EditEntryOperation{lunch.entry_id, naming(c.before, walk_open)}));
    }
    auto& cached = fixture.cached();
    const auto today = fixture.today();
    const auto stale_tasks = cached.tasks_profile(today);
    cached.individual_profile(grace, today);
    cached.group_profile(testing::ContactGroup::Align, today);

    ASSERT_TRUE(fixture.apply(
        work::entry::edit::EditEntryOperation{lunch.entry_id, naming(c.after, walk_open)}));

    const auto& journal = journal_of(*cached.tasks_profile(today), walk_open);
    const bool previewed = c.preview == Preview::Delete ? journal.delete_availability.available
                                                        : journal.end.available;
    EXPECT_EQ(previewed, c.available) << c.name;
    EXPECT_NE(previewed, c.preview == Preview::Delete
                             ? journal_of(*stale_tasks, walk_open).delete_availability.available
                             : journal_of(*stale_tasks, walk_open).end.available)
        << c.name << ": the edit changes the preview";

    CachedWorkspaceDocument trial(fixture.document());
    const bool done = c.preview == Preview::Delete
                          ? trial
                                .try_edit_transaction(
                                    work::action::deletion::DeleteActionOperation{
                                        std::nullopt, walk.action_id, today},
                                    today)
                                .has_value()
                          : trial
                                .try_edit_transaction(
                                    work::action::end::EndActionOperation{walk.action_id}, today)
                                .has_value();
    EXPECT_EQ(done, c.available) << c.name << ": the operation does what the preview said";

    const auto index = work_index::WorkspaceWorkIndex::from_document(fixture.document());
    EXPECT_EQ(*cached.tasks_profile(today),
              profile::TasksProfile::from_document(fixture.document(), index, today))
        << c.name;
    EXPECT_EQ(*cached.individual_profile(grace, today),
              *profile::IndividualProfile::from_document(fixture.document(), index, grace, today))
        << c.name;
    EXPECT_EQ(*cached.group_profile(testing::ContactGroup::Align, today),
              profile::GroupProfile::from_document(fixture.document(), index,
                                                   testing::ContactGroup::Align, today))
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    EntryEdits, NextActionPreviews,
    ::testing::Values(PreviewCase{"naming a one-time walk forbids deleting it", false,
                                  Named::Nothing, Named::Walk, Preview::Delete, false},
                      PreviewCase{"no longer naming it allows deleting it", false, Named::Walk,
                                  Named::Deferral, Preview::Delete, true},
                      PreviewCase{"naming a weekly walk's open occurrence forbids ending it", true,
                                  Named::Deferral, Named::Walk, Preview::End, false},
                      PreviewCase{"no longer naming it allows ending it", true, Named::Walk,
                                  Named::Deferral, Preview::End, true}));

}  // namespace
}  // namespace orvella::domain::cache
