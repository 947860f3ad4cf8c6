// The journal history of a set of individuals, and the heat-map of the days their work was
// completed, shaded by the recorded sentiment.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/work_index/work_index.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/time.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::domain::profile {

using documents::people::individual::IndividualId;

// The day completed work is dated by: its occurrence's date, or the day it was completed when
// that came first, so that work done ahead of its date is never dated in the future.
temporal::date::Date work_day(temporal::date::Date occurrence_date,
                              const std::optional<temporal::date::Date>& completed_on);

struct HistoryEntrySnapshot {
    // Of the entry's occurrence; absent while it is open.
    std::optional<temporal::time::Instant> completed_at;
    std::string name;
    std::optional<std::string> observations;
    std::optional<std::string> comments;
    documents::id::EntryId entry_id;
    documents::id::OccurrenceId occurrence_id;
    documents::id::ActionId action_id;
    IndividualId target;
    documents::work::action_kind::ActionKind kind;
    // Absent until chosen: an open entry may have none yet.
    std::optional<documents::work::reaction::Sentiment> sentiment;
    temporal::date::Date date;

    // (date, entry id text).
    std::pair<temporal::date::Date, std::string> sort_key() const;
    // `work_day` with the completion instant's day in `zone`; an instant the calendar cannot
    // place leaves the occurrence's date.
    temporal::date::Date day_in(const temporal::timezone::Timezone& zone) const;

    friend bool operator==(const HistoryEntrySnapshot&, const HistoryEntrySnapshot&) = default;
};

struct HistorySnapshot {
    // By (date, entry id).
    std::vector<HistoryEntrySnapshot> entries;

    // Entries of open occurrences belong to the history too.
    static HistorySnapshot for_targets(const documents::workspace::WorkspaceDocument& document,
                                       const work_index::WorkspaceWorkIndex& index,
                                       std::span<const IndividualId> targets);
    // Build a work index of their own for the call.
    static HistorySnapshot for_targets_reader(const workspace::WorkspaceReader& reader,
                                              std::span<const IndividualId> targets);
    static HistorySnapshot for_individual_reader(const workspace::WorkspaceReader& reader,
                                                 const IndividualId& individual);

    // The entries with a completion instant, in history order, borrowed.
    std::vector<const HistoryEntrySnapshot*> completed_entries() const;

    friend bool operator==(const HistorySnapshot&, const HistorySnapshot&) = default;
};

struct HistoryHeatmapCell {
    std::uint64_t entry_count = 0;
    // The day's most recently completed entry.
    documents::id::EntryId entry_id;
    temporal::date::Date date;
    // Mean sentiment in hundredths, -100 to 100.
    std::int16_t score = 0;
    std::uint8_t intensity = 0;

    friend bool operator==(const HistoryHeatmapCell&, const HistoryHeatmapCell&) = default;
};

// One day's completed entries while the heat-map is folded.
struct DailyHeatmapBuilder {
    std::vector<HistoryEntrySnapshot> entries;
    std::int64_t score = 0;

    HistoryHeatmapCell into_cell(temporal::date::Date date) &&;
};

struct HistoryHeatmapSnapshot {
    // Ascending by date; only days with a completed entry.
    std::vector<HistoryHeatmapCell> cells;

    // Each completed entry counts on its `day_in` the zone.
    static HistoryHeatmapSnapshot from_history(const HistorySnapshot& history,
                                               const temporal::timezone::Timezone& zone);

    friend bool operator==(const HistoryHeatmapSnapshot&, const HistoryHeatmapSnapshot&) = default;
};

}  // namespace orvella::domain::profile
