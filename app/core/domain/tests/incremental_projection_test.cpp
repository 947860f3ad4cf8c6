// Whatever a cached document kept, refreshed or followed in place, its projections after every
// edit equal the projections built from scratch from the same document, and the document keeps
// every invariant after every edit, however few records its repair checked. Edits are drawn at
// random from every kind of operation: completions that defer, go on to a recurring action's next
// occurrence or choose an upcoming one (followed in place) or create an action, entry edits
// (refreshed, also when the next action changes what it names), scoped edits of contacts and
// groups, edits of one individual's work (actions created, edited, deleted and ended, tasks
// deferred, occurrences rescheduled and skipped: followed from the tasks reading that work), and
// lifecycle changes. Snapshots are sometimes held across an edit, so in-place updates must leave
// them untouched. What the operations look up through the links gathered before an edit and the
// records it changed is checked against walks of the document after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/domain/people/group/update.hpp"
#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/action/delete.hpp"
#include "app/core/domain/work/action/edit_series.hpp"
#include "app/core/domain/work/action/end.hpp"
#include "app/core/domain/work/current_links.hpp"
#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/domain/work/occurrence/reschedule.hpp"
#include "app/core/domain/work/occurrence/skip.hpp"
#include "app/core/domain/work/task/defer.hpp"
#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::cache {
namespace {

using testing::ContactGroup;
using testing::ContactId;
using testing::Date;
using testing::day;
using testing::EntryId;
using testing::Fixture;
using testing::IndividualId;
using testing::OccurrenceId;
using testing::TaskId;
using work::entry::NextActionDraft;

// Used both to draw a random group and to walk through all of them, so a group missing here would
// be neither edited nor compared.
constexpr std::array kGroups{ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide,
                             ContactGroup::Network};

// What an edit needs to know about an open entry. The fields are copies, not references into the
// document, so they stay valid while an operation changes the document they were read from.
struct OpenEntry {
    EntryId entry_id;
    OccurrenceId occurrence_id;
    IndividualId target;
    std::string name;
    Date date;
};

// The entries of open occurrences, in an order that does not depend on random identifiers.
std::vector<OpenEntry> open_entries(const testing::WorkspaceDocument& document) {
    const auto links = work::WorkLinks::of(document);
    std::vector<OpenEntry> open;
    for (const auto& [entry_id, entry] : document.entries) {
        const auto occurrence = document.occurrences.find(entry.occurrence_id);
        // An entry counts as open when its occurrence is found and not completed. Completion is
        // asked of the links, since it is not read from the occurrence record itself.
        if (occurrence != document.occurrences.end() && !links.is_completed(entry.occurrence_id)) {
            open.push_back({entry_id, entry.occurrence_id, occurrence->second.target,
                            occurrence->second.name, occurrence->second.date});
        }
    }
    // The document's maps are keyed by generated identifiers, which differ from run to run.
    // Picking by position from an unsorted list would make the same seed choose other entries each
    // time, and a failure could not be replayed from its seed.
    std::sort(open.begin(), open.end(), [](const OpenEntry& left, const OpenEntry& right) {
        return std::tie(left.name, left.date) < std::tie(right.name, right.date);
    });
    return open;
}

// Makes a random but repeatable series of edits on one fixture. All choices come from a single
// generator through pick, so the seed fixes the sequence of draws, and any added or removed call
// to pick changes everything drawn after it. The log collects each edit's kind and outcome, for
// the failure messages.
class RandomEdits {
  public:
    // Starts with one contact in each group, so that no group is empty at first. The growing size
    // of the list numbers them: Contact 0 to Contact 3.
    explicit RandomEdits(unsigned seed) : random_(seed) {
        for (const auto group : kGroups) {
            contacts_.push_back(
                fixture_.add_contact("Contact", std::to_string(contacts_.size()), group));
        }
    }

    Fixture& fixture() { return fixture_; }
    const std::vector<ContactId>& contacts() const { return contacts_; }
    const std::string& log() const { return log_; }

    // A uniform draw from 0 to count - 1, so pick(4) gives 0, 1, 2 or 3. The count must be at
    // least 1: with 0 the upper bound would wrap around to the largest size. The tests share this
    // generator to decide about snapshots and checks.
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }

    // One edit; refusals are part of the draw and must leave the cache as it was.
    void edit() {
        // Taken anew for each edit, because the previous one may have completed, removed or added
        // entries.
        const auto open = open_entries(fixture_.document());
        // Kinds 0 to 3 need no open entry and are the only ones drawn when there is none, which
        // also keeps pick from being called with an empty list further down. Otherwise kinds 0 to
        // 16 are equally likely.
        const std::size_t kind = pick(open.empty() ? 4 : 17);
        const Date today = fixture_.today();
        std::string outcome;
        switch (kind) {
            case 0:
                outcome = create_action();
                break;
            case 1: {
                // Names and context are followed in place, each name moving the contact among
                // its group's; a move to another group is not.
                using people::contact::TextPatch;
                using people::contact::update::UpdateContactOperation;
                const ContactId& contact = contacts_[pick(contacts_.size())];
                const auto text = [&](std::string_view prefix) {
                    return TextPatch::changed(std::string(prefix) + next_name());
                };
                // The lambda is called on the spot, so that each case can return a finished
                // operation of one type. Three draws in four change a text and one moves the
                // contact; a move may draw the group the contact is already in.
                auto update = [&] {
                    switch (pick(4)) {
                        case 0:
                            return UpdateContactOperation::patch(contact, text("Renamed "), {}, {},
                                                                 {});
                        case 1:
                            return UpdateContactOperation::patch(contact, {}, text(""), {}, {});
                        case 2:
                            return UpdateContactOperation::patch(contact, {}, {}, {},
                                                                 text("context "));
                        default:
                            return UpdateContactOperation::move_group(
                                contact, kGroups[pick(kGroups.size())]);
                    }
                }();
                outcome = testing::outcome_message(fixture_.apply(std::move(update)));
                break;
            }
            case 2:
                outcome = testing::outcome_message(
                    fixture_.apply(people::group::UpdateGroupOperation::new_context(
                        kGroups[pick(kGroups.size())], "context " + next_name())));
                break;
            case 3:
                if (pick(2) == 0) {
                    // The contact stays in the list after its deactivation, so later draws also
                    // try edits on inactive contacts, and kind 16 has something to activate.
                    outcome = testing::outcome_message(
                        fixture_.apply(people::contact::deactivate::DeactivateContactOperation{
                            contacts_[pick(contacts_.size())]}));
                } else {
                    // add_contact throws on a refusal, so reaching the next line means the contact
                    // was accepted.
                    contacts_.push_back(fixture_.add_contact("Contact", next_name(),
                                                             kGroups[pick(kGroups.size())]));
                    outcome = "accepted";
                }
                break;
            // Three kinds share this case to make completions more frequent. Kinds 4 and 5 defer,
            // while kind 6 replaces the deferral in the draft with an upcoming occurrence where
            // there is one.
            case 4:
            case 5:
            case 6: {
                const OpenEntry& entry = open[pick(open.size())];
                // Half of the deferrals are due today, so they count among the tasks due.
                auto draft = testing::complete_draft(today.add_days(pick(2) == 0 ? 0 : pick(20)));
                if (kind == 6) {
                    draft.next_action = upcoming_for(entry, open);
                }
                outcome = testing::outcome_message(
                    fixture_.apply(work::entry::complete::CompleteEntryOperation{
                        .draft = std::move(draft),
                        .entry_id = entry.entry_id,
                        .completed_at = testing::at_noon(today),
                        .today = today}));
                break;
            }
            // Edits the next action of an entry without completing it. The draft carries nothing
            // else, so texts and sentiment are not part of this edit.
            case 7: {
                const OpenEntry& entry = open[pick(open.size())];
                work::entry::EntryDraft draft;
                draft.next_action =
                    pick(2) == 0
                        ? upcoming_for(entry, open)
                        : documents::OperationValue<std::optional<NextActionDraft>>::changed(
                              NextActionDraft{NextActionDraft::Defer{today.add_days(5)}});
                outcome = testing::outcome_message(fixture_.apply(
                    work::entry::edit::EditEntryOperation{entry.entry_id, std::move(draft)}));
                break;
            }
            // Kinds 9 to 16 all begin with a random open entry; the kind is passed on and the
            // switch in edit_work tells them apart.
            case 9:
            case 10:
            case 11:
            case 12:
            case 13:
            case 14:
            case 15:
            case 16:
                outcome = edit_work(kind, open[pick(open.size())]);
                break;
            // With draws limited to 0 to 16, kind 8 is the one that ends up here.
            default: {
                // Set or cleared: a set text or sentiment skips the whole repair, a cleared one
                // does not.
                const OpenEntry& entry = open[pick(open.size())];
                // Two draws in three set a value and one clears it, so both ways through the
                // repair are taken often.
                const bool set = pick(3) != 0;
                if (pick(2) == 0) {
                    outcome = testing::outcome_message(
                        fixture_.apply(work::entry::edit::EditEntrySentimentOperation{
                            set ? std::optional(work::entry::Sentiment::Positive) : std::nullopt,
                            entry.entry_id}));
                    break;
                }
                outcome = testing::outcome_message(
                    fixture_.apply(work::entry::edit::EditEntryTextOperation{
                        set ? primitives::string::NonEmptyString::from_optional("notes " +
                                                                                next_name())
                            : std::nullopt,
                        entry.entry_id, work::entry::edit::EntryTextField::Comments}));
                break;
            }
        }
        // Written after the outcome is known, refusals included, so that the last line names the
        // edit after which a check failed.
        log_ += "edit " + std::to_string(kind) + ": " + outcome + "\n";
    }

  private:
    // A counter shared by all generated names keeps them distinct. Without it an action could be
    // refused as a duplicate of an open one, and entries would tie more often when sorted by name.
    std::string next_name() { return std::to_string(++names_); }

    // An edit of one individual's work, starting from an open entry: its journal task deferred,
    // its occurrence rescheduled or skipped, its action edited, deleted or ended, its completion
    // creating a new action, or a contact activated again.
    std::string edit_work(std::size_t kind, const OpenEntry& entry) {
        const Date today = fixture_.today();
        const auto& document = fixture_.document();
        // Copied out before anything is applied, since the edit may remove the very occurrence it
        // is read from. The lookup succeeds because the entry was listed from this same document.
        const auto action_id = document.occurrences.at(entry.occurrence_id).action_id;
        switch (kind) {
            case 9: {
                // The links give all journal tasks of the occurrence, completed ones included, so
                // the loop looks for the first one still open and returns with its deferral. When
                // there is none, the document is left alone and the log says so.
                const auto links = work::WorkLinks::of(document);
                for (const TaskId& task_id : links.journal_tasks_of(entry.occurrence_id)) {
                    if (!document.tasks.at(task_id).completed_at) {
                        return testing::outcome_message(
                            fixture_.apply(work::task::defer::DeferTaskOperation{
                                today.add_days(pick(6)), task_id}));
                    }
                }
                return "no open journal task";
            }
            case 10:
                // The new date runs from two days before today, when 0 is drawn, to five days
                // after it, when 7 is drawn, so that overdue occurrences appear as well.
                return testing::outcome_message(
                    fixture_.apply(work::occurrence::RescheduleOccurrenceOperation{
                        today.add_days(pick(8)).sub_days(2), entry.occurrence_id}));
            case 11:
                return testing::outcome_message(fixture_.apply(
                    work::occurrence::SkipOccurrenceOperation{today, entry.occurrence_id}));
            case 12: {
                // The new name is given in each draw and the date in half of them, so a rename is
                // tested both alone and together with a change of day.
                work::action::edit_series::EditActionSeriesOperation edit{
                    .occurrence_id = entry.occurrence_id,
                    .name =
                        documents::OperationValue<std::string>::changed("Edited " + next_name()),
                    .kind = {},
                    .owner = {},
                    .schedule = {},
                    .date = std::nullopt,
                    .replacement_created = std::nullopt};
                if (pick(2) == 0) {
                    edit.date = today.add_days(pick(6));
                }
                return testing::outcome_message(fixture_.apply(std::move(edit)));
            }
            case 13: {
                using people::contact::ContactNextStep;
                // One draw in three plans a follow-up on a date, one schedules a named event and
                // one leaves the replacement empty. The empty one covers both deletions that need
                // no replacement and those refused for lack of one.
                std::optional<ContactNextStep> replacement;
                switch (pick(3)) {
                    case 0:
                        replacement =
                            ContactNextStep{ContactNextStep::PlanOn{today.add_days(pick(4))}};
                        break;
                    case 1:
                        replacement = ContactNextStep{ContactNextStep::Schedule{
                            "Next " + next_name(), today.add_days(pick(4))}};
                        break;
                    default:
                        break;
                }
                return testing::outcome_message(
                    fixture_.apply(work::action::deletion::DeleteActionOperation{
                        std::move(replacement), action_id, today}));
            }
            case 14:
                return testing::outcome_message(
                    fixture_.apply(work::action::end::EndActionOperation{action_id}));
            case 15: {
                // The prepared draft supplies texts and sentiment; its deferral is then replaced
                // by a new action for the same individual, so that the completion creates further
                // work.
                auto draft = testing::complete_draft(today);
                draft.next_action =
                    documents::OperationValue<std::optional<NextActionDraft>>::changed(
                        NextActionDraft{NextActionDraft::NewAction{
                            {.target = entry.target,
                             .name = "Next " + next_name(),
                             .schedule = pick(2) == 0
                                             ? testing::once(today.add_days(pick(5)))
                                             : testing::repeating("weekly", today.add_days(1))}}});
                return testing::outcome_message(
                    fixture_.apply(work::entry::complete::CompleteEntryOperation{
                        .draft = std::move(draft),
                        .entry_id = entry.entry_id,
                        .completed_at = testing::at_noon(today),
                        .today = today}));
            }
            // Kind 16 ignores the entry and draws from all contacts added so far, active or not.
            default:
                return testing::outcome_message(
                    fixture_.apply(people::contact::activate::ActivateContactOperation{
                        {people::contact::ContactNextStep::PlanOn{today.add_days(pick(3))}},
                        contacts_[pick(contacts_.size())],
                        today}));
        }
    }

