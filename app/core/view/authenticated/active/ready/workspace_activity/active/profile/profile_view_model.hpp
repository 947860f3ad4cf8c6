// The body of a person's or a group's profile: the context block, the three lists of upcoming
// work, the heat-map of the days with completed journal entries, and the small summaries of that
// history (the sentiment trend of one person, the latest entries). Each record keeps its fields in
// wire order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/work/reaction.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_summary.hpp"
#include "app/core/view/color.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/prose_text/prose_text.hpp"
#include "app/core/view/icon.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile {

using components::command::Command;
using components::prose_text::ProseTextViewModel;
using documents::work::reaction::Sentiment;

// The written context, or the invitation to write one while it is blank.
struct ContextContent {
    // The invitation's text is plain, without the "more" and "less" captions that prose carries.
    struct Placeholder {
        std::string text;
        friend bool operator==(const Placeholder&, const Placeholder&) = default;
    };
    // Holds the text as it was written, outer white space included.
    struct Prose {
        ProseTextViewModel prose;
        friend bool operator==(const Prose&, const Prose&) = default;
    };
    // Exactly one alternative is present. Their order is the one in which the wire declaration at
    // the end names them.
    Variant<Placeholder, Prose> value;
    friend bool operator==(const ContextContent&, const ContextContent&) = default;
};

// The builder of the section sets help_label and help, so a context made before that step may
// leave both empty.
struct ContextViewModel {
    std::string label;
    ContextContent content;
    // The information button's label and the help it shows.
    std::string help_label;
    // Handed to the section's builder apart from the context and stored here by it.
    std::string help;
    friend bool operator==(const ContextViewModel&, const ContextViewModel&) = default;
};

// Stands in for the whole grid when no completed day lies on or before today.
struct HistoryHeatmapEmptyViewModel {
    std::string message;
    friend bool operator==(const HistoryHeatmapEmptyViewModel&,
                           const HistoryHeatmapEmptyViewModel&) = default;
};

// A month over consecutive week columns; the year only where January starts.
struct HistoryHeatmapSpanViewModel {
    // For columns in December, January and February only the second span has a year.
    std::optional<std::string> year_label;
    // The month's name in the reader's locale.
    std::string label;
    // The number of columns the month spans. The default of 0 is not a span the builder gives out:
    // it starts each one at 1.
    std::uint64_t week_count = 0;
    friend bool operator==(const HistoryHeatmapSpanViewModel&,
                           const HistoryHeatmapSpanViewModel&) = default;
};

// A day within the range on which no entry was completed. It has neither a colour nor a command,
// as there is nothing to open.
struct HistoryHeatmapInactiveDayViewModel {
    // ISO date text.
    std::string date;
    // A full sentence around the localized date, since `date` is ISO text.
    std::string accessibility_label;
    friend bool operator==(const HistoryHeatmapInactiveDayViewModel&,
                           const HistoryHeatmapInactiveDayViewModel&) = default;
};

// A day with completed entries. Sentiment, colour and opacity all come from the same cell, and the
// builder derives them together so that they agree.
struct HistoryHeatmapActiveDayViewModel {
    // ISO date text.
    std::string date;
    // The sign of the day's score, so good and bad entries that cancel out give neutral.
    Sentiment sentiment = Sentiment::Neutral;
    // The day's net sentiment's strength, 0 to 100.
    std::uint8_t intensity = 0;
    // Follows from `sentiment` alone; the strength is carried by opacity_percent.
    color::AppColor color = color::AppColor::SentimentNeutral;
    // The strength to draw with, which can differ from `intensity`: the builder gives 40 for a
    // neutral day and otherwise holds the intensity within 20 to 100.
    std::uint8_t opacity_percent = 0;
    // May be above 1, though the day still links to a single entry.
    std::uint64_t completed_entry_count = 0;
    // The id text of the entry that `open` selects.
    std::string selected_entry_id;
    // Names the date, the number of entries and the sentiment, which the coloured cell alone does
    // not put into words.
    std::string accessibility_label;
    // Opens the day's entry among the completed tasks.
    Command open;
    friend bool operator==(const HistoryHeatmapActiveDayViewModel&,
                           const HistoryHeatmapActiveDayViewModel&) = default;
};

struct HistoryHeatmapDayViewModel {
    // Before the first completed entry or after today, in the first or last column.
    struct Excluded {
        friend bool operator==(const Excluded&, const Excluded&) = default;
    };
    // In range but without a completed entry, unlike Excluded, which is out of range and has no
    // date or label.
    struct Inactive {
        HistoryHeatmapInactiveDayViewModel day;
        friend bool operator==(const Inactive&, const Inactive&) = default;
    };
    struct Active {
        HistoryHeatmapActiveDayViewModel day;
        friend bool operator==(const Active&, const Active&) = default;
    };
    // Excluded carries no data, yet it must be present as a cell to keep the weekday rows aligned.
    Variant<Excluded, Inactive, Active> value;
    friend bool operator==(const HistoryHeatmapDayViewModel&,
                           const HistoryHeatmapDayViewModel&) = default;
};

// One list per weekday, one cell per week column, oldest first; all seven of one length.
struct HistoryHeatmapGridViewModel {
    // The week counts of the spans follow one another from the first column, so a span's place is
    // the sum of the counts before it: spans of 2, 4 and 3 start at columns 0, 2 and 6.
    std::vector<HistoryHeatmapSpanViewModel> months;
    std::vector<HistoryHeatmapDayViewModel> sundays;
    // Only Monday, Wednesday and Friday have a label. Each stands just before the row it names,
    // and moving it would change the wire order.
    std::string monday_label;
    std::vector<HistoryHeatmapDayViewModel> mondays;
    std::vector<HistoryHeatmapDayViewModel> tuesdays;
    std::string wednesday_label;
    std::vector<HistoryHeatmapDayViewModel> wednesdays;
    std::vector<HistoryHeatmapDayViewModel> thursdays;
    std::string friday_label;
    std::vector<HistoryHeatmapDayViewModel> fridays;
    std::vector<HistoryHeatmapDayViewModel> saturdays;
    friend bool operator==(const HistoryHeatmapGridViewModel&,
                           const HistoryHeatmapGridViewModel&) = default;
};

// Either the message or a grid, so a reader need not take a grid without columns for an empty
// history.
struct HistoryHeatmapViewModel {
    struct Empty {
        HistoryHeatmapEmptyViewModel empty;
        friend bool operator==(const Empty&, const Empty&) = default;
    };
    // The builder makes this only with at least one active day, so the grid has at least one
    // column.
    struct Populated {
        HistoryHeatmapGridViewModel grid;
        friend bool operator==(const Populated&, const Populated&) = default;
    };
    // The wire declaration names the alternatives in this order.
    Variant<Empty, Populated> value;
    friend bool operator==(const HistoryHeatmapViewModel&,
                           const HistoryHeatmapViewModel&) = default;
};

// How one person's completed entries felt, counted by sentiment.
struct SentimentTrendViewModel {
    // The counts stop at the largest value rather than wrapping.
    std::uint64_t negative = 0;
    // The builder sets none of the three colours, so these defaults are what the reader gets.
    color::AppColor negative_color = color::AppColor::SentimentNegative;
    std::uint64_t neutral = 0;
    color::AppColor neutral_color = color::AppColor::SentimentNeutral;
    std::uint64_t positive = 0;
    color::AppColor positive_color = color::AppColor::SentimentPositive;
    // Carries the three counts as one sentence and so has to be made after counting.
    std::string accessibility_label;
    friend bool operator==(const SentimentTrendViewModel&,
                           const SentimentTrendViewModel&) = default;
};

// One completed entry as a card. The texts come already localized, and the icons and colours are
// chosen by the builder, so the reader has no rules to apply.
struct RecentJournalEntryViewModel {
    // The entry id as text, which also breaks ties when entries were completed at the same time.
    std::string id;
    Command open;
    std::string title;
    std::string kind_label;
    // Icon and colour both follow the entry's kind, not its sentiment, which has its own pair
    // below.
    icon::AppIcon icon = icon::AppIcon::Event;
    color::AppColor color = color::AppColor::Event;
    // The entry's day in the time zone given to the builder, so one entry can show different days
    // in different zones.
    std::string date_label;
    std::string observations_label;
    // Present even when the entry has no observations; the prose text is then empty.
    ProseTextViewModel observations;
    std::string sentiment_label;
    // Neutral also for an entry without a sentiment, so the two cannot be told apart here.
    Sentiment sentiment = Sentiment::Neutral;
    color::AppColor sentiment_color = color::AppColor::SentimentNeutral;
    icon::AppIcon sentiment_icon = icon::AppIcon::SentimentNeutral;
    // The name of the sentiment itself, while sentiment_label is the caption beside it.
    std::string sentiment_value_label;
    std::string comments_label;
    ProseTextViewModel comments;
    std::string accessibility_label;
    friend bool operator==(const RecentJournalEntryViewModel&,
                           const RecentJournalEntryViewModel&) = default;
};

// The builder fills this by position, so a field added, removed or moved here needs the same
// change there. The three lists of work repeat one pattern: title, icon, colour, empty message,
// tasks.
struct ProfileSectionViewModel {
    ContextViewModel context;
    std::string upcoming_title;
    // Leads to the open tasks of the same people scope, under the same title as upcoming_title.
    Command open_upcoming;
    std::string events_title;
    icon::AppIcon events_icon = icon::AppIcon::Event;
    color::AppColor events_color = color::AppColor::Event;
    // Set whether or not the list has tasks; the same holds for the other two lists.
    std::string events_empty_message;
    std::vector<task_summaries::tasks::TaskSummaryViewModel> upcoming_events;
    std::string commitments_title;
    icon::AppIcon commitments_icon = icon::AppIcon::Commitment;
    color::AppColor commitments_color = color::AppColor::Commitment;
    std::string commitments_empty_message;
    std::vector<task_summaries::tasks::TaskSummaryViewModel> upcoming_commitments;
    std::string schedule_title;
    icon::AppIcon schedule_icon = icon::AppIcon::Schedule;
    color::AppColor schedule_color = color::AppColor::Schedule;
    std::string schedule_empty_message;
    std::vector<task_summaries::tasks::TaskSummaryViewModel> schedule_tasks;
    // Whether the task rows name the person each task is for (a group's profile).
    bool shows_task_targets = false;
    std::string history_title;
    // Leads to the completed tasks, where `open_upcoming` leads to the open ones.
    Command open_history;
    HistoryHeatmapViewModel history;
    friend bool operator==(const ProfileSectionViewModel&,
                           const ProfileSectionViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile

// These macros stand outside the namespace and so take full names. The number is the count of
// alternatives, and the names follow the order in the Variant: a new alternative needs a change of
// both.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::ContextContent,
                     "ContextContent", 2, placeholder, prose);
// The names run in the order Excluded, Inactive, Active; swapping two would label one kind of day
// as another.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::HistoryHeatmapDayViewModel,
                     "HistoryHeatmapDayViewModel", 3, excluded, inactive, active);
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::HistoryHeatmapViewModel,
                     "HistoryHeatmapViewModel", 2, empty, populated);
// Each record at namespace level has a declaration from here on, and the alternatives nested in a
// variant have none of their own. A new record sent over the wire needs a line here too.
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::ContextContent);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::ContextViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::HistoryHeatmapEmptyViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::HistoryHeatmapSpanViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::HistoryHeatmapInactiveDayViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::HistoryHeatmapActiveDayViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::HistoryHeatmapDayViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::HistoryHeatmapGridViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::HistoryHeatmapViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::SentimentTrendViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::RecentJournalEntryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         profile::ProfileSectionViewModel);
