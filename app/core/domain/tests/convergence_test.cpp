// Two replicas fork one workspace, apply random operations concurrently, and exchange their
// changes through the mergeable document. Whichever merged first, each reads the same workspace
// and the repair makes the same changes there (the identifiers of tasks it creates aside, which
// are fresh on every device); repairing again changes nothing, and once the replicas have
// exchanged their repairs they hold one document that needs no repair.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/core/documents/workspace/stored_workspace.hpp"
#include "app/core/domain/operations/operation.hpp"
#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::domain {
namespace {

using documents::workspace::WorkspaceDocument;
using people::contact::ContactNextStep;
using testing::Date;
using testing::day;
using testing::IndividualId;

// Builds a base workspace, forks it into two Replica objects and lets each apply random operations
// to its cached workspace, writing accepted ones back to its mergeable document. run_scenario then
// merges copies in both orders, runs the repair on each and compares the results. A seeded
// generator drives all choices, and it is passed by reference, so the order of the calls decides
// what each replica does. Each scenario checks equal merges first, then equal repairs, then that a
// second repair is empty, and last that exchanged repairs settle.
constexpr std::array<std::string_view, 4> kNames{"Lunch", "Call", "Review", "Walk"};

template <class Map>
auto pick_key(const Map& map, std::mt19937& random) -> std::optional<typename Map::key_type> {
    if (map.empty()) {
        return std::nullopt;
    }
    std::vector<typename Map::key_type> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    // Sorting takes the map's iteration order out of the choice, so the pick depends only on the
    // keys present and the number drawn.
    std::sort(keys.begin(), keys.end());
    return keys[random() % keys.size()];
}

class Replica {
  public:
    Replica(crdt::Document document, Date today)
        : today_(today),
          document_(std::move(document)),
          cached_(documents::workspace::read_workspace(document_).value()) {}

    crdt::Document& document() { return document_; }

    // One random operation; a refusal must leave the workspace exactly as it was.
    void edit(std::mt19937& random) {
        // A copy taken before the attempt, used both to choose the operation and to prove that a
        // refusal changed nothing.
        const WorkspaceDocument before = cached_.document();
        const auto operation = random_operation(before, random);
        // The kind drawn may have nothing to act on, such as a skip without occurrences. The step
        // then passes without an edit.
        if (!operation) {
            return;
        }
        auto applied = cached_.try_edit_transaction(*operation, today_);
        // Refusals are expected, since targets are drawn without regard to their state. They count
        // as a failure only if the workspace differs afterwards.
        if (!applied) {
            EXPECT_EQ(cached_.document(), before) << error::to_string(applied.error());
            return;
        }
        write();
    }

    void write() {
        // A failed ASSERT returns from write alone, so the commit is skipped but the caller
        // carries on; the test loop looks for failures itself.
        ASSERT_TRUE(documents::workspace::reconcile_workspace(cached_.document(), document_));
        document_.commit();
    }

  private:
    // Gives today up to nine days later, never a day in the past.
    Date random_day(std::mt19937& random) const { return today_.add_days(random() % 10); }

    IndividualId random_individual(const WorkspaceDocument& document, std::mt19937& random) const {
        const auto contact = pick_key(document.contacts, random);
        // With contacts present, three draws in four choose the contact and the rest the user.
        // Without contacts the user is chosen and no further number is drawn.
        return contact && random() % 4 != 0 ? IndividualId::contact(*contact)
                                            : IndividualId::user();
    }

    std::optional<operations::Operation> random_operation(const WorkspaceDocument& document,
                                                          std::mt19937& random) const {
        // All five picks are made before the switch, whichever kind is drawn. Each is empty when
        // its map is, and the cases below test the one they need before using it.
        const auto contact = pick_key(document.contacts, random);
        const auto occurrence = pick_key(document.occurrences, random);
        const auto entry = pick_key(document.entries, random);
        const auto action = pick_key(document.actions, random);
        const auto task = pick_key(document.tasks, random);
        const std::string name(kNames[random() % kNames.size()]);
        // Creating an action and completing an entry have two of the twelve numbers each, the
        // other kinds one each, so work is opened and closed more often than the rest.
        switch (random() % 12) {
            case 0:
                return operations::Operation{people::contact::upsert::UpsertContactOperation{
                    .first_name = name,
                    .last_name = "",
                    .context = "",
                    .next_action = {ContactNextStep::PlanOn{random_day(random)}},
                    .avatar = std::nullopt,
                    .group = testing::ContactGroup::Partner,
                    .today = today_,
                    .contact_id = std::nullopt,
                    .replace_next_action = false}};
            case 1:
            case 2:
                return operations::Operation{work::action::create::CreateActionOperation{
                    .action = {.name = name,
                               .schedule = random() % 2 == 0
                                               ? testing::once(random_day(random))
                                               : testing::repeating("weekly", random_day(random)),
                               .target = random_individual(document, random),
                               .kind = documents::work::action_kind::ActionKind::Event,
                               .owner = documents::work::action_kind::Owner::Mine},
                    .today = today_}};
            case 3:
            case 4:
                if (!entry) {
                    return std::nullopt;
                }
                // The entry is picked from all entries, open or not. The drafted day may lie up to
                // nine days after today, while the completion time stays at noon today.
                return operations::Operation{work::entry::complete::CompleteEntryOperation{
                    testing::complete_draft(random_day(random)), *entry, testing::at_noon(today_),
                    today_}};
            case 5:
                if (!occurrence) {
                    return std::nullopt;
                }
                return operations::Operation{
                    work::occurrence::SkipOccurrenceOperation{today_, *occurrence}};
            case 6:
                if (!occurrence) {
                    return std::nullopt;
                }
                return operations::Operation{work::occurrence::RescheduleOccurrenceOperation{
                    random_day(random), *occurrence}};
            case 7:
                if (!contact) {
                    return std::nullopt;
                }
                return operations::Operation{
                    people::contact::deactivate::DeactivateContactOperation{*contact}};
            case 8:
                if (!contact) {
                    return std::nullopt;
                }
                // The contact may still be active, in which case the activation is refused and
                // edit checks that nothing moved.
                return operations::Operation{people::contact::activate::ActivateContactOperation{
                    {ContactNextStep::Schedule{name, random_day(random)}}, *contact, today_}};
            case 9:
                if (!action) {
                    return std::nullopt;
                }
                return operations::Operation{work::action::deletion::DeleteActionOperation{
                    ContactNextStep{ContactNextStep::PlanOn{random_day(random)}}, *action, today_}};
            case 10:
                if (!action) {
                    return std::nullopt;
                }
                return operations::Operation{work::action::end::EndActionOperation{*action}};
            // Reached by 11 alone, as the cases above take 0 to 10.
            default:
                if (!task) {
                    return std::nullopt;
                }
                return operations::Operation{
                    work::task::defer::DeferTaskOperation{random_day(random), *task}};
        }
    }

    // The order of these members matters: they are initialised as declared, and cached_ is read
    // from document_, which must already hold the document moved into it.
    Date today_;
    crdt::Document document_;
    cache::CachedWorkspaceDocument cached_;
};

WorkspaceDocument hydrate(const crdt::Document& document) {
    return documents::workspace::read_workspace(document).value();
}

// The repaired workspace with the tasks the repair created set apart, without their fresh ids.
struct Repaired {
    WorkspaceDocument kept;
    // Each task is described by its individual and due day, which both replicas must agree on even
    // though the ids differ.
    std::vector<std::string> created_tasks;
    operations::TransactionImpact impact;
};

// Takes the document by value, so the caller's workspace stays unrepaired and can be compared or
// repaired again.
Repaired repair(WorkspaceDocument document, Date today) {
    // The tasks known before the repair; a task whose id is not among them afterwards was created
    // by it.
    const auto before = document.tasks;
    const auto impact =
        workspace::WorkspaceWriter(document).reconcile_workspace_invariants(today).cache_impact();
    std::vector<std::string> created;
    std::erase_if(document.tasks, [&](const auto& task) {
        if (before.contains(task.first)) {
            return false;
        }
        const auto& schedule =
            orvella::get<documents::work::task::TaskReference::Schedule>(task.second.kind.value);
        created.push_back(documents::people::individual::to_string(schedule.individual) + " " +
                          temporal::date::to_string(task.second.due));
        return true;
    });
    // The tasks are visited in the map's order, which fresh ids can change, so the descriptions
    // are sorted before they are compared.
    std::sort(created.begin(), created.end());
    return {std::move(document), std::move(created), impact};
}

void run_scenario(unsigned seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const Date today = day("2026-03-02");

    testing::Fixture base(today);
    base.add_contact("Grace");
    base.add_contact("Alan", "Turing", testing::ContactGroup::Guide);
    base.add_action(IndividualId::user(), "Review", testing::repeating("weekly", today));
    crdt::Document origin;
    ASSERT_TRUE(documents::workspace::reconcile_workspace(base.document(), origin));
    // Committed before the forks, so both replicas start from the same stored history and their
    // later changes can be merged against it.
    origin.commit();

    Replica left(origin.fork(), today);
    Replica right(origin.fork(), today);
    // Both replicas draw from the one generator in turn, so they get different operations. Each
    // makes twelve attempts, some of which end without a change.
    for (int step = 0; step < 12; ++step) {
        left.edit(random);
        right.edit(random);
    }

    // Merges into forks and leaves the replicas alone. Otherwise the second merge would take in a
    // left side that already holds the right one's changes, and the two merge orders would not be
    // tested.
    crdt::Document left_first = left.document().fork();
    ASSERT_TRUE(left_first.merge(right.document()));
    crdt::Document right_first = right.document().fork();
    ASSERT_TRUE(right_first.merge(left.document()));
    const WorkspaceDocument merged = hydrate(left_first);
    // Stops the scenario when the merges differ, since comparing repairs means something only for
    // equal input.
    ASSERT_EQ(hydrate(right_first), merged);

    const Repaired on_left = repair(merged, today);
    const Repaired on_right = repair(hydrate(right_first), today);
    EXPECT_EQ(on_left.kept, on_right.kept);
    EXPECT_EQ(on_left.created_tasks, on_right.created_tasks);
    EXPECT_EQ(on_left.impact, on_right.impact);

    // Idempotent: the repaired workspace needs nothing more.
    WorkspaceDocument once = merged;
    // Repairs once in place and keeps the created tasks, unlike the kept part of repair(), so that
    // the second pass starts from the full repaired workspace.
    workspace::WorkspaceWriter(once).reconcile_workspace_invariants(today);
    const Repaired twice = repair(once, today);
    EXPECT_EQ(twice.kept, once);
    // Needed beside the equality above: tasks created by the second pass would be set apart from
    // kept, and would show only in the impact.
    EXPECT_TRUE(twice.impact.is_empty());

    // Each replica writes its own repair; after exchanging them both hold one sound document.
    for (crdt::Document* document : {&left_first, &right_first}) {
        WorkspaceDocument repaired = hydrate(*document);
        workspace::WorkspaceWriter(repaired).reconcile_workspace_invariants(today);
        ASSERT_TRUE(documents::workspace::reconcile_workspace(repaired, *document));
        document->commit();
    }
    ASSERT_TRUE(left_first.merge(right_first));
    // left_first already contains the right side's repair at this point; merging it back must
    // bring both to the same content.
    ASSERT_TRUE(right_first.merge(left_first));
    const WorkspaceDocument settled = hydrate(left_first);
    EXPECT_EQ(hydrate(right_first), settled);
    const Repaired after_exchange = repair(settled, today);
    EXPECT_EQ(after_exchange.kept, settled);
    EXPECT_TRUE(after_exchange.impact.is_empty());
}

TEST(RepairConvergence, ConcurrentEditsOnTwoForksRepairToTheSameWorkspace) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        run_scenario(seed);
        // An ASSERT inside run_scenario ends only that call, so the loop has to ask for failures.
        // Stopping at the first failing seed keeps the report to the one named in its trace.
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace orvella::domain