    std::string create_action() {
        // One action in five is for the user, who belongs to no group, and the rest are for a
        // contact, which may be inactive by now. The list of contacts is never empty, as the
        // constructor fills it.
        const IndividualId target = pick(5) == 0
                                        ? IndividualId::user()
                                        : IndividualId::contact(contacts_[pick(contacts_.size())]);
        const Date on = fixture_.today().add_days(pick(10));
        // One schedule in three repeats weekly; the others happen once. Both start between today
        // and nine days from now.
        auto schedule = pick(3) == 0 ? testing::repeating("weekly", on) : testing::once(on);
        return testing::outcome_message(fixture_.apply(work::action::create::CreateActionOperation{
            .action = {.name = "Action " + next_name(),
                       .schedule = std::move(schedule),
                       .target = target,
                       .kind = documents::work::action_kind::ActionKind::Event,
                       .owner = documents::work::action_kind::Owner::Mine},
            .today = fixture_.today()}));
    }

    // A later open occurrence of the same individual, else a deferral.
    documents::OperationValue<std::optional<NextActionDraft>> upcoming_for(
        const OpenEntry& entry, const std::vector<OpenEntry>& open) {
        // Pointers into the caller's list, which outlives this call, so nothing is copied until
        // one occurrence is chosen.
        std::vector<const OpenEntry*> later;
        for (const OpenEntry& other : open) {
            // The date must be strictly later, which also rules out the entry itself: it is in the
            // list too and has the same target.
            if (other.target == entry.target && other.date > entry.date) {
                later.push_back(&other);
            }
        }
        using Next = documents::OperationValue<std::optional<NextActionDraft>>;
        // With no later occurrence the next action is a deferral to three days after the entry's
        // own date. This keeps pick below from being asked to choose among none.
        if (later.empty()) {
            return Next::changed(NextActionDraft{NextActionDraft::Defer{entry.date.add_days(3)}});
        }
        return Next::changed(NextActionDraft{
            NextActionDraft::ExistingUpcoming{later[pick(later.size())]->occurrence_id}});
    }

    std::mt19937 random_;
    Fixture fixture_;
    std::vector<ContactId> contacts_;
    std::string log_;
    unsigned names_ = 0;
};

// The repair after the edit, scoped to the records it changed or not, left nothing undone.
void expect_nothing_left_to_repair(RandomEdits& edits) {
    const auto& document = edits.fixture().document();
    // The repair runs on a copy, so the check does not mend the document under test and hide what
    // the scoped repair missed.
    auto repaired = document;
    // Runs over the whole document, whereas an edit's own repair may have looked at a few records.
    // A difference means that the edit left a broken invariant outside the records it checked.
    workspace::WorkspaceWriter(repaired).reconcile_workspace_invariants(edits.fixture().today());
    EXPECT_EQ(repaired, document) << "the whole repair finds nothing to do\n" << edits.log();
}

// Every projection the cache hands out, against the same built from scratch.
void expect_as_built_from_scratch(RandomEdits& edits) {
    const auto& document = edits.fixture().document();
    auto& cached = edits.fixture().cached();
    const Date today = edits.fixture().today();
    // The reference index, built from the document alone. Everything below compares what the cache
    // holds with something derived from this index or from the document, never with another cached
    // value.
    const auto index = work_index::WorkspaceWorkIndex::from_document(document);
    EXPECT_EQ(*cached.tasks_profile(today),
              profile::TasksProfile::from_document(document, index, today))
        << edits.log();
    EXPECT_TRUE(*cached.work_index() == index) << "the cached work index\n" << edits.log();
    // Feeds the cached index into a fresh build, so the index is tested by its use as well as by
    // comparison. This tells a wrong index apart from a tasks profile that was wrongly followed.
    EXPECT_EQ(profile::TasksProfile::from_document(document, *cached.work_index(), today),
              profile::TasksProfile::from_document(document, index, today))
        << "the cached work index\n"
        << edits.log();
    EXPECT_EQ(*cached.workspace_profile(today),
              profile::WorkspaceProfile::from_document(document, today))
        << edits.log();
    for (const auto group : kGroups) {
        EXPECT_EQ(*cached.group_profile(group, today),
                  profile::GroupProfile::from_document(document, index, group, today))
            << edits.log();
    }
    // The user has a profile but is no contact, so it is put in by hand before the contacts,
    // inactive ones included.
    std::vector<IndividualId> individuals{IndividualId::user()};
    for (const ContactId& contact : edits.contacts()) {
        individuals.push_back(IndividualId::contact(contact));
    }
    for (const IndividualId& individual : individuals) {
        const auto built =
            profile::IndividualProfile::from_document(document, index, individual, today);
        const auto held = cached.individual_profile(individual, today);
        // The cache answers null and the builder an empty optional when an individual has no
        // profile. Both must agree on that before either is dereferenced.
        ASSERT_EQ(held != nullptr, built.has_value()) << edits.log();
        if (held) {
            EXPECT_EQ(*held, *built) << edits.log();
        }
    }
    // Asked again here although the main test also asks after each edit, so that this function is
    // complete on its own.
    expect_nothing_left_to_repair(edits);
}

// The records of `after` that differ from `before`, as `before` had them: the least an edit's log
// names.
template <class Records, class Logged>
void note_differences(const Records& before, const Records& after, Logged& logged) {
    for (const auto& [id, record] : before) {
        // Covers records removed and records changed; in both cases the logged value is the record
        // as it was before the edit.
        if (const auto now = after.find(id); now == after.end() || !(now->second == record)) {
            logged.emplace(id, record);
        }
    }
    // Records that are new have no earlier state, so an empty value is logged. Their ids are
    // absent from the older map, so they cannot collide with what the first loop logged.
    for (const auto& [id, record] : after) {
        if (!before.contains(id)) {
            logged.emplace(id, std::nullopt);
        }
    }
}

