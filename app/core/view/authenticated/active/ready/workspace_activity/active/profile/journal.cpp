/*
 * Builds the journal side of a profile from a history snapshot: the sentiment counts of one person
 * and the cards of the latest completed entries. The counts go over the snapshot's entries and
 * filter them by completion and target, while the cards start from the snapshot's own list of
 * completed entries and are not filtered by person here. For the cards, the entries are paired
 * with their id texts, partly sorted by completed_later and then turned into view models one by
 * one by entry_card. A missing sentiment is taken as neutral in both results.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "app/core/domain/profile/history.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_builders.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/tasks_link.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/date/date_format.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile {

namespace {

using components::catalog_text;
using components::catalog_text_with;
using documents::work::action_kind::ActionKind;
namespace screens = ::orvella::workspace_activity::screens;

// Stays at the largest value instead of wrapping round to 0.
void count_entry(std::uint64_t& counter) {
    if (counter != std::numeric_limits<std::uint64_t>::max()) {
        ++counter;
    }
}

// Gives the same colours as the heat-map's day_color, so a card and a day of one sentiment match.
color::AppColor sentiment_color(Sentiment sentiment) {
    switch (sentiment) {
        case Sentiment::Negative:
            return color::AppColor::SentimentNegative;
        case Sentiment::Positive:
            return color::AppColor::SentimentPositive;
        case Sentiment::Neutral:
            break;
    }
    return color::AppColor::SentimentNeutral;
}

// Must cover the same cases as sentiment_color, since a card shows both side by side.
icon::AppIcon sentiment_icon(Sentiment sentiment) {
    switch (sentiment) {
        case Sentiment::Negative:
            return icon::AppIcon::SentimentNegative;
        case Sentiment::Positive:
            return icon::AppIcon::SentimentPositive;
        case Sentiment::Neutral:
            break;
    }
    return icon::AppIcon::SentimentNeutral;
}

// Latest completion first, a completion before none, then by the entry id's text.
bool completed_later(const domain::profile::HistoryEntrySnapshot* left, const std::string& left_id,
                     const domain::profile::HistoryEntrySnapshot* right,
                     const std::string& right_id) {
    // Two entries without a completion time compare equal here and fall through to the ids, as do
    // two completed at the same moment. This keeps the order strict, as the sort requires, and the
    // same from one render to the next.
    if (left->completed_at != right->completed_at) {
        if (!right->completed_at) {
            return true;
        }
        if (!left->completed_at) {
            return false;
        }
        // Right before left means that left is the later one: with left at 10:00 and right at
        // 09:00 this is true, and left comes first.
        return *right->completed_at < *left->completed_at;
    }
    return left_id < right_id;
}

// Takes the id as ready-made text, because the caller has already built it for sorting.
RecentJournalEntryViewModel entry_card(const domain::profile::HistoryEntrySnapshot& entry,
                                       std::string id, const PeopleScope& scope,
                                       const temporal::timezone::Timezone& zone,
                                       localization::Locale locale) {
    // Any kind other than a commitment gets the icon and colour of an event, in line with
    // action_kind_label.
    const bool commitment = entry.kind == ActionKind::Commitment;
    const Sentiment sentiment = entry.sentiment.value_or(Sentiment::Neutral);
    auto kind_label = action_kind_label(entry.kind, locale);
    // The day the heat-map counts the entry on.
    auto date_label = components::date::full_date_label_for_locale(entry.day_in(zone), locale);
    auto value_label = task_summaries::sentiment_label(sentiment, locale);
    // Built while kind_label, date_label and value_label still hold their texts; all three are
    // moved into the card below.
    auto accessibility = catalog_text_with("active.profile.recent_entry_accessibility", locale,
                                           {{"kind", kind_label},
                                            {"title", entry.name},
                                            {"date", date_label},
                                            {"sentiment", value_label}});
    auto open = tasks_link_command(entry.name, icon::AppIcon::Forward, scope,
                                   screens::tasks::TasksFilter::Completed, &entry.entry_id);
    // The values are matched to the fields of RecentJournalEntryViewModel by position, and many
    // neighbours are strings, so a swapped pair would still compile. Missing observations or
    // comments become empty prose, with their labels kept.
    return {std::move(id),
            std::move(open),
            entry.name,
            std::move(kind_label),
            commitment ? icon::AppIcon::Commitment : icon::AppIcon::Event,
            commitment ? color::AppColor::Commitment : color::AppColor::Event,
            std::move(date_label),
            catalog_text("active.tasks.journal.observations_label", locale),
            expandable_prose(entry.observations.value_or(std::string()), locale),
            catalog_text("active.tasks.journal.sentiment_label", locale),
            sentiment,
            sentiment_color(sentiment),
            sentiment_icon(sentiment),
            std::move(value_label),
            catalog_text("active.tasks.journal.comments_label", locale),
            expandable_prose(entry.comments.value_or(std::string()), locale),
            std::move(accessibility)};
}

}  // namespace

// A two-way choice: whatever is not a commitment reads as an event.
std::string action_kind_label(ActionKind kind, localization::Locale locale) {
    return catalog_text(kind == ActionKind::Commitment ? "active.tasks.action.commitment"
                                                       : "active.tasks.action.event",
                        locale);
}

SentimentTrendViewModel sentiment_trend_view_model(const domain::profile::HistorySnapshot& history,
                                                   const IndividualId& target,
                                                   localization::Locale locale) {
    SentimentTrendViewModel trend;
    for (const auto& entry : history.entries) {
        // Skips open entries and those of other people, so the three counts add up to this
        // person's completed entries.
        if (!entry.completed_at || !(entry.target == target)) {
            continue;
        }
        // Completed entries rated positive, positive, negative and not rated at all give 2
        // positive, 1 neutral and 1 negative.
        switch (entry.sentiment.value_or(Sentiment::Neutral)) {
            case Sentiment::Negative:
                count_entry(trend.negative);
                break;
            case Sentiment::Neutral:
                count_entry(trend.neutral);
                break;
            case Sentiment::Positive:
                count_entry(trend.positive);
                break;
        }
    }
    // Must follow the loop, as it spells out the final counts.
    trend.accessibility_label =
        catalog_text_with("active.profile.sentiment_trend_accessibility", locale,
                          {{"positive", std::to_string(trend.positive)},
                           {"neutral", std::to_string(trend.neutral)},
                           {"negative", std::to_string(trend.negative)}});
    return trend;
}

std::vector<RecentJournalEntryViewModel> recent_journal_entries_view_model(
    const domain::profile::HistorySnapshot& history, const PeopleScope& scope,
    const temporal::timezone::Timezone& zone, localization::Locale locale) {
    constexpr std::size_t kShown = 3;
    // Each id text is made once here, not again in every comparison of the sort. The entries
    // themselves are only pointed to, so the history must outlive this list.
    std::vector<std::pair<const domain::profile::HistoryEntrySnapshot*, std::string>> completed;
    for (const auto* entry : history.completed_entries()) {
        completed.emplace_back(entry,
                               domain_identifiers::EntryIdValue::from(entry->entry_id).as_str());
    }
    // Keeps the sort's middle within the list: five entries give 3, two give 2, and none gives 0
    // and an empty result.
    const auto kept = std::min(completed.size(), kShown);
    // Only the first `kept` places end up in order; what follows them is in no set order and must
    // not be read as sorted.
    std::partial_sort(completed.begin(), completed.begin() + static_cast<std::ptrdiff_t>(kept),
                      completed.end(), [](const auto& left, const auto& right) {
                          return completed_later(left.first, left.second, right.first,
                                                 right.second);
                      });
    std::vector<RecentJournalEntryViewModel> cards;
    cards.reserve(kept);
    for (std::size_t index = 0; index < kept; ++index) {
        // The id is moved out of the pair, which is not used again after this.
        cards.push_back(entry_card(*completed[index].first, std::move(completed[index].second),
                                   scope, zone, locale));
    }
    return cards;
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile
