// The profile's heat-map, sentiment trend and recent journal entries built from hand-made
// history, and the individual and group screens of a small workspace with the move rules of the
// active workspace applied, in English.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/profile/history.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_builders.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
namespace {

namespace model_active = ::orvella::workspace_activity::active;
namespace screens = ::orvella::workspace_activity::screens;
using documents::id::ContactId;
using documents::id::EntryId;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using documents::work::action_kind::ActionKind;
using localization::Locale;
using profile::HistoryHeatmapDayViewModel;
using profile::HistoryHeatmapViewModel;
using profile::PeopleScope;
using profile::Sentiment;
using temporal::date::Date;

// Unwraps the result of from_ymd at once, so only dates that exist in the calendar belong here.
Date day(int year, unsigned month, unsigned day_of_month) {
    return Date::from_ymd(year, month, day_of_month).value();
}

// Takes the score as given and derives the last field as its magnitude, so -10 is stored with 10
// and 33 with 33. The cast to eight bits holds magnitudes up to 255. A new entry id is generated
// on each call, so two cells with equal arguments still differ.
domain::profile::HistoryHeatmapCell cell(Date date, std::int16_t score, std::uint64_t count = 1) {
    return {count, EntryId::generate(), date, score,
            static_cast<std::uint8_t>(score < 0 ? -score : score)};
}

// Returns a reference into the heatmap passed in, so the caller must keep that heatmap in a named
// variable; a temporary would be gone after the statement. It expects the Populated alternative
// and is not meant for the empty message.
const profile::HistoryHeatmapGridViewModel& grid_of(const HistoryHeatmapViewModel& heatmap) {
    return orvella::get<HistoryHeatmapViewModel::Populated>(heatmap.value).grid;
}

// "x" excluded, "." inactive, "+" "0" "-" active by sentiment; one text per weekday row.
std::vector<std::string> drawn(const profile::HistoryHeatmapGridViewModel& grid) {
    std::vector<std::string> rows;
    // The rows are listed Sunday first, so index 0 of the result is Sunday and index 6 is
    // Saturday. Expected texts must follow the same order. Within a row each character is one
    // week, the oldest on the left.
    for (const auto* row : {&grid.sundays, &grid.mondays, &grid.tuesdays, &grid.wednesdays,
                            &grid.thursdays, &grid.fridays, &grid.saturdays}) {
        std::string text;
        for (const auto& cell_view : *row) {
            // Each handler returns a plain char, which gives the visit a single result type and
            // lets the mark be appended directly. A new alternative in the day view model needs
            // its own handler and mark here.
            text +=
                orvella::visit(Overloaded{
                                   [](const HistoryHeatmapDayViewModel::Excluded&) { return 'x'; },
                                   [](const HistoryHeatmapDayViewModel::Inactive&) { return '.'; },
                                   [](const HistoryHeatmapDayViewModel::Active& active) {
                                       const auto sentiment = active.day.sentiment;
                                       return sentiment == Sentiment::Positive   ? '+'
                                              : sentiment == Sentiment::Negative ? '-'
                                                                                 : '0';
                                   },
                               },
                               cell_view.value);
        }
        rows.push_back(text);
    }
    return rows;
}

const PeopleScope kMe{PeopleScope::Me{}};
// In UTC the instants built by history_entry fall on the same calendar day as the entry's date
// field, so an expected "Mar 2, 2026" holds whichever of the two a label is made from.
const temporal::timezone::Timezone kUtc = temporal::timezone::Timezone::utc();

// The only cell lies one day after today, 5 March against 4 March. Future cells don't count as
// history, so the result is the Empty alternative with its message and not a grid of blank days.
TEST(HistoryHeatmap, OnlyFutureCellsGiveTheEmptyMessage) {
    const domain::profile::HistoryHeatmapSnapshot snapshot{{cell(day(2026, 3, 5), 50)}};
    const auto heatmap =
        profile::history_heatmap_view_model(snapshot, day(2026, 3, 4), kMe, Locale::English);
    EXPECT_EQ(
        heatmap,
        (HistoryHeatmapViewModel{HistoryHeatmapViewModel::Empty{{"No completed history yet."}}}));
}

// The grid has three Sunday-to-Saturday columns, starting on 1, 8 and 15 March. Days before the
// first entry and days after today are excluded, while days between them without a cell are
// inactive.
TEST(HistoryHeatmap, ColumnsRunFromTheFirstEntrysWeekToTodays) {
    // 2026-03-04 is a Wednesday, 2026-03-19 a Thursday.
    const domain::profile::HistoryHeatmapSnapshot snapshot{
        {cell(day(2026, 3, 4), 33, 3), cell(day(2026, 3, 9), 0, 2), cell(day(2026, 3, 19), -10),
         cell(day(2026, 3, 20), 100)}};
    const auto heatmap =
        profile::history_heatmap_view_model(snapshot, day(2026, 3, 19), kMe, Locale::English);
    const auto& grid = grid_of(heatmap);
    // Read by column: the first has x for 1 to 3 March, then + on Wednesday the 4th. The second
    // has 0 on Monday the 9th. The third has - on Thursday the 19th and x for the two days after
    // it. The cell for the 20th has a score of 100 but is still drawn as x, because it is later
    // than today.
    EXPECT_EQ(drawn(grid),
              (std::vector<std::string>{"x..", "x0.", "x..", "+..", "..-", "..x", "..x"}));
    ASSERT_EQ(grid.months.size(), 1U);
    // All three columns belong to March, so there is one span of width 3, and it carries no year.
    EXPECT_EQ(grid.months[0], (profile::HistoryHeatmapSpanViewModel{std::nullopt, "Mar", 3}));
    EXPECT_EQ(grid.monday_label, "M");
    EXPECT_EQ(grid.wednesday_label, "W");
    EXPECT_EQ(grid.friday_label, "F");

    struct Case {
        const char* name;
        // A reference into the grid, so the heatmap above must outlive the table of cases.
        const HistoryHeatmapDayViewModel& cell_view;
        Sentiment sentiment;
        std::uint8_t intensity;
        std::uint8_t opacity;
        color::AppColor color;
    };
    // The scores come straight from the cells above; nothing here computes them from the entries
    // the row names describe. Opacity equals intensity at 33, is raised to 20 when the intensity
    // is only 10, and is 40 for the neutral day although its intensity is 0.
    const Case cases[] = {
        {"TwoPositiveOfThree", grid.wednesdays[0], Sentiment::Positive, 33, 33,
         color::AppColor::SentimentPositive},
        {"OnePositiveOneNegative", grid.mondays[1], Sentiment::Neutral, 0, 40,
         color::AppColor::SentimentNeutral},
        {"OneNegativeOfTenIsRaisedToTheFloor", grid.thursdays[2], Sentiment::Negative, 10, 20,
         color::AppColor::SentimentNegative},
    };
    for (const auto& row : cases) {
        // Names the failing row in the output, since the same expectations run for every case.
        SCOPED_TRACE(row.name);
        const auto& active =
            orvella::get<HistoryHeatmapDayViewModel::Active>(row.cell_view.value).day;
        EXPECT_EQ(active.sentiment, row.sentiment);
        EXPECT_EQ(active.intensity, row.intensity);
        EXPECT_EQ(active.opacity_percent, row.opacity);
        EXPECT_EQ(active.color, row.color);
        EXPECT_EQ(active.open.action, components::command::CommandAction::NavigateTasks);
    }
    const auto& first = orvella::get<HistoryHeatmapDayViewModel::Active>(grid.wednesdays[0].value);
    // The date field keeps the year-month-day form, while the accessibility text and the command
    // label use the written English form of the same day.
    EXPECT_EQ(first.day.date, "2026-03-04");
    EXPECT_EQ(first.day.completed_entry_count, 3U);
    EXPECT_EQ(first.day.accessibility_label,
              "Mar 4, 2026. Completed entries: 3. Sentiment: Positive.");
    EXPECT_EQ(first.day.open.label, "Mar 4, 2026");
    // Thursday 5 March lies inside the range but has no cell. It still gets a label of its own
    // that says nothing was completed, unlike an excluded day, which drawn() marks with x.
    EXPECT_EQ(orvella::get<HistoryHeatmapDayViewModel::Inactive>(grid.thursdays[0].value)
                  .day.accessibility_label,
              "Mar 5, 2026. No completed entries.");
}

TEST(HistoryHeatmap, MonthsSpanTheirColumnsAndJanuaryCarriesTheYear) {
    // From Wednesday 2025-12-17 to Tuesday 2026-02-03: the week of 28 Dec to 3 Jan is January's,
    // and the current week is February's by today.
    const domain::profile::HistoryHeatmapSnapshot snapshot{{cell(day(2025, 12, 17), 100)}};
    const auto heatmap =
        profile::history_heatmap_view_model(snapshot, day(2026, 2, 3), kMe, Locale::English);
    const auto& grid = grid_of(heatmap);
    // The columns start on 14, 21 and 28 December, 4, 11, 18 and 25 January, and 1 February. The
    // first two count for December, the next five for January and the last for February, so the
    // widths 2, 5 and 1 add up to the 8 columns checked below. Only the January span has its year
    // filled in.
    EXPECT_EQ(grid.months,
              (std::vector<profile::HistoryHeatmapSpanViewModel>{
                  {std::nullopt, "Dec", 2}, {"2026", "Jan", 5}, {std::nullopt, "Feb", 1}}));
    EXPECT_EQ(grid.sundays.size(), 8U);
    // All weekday rows must be as long as the Sunday row, because one index has to mean the same
    // week in each of them. Excluded days therefore fill their place and are not left out.
    for (const auto* row : {&grid.mondays, &grid.tuesdays, &grid.wednesdays, &grid.thursdays,
                            &grid.fridays, &grid.saturdays}) {
        EXPECT_EQ(row->size(), grid.sundays.size());
    }
}

// 1 March 2026 is a Sunday and 14 March a Saturday. The first entry opens its week and today
// closes its own, so two full columns remain with nothing to exclude at either end.
TEST(HistoryHeatmap, SundayToSaturdayHasNoExcludedDay) {
    const domain::profile::HistoryHeatmapSnapshot snapshot{{cell(day(2026, 3, 1), 100)}};
    const auto heatmap =
        profile::history_heatmap_view_model(snapshot, day(2026, 3, 14), kMe, Locale::English);
    for (const auto& row : drawn(grid_of(heatmap))) {
        EXPECT_EQ(row.find('x'), std::string::npos) << row;
    }
}

// Makes an entry dated 2 March 2026 whose kind is Event. Passing nullopt as completed_at leaves
// the entry open, and passing nullopt as sentiment leaves it unrated; the tests below rely on
// both.
domain::profile::HistoryEntrySnapshot history_entry(std::string title, IndividualId target,
                                                    std::optional<Sentiment> sentiment,
                                                    std::optional<std::uint64_t> completed_at) {
    // Seconds into the entry's own day: the work was done on its date.
    std::optional<temporal::time::Instant> completed;
    if (completed_at) {
        // Turns the days since the epoch into seconds, so a completed_at of 10 becomes ten seconds
        // after midnight UTC on 2 March. Values need to stay below 86400, or the instant would
        // leave the entry's date.
        const auto midnight = std::chrono::duration_cast<std::chrono::seconds>(
            day(2026, 3, 2).sys_days().time_since_epoch());
        completed = temporal::time::Instant{
            static_cast<std::uint64_t>(midnight.count()) + *completed_at, 0};
    }
    // The fields are filled by position, so this list must follow the order in which the snapshot
    // declares them. The three ids are generated anew for each entry.
    domain::profile::HistoryEntrySnapshot entry{completed,
                                                std::move(title),
                                                std::nullopt,
                                                std::nullopt,
                                                EntryId::generate(),
                                                documents::id::OccurrenceId::generate(),
                                                documents::id::ActionId::generate(),
                                                std::move(target),
                                                ActionKind::Event,
                                                sentiment,
                                                day(2026, 3, 2)};
    return entry;
}

// Of the six entries only a, b and c count for Ann. Entry d was never completed, e belongs to Bob
// and f to the user. Entry b has no sentiment and is counted as neutral, which gives one of each.
TEST(SentimentTrend, CountsTheIndividualsCompletedEntriesOnly) {
    const auto ann = IndividualId::contact(ContactId::generate());
    const auto bob = IndividualId::contact(ContactId::generate());
    const domain::profile::HistorySnapshot history{{
        history_entry("a", ann, Sentiment::Positive, 10),
        history_entry("b", ann, std::nullopt, 11),
        history_entry("c", ann, Sentiment::Negative, 12),
        history_entry("d", ann, Sentiment::Positive, std::nullopt),
        history_entry("e", bob, Sentiment::Negative, 13),
        history_entry("f", IndividualId::user(), Sentiment::Negative, 14),
    }};
    const auto trend = profile::sentiment_trend_view_model(history, ann, Locale::English);
    // The view model lists its counts from negative to positive, whereas the text names the
    // positive count first.
    EXPECT_EQ(trend, (profile::SentimentTrendViewModel{
                         1, color::AppColor::SentimentNegative, 1,
                         color::AppColor::SentimentNeutral, 1, color::AppColor::SentimentPositive,
                         "Sentiment: 1 positive, 1 neutral, 1 negative."}));
    // With no history at all the trend is still built, and its text spells out three zeros.
    EXPECT_EQ(profile::sentiment_trend_view_model({}, ann, Locale::English).accessibility_label,
              "Sentiment: 0 positive, 0 neutral, 0 negative.");
}

TEST(RecentJournalEntries, TheLatestThreeCompletedWithTiesByIdText) {
    auto same_time_a = history_entry("tie one", IndividualId::user(), std::nullopt, 50);
    auto same_time_b = history_entry("tie two", IndividualId::user(), Sentiment::Positive, 50);
    // Generated ids come in no fixed order, so the two tied entries are arranged here until
    // same_time_a has the smaller id text. The name and sentiment move together with the id, which
    // keeps "tie one" the entry without a sentiment whichever variable it ends up in.
    if (domain_identifiers::EntryIdValue::from(same_time_b.entry_id).as_str() <
        domain_identifiers::EntryIdValue::from(same_time_a.entry_id).as_str()) {
        std::swap(same_time_a.name, same_time_b.name);
        std::swap(same_time_a.entry_id, same_time_b.entry_id);
        std::swap(same_time_a.sentiment, same_time_b.sentiment);
    }
    auto commitment = history_entry("latest", IndividualId::user(), Sentiment::Negative, 90);
    // The helper sets each entry's kind to Event, so the kind is replaced afterwards to get a card
    // with the Commitment label, icon and colour.
    commitment.kind = ActionKind::Commitment;
    // The entries are not in the expected order: the oldest comes first and same_time_b stands
    // before same_time_a. A result that kept the input order would fail the checks below.
    const domain::profile::HistorySnapshot history{{
        history_entry("oldest", IndividualId::user(), Sentiment::Positive, 10),
        same_time_b,
        history_entry("open", IndividualId::user(), Sentiment::Positive, std::nullopt),
        commitment,
        same_time_a,
    }};
    const auto cards =
        profile::recent_journal_entries_view_model(history, kMe, kUtc, Locale::English);
    // Four entries are completed, at 90, 50, 50 and 10 seconds. The three latest stay, "oldest"
    // drops out, and "open" never takes a place because it has no completion time.
    ASSERT_EQ(cards.size(), 3U);
    EXPECT_EQ(cards[0].title, "latest");
    EXPECT_EQ(cards[0].kind_label, "Commitment");
    EXPECT_EQ(cards[0].icon, icon::AppIcon::Commitment);
    EXPECT_EQ(cards[0].color, color::AppColor::Commitment);
    // Both were completed at second 50, so the smaller id text decides and same_time_a comes
    // first.
    EXPECT_EQ(cards[1].title, same_time_a.name);
    EXPECT_EQ(cards[2].title, same_time_b.name);
    // The swap above may have moved the unrated entry, so its card is found by looking at the
    // sentiment: if same_time_a has one, the unrated entry is same_time_b on the last card.
    const auto& no_sentiment = same_time_a.sentiment ? cards[2] : cards[1];
    // A missing sentiment is shown as Neutral, with the label and icon of that value, and not left
    // blank on the card.
    EXPECT_EQ(no_sentiment.sentiment, Sentiment::Neutral);
    EXPECT_EQ(no_sentiment.sentiment_value_label, "Neutral");
    EXPECT_EQ(no_sentiment.sentiment_icon, icon::AppIcon::SentimentNeutral);
    // An entry without observations gives an empty text, yet the expansion policy with its two
    // labels is present all the same.
    EXPECT_EQ(cards[0].observations.text, "");
    EXPECT_EQ(cards[0].observations.policy,
              (components::prose_text::ExpansionPolicy{
                  components::prose_text::ExpansionPolicy::Expandable{"more", "less"}}));
    EXPECT_EQ(cards[0].accessibility_label,
              "Commitment: latest. Mar 2, 2026. Sentiment: Negative.");
    // A history with only open entries gives an empty list of cards, not a placeholder card.
    EXPECT_TRUE(profile::recent_journal_entries_view_model(
                    {{history_entry("open", IndividualId::user(), std::nullopt, std::nullopt)}},
                    kMe, kUtc, Locale::English)
                    .empty());
}

TEST(ContextContent, BlankTextShowsThePlaceholderAndProseKeepsItsSpaces) {
    using profile::ContextContent;
    // Spaces, a newline and a tab count as blank just like the empty string, and both give the
    // placeholder text passed by the caller. Whitespace matters only for that decision; the prose
    // case below keeps its outer spaces.
    for (const std::string blank : {"", "  \n\t "}) {
        EXPECT_EQ(profile::context_content(blank, "Write", Locale::English),
                  (ContextContent{ContextContent::Placeholder{"Write"}}));
    }
    const auto prose = profile::context_content(" Met at work ", "Write", Locale::English);
    EXPECT_EQ(orvella::get<ContextContent::Prose>(prose.value).prose.text, " Met at work ");
}

// Ada with Grace in align and Alan, inactive, in partner; align's context is blank.
struct SmallWorkspace {
    // Built in a lambda that runs at once, because the user's context and the partner name are
    // assigned after the document is created. "Partners" is the name that later tests expect in
    // the group title and in "Move to Partners".
    documents::workspace::WorkspaceDocument document = [] {
        auto made = documents::workspace::WorkspaceDocument::for_new_user(
            "Ada", "Lovelace", {std::string(""), "Work together", "", ""});
        made.user_context = "Build engines";
        made.partner_name = "Partners";
        return made;
    }();
    // The ids are members so that tests can refer to a contact later through small.grace. They are
    // initialised before the constructor body runs, which uses them as keys.
    ContactId grace = ContactId::generate();
    ContactId alan = ContactId::generate();

