/*
 * Turns the work done for individuals into a dated history and a heatmap of its completed entries
 * by day. for_targets follows the index from target to occurrences to entries and copies the
 * details into snapshots; from_history files the completed ones under the day day_in picks, and
 * DailyHeatmapBuilder reduces each day to one cell. The index must match the document passed with
 * it, since its ids are looked up there directly. Completion is read per occurrence, so entries of
 * one occurrence share it.
 */
#include "app/core/domain/profile/history.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <unordered_set>

namespace orvella::domain::profile {

namespace {

using documents::work::reaction::Sentiment;

// A missing sentiment weighs the same as a neutral one; either way the entry still counts and
// pulls the day's mean towards 0.
std::int64_t weight(const std::optional<Sentiment>& sentiment) {
    if (!sentiment) {
        return 0;
    }
    switch (*sentiment) {
        case Sentiment::Negative:
            return -1;
        case Sentiment::Neutral:
            return 0;
        case Sentiment::Positive:
            break;
    }
    return 1;
}

}  // namespace

// Early work counts on the day it was done, late work on its planned day: planned for the 10th,
// done on the 8th gives the 8th; done on the 12th gives the 10th.
temporal::date::Date work_day(temporal::date::Date occurrence_date,
                              const std::optional<temporal::date::Date>& completed_on) {
    return completed_on && *completed_on < occurrence_date ? *completed_on : occurrence_date;
}

std::pair<temporal::date::Date, std::string> HistoryEntrySnapshot::sort_key() const {
    return {date, documents::id::to_string(entry_id)};
}

temporal::date::Date HistoryEntrySnapshot::day_in(const temporal::timezone::Timezone& zone) const {
    if (!completed_at) {
        return date;
    }
    // No zone is a day away from UTC: work completed a day after its date began in UTC was done
    // on or after that date wherever it was done, and the zone need not be looked up.
    const auto next_day_began = std::chrono::duration_cast<std::chrono::seconds>(
        date.sys_days().time_since_epoch() + std::chrono::days(1));
    // For the 10th the limit is the 11th at 00:00 UTC. Completed at 03:00 UTC on the 11th, it was
    // still 15:00 on the 10th twelve hours behind UTC, so work_day would give the 10th anyway.
    // Seconds beyond the calendar's last one skip this shortcut.
    if (completed_at->seconds <= temporal::time::kLastCalendarSecond &&
        static_cast<std::int64_t>(completed_at->seconds) >= next_day_began.count()) {
        return date;
    }
    const auto completed_on = zone.date_at(*completed_at);
    // When the zone gives no date, the planned date stands.
    return completed_on.has_value() ? work_day(date, completed_on.value()) : date;
}

// The pointers lead into `entries`, so they hold only while this snapshot lives and its list is
// not changed.
std::vector<const HistoryEntrySnapshot*> HistorySnapshot::completed_entries() const {
    std::vector<const HistoryEntrySnapshot*> completed;
    for (const HistoryEntrySnapshot& entry : entries) {
        if (entry.completed_at) {
            completed.push_back(&entry);
        }
    }
    return completed;
}

HistorySnapshot HistorySnapshot::for_targets(
    const documents::workspace::WorkspaceDocument& document,
    const work_index::WorkspaceWorkIndex& index, std::span<const IndividualId> targets) {
    // Each target once, however often it is listed.
    const std::unordered_set<IndividualId> wanted(targets.begin(), targets.end());
    HistorySnapshot history;
    for (const IndividualId& target : wanted) {
        for (const documents::id::OccurrenceId& occurrence_id :
             index.links.occurrences_of_target(target)) {
            const auto& at = document.occurrences.at(occurrence_id);
            for (const documents::id::EntryId& entry_id : index.links.entries_of(occurrence_id)) {
                const auto& entry = document.entries.at(entry_id);
                history.entries.push_back(
                    {.completed_at = index.completed_at(occurrence_id),
                     .name = at.name,
                     .observations = std::optional<std::string>(entry.observations),
                     .comments = std::optional<std::string>(entry.comments),
                     .entry_id = entry_id,
                     .occurrence_id = occurrence_id,
                     .action_id = at.action_id,
                     .target = at.target,
                     .kind = at.kind,
                     .sentiment = entry.sentiment,
                     .date = at.date});
            }
        }
    }
    // The set above has no fixed order; sorting by date, then entry id, makes the result
    // independent of it.
    std::stable_sort(history.entries.begin(), history.entries.end(),
                     [](const HistoryEntrySnapshot& left, const HistoryEntrySnapshot& right) {
                         return left.date != right.date ? left.date < right.date
                                                        : left.entry_id < right.entry_id;
                     });
    return history;
}

HistorySnapshot HistorySnapshot::for_targets_reader(const workspace::WorkspaceReader& reader,
                                                    std::span<const IndividualId> targets) {
    // Builds a whole index on each call; a caller that already has one for this document can use
    // for_targets directly.
    const auto index = work_index::WorkspaceWorkIndex::from_document(reader.document());
    return for_targets(reader.document(), index, targets);
}

HistorySnapshot HistorySnapshot::for_individual_reader(const workspace::WorkspaceReader& reader,
                                                       const IndividualId& individual) {
    // A span over the one reference, which needs to live only for this call.
    return for_targets_reader(reader, std::span<const IndividualId>(&individual, 1));
}

// Needs at least one entry, for the division and for front(). from_history meets this by adding an
// entry to each builder as it creates it.
HistoryHeatmapCell DailyHeatmapBuilder::into_cell(temporal::date::Date date) && {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HistoryEntrySnapshot& left, const HistoryEntrySnapshot& right) {
                         if (left.completed_at != right.completed_at) {
                             // Latest first; none last.
                             return left.completed_at > right.completed_at;
                         }
                         return left.entry_id < right.entry_id;
                     });
    const auto count = static_cast<std::int64_t>(entries.size());
    // The mean sentiment in percent, truncated towards zero: two positive entries and one neutral
    // give 2 * 100 / 3 = 66, one negative and two neutral give -33.
    const std::int64_t mean = score * 100 / count;
    const std::int16_t stored = mean < -32768   ? std::int16_t{-100}
                                : mean >= 32768 ? std::int16_t{100}
                                                : static_cast<std::int16_t>(mean);
    // Drops the sign, so -33 and 33 have equal intensity; the direction remains in the score.
    const int magnitude = stored < 0 ? -stored : stored;
    // After the sort, front() is the entry completed last that day, and the cell carries its id.
    return {.entry_count = entries.size(),
            .entry_id = entries.front().entry_id,
            .date = date,
            .score = stored,
            .intensity = static_cast<std::uint8_t>(std::min(magnitude, 100))};
}

HistoryHeatmapSnapshot HistoryHeatmapSnapshot::from_history(
    const HistorySnapshot& history, const temporal::timezone::Timezone& zone) {
    // Ordered by date, so the cells come out oldest first; a day without completed entries gets no
    // cell.
    std::map<temporal::date::Date, DailyHeatmapBuilder> days;
    for (const HistoryEntrySnapshot& entry : history.entries) {
        if (!entry.completed_at) {
            continue;
        }
        DailyHeatmapBuilder& day = days[entry.day_in(zone)];
        day.entries.push_back(entry);
        day.score += weight(entry.sentiment);
    }
    HistoryHeatmapSnapshot heatmap;
    for (auto& [date, day] : days) {
        heatmap.cells.push_back(std::move(day).into_cell(date));
    }
    return heatmap;
}

}  // namespace orvella::domain::profile