// The two ways of answering may list the same ids in different orders, and the order is not part
// of the promise. Taking the vector by value leaves the caller's list alone.
template <class Id>
std::vector<Id> in_order(std::vector<Id> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// What the operations ask while they edit, answered through the links of the document before the
// edit and the records the edit changed, against walks of the document after it.
void expect_current_links_as_walked(const testing::WorkspaceDocument& before,
                                    const testing::WorkspaceDocument& after,
                                    const std::string& trace) {
    // Builds by comparison the log that an edit would otherwise write itself. It holds just the
    // records that differ, so the test shows that the links can do with this least amount.
    documents::workspace::WorkspaceEditLog changes;
    note_differences(before.actions, after.actions, changes.actions);
    note_differences(before.occurrences, after.occurrences, changes.occurrences);
    note_differences(before.tasks, after.tasks, changes.tasks);
    note_differences(before.entries, after.entries, changes.entries);
    const auto links_before = work::WorkLinks::of(before);
    // Answers from the links of the old document, corrected by the logged changes, as it happens
    // during an edit. The second object gets neither links nor log and has to walk the new
    // document, which makes it the reference.
    const work::CurrentLinks linked(after, links_before, &changes);
    const work::CurrentLinks walked(after);
    std::vector<IndividualId> individuals{IndividualId::user()};
    for (const auto& [contact_id, contact] : after.contacts) {
        individuals.push_back(IndividualId::contact(contact_id));
    }
    // Puts one question, given as a pointer to a member function, to both objects with the same
    // key and compares the sorted answers. The key is generic because the questions take
    // individuals, actions or occurrences.
    const auto expect_same = [&](auto question, const auto& key) {
        EXPECT_EQ(in_order((linked.*question)(key)), in_order((walked.*question)(key))) << trace;
    };
    for (const IndividualId& individual : individuals) {
        expect_same(&work::CurrentLinks::actions_of_target, individual);
        expect_same(&work::CurrentLinks::occurrences_of_target, individual);
        expect_same(&work::CurrentLinks::schedule_tasks_of, individual);
    }
    // Both documents supply the keys. Records the edit deleted are found in the older one alone,
    // and asking about them shows whether stale links still turn up; records it created are found
    // in the newer one alone.
    for (const auto* document : {&before, &after}) {
        for (const auto& [action_id, action] : document->actions) {
            expect_same(&work::CurrentLinks::occurrences_of_action, action_id);
            expect_same(&work::CurrentLinks::entries_naming_action, action_id);
        }
        for (const auto& [occurrence_id, occurrence] : document->occurrences) {
            expect_same(&work::CurrentLinks::journal_tasks_of, occurrence_id);
            expect_same(&work::CurrentLinks::entries_of, occurrence_id);
            expect_same(&work::CurrentLinks::entries_naming_occurrence, occurrence_id);
            // A plain yes or no, so it is compared directly instead of through the sorting helper.
            EXPECT_EQ(linked.is_completed(occurrence_id), walked.is_completed(occurrence_id))
                << trace;
        }
    }
}

// The parameter is the seed for RandomEdits, so each instance replays its own series of edits.
class IncrementalProjections : public ::testing::TestWithParam<unsigned> {};

TEST_P(IncrementalProjections, EqualProjectionsBuiltFromScratchAfterEveryEdit) {
    RandomEdits edits(GetParam());
    auto& cached = edits.fixture().cached();
    const Date today = edits.fixture().today();
    // Stops at the first step that fails, because later edits would build on a cache already known
    // to be wrong and bury the cause. The log then ends with the edit that broke it.
    for (int step = 0; step < 60 && !HasFailure(); ++step) {
        // Held across the edit, so copies are made where the cache would update in place.
        std::shared_ptr<const profile::TasksProfile> held_tasks;
        // One step in four keeps shared ownership of the tasks profile and the index while the
        // edit runs; in the others the cache is the sole owner and free to update in place.
        std::shared_ptr<const work_index::WorkspaceWorkIndex> held_index;
        if (edits.pick(4) == 0) {
            held_tasks = cached.tasks_profile(today);
            held_index = cached.work_index();
        }
        // A copy by value to compare the held profile with after the edit. Without a held profile
        // it is an empty one that nobody reads.
        const auto before = held_tasks ? *held_tasks : profile::TasksProfile{};
        // Copied, not referenced: the fixture's document is changed by the edit, and the links
        // have to be gathered from its earlier state.
        const auto document_before = edits.fixture().document();
        edits.edit();
        // These two checks run after each edit whatever is drawn below, as they read the document
        // and leave the cache cold or warm as it was.
        expect_current_links_as_walked(document_before, edits.fixture().document(), edits.log());
        expect_nothing_left_to_repair(edits);
        if (held_tasks) {
            EXPECT_EQ(*held_tasks, before) << "a held snapshot changed\n" << edits.log();
        }
        // Sometimes only part of the cache, or none of it, is warm when the next edit comes.
        switch (edits.pick(5)) {
            // Asks for the tasks alone, so the next edit meets a cache in which the other
            // projections may be missing or out of date.
            case 0:
                cached.tasks_profile(today);
                break;
            case 1:
                cached.workspace_profile(today);
                break;
            // Asks for nothing, so two or more edits can pile up before the cache is read again.
            case 2:
                break;
            // Draws 3 and 4, two steps in five, compare everything, which also warms all
            // projections for the next edit.
            default:
                expect_as_built_from_scratch(edits);
        }
    }
    // The last step may have drawn a partial check, so the end state is compared in full in any
    // case.
    expect_as_built_from_scratch(edits);
}

// The end of the range is excluded, which gives the seeds 1 to 12. Each seed runs both
// parameterised tests of this suite; the plain tests below are not affected.
INSTANTIATE_TEST_SUITE_P(Seeds, IncrementalProjections, ::testing::Range(1U, 13U));

// The tasks of a profile's lists, by list and position.
// The cached tasks and workspace profiles, and the given groups' profiles, against the same built
// from scratch.
void expect_cached_as_built(Fixture& fixture, std::span<const ContactGroup> groups,
                            const std::string& trace) {
    const auto& document = fixture.document();
    auto& cached = fixture.cached();
    const Date today = fixture.today();
    // Built once from the document and used for all comparisons that need an index, so that the
    // cache's own index cannot vouch for itself.
    const auto built = work_index::WorkspaceWorkIndex::from_document(document);
    EXPECT_EQ(*cached.tasks_profile(today),
              profile::TasksProfile::from_document(document, built, today))
        << trace;
    EXPECT_EQ(*cached.workspace_profile(today),
              profile::WorkspaceProfile::from_document(document, today))
        << trace;
    // The caller chooses the groups: an empty list checks none of them, which suits tests that did
    // not ask for group profiles beforehand.
    for (const auto group : groups) {
        EXPECT_EQ(*cached.group_profile(group, today),
                  profile::GroupProfile::from_document(document, built, group, today))
            << trace << " " << documents::people::group::to_string(group);
    }
}

// The place in the array is the list number that the recorded shifts use: 0 for tasks due by
// today, 1 for those due later. Swapping the two would follow shifts in the wrong list.
std::array<std::vector<TaskId>, 2> listed_task_ids(const profile::TasksProfile& tasks) {
    std::array<std::vector<TaskId>, 2> listed;
    for (const auto& profile : tasks.tasks.due_by_today) {
        listed[0].push_back(profile.task_id);
    }
    for (const auto& profile : tasks.tasks.due_after_today) {
        listed[1].push_back(profile.task_id);
    }
    return listed;
}

// A profile refreshed in place reports what it inserted and removed by position: following the
// report from every old position lands on the same task, and on none for a task it removed; a
// task whose profile moved (removed, then inserted at its new place) is named as changed.
TEST_P(IncrementalProjections, RecordedShiftsLeadEveryProfileToItsNewPlace) {
    RandomEdits edits(GetParam());
    auto& cached = edits.fixture().cached();
    const Date today = edits.fixture().today();
    int shifting_edits = 0;
    for (int step = 0; step < 60 && !HasFailure(); ++step) {
        // A weak pointer observes the profile without owning it. A shared one would count as a
        // reader and make the cache copy instead of updating in place, and then there would be no
        // shifts to follow.
        const std::weak_ptr<const profile::TasksProfile> followed = cached.tasks_profile(today);
        // The ids are copied before the edit, since the same profile object may hold the new lists
        // afterwards.
        const auto before = listed_task_ids(*followed.lock());
        // Marks the point from which the changes are asked for later, so that shifts of earlier
        // steps are not followed a second time.
        const auto version = followed.lock()->changes.version();
        edits.edit();
        const auto after = cached.tasks_profile(today);
        // Another object means that the profile was built anew, so old positions have no recorded
        // path and the step is passed over. If the old one was freed, lock gives null, which
        // differs as well.
        if (after != followed.lock()) {
            continue;
        }
        const auto since = after->changes.since(version);
        ASSERT_TRUE(since) << edits.log();
        // Counts the edits that really moved something, for the check at the end.
        shifting_edits += since->shifts.empty() ? 0 : 1;
        const auto now = listed_task_ids(*after);
        for (std::uint8_t list = 0; list < 2; ++list) {
            for (std::size_t at = 0; at < before[list].size(); ++at) {
                const auto& task = before[list][at];
                // If, for example, the shifts report a single removal at position 2 of a list, the
                // task formerly at 5 must now be found at 4, the one at 1 stays at 1, and position
                // 2 leads to nothing.
                const auto moved_to = profile::shifted(list, at, since->shifts);
                if (moved_to) {
                    // Checked first and fatally, because the next line uses the position as an
                    // index.
                    ASSERT_LT(*moved_to, now[list].size()) << edits.log();
                    EXPECT_EQ(now[list][*moved_to], task) << edits.log();
                } else if (std::count(now[list].begin(), now[list].end(), task) != 0) {
                    // Moved to another place: removed and inserted again, and named as changed.
                    EXPECT_NE(std::find(since->tasks.begin(), since->tasks.end(), task),
                              since->tasks.end())
                        << edits.log();
                }
            }
        }
    }
    // Guards against an empty success: if each edit led to a new profile or shifted nothing, the
    // loop above would have compared next to nothing and still passed.
    EXPECT_GT(shifting_edits, 0) << "no edit inserted or removed a profile in place";
}

// The paths the property exercises most must be taken: with nobody else holding them, a
// deferral and a recurring action's next occurrence update the cached work index and tasks
// profile themselves rather than building new ones.
TEST(IncrementalProjections, CompletionsUpdateTheCachedIndexAndTasksInPlace) {
    // The two rounds take different paths. A one-time lunch takes the deferral from the draft as
    // its next step, whereas the weekly one goes on to its next occurrence and the date passed to
    // complete plays no part.
    for (const bool weekly : {false, true}) {
        Fixture fixture;
        const auto grace = IndividualId::contact(fixture.add_contact("Grace"));
        const auto lunch = fixture.add_action(grace, "Lunch",
                                              weekly ? testing::repeating("weekly", fixture.today())
                                                     : testing::once(fixture.today()));
        auto& cached = fixture.cached();
        // Weak pointers keep the cache the sole owner of its projections, which is the condition
        // for an update in place. The temporary shared pointers are gone by the end of each
        // statement.
        const std::weak_ptr<const work_index::WorkspaceWorkIndex> index = cached.work_index();
        const std::weak_ptr<const profile::TasksProfile> tasks =
            cached.tasks_profile(fixture.today());
        fixture.complete(lunch.entry_id, day("2026-03-09"));
        // Equal pointers prove that the same object was kept. Had the cache replaced it, the old
        // one would have been freed and lock would give null. Since identity says nothing about
        // content, the profile is also compared with a fresh build.
        EXPECT_EQ(index.lock(), cached.work_index()) << weekly;
        EXPECT_EQ(tasks.lock(), cached.tasks_profile(fixture.today())) << weekly;
        EXPECT_EQ(
            *cached.tasks_profile(fixture.today()),
            profile::TasksProfile::from_document(
                fixture.document(),
                work_index::WorkspaceWorkIndex::from_document(fixture.document()), fixture.today()))
            << weekly;
    }
}

// A reader holding the tasks profile across a completion keeps it as it was, and the cache's new
// profile shares every profile the completion did not change: only the chunks of the lists the
// completion touched are copied, not the whole list.
TEST(IncrementalProjections, ACompletionBesideAHeldTasksProfileCopiesOnlyWhatItChanges) {
    Fixture fixture;
    std::vector<work::ActionReferences> lunches;
    // Enough contacts to spread the tasks due today over several chunks of the list; each contact
    // has a plan for today from add_contact, with a lunch on the same day besides.
    for (int contact = 0; contact < 150; ++contact) {
        const auto person =
            IndividualId::contact(fixture.add_contact("Person " + std::to_string(contact)));
        lunches.push_back(fixture.add_action(person, "Lunch", testing::once(fixture.today())));
    }
    auto& cached = fixture.cached();
    // A shared pointer on purpose: it plays the reader whose profile must not change, which forces
    // the cache to make a new one.
    const auto held = cached.tasks_profile(fixture.today());
    const auto before = *held;
    // Makes the bound below meaningful. With more than three full chunks' worth of tasks, giving
    // up two still requires more than one chunk's worth to be shared.
    ASSERT_GT(held->tasks.due_by_today.size(), 3 * profile::TaskList::max_chunk);
    fixture.complete(lunches[75].entry_id, day("2026-03-09"));
    const auto now = cached.tasks_profile(fixture.today());
    EXPECT_EQ(*held, before);
    EXPECT_EQ(*now, profile::TasksProfile::from_document(
                        fixture.document(),
                        work_index::WorkspaceWorkIndex::from_document(fixture.document()),
                        fixture.today()));
    std::size_t shared = 0;
    for (const auto& listed : held->tasks.due_by_today) {
        // Compares addresses, not contents: the new profile must return the very object that the
        // held list contains. An equal copy elsewhere does not count as shared.
        shared += now->find(fixture.document(), listed.task_id) == &listed ? 1U : 0U;
    }
    // Allows at most two chunks' worth of profiles to be replaced. The strict upper bound after it
    // makes sure that something did change, so a new profile that merely repeated the old one
    // would fail.
    EXPECT_GE(shared, held->tasks.due_by_today.size() - 2 * profile::TaskList::max_chunk);
    EXPECT_LT(shared, held->tasks.due_by_today.size());
}

// A typed character stores one entry text: with nobody else holding it, the cached tasks profile
// takes the new text in place, and nothing else of the cache is built again.
TEST(IncrementalProjections, EntryEditsRefreshTheCachedTasksInPlace) {
    Fixture fixture;
    const auto grace = IndividualId::contact(fixture.add_contact("Grace"));
    const auto lunch = fixture.add_action(grace, "Lunch", testing::once(fixture.today()));
    auto& cached = fixture.cached();
    const std::weak_ptr<const work_index::WorkspaceWorkIndex> index = cached.work_index();
    const std::weak_ptr<const profile::TasksProfile> tasks = cached.tasks_profile(fixture.today());
    // An empty text clears.
    const auto text = [&](std::string_view value) {
        // Stores the text in the entry's observations; from_optional turns the empty string used
        // by a later row into no text.
        return fixture.apply(work::entry::edit::EditEntryTextOperation{
            primitives::string::NonEmptyString::from_optional(value), lunch.entry_id,
            work::entry::edit::EntryTextField::Observations});
    };
    const auto sentiment = [&](std::optional<work::entry::Sentiment> value) {
        return fixture.apply(work::entry::edit::EditEntrySentimentOperation{value, lunch.entry_id});
    };
    // The edits are kept as functions and run in this order on one fixture, each starting from the
    // state the last one left. The clearing rows depend on it: without the earlier rows there
    // would be no text or sentiment to clear.
    const std::vector<std::pair<const char*, std::function<bool()>>> edits{
        {"text set", [&] { return static_cast<bool>(text("went well")); }},
        {"text changed", [&] { return static_cast<bool>(text("went very well")); }},
        {"sentiment set",
         [&] { return static_cast<bool>(sentiment(work::entry::Sentiment::Positive)); }},
        {"text cleared", [&] { return static_cast<bool>(text("")); }},
        {"sentiment cleared", [&] { return static_cast<bool>(sentiment(std::nullopt)); }},
    };
    for (const auto& [name, edit] : edits) {
        ASSERT_TRUE(edit()) << name;
        // Checked after each edit, not just at the end, so a failure names the edit that made the
        // cache build something new. Clearing is held to the same standard as setting, although it
        // goes through the repair.
        EXPECT_EQ(index.lock(), cached.work_index()) << name;
        EXPECT_EQ(tasks.lock(), cached.tasks_profile(fixture.today())) << name;
        EXPECT_EQ(
            *cached.tasks_profile(fixture.today()),
            profile::TasksProfile::from_document(
                fixture.document(),
                work_index::WorkspaceWorkIndex::from_document(fixture.document()), fixture.today()))
            << name;
    }
}

// A renamed contact keeps its group and its work: with nobody else holding them, the cached work
// index, tasks, workspace and group profiles take the new name in place, the contact moving to
// its new place among its group's members.
TEST(IncrementalProjections, RenamesRefreshTheCachedProfilesInPlace) {
    Fixture fixture;
    // Two members in Partner, so that a new last name can change their order. The contact in Guide
    // belongs to a group that no rename here touches.
    const auto ada = fixture.add_contact("Ada", "Byron", ContactGroup::Partner);
    const auto grace = fixture.add_contact("Grace", "Hopper", ContactGroup::Partner);
    fixture.add_contact("Alan", "Turing", ContactGroup::Guide);
    fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    auto& cached = fixture.cached();
    const Date today = fixture.today();
    // All four projections are requested before the first rename, because one that was not cached
    // could not show whether it was kept.
    const std::weak_ptr<const work_index::WorkspaceWorkIndex> index = cached.work_index();
    const std::weak_ptr<const profile::TasksProfile> tasks = cached.tasks_profile(today);
    const std::weak_ptr<const profile::WorkspaceProfile> people = cached.workspace_profile(today);
    const std::weak_ptr<const profile::GroupProfile> partners =
        cached.group_profile(ContactGroup::Partner, today);
    using people::contact::TextPatch;
    using people::contact::update::UpdateContactOperation;
    // The renames build on each other. Grace Hopper becomes Abbott and comes before Byron, then
    // becomes Zuse and goes behind; after that the other member changes her first name. The
    // context row alters no name, so the order must stay as it is.
    const std::vector<std::pair<const char*, UpdateContactOperation>> renames{
        {"last name first",
         UpdateContactOperation::patch(grace, {}, TextPatch::changed("Abbott"), {}, {})},
        {"last name last",
         UpdateContactOperation::patch(grace, {}, TextPatch::changed("Zuse"), {}, {})},
        {"first name",
         UpdateContactOperation::patch(ada, TextPatch::changed("Augusta"), {}, {}, {})},
        {"context",
         UpdateContactOperation::patch(grace, {}, {}, {}, TextPatch::changed("compilers"))},
    };
    for (const auto& [name, rename] : renames) {
        ASSERT_TRUE(fixture.apply(rename)) << name;
        EXPECT_EQ(index.lock(), cached.work_index()) << name;
        EXPECT_EQ(tasks.lock(), cached.tasks_profile(today)) << name;
        EXPECT_EQ(people.lock(), cached.workspace_profile(today)) << name;
        EXPECT_EQ(partners.lock(), cached.group_profile(ContactGroup::Partner, today)) << name;
        // Partner is the one group profile compared, as it is the one watched above.
        expect_cached_as_built(fixture, std::array{ContactGroup::Partner}, name);
    }
}

// A moved contact keeps its work: the cached work index, tasks and workspace profiles stay,
// taking the contact's new group in place (the contact moving to its place among its new
// group's, both groups counting their active contacts again), while both groups' profiles are
// built again.
TEST(IncrementalProjections, MovesKeepTheCachedTasksProfile) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace", "Hopper", ContactGroup::Partner);
    fixture.add_contact("Alan", "Turing", ContactGroup::Guide);
    fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    auto& cached = fixture.cached();
    const Date today = fixture.today();
    const std::weak_ptr<const work_index::WorkspaceWorkIndex> index = cached.work_index();
    const std::weak_ptr<const profile::TasksProfile> tasks = cached.tasks_profile(today);
    const std::weak_ptr<const profile::WorkspaceProfile> people = cached.workspace_profile(today);
    // Warms the profiles of all groups, so that one wrongly kept after the move would be found out
    // of date by the comparison at the end.
    for (const auto group : kGroups) {
        cached.group_profile(group, today);
    }
    // Grace leaves Partner, which is empty afterwards, and joins Alan in Guide, so both a group
    // losing its last member and one gaining a second are covered.
    ASSERT_TRUE(fixture.apply(
        people::contact::update::UpdateContactOperation::move_group(grace, ContactGroup::Guide)));
    EXPECT_EQ(index.lock(), cached.work_index());
    EXPECT_EQ(tasks.lock(), cached.tasks_profile(today));
    EXPECT_EQ(people.lock(), cached.workspace_profile(today));
    // Compares all four groups: the two concerned must show the move, and the other two must still
    // be right.
    expect_cached_as_built(fixture, kGroups, "moved");
}

// A contact added, or an existing one upserted, keeps the cached work index, tasks and workspace
// profiles, with nobody else holding them: the contact takes its sorted place among its group's,
// its first work joins the tasks, the count of tasks due and the group's active contacts follow,
// and only the groups concerned are built again.
TEST(IncrementalProjections, UpsertedContactsFollowTheCachedProfilesInPlace) {
    using people::contact::ContactNextStep;
    using people::contact::upsert::UpsertContactOperation;
    // The operation is made by a function, not stored ready, because each row runs on a fixture of
    // its own and the id of Grace exists only once that fixture is set up.
    struct Case {
        const char* name;
        std::function<UpsertContactOperation(Fixture&, const ContactId& grace)> upsert;
    };
    // Makes rows for new contacts: the contact id stays empty, so the id of Grace passed to the
    // inner function is ignored. The inner lambda captures by value because it is called after
    // this one has returned and its parameters are gone.
    const auto added = [](std::string first, std::string last, ContactGroup group,
                          ContactNextStep next) {
        return [=](Fixture& fixture, const ContactId&) {
            return UpsertContactOperation{.first_name = first,
                                          .last_name = last,
                                          .context = "",
                                          .next_action = next,
                                          .avatar = std::nullopt,
                                          .group = group,
                                          .today = fixture.today(),
                                          .contact_id = std::nullopt};
        };
    };
    // Makes rows that address Grace by her id. The flag decides whether her present work is
    // replaced by the plan four days from now; the other fields are given in either case.
    const auto existing = [](std::string last, ContactGroup group, bool replace) {
        return [=](Fixture& fixture, const ContactId& grace) {
            return UpsertContactOperation{
                .first_name = "Grace",
                .last_name = last,
                .context = "compilers",
                .next_action = {ContactNextStep::PlanOn{fixture.today().add_days(4)}},
                .avatar = std::nullopt,
                .group = group,
                .today = fixture.today(),
                .contact_id = grace,
                .replace_next_action = replace};
        };
    };
    // A throwaway fixture supplies its default date, so that the rows can name due dates before
    // their own fixtures are built.
    const Date today = Fixture().today();
    // The names are chosen for their place in the group: Aardvark comes before Byron and Hopper,
    // Lamb after both, and Zuse after Turing. Network has no member until Nora is added. The due
    // dates vary as well, so the count of tasks due today must grow in some rows and stay in
    // others.
    const std::vector<Case> cases{
        {"added first of its group, due today",
         added("Aaron", "Aardvark", ContactGroup::Partner, {ContactNextStep::PlanOn{today}})},
        {"added last of its group, due later",
         added("Zed", "Zuse", ContactGroup::Guide, {ContactNextStep::PlanOn{today.add_days(5)}})},
        {"added between, with an event",
         added("Hal", "Lamb", ContactGroup::Partner,
               {ContactNextStep::Schedule{"Coffee", today.add_days(1)}})},
        {"added to an empty group",
         added("Nora", "Noether", ContactGroup::Network, {ContactNextStep::PlanOn{today}})},
        {"upserted in place", existing("Abbott", ContactGroup::Partner, false)},
        {"upserted into another group", existing("Hopper", ContactGroup::Align, false)},
        {"upserted with its work replaced", existing("Zuse", ContactGroup::Guide, true)},
    };
    // Each row gets a new fixture, so that no row depends on the contacts another one added.
    for (const auto& [name, upsert] : cases) {
        Fixture fixture(today);
        const auto grace = fixture.add_contact("Grace", "Hopper", ContactGroup::Partner);
        fixture.add_contact("Ada", "Byron", ContactGroup::Partner);
        fixture.add_contact("Alan", "Turing", ContactGroup::Guide);
        // Gives Grace an action besides her first plan, so that the last row has some work to
        // replace and the other rows on her have some work to keep.
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(today));
        auto& cached = fixture.cached();
        const std::weak_ptr<const work_index::WorkspaceWorkIndex> index = cached.work_index();
        const std::weak_ptr<const profile::TasksProfile> tasks = cached.tasks_profile(today);
        const std::weak_ptr<const profile::WorkspaceProfile> people =
            cached.workspace_profile(today);
        // All groups are warmed, including the empty one, so that a group that should have been
        // built again cannot pass by never having been cached.
        for (const auto group : kGroups) {
            cached.group_profile(group, today);
        }
        ASSERT_TRUE(fixture.apply(upsert(fixture, grace))) << name;
        EXPECT_EQ(index.lock(), cached.work_index()) << name;
        EXPECT_EQ(tasks.lock(), cached.tasks_profile(today)) << name;
        EXPECT_EQ(people.lock(), cached.workspace_profile(today)) << name;
        expect_cached_as_built(fixture, kGroups, name);
    }
}

// An edit of one individual's work, or of a contact's lifecycle, keeps the cached tasks and
// workspace profiles, with nobody else holding them: the tasks reading that work leave their
// places and are built again, and the count of tasks due and the group's active contacts follow
// them, each ending as a rebuild from the new document makes it.
TEST(IncrementalProjections, EditsOfOneIndividualsWorkFollowTheCachedProfilesInPlace) {
    using Edit = std::function<std::string(Fixture&, const work::ActionReferences& lunch,
                                           const work::ActionReferences& walk,
                                           const OccurrenceId& next_walk)>;
    // The operations return different result types; this turns each of them into text, so that all
    // edits in the table share one signature.
    const auto message = [](const auto& outcome) { return testing::outcome_message(outcome); };
    const std::vector<std::pair<const char*, Edit>> edits{
        {"a task deferred",
         [&](Fixture& fixture, const auto& lunch, const auto&, const auto&) {
             return message(fixture.apply(work::task::defer::DeferTaskOperation{
                 fixture.today().add_days(3), lunch.task_id}));
         }},
        {"an occurrence rescheduled",
         [&](Fixture& fixture, const auto& lunch, const auto&, const auto&) {
             return message(fixture.apply(work::occurrence::RescheduleOccurrenceOperation{
                 fixture.today().add_days(2), lunch.occurrence_id}));
         }},
        {"an occurrence skipped",
         [&](Fixture& fixture, const auto&, const auto&, const auto& next_walk) {
             // Skips the open occurrence that followed the completed walk; the completed one
             // itself would not be open for a skip.
             return message(fixture.apply(
                 work::occurrence::SkipOccurrenceOperation{fixture.today(), next_walk}));
         }},
        {"an action created",
         [&](Fixture& fixture, const auto& lunch, const auto&, const auto&) {
             // Takes the target from the lunch action in the document, so that the new action
             // joins the work of Grace and not that of the other contact, who already has an
             // action called Tea.
             return message(fixture.apply(work::action::create::CreateActionOperation{
                 .action = {.name = "Tea",
                            .schedule = testing::once(fixture.today()),
                            .target = fixture.document().actions.at(lunch.action_id).target},
                 .today = fixture.today()}));
         }},
        {"an action renamed",
         [&](Fixture& fixture, const auto& lunch, const auto&, const auto&) {
             return message(fixture.apply(work::action::edit_series::EditActionSeriesOperation{
                 .occurrence_id = lunch.occurrence_id,
                 .name = documents::OperationValue<std::string>::changed("Dinner"),
                 .kind = {},
                 .owner = {},
                 .schedule = {},
                 .date = std::nullopt,
                 .replacement_created = std::nullopt}));
         }},
        {"an action deleted",
         [&](Fixture& fixture, const auto& lunch, const auto&, const auto&) {
             return message(fixture.apply(work::action::deletion::DeleteActionOperation{
                 std::nullopt, lunch.action_id, fixture.today()}));
         }},
        {"an action ended",
         [&](Fixture& fixture, const auto&, const auto& walk, const auto&) {
             // Uses the walk instead of the lunch, because ending needs a recurring action with a
             // completed history.
             return message(fixture.apply(work::action::end::EndActionOperation{walk.action_id}));
         }},
        {"a completion creating an action",
         [&](Fixture& fixture, const auto& lunch, const auto&, const auto&) {
             // The deferral from the prepared draft is overwritten, so that the completion has to
             // create an action that did not exist before.
             auto draft = testing::complete_draft(fixture.today());
             draft.next_action = documents::OperationValue<std::optional<NextActionDraft>>::changed(
                 NextActionDraft{NextActionDraft::NewAction{
                     {.target = fixture.document().actions.at(lunch.action_id).target,
                      .name = "Dinner",
                      .schedule = testing::once(fixture.today().add_days(4))}}});
             return message(fixture.apply(work::entry::complete::CompleteEntryOperation{
                 .draft = std::move(draft),
                 .entry_id = lunch.entry_id,
                 .completed_at = testing::at_noon(fixture.today()),
                 .today = fixture.today()}));
         }},
        {"a contact deactivated",
         [&](Fixture& fixture, const auto& lunch, const auto&, const auto&) {
             const auto& target = fixture.document().actions.at(lunch.action_id).target;
             // Reads the contact's id out of the action's target. This relies on the lunch being
             // for a contact; a target that is the user has no such alternative.
             return message(fixture.apply(people::contact::deactivate::DeactivateContactOperation{
                 orvella::get<IndividualId::Contact>(target.value).id}));
         }},
        {"a contact activated again",
         [&](Fixture& fixture, const auto&, const auto&, const auto&) {
             // Looks for the contact that the setup deactivated. It returns as soon as the edit is
             // applied, which matters because the edit changes the same map of contacts that the
             // loop is walking.
             for (const auto& [contact_id, contact] : fixture.document().contacts) {
                 if (contact.lifecycle == documents::people::contact::ContactLifecycle::Inactive) {
                     return message(
                         fixture.apply(people::contact::activate::ActivateContactOperation{
                             {people::contact::ContactNextStep::PlanOn{fixture.today()}},
                             contact_id,
                             fixture.today()}));
                 }
             }
             // Any text other than "accepted" fails the assertion below, so a setup without an
             // inactive contact cannot pass unnoticed.
             return std::string("no inactive contact");
         }},
    };
    for (const auto& [name, edit] : edits) {
        Fixture fixture;
        // Provides the inactive contact for the activation row, deactivated before the caches are
        // warmed so that this is not part of what is measured.
        fixture.deactivate(fixture.add_contact("Ada"));
        const auto grace = IndividualId::contact(fixture.add_contact("Grace"));
        // A second individual with work due today, so that following the work of Grace can be seen
        // to leave other people's tasks in place.
        fixture.add_action(IndividualId::contact(fixture.add_contact("Alan")), "Tea",
                           testing::once(fixture.today()));
        // Starts a week before today and is completed once. This gives the walk both a completed
        // history and a following open occurrence.
        const auto walk = fixture.add_action(
            grace, "Walk", testing::repeating("weekly", fixture.today().sub_days(7)));
        fixture.complete(walk.entry_id, fixture.today());
        const auto lunch = fixture.add_action(grace, "Lunch", testing::once(fixture.today()));
        std::optional<OccurrenceId> next_walk;
        for (const auto& [occurrence_id, occurrence] : fixture.document().occurrences) {
            // The completed occurrence is excluded by its id, which leaves the one that the
            // completion made for the same action.
            if (occurrence.action_id == walk.action_id && !(occurrence_id == walk.occurrence_id)) {
                next_walk = occurrence_id;
            }
        }
        ASSERT_TRUE(next_walk) << name;
        auto& cached = fixture.cached();
        const Date today = fixture.today();
        // The tasks and workspace profiles are watched here without asking for the work index by
        // name, so this test makes no claim that the index object itself is kept.
        const std::weak_ptr<const profile::TasksProfile> tasks = cached.tasks_profile(today);
        const std::weak_ptr<const profile::WorkspaceProfile> people =
            cached.workspace_profile(today);
        // Compares the text and not a flag, so a refusal shows its message together with the name
        // of the edit.
        ASSERT_EQ(edit(fixture, lunch, walk, *next_walk), "accepted") << name;
        EXPECT_EQ(tasks.lock(), cached.tasks_profile(today)) << name;
        EXPECT_EQ(people.lock(), cached.workspace_profile(today)) << name;
        // No groups are passed, so the comparison covers the tasks and workspace profiles, the two
        // that were warmed.
        expect_cached_as_built(fixture, {}, name);
    }
}

}  // namespace
}  // namespace orvella::domain::cache
