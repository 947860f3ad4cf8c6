/*
 * Turns a snapshot's day cells into a calendar grid with one row per weekday and one column per
 * week, or into an empty message when no cell is usable. history_heatmap_view_model first indexes
 * the cells by date, then walks the days from the first column's Sunday to the last column's
 * Saturday, and last walks the same columns by their Saturdays to group them under months. Both
 * walks use the same start and end, so the month spans cover the same columns as the rows. The
 * days share one set of looked-up texts.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "app/core/domain/profile/history.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/strings/catalog/placeholders.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_builders.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/tasks_link.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/date/date_format.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile {

namespace {

using components::catalog_text;
using domain::profile::HistoryHeatmapCell;
using temporal::date::Date;

// Only the sign counts: -3 is negative, 0 neutral and 1 positive.
Sentiment day_sentiment(std::int16_t score) {
    if (score < 0) {
        return Sentiment::Negative;
    }
    return score > 0 ? Sentiment::Positive : Sentiment::Neutral;
}

color::AppColor day_color(Sentiment sentiment) {
    switch (sentiment) {
        case Sentiment::Negative:
            return color::AppColor::SentimentNegative;
        case Sentiment::Positive:
            return color::AppColor::SentimentPositive;
        // Neutral leaves the switch for the return below it, so every path returns a colour.
        case Sentiment::Neutral:
            break;
    }
    return color::AppColor::SentimentNeutral;
}

// The texts the days of one render share, looked up once instead of once a day: the patterns of
// the days' descriptions and the sentiments' names.
struct HeatmapDayTexts {
    std::string active_day;
    std::string inactive_day;
    // Held as negative, neutral, positive; sentiment() reads them by fixed index, so the two must
    // change together.
    std::array<std::string, 3> sentiments;

    explicit HeatmapDayTexts(localization::Locale locale)
        : active_day(catalog_text("active.profile.history_active_day", locale)),
          inactive_day(catalog_text("active.profile.history_inactive_day", locale)),
          sentiments{task_summaries::sentiment_label(Sentiment::Negative, locale),
                     task_summaries::sentiment_label(Sentiment::Neutral, locale),
                     task_summaries::sentiment_label(Sentiment::Positive, locale)} {}

    // The reference points into this object and must not outlive it.
    const std::string& sentiment(Sentiment sentiment) const {
        switch (sentiment) {
            case Sentiment::Negative:
                return sentiments[0];
            case Sentiment::Positive:
                return sentiments[2];
            case Sentiment::Neutral:
                break;
        }
        return sentiments[1];
    }
};

HistoryHeatmapActiveDayViewModel heatmap_active_day(Date day, const HistoryHeatmapCell& cell,
                                                    std::string date_label,
                                                    const PeopleScope& scope,
                                                    const HeatmapDayTexts& texts) {
    const auto sentiment = day_sentiment(cell.score);
    // A score of 0 gets 40 whatever its intensity. Other days use the intensity held within 20 to
    // 100, so 5 becomes 20 and 64 stays 64; without the lower bound a weak day would fade out.
    const auto opacity = cell.score == 0 ? std::uint8_t{40}
                                         : std::clamp<std::uint8_t>(
                                               cell.intensity, std::uint8_t{20}, std::uint8_t{100});
    const std::array<::orvella::strings::catalog::Argument, 3> arguments{
        ::orvella::strings::catalog::Argument{"date", date_label},
        ::orvella::strings::catalog::Argument{"count", std::to_string(cell.entry_count)},
        ::orvella::strings::catalog::Argument{"sentiment", texts.sentiment(sentiment)}};
    // Filled before date_label is moved into the link command below.
    auto accessibility =
        ::orvella::strings::catalog::fill_placeholders(texts.active_day, arguments);
    return {
        day.into_iso_string(),
        sentiment,
        cell.intensity,
        day_color(sentiment),
        opacity,
        cell.entry_count,
        domain_identifiers::EntryIdValue::from(cell.entry_id).as_str(),
        std::move(accessibility),
        tasks_link_command(std::move(date_label), std::nullopt, scope,
                           ::orvella::workspace_activity::screens::tasks::TasksFilter::Completed,
                           &cell.entry_id)};
}

std::vector<HistoryHeatmapDayViewModel>& weekday_row(HistoryHeatmapGridViewModel& grid,
                                                     unsigned weekday) {
    // The order must stay Sunday to Saturday, because the caller counts weekdays from 0 for
    // Sunday. at() throws for 7 and above.
    const std::array rows{&grid.sundays,   &grid.mondays, &grid.tuesdays, &grid.wednesdays,
                          &grid.thursdays, &grid.fridays, &grid.saturdays};
    return *rows.at(weekday);
}

}  // namespace

HistoryHeatmapViewModel history_heatmap_view_model(
    const domain::profile::HistoryHeatmapSnapshot& snapshot, Date today, const PeopleScope& scope,
    localization::Locale locale) {
    std::map<Date, const HistoryHeatmapCell*> cells;
    for (const auto& cell : snapshot.cells) {
        if (cell.date <= today) {
            // Of two cells with one date, the later in the snapshot wins. The map holds pointers
            // into the snapshot, so it must not outlive it.
            cells[cell.date] = &cell;
        }
    }
    if (cells.empty()) {
        return {
            HistoryHeatmapViewModel::Empty{{catalog_text("active.profile.history_empty", locale)}}};
    }
    // The map is ordered by date, so its first key is the earliest day kept, and it is not after
    // today.
    const Date first = cells.begin()->first;
    const Date start = first.latest_sunday();
    const Date end = today.soonest_saturday();
    HistoryHeatmapGridViewModel grid;
    const HeatmapDayTexts texts(locale);
    // The grid starts on a Sunday, so the n-th day is of weekday n modulo 7, Sunday first.
    unsigned weekday = 0;
    // With a first day of Friday 3 May and today on Wednesday 15 May, the walk runs from Sunday 28
    // April to Saturday 18 May: 21 days, three in each row.
    for (Date day = start;; weekday = (weekday + 1) % 7) {
        auto& row = weekday_row(grid, weekday);
        // Days outside the range still take a cell, or the rows would lose their common columns.
        // In the example these are 28 April to 2 May and 16 to 18 May.
        if (day < first || today < day) {
            row.push_back({HistoryHeatmapDayViewModel::Excluded{}});
        } else {
            auto label = components::date::full_date_label_for_locale(day, locale);
            if (const auto found = cells.find(day); found != cells.end()) {
                row.push_back({HistoryHeatmapDayViewModel::Active{
                    heatmap_active_day(day, *found->second, std::move(label), scope, texts)}});
            } else {
                const std::array<::orvella::strings::catalog::Argument, 1> arguments{
                    ::orvella::strings::catalog::Argument{"date", std::move(label)}};
                row.push_back({HistoryHeatmapDayViewModel::Inactive{
                    {day.into_iso_string(), ::orvella::strings::catalog::fill_placeholders(
                                                texts.inactive_day, arguments)}}});
            }
        }
        const Date next = day.day_after();
        // Tested after the push, so the closing Saturday is included. A next day equal to this one
        // also ends the loop, which could otherwise never finish.
        if (!(day < end) || next == day) {
            break;
        }
        day = next;
    }
    std::pair<int, unsigned> last_month{0, 0};
    for (Date saturday = start.soonest_saturday();;) {
        // A column belongs to the month of its Saturday, but not to one that lies past today: with
        // today on Wednesday 31 January, the column ending on 3 February still counts as January.
        const Date representative = std::max(first, std::min(today, saturday));
        const auto civil = representative.civil();
        const std::pair month{static_cast<int>(civil.year()), static_cast<unsigned>(civil.month())};
        // The year is part of the comparison, so the same month of two years gives two spans. The
        // check for an empty list comes first because back() needs an element.
        if (!grid.months.empty() && month == last_month) {
            auto& count = grid.months.back().week_count;
            if (count != std::numeric_limits<std::uint64_t>::max()) {
                ++count;
            }
        } else {
            // A new span starts at 1, as it already covers this column; the year text is set for
            // January only.
            grid.months.push_back(
                {month.second == 1 ? std::optional(std::to_string(month.first)) : std::nullopt,
                 components::date::month_label_for_locale(representative, locale), 1});
            last_month = month;
        }
        const Date next = saturday.add_days(7);
        if (!(saturday < end) || next == saturday) {
            break;
        }
        saturday = next;
    }
    grid.monday_label = catalog_text("active.profile.history_weekday_monday", locale);
    grid.wednesday_label = catalog_text("active.profile.history_weekday_wednesday", locale);
    grid.friday_label = catalog_text("active.profile.history_weekday_friday", locale);
    return {HistoryHeatmapViewModel::Populated{std::move(grid)}};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile
