// The shell's paint of a contact's history heat-map over a year of days (53 week columns, every
// day of the year before today with completed entries in its sentiment's colour), offscreen into
// a QImage as a repaint of the profile draws it: the grid's month and weekday labels and every
// day's square. `first_paint` also builds the grid and applies the view model first, as opening
// the screen does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <array>
#include <string>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/heatmap_view.hpp"
#include "lib/temporal/calendar.hpp"
#include "lib/temporal/date.hpp"

namespace {

namespace profile_models = orvella::kit::profile::profile_models;
using Day = profile_models::HistoryHeatmapDayViewModel;
using orvella::temporal::date::Date;
using orvella::view::color::AppColor;
using orvella::workspace_activity::screens::WorkspaceDestination;
using Sentiment = profile_models::Sentiment;

// Created on the first call and handed back on later ones, so both benchmarks can ask for it and
// the process still has one QApplication. It is never deleted, so no Qt teardown runs during
// static destruction.
QApplication& application() {
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are static
    // rather than locals.
    static int argc = 1;
    static char name[] = "orvella_heatmap_paint_bench";
    static char* argv[] = {name, nullptr};
    static auto* made = [] {
        // Qt picks its platform plugin while the application is constructed, so the variable has
        // to be set first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *made;
}

constexpr std::array<const char*, 12> month_names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Derives every varying field from `index` by remainders, so the data is mixed yet identical on
// each run. Index 7 gives Negative (7 % 4 = 3), intensity 100, opacity 40 + 15 * 2 = 70 and 1 + 7
// % 3 = 2 entries. Opacity stays within 40 to 100.
Day active_day(const Date& date, std::size_t index) {
    constexpr std::array<Sentiment, 4> sentiments{Sentiment::Positive, Sentiment::Neutral,
                                                  Sentiment::Positive, Sentiment::Negative};
    const auto sentiment = sentiments[index % sentiments.size()];
    const auto color = sentiment == Sentiment::Positive   ? AppColor::SentimentPositive
                       : sentiment == Sentiment::Negative ? AppColor::SentimentNegative
                                                          : AppColor::SentimentNeutral;
    const auto iso = date.into_iso_string();
    profile_models::HistoryHeatmapActiveDayViewModel day;
    day.date = iso;
    day.sentiment = sentiment;
    day.intensity = static_cast<std::uint8_t>(25 * (1 + index % 4));
    day.color = color;
    day.opacity_percent = static_cast<std::uint8_t>(40 + 15 * (index % 5));
    day.completed_entry_count = 1 + index % 3;
    day.selected_entry_id = "entry-" + std::to_string(index);
    day.accessibility_label = iso + ": " + std::to_string(day.completed_entry_count) + " entries";
    day.open = orvella::view::authenticated::active::ready::workspace_activity::active::
        select_root_command(iso, orvella::view::icon::AppIcon::Complete,
                            orvella::view::components::command::CommandAction::NavigateTasks,
                            WorkspaceDestination{WorkspaceDestination::Tasks{}}, true);
    return {Day::Active{std::move(day)}};
}

// The year before 2026-06-01 in Sunday-first week columns; the days outside it excluded.
profile_models::HistoryHeatmapGridViewModel year_grid() {
    // A fixed date keeps the grid the same whatever day the benchmark runs. 364 days is 52 whole
    // weeks, so `first` is a Monday like `today`: 2025-06-02. Stepping back (0 + 1) % 7 = 1 day
    // starts the columns on Sunday 2025-06-01.
    const auto today = Date::from_str_unchecked("2026-06-01");
    const auto first = today.sub_days(364);
    // Monday is weekday 0: Sunday starts the column.
    const auto start =
        first.sub_days((orvella::temporal::date::weekday_number(first.weekday()) + 1) % 7);
    profile_models::HistoryHeatmapGridViewModel grid;
    grid.monday_label = "Mon";
    grid.wednesday_label = "Wed";
    grid.friday_label = "Fri";
    // Ordered from Sunday, so a day's offset within its week is also the index of its row.
    std::array<std::vector<Day>*, 7> rows{&grid.sundays,    &grid.mondays,   &grid.tuesdays,
                                          &grid.wednesdays, &grid.thursdays, &grid.fridays,
                                          &grid.saturdays};
    std::size_t index = 0;
    // The last column starts on 2026-05-31, making 53 columns.
    for (auto week = start; week <= today; week = week.add_days(7)) {
        const auto number = orvella::temporal::date::month_number(week.month());
        const auto* month = month_names[number - 1];
        // A column belongs to the month of its Sunday, so the last one counts towards May although
        // it holds June 1. Only January's entry carries the year.
        if (grid.months.empty() || grid.months.back().label != month) {
            grid.months.push_back(
                {number == 1 ? std::optional(std::to_string(week.year())) : std::nullopt, month,
                 0});
        }
        ++grid.months.back().week_count;
        for (std::uint32_t weekday = 0; weekday < 7; ++weekday) {
            const auto date = week.add_days(weekday);
            // `index` advances only for days inside the range, both ends included: 53 * 7 = 371
            // squares less 6 excluded leaves indexes 0 to 364.
            rows[weekday]->push_back(date < first || date > today ? Day{Day::Excluded{}}
                                                                  : active_day(date, index++));
        }
    }
    return grid;
}

// Takes the widget's current size, so call it after the resize. A new QImage holds uninitialised
// pixels, hence the fill.
QImage canvas(const QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Grid, view and image are prepared before the loop, so only the render is timed. Each pass draws
// over the previous one.
void paint(benchmark::State& state) {
    application();
    const auto grid = year_grid();
    orvella::kit::CoreUpdater updater{[](const orvella::app::Event&) {}};
    orvella::kit::profile::HeatmapGrid view(updater);
    view.apply(grid);
    view.resize(view.sizeHint());
    auto image = canvas(view);
    for (auto _ : state) {
        view.render(&image);
    }
    // Every week adds one entry to each row, so the Sunday row's length is the column count.
    state.counters["columns"] = static_cast<double>(grid.sundays.size());
}

// The view and image are created and destroyed inside the loop, so their teardown is timed too;
// the view model is built once outside it.
void first_paint(benchmark::State& state) {
    application();
    const auto grid = year_grid();
    orvella::kit::CoreUpdater updater{[](const orvella::app::Event&) {}};
    for (auto _ : state) {
        orvella::kit::profile::HeatmapGrid view(updater);
        view.apply(grid);
        view.resize(view.sizeHint());
        auto image = canvas(view);
        view.render(&image);
        benchmark::DoNotOptimize(image);
    }
}

}  // namespace

// Runs five times and reports only the aggregates, such as mean, median and deviation.
BENCHMARK(paint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(first_paint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
