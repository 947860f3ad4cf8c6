// The integration answers of a render: each retained response becomes the answer case of its
// position, work rows carry identifiers and days as text, and a confirmation carries the texts of
// the windows' review of the same change.
#include "app/core/view/authenticated/active/ready/integration/integration_answers.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/core/view/authenticated/active/ready/integration/overview_rows.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::authenticated::active::ready::integration {
namespace {

namespace snapshots = orvella::integration::snapshots;
using Failure = orvella::integration::command::CommandFailure;
using documents::people::group::ContactGroup;
using orvella::integration::integration::Response;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;
using Answer = IntegrationResponseViewModel;

// Each row and confirmation built in these tests uses this one locale, so the expected labels can
// be written as plain English literals.
constexpr auto english = localization::Locale::English;
// These identifiers are both parsed as input and compared with the text in the finished rows, so
// they must stay in exactly the form the rows write: lowercase hex with hyphens.
constexpr const char* contact_text = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* call_text = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
constexpr const char* occurrence_text = "16fd2706-8baf-433b-82eb-8c7fada847da";
constexpr const char* task_text = "6ba7b810-9dad-11d1-80b4-00c04fd430c8";

// Parses the text into the raw value type of Id first and then wraps it, so one helper serves
// contact, task, action, occurrence and entry identifiers. The parse result is unwrapped without a
// check, so pass only well-formed text.
template <class Id>
Id id(const char* text) {
    return Id::from(Id::id_value::from_str(text).value());
}

// Nothing here checks the text, so callers must pass complete year-month-day literals such as
// "2026-03-12".
temporal::date::Date on_day(const char* iso) {
    return temporal::date::Date::from_str_unchecked(iso);
}

// Returns a new scheduled occurrence on each call, so a test may change its copy freely. The
// target has a name but no contact identifier, which is why rows built from it expect an empty
// contact_id.
snapshots::task::OccurrenceSnapshot call() {
    return {id<documents::id::OccurrenceId>(occurrence_text),
            id<documents::id::ActionId>(call_text),
            "Call",
            on_day("2026-03-12"),
            documents::work::occurrence::ShownOccurrenceState::Scheduled,
            documents::work::action_kind::ActionKind::Event,
            documents::work::action_kind::Owner::Mine,
            {"Ada Lovelace", std::nullopt}};
}

class IntegrationAnswers : public ::testing::Test {
  protected:
    // The document is filled before the reader is made from it, because members are initialised in
    // the order they are declared, not in the order this list is written.
    IntegrationAnswers()
        : document(documents::workspace::WorkspaceDocument::for_new_user(
              "Ada", "Lovelace", {"align", "partner", "guide", "network"})),
          reader(document) {
        // The rename happens after the reader is built, so the "Crew" label expected for a Partner
        // contact also shows that the reader sees later changes to the document.
        document.update_group_name(ContactGroup::Partner, "Crew");
    }

    // Converts a single response without going through the service, so a test can hand-build the
    // case it needs. The fixture supplies the reader and the locale.
    Answer answer(Response response) const {
        return response_view_model(response, reader, english);
    }

    // Must stay declared above the reader, which is constructed from it. Swapping the two would
    // hand the reader a document that does not exist yet.
    documents::workspace::WorkspaceDocument document;
    domain::workspace::WorkspaceReader reader;
};

TEST_F(IntegrationAnswers, NothingRetainedIsAnEmptyMap) {
    // A default-constructed service holds no responses. This is the one test that converts the
    // whole service, while the others convert a response at a time through answer().
    const orvella::integration::integration::Integration service;
    EXPECT_TRUE(integration_view_model(service, reader, english).responses.empty());
}

TEST_F(IntegrationAnswers, CommandOutcomesAndFailuresAreCopied) {
    EXPECT_EQ(answer({Response::Done{}}), (Answer{Answer::Done{}}));
    EXPECT_EQ(answer({Response::Declined{}}), (Answer{Answer::Declined{}}));
    // The same failure value goes into the response and into the expected answer, so the
    // comparison proves that the reason arrives unchanged inside its new case.
    const Failure blocked{
        Failure::Blocked{orvella::integration::command::ChangeBlocked::ContactPlannedAsNextAction}};
    EXPECT_EQ(answer({Response::CommandFailed{blocked}}), (Answer{Answer::CommandFailed{blocked}}));
    // The trailing true is the pending-picture flag, separate from the avatar status inside the
    // profile. The result needs a name because the profile below is a reference into it.
    const auto edited =
        answer({Response::UserEdited{{"Ada",
                                      "Lovelace",
                                      "engines",
                                      {orvella::integration::snapshots::AvatarStatus::Hydrating{}}},
                                     true}});
    const auto& profile = orvella::get<Answer::UserEdited>(edited.value);
    EXPECT_EQ(profile.profile.first_name, "Ada");
    EXPECT_EQ(profile.profile.context, "engines");
    EXPECT_TRUE(profile.avatar_pending);
    // A failed query still arrives as an Answered response. The conversion has to look inside it
    // and produce QueryFailed, not one of the cases that carry rows.
    EXPECT_EQ(answer({Response::Answered{orvella::integration::query::failed(
                  orvella::integration::query::QueryFailure::CalendarOutOfRange)}}),
              (Answer{Answer::QueryFailed{
                  orvella::integration::query::QueryFailure::CalendarOutOfRange}}));
}

TEST_F(IntegrationAnswers, WorkRowsCarryTextsAndLabels) {
    using orvella::integration::query::QueryAnswer;
    // This task has no occurrence, so its work becomes the Schedule case and its title is composed
    // from the target: "Ann" gives "Schedule next action with Ann".
    const auto schedule = answer(
        {Response::Answered{{QueryAnswer::Task{{id<documents::id::TaskId>(task_text),
                                                {"Ann", id<documents::id::ContactId>(contact_text)},
                                                std::nullopt,
                                                std::nullopt,
                                                on_day("2026-03-14"),
                                                std::nullopt}}}}});
    const auto& schedule_row = orvella::get<Answer::Task>(schedule.value).task;
    EXPECT_EQ(schedule_row.title, "Schedule next action with Ann");
    EXPECT_EQ(schedule_row.target.contact_id, contact_text);
    EXPECT_TRUE(orvella::holds_alternative<task::IntegrationTaskWorkViewModel::Schedule>(
        schedule_row.work.value));

    // Here the task does have an occurrence, so the work becomes the Journal case and the title is
    // the occurrence's own "Call". The page after the list reads limit, total, offset: no limit,
    // nine matches, starting at zero.
    const auto journal =
        answer({Response::Answered{{QueryAnswer::Tasks{{{{id<documents::id::TaskId>(task_text),
                                                          {"Ada Lovelace", std::nullopt},
                                                          call(),
                                                          std::nullopt,
                                                          on_day("2026-03-12"),
                                                          on_day("2026-03-13")}},
                                                        {std::nullopt, 9, 0}}}}}});
    const auto& page = orvella::get<Answer::Tasks>(journal.value).tasks;
    // Stops the test on an empty list, because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(page.tasks.size(), 1U);
    // The total counts the matches of the query, not the rows on this page, so nine stands beside
    // a single row.
    EXPECT_EQ(page.page.total_matches, 9U);
    const auto& row = page.tasks.front();
    EXPECT_EQ(row.title, "Call");
    EXPECT_EQ(row.completed_on, "2026-03-13");
    EXPECT_EQ(row.target.contact_id, std::nullopt);
    const auto& work = orvella::get<task::IntegrationTaskWorkViewModel::Journal>(row.work.value);
    // No entry identifier was given, and the Journal case must pass that absence on instead of
    // inventing a text for it.
    EXPECT_EQ(work.entry_id, std::nullopt);
    EXPECT_EQ(work.occurrence.occurs_on, "2026-03-12");
    EXPECT_EQ(work.occurrence.state.label, "Scheduled");
    EXPECT_EQ(work.occurrence.kind.label, "Event");
    EXPECT_EQ(work.occurrence.owner.label, "Mine");

    // The entry carries a sentiment and a text but no completion day, which should give a "Draft"
    // status and an empty completed_on. One identifier text serves as both entry and task, since
    // the two types keep them apart.
    const auto entry = answer({Response::Answered{{QueryAnswer::Entry{
        {id<documents::id::EntryId>(task_text), id<documents::id::TaskId>(task_text), call(),
         std::nullopt, documents::work::reaction::Sentiment::Positive, "fine",
         snapshots::entry::EntryNextActionSnapshot{
             snapshots::entry::EntryNextActionSnapshot::Recurrence{}},
         std::nullopt}}}}});
    // The answer holds its entry behind something that is dereferenced without a check, so this
    // line relies on the entry being present.
    const auto& entry_row = *orvella::get<Answer::Entry>(entry.value).entry;
    EXPECT_EQ(entry_row.status.label, "Draft");
    EXPECT_EQ(entry_row.completed_on, std::nullopt);
    EXPECT_EQ(entry_row.sentiment->label, "Positive");
    // The snapshot's Recurrence is left at its defaults, so the matching row case must hold an
    // explicit nullopt.
    EXPECT_EQ(entry_row.next_action,
              (entry::IntegrationEntryNextActionViewModel{
                  entry::IntegrationEntryNextActionViewModel::Recurrence{std::nullopt}}));
}

TEST_F(IntegrationAnswers, AnOccurrenceStateIsLabelledAsShown) {
    using orvella::integration::query::QueryAnswer;
    using State = documents::work::occurrence::ShownOccurrenceState;
    // Deduction turns the string literals into const char*, so the three pairs share one type
    // despite their different lengths. A braced list in a range-for needs that.
    for (const auto& [state, label] :
         {std::pair{State::Scheduled, "Scheduled"}, std::pair{State::Skipped, "Skipped"},
          std::pair{State::Completed, "Completed"}}) {
        // Starting from a new call() leaves the state as the only difference between rounds, so a
        // changed label can come from nothing else.
        auto occurrence = call();
        occurrence.state = state;
        const auto shown = answer({Response::Answered{{QueryAnswer::Occurrence{occurrence}}}});
        EXPECT_EQ(orvella::get<Answer::Occurrence>(shown.value).occurrence.state,
                  (task_summaries::occurrences::OccurrenceStateValue{state, label}));
    }
}

TEST_F(IntegrationAnswers, OverviewLabelsTheStepsAndTheNextStep) {
    using orvella::integration::query::QueryAnswer;
    using snapshots::overview::OnboardingStep;
    // Both finished steps are listed, the current step is Review, and the next step is a Review
    // for the Partner group. Current and next share a name but are labelled by different rules.
    const auto onboarding =
        answer({Response::Answered{{QueryAnswer::Overview{{snapshots::overview::OnboardingOverview{
            "Ada Lovelace",
            std::nullopt,
            {},
            {{OnboardingStep::User, true}, {OnboardingStep::Contacts, true}},
            OnboardingStep::Review,
            {snapshots::overview::OnboardingNextStep::Review{ContactGroup::Partner}}}}}}}});
    // Two choices are unwrapped here: the answer must be an Overview, and the overview inside it
    // must be the Onboarding case.
    const auto& row = orvella::get<overview::IntegrationOverviewViewModel::Onboarding>(
                          orvella::get<Answer::Overview>(onboarding.value).overview->value)
                          .overview;
    // The next step is worded as an instruction, "Review your plan", while the current step below
    // keeps the short name "Review".
    EXPECT_EQ(row.next_step.label, "Review your plan");
    EXPECT_EQ(row.current_step.label, "Review");
    // The size is asserted before steps[1] is read, because operator[] does no bounds check.
    ASSERT_EQ(row.steps.size(), 2U);
    EXPECT_EQ(row.steps[1].step.label, "Contacts");
}

TEST_F(IntegrationAnswers, ConfirmationsCarryTheReviewTexts) {
    using Consequences = snapshots::confirmation::Consequences;
    const auto confirmation =
        snapshots::confirmation::ConfirmationIdValue::from_str(task_text).value();
    const snapshots::confirmation::ConfirmationContact grace{
        "Grace Hopper", id<documents::id::ContactId>(contact_text), ContactGroup::Partner,
        documents::people::contact::ContactLifecycle::Active};
    // The target refers to a contact by identifier only, and the fixture never adds that contact
    // to the document. The name therefore cannot be looked up when the row is built.
    const snapshots::confirmation::ConfirmationAction action{
        "Call",
        id<documents::id::ActionId>(call_text),
        documents::work::action_kind::ActionKind::Commitment,
        documents::work::action_kind::Owner::Theirs,
        {documents::people::individual::IndividualId::Contact{
            id<documents::id::ContactId>(contact_text)}},
        ""};
    // One table row: the consequences go in, and the title, button label and destructive flag are
    // expected out. The name appears only in failure messages.
    struct Case {
        const char* name;
        Consequences consequences;
        const char* title;
        const char* confirm;
        bool destructive;
    };
    // Entries 0 and 3 are picked by position further down, so add new cases at the end. The two
    // action deletions differ in their last count and both flags, and that alone moves the title
    // from "Delete “Call” and its history?" to "Delete Task".
    const std::vector<Case> cases{
        {"deactivation",
         {Consequences::ContactDeactivation{grace, {1, 0, 2, 3, 1, 0}}},
         "Make contact inactive?",
         "Make inactive",
         true},
        {"activation",
         {Consequences::ContactActivation{grace, {1}}},
         "Make contact active?",
         "Make active",
         false},
        {"deletion", {Consequences::ContactDeletion{grace, {}}}, "Delete contact?", "Delete", true},
        {"end",
         {Consequences::ActionEnd{action, {1, 1, 0}}},
         "End recurring action?",
         "End",
         false},
        {"deletion with history",
         {Consequences::ActionDeletion{action, {1, 1, 1}, true, true}},
         "Delete “Call” and its history?",
         "Delete",
         true},
        {"deletion",
         {Consequences::ActionDeletion{action, {1, 1, 0}, false, false}},
         "Delete Task",
         "Delete Task",
         true},
    };
    for (const auto& c : cases) {
        // The checks below run once per case from the same source lines, so the trace is what
        // tells a reader which case failed.
        SCOPED_TRACE(c.name);
        const auto row = confirmation::confirmation_row(
            {confirmation, snapshots::confirmation::ConfirmationReason::ImpactChanged,
             c.consequences},
            reader, english);
        EXPECT_EQ(row.confirmation, task_text);
        EXPECT_EQ(row.reason, snapshots::confirmation::ConfirmationReason::ImpactChanged);
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.confirm_label, c.confirm);
        EXPECT_EQ(row.destructive, c.destructive);
    }

    // Built again with the reason Requested, this time to look inside the consequences. The row is
    // kept in a variable because the contact below refers into it.
    const auto deactivation = confirmation::confirmation_row(
        {confirmation, snapshots::confirmation::ConfirmationReason::Requested,
         cases[0].consequences},
        reader, english);
    const auto& contact =
        orvella::get<confirmation::IntegrationConsequencesViewModel::ContactDeactivation>(
            deactivation.consequences.value)
            .contact;
    // The contact snapshot holds only the group, so this label must come from the reader, where
    // Partner was renamed.
    EXPECT_EQ(contact.group.label, "Crew");
    EXPECT_EQ(contact.lifecycle_label, "Active");
    const auto end = confirmation::confirmation_row(
        {confirmation, snapshots::confirmation::ConfirmationReason::Requested,
         cases[3].consequences},
        reader, english);
    // Position 3 is the ActionEnd case. Were the table reordered, this get would ask for a case
    // the row does not hold.
    const auto& target = orvella::get<confirmation::IntegrationConsequencesViewModel::ActionEnd>(
                             end.consequences.value)
                             .action.target;
    // An identifier that the document cannot resolve gets a fallback name, yet the identifier
    // itself is still passed on in the next check.
    EXPECT_EQ(target.name, "Unknown contact");
    EXPECT_EQ(target.contact_id, contact_text);
}

// GoogleTest does not allow TEST and TEST_F in one suite, so this test, which needs no fixture,
// has a suite name of its own.
TEST(IntegrationAnswersLayout, AnswersAreTheirIndexThenTheirPayload) {
    const user::IntegrationUserViewModel ada{
        "Ada", "", "", {avatar::AvatarStatusViewModel::None{}}};
    // An empty text is just its zero count, so last name and context add no characters. The
    // closing index(0) is the None avatar.
    const Bytes ada_bytes =
        concat({text("Ada"), wire::testing::zero_count, wire::testing::zero_count, index(0)});
    // An index takes four bytes, lowest first, so Declined at position 2 is 02 00 00 00. Indexes
    // nest: the blocked answer is 5 for CommandFailed, 10 for Blocked, then 1 for AlreadyInactive.
    // The final map is an eight-byte count of one, the key text, then the answer. Inserting a case
    // ahead of these shifts the numbers.
    wire::testing::expect_layouts({
        layout("done", Answer{Answer::Done{}}, "00 00 00 00"),
        layout("declined", Answer{Answer::Declined{}}, "02 00 00 00"),
        layout("the user edited with a picture on its way", Answer{Answer::UserEdited{ada, true}},
               concat({index(4), ada_bytes, {1}})),
        layout("blocked",
               Answer{Answer::CommandFailed{{Failure::Blocked{
                   orvella::integration::command::ChangeBlocked::AlreadyInactive}}}},
               concat({index(5), index(10), index(1)})),
        layout("outside the calendar",
               Answer{Answer::QueryFailed{
                   orvella::integration::query::QueryFailure::CalendarOutOfRange}},
               concat({index(19), index(2)})),
        layout("one answer under its request",
               IntegrationViewModel{{{task_text, Answer{Answer::Done{}}}}},
               concat({{1, 0, 0, 0, 0, 0, 0, 0}, text(task_text), index(0)})),
    });
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::integration