    SmallWorkspace() {
        // Grace's context is two spaces and not empty, so her screen shows the placeholder only if
        // whitespace is treated as blank.
        document.contacts[grace] = {"Grace",
                                    "Hopper",
                                    ContactGroup::Align,
                                    documents::people::contact::ContactLifecycle::Active,
                                    "  ",
                                    std::nullopt};
        document.contacts[alan] = {"Alan",
                                   "Turing",
                                   ContactGroup::Partner,
                                   documents::people::contact::ContactLifecycle::Inactive,
                                   "Codes",
                                   std::nullopt};
    }
};

// Renders one screen of the small workspace from a newly made activity state, so no navigation,
// candidate or workflow carries over between calls. The screen view model is returned by value and
// can be inspected after the local reader and workspace are gone.
ActiveWorkspaceScreenViewModel shown(const SmallWorkspace& small, screens::Screen screen,
                                     bool workflow_open,
                                     std::optional<model_active::MoveCandidate> candidate) {
    const domain::workspace::WorkspaceReader reader(small.document);
    model_active::ActiveWorkspace workspace;
    // The stack holds just this one screen, which makes it the one on display.
    workspace.navigation.screens = {std::move(screen)};
    workspace.move_candidate = std::move(candidate);
    if (workflow_open) {
        // Editing the user serves as the open workflow. The tests that ask for one check only what
        // it disables on the screen behind it, not the form itself.
        workspace.workflow =
            ::orvella::workspace_activity::workflows::WorkspaceActivityWorkflow::edit_user(reader);
    }
    const avatar::WorkspaceAvatarStatuses avatars;
    // Today is a fixed date, so the results don't depend on the day the tests run.
    return active_workspace_view_model(workspace, reader, {}, avatars, day(2026, 3, 2),
                                       Locale::English)
        .screen;
}

screens::Screen individual_on_stack(IndividualId individual) {
    return screens::Screen{screens::Screen::Individual{{std::move(individual)}}};
}

screens::Screen group_on_stack(ContactGroup group) {
    return screens::Screen{screens::Screen::Group{{group}}};
}

TEST(IndividualScreen, TheUserHasNoContactParts) {
    const SmallWorkspace small;
    const auto screen =
        shown(small, individual_on_stack(IndividualId::user()), false, std::nullopt);
    const auto& user =
        *orvella::get<ActiveWorkspaceScreenViewModel::Individual>(screen.value).individual;
    EXPECT_EQ(user.kind, task_summaries::target::TargetKindViewModel::User);
    EXPECT_EQ(user.name, "Ada Lovelace");
    // These parts belong to contacts only. They are joined in one condition, so a single one that
    // is present fails the check.
    EXPECT_FALSE(user.id || user.group || user.open_group || user.group_info ||
                 user.delete_command || user.lifecycle || user.lifecycle_command ||
                 user.move_group_commands);
    EXPECT_EQ(user.profile.context.label, "Context");
    EXPECT_EQ(user.profile.context.help,
              "Capture the direction you are heading and what matters most now.");
    EXPECT_EQ(user.profile.context.help_label, "About Context");
    EXPECT_FALSE(user.profile.shows_task_targets);
    EXPECT_EQ(user.recent_entries_title, "Recent entries");
}

// Runs the same checks with and without an open workflow. Names, group and lifecycle must not
// change between the two; only the enabled state of the move commands may.
TEST(IndividualScreen, AContactFromTheReader) {
    const SmallWorkspace small;
    for (const bool workflow_open : {false, true}) {
        SCOPED_TRACE(workflow_open);
        const auto screen = shown(small, individual_on_stack(IndividualId::contact(small.grace)),
                                  workflow_open, std::nullopt);
        const auto& grace =
            *orvella::get<ActiveWorkspaceScreenViewModel::Individual>(screen.value).individual;
        EXPECT_EQ(grace.name, "Grace Hopper");
        // Stops the test here if either part is absent, since both are dereferenced on the lines
        // that follow.
        ASSERT_TRUE(grace.group && grace.open_group);
        EXPECT_EQ(grace.group->name, "Align");
        EXPECT_EQ(grace.open_group->label, "Align");
        EXPECT_FALSE(grace.group_info);
        EXPECT_EQ(grace.profile.context.content,
                  (profile::ContextContent{profile::ContextContent::Placeholder{
                      "Why is this person important to your work?"}}));
        ASSERT_TRUE(grace.lifecycle);
        EXPECT_EQ(grace.lifecycle->label, "Active");
        // An active contact shows its lifecycle as a label, but no command to change it is
        // offered.
        EXPECT_FALSE(grace.lifecycle_command);
        ASSERT_TRUE(grace.move_group_commands);
        std::vector<std::string> labels;
        for (const auto& command : *grace.move_group_commands) {
            labels.push_back(command.label);
            // An open workflow disables the move commands but leaves them in the list, so the
            // labels below are the same in both rounds.
            EXPECT_EQ(command.enabled, !workflow_open);
        }
        // Grace is in align, so her own group is left out and the other three follow in their
        // usual order.
        EXPECT_EQ(labels, (std::vector<std::string>{"Move to Partners", "Move to Guide",
                                                    "Move to Network"}));
    }
}

TEST(IndividualScreen, AMissingContactIsUnknown) {
    const SmallWorkspace small;
    const auto screen =
        shown(small, individual_on_stack(IndividualId::contact(ContactId::generate())), false,
              std::nullopt);
    const auto& missing =
        *orvella::get<ActiveWorkspaceScreenViewModel::Individual>(screen.value).individual;
    EXPECT_EQ(missing.name, "Unknown contact");
    EXPECT_FALSE(missing.group || missing.open_group || missing.lifecycle ||
                 missing.move_group_commands);
}

TEST(GroupScreen, MembersOrEmptyStateWithTheMoveTarget) {
    const SmallWorkspace small;
    const auto align = shown(small, group_on_stack(ContactGroup::Align), false, std::nullopt);
    const auto& populated = *orvella::get<ActiveWorkspaceScreenViewModel::Group>(align.value).group;
    EXPECT_EQ(populated.contact_count, 1U);
    // The label uses the singular for one member; the partner screen below has "0 people" for
    // none.
    EXPECT_EQ(populated.contact_count_label, "1 person");
    using Content = group_screen_content_view_model::GroupScreenContentViewModel;
    const auto& members = orvella::get<Content::Populated>(populated.content.value);
    EXPECT_EQ(members.contacts_label, "People");
    ASSERT_EQ(members.contacts.size(), 1U);
    EXPECT_EQ(members.contacts[0].name, "Grace Hopper");
    EXPECT_EQ(members.contacts[0].open.label, "Grace Hopper");
    EXPECT_FALSE(members.contacts[0].open.icon);
    // No history is supplied for Grace, so the sentiment part of her label reports zeros.
    EXPECT_EQ(members.contacts[0].accessibility_label,
              "Grace Hopper. Sentiment: 0 positive, 0 neutral, 0 negative.");
    EXPECT_TRUE(members.profile->shows_task_targets);
    // The group can take a drop although nothing is being dragged; only the candidate is absent.
    EXPECT_TRUE(populated.move_target.enabled);
    EXPECT_FALSE(populated.move_target.candidate);

    // Alan is inactive: partner lists nobody; a drag of Grace onto it is a ready candidate,
    // and with a workflow open the candidate stays but cannot move.
    for (const bool workflow_open : {false, true}) {
        SCOPED_TRACE(workflow_open);
        const auto partner = shown(small, group_on_stack(ContactGroup::Partner), workflow_open,
                                   model_active::MoveCandidate{ContactGroup::Partner, small.grace});
        const auto& empty =
            *orvella::get<ActiveWorkspaceScreenViewModel::Group>(partner.value).group;
        EXPECT_EQ(empty.group.name, "Partners");
        EXPECT_EQ(empty.contact_count_label, "0 people");
        // Alan is stored in partner but is inactive, so the content is the Empty alternative, with
        // a message and a command to add someone.
        const auto& state = orvella::get<Content::Empty>(empty.content.value);
        EXPECT_EQ(state.empty_state->message, "No active contacts in this group.");
        EXPECT_EQ(state.empty_state->add_contact.label, "Add Someone");
        EXPECT_EQ(state.empty_state->add_contact.enabled, !workflow_open);
        EXPECT_EQ(state.context->help,
                  "Capture what brings this group together and the outcome you want.");
        EXPECT_EQ(empty.move_target.enabled, !workflow_open);
        // The candidate must be there in both rounds. An open workflow only clears can_move and
        // disables the command.
        ASSERT_TRUE(empty.move_target.candidate);
        EXPECT_EQ(empty.move_target.candidate->contact_id,
                  domain_identifiers::ContactIdValue::from(small.grace).as_str());
        EXPECT_EQ(empty.move_target.candidate->can_move, !workflow_open);
        EXPECT_EQ(empty.move_target.candidate->move_contact.label, "Move to Partners");
        EXPECT_EQ(empty.move_target.candidate->move_contact.enabled, !workflow_open);
    }
    // Grace is being dragged onto partner while the guide screen is shown. A candidate appears
    // only on the screen of the group it is aimed at, so guide has none.
    const auto elsewhere = shown(small, group_on_stack(ContactGroup::Guide), false,
                                 model_active::MoveCandidate{ContactGroup::Partner, small.grace});
    EXPECT_FALSE(orvella::get<ActiveWorkspaceScreenViewModel::Group>(elsewhere.value)
                     .group->move_target.candidate);
    // Here the candidate aims at align, the group Grace is already in, and carries true as its
    // third value. It still appears on the screen, but it cannot move even though no workflow is
    // open.
    const auto rejected =
        shown(small, group_on_stack(ContactGroup::Align), false,
              model_active::MoveCandidate{ContactGroup::Align, small.grace, true});
    EXPECT_FALSE(orvella::get<ActiveWorkspaceScreenViewModel::Group>(rejected.value)
                     .group->move_target.candidate->can_move);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
