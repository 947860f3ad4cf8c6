/*
 * Converts task filters between their text form and the typed form the tasks section works with,
 * and decides which tasks a scope or a named item covers. `TasksSectionFilters::try_from` hands
 * its date range to `DateRangeFilter::try_from`, which checks each date through `filter_date`; the
 * first error ends the conversion and is returned as text. On the matching side, `contains_task`
 * passes single items on to `selection_names_task`, which asks a `NamedItem`.
 */
#include "app/core/workspace_activity/screens/tasks/filters.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::screens::tasks {

namespace {

using domain::profile::TaskProfile;
using Journal = domain::profile::TaskProfileDetails::Journal;

// Year, month and day as decimal numbers between dashes, however many digits each has.
bool names_a_date_loosely(std::string_view text) {
    int parts[3] = {0, 0, 0};
    std::size_t part = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        // A dash counts only after at least one digit and at most twice, so "-2026-3-2" and
        // "2026--3" are refused.
        if (c == '-' && digits > 0 && part < 2) {
            ++part;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 5) {
            // Each part stops at five digits, so it can't exceed 99999 and the int can't overflow;
            // a sixth digit falls through to the refusal.
            parts[part] = parts[part] * 10 + (c - '0');
            ++digits;
        } else {
            return false;
        }
    }
    // The text must end in a third number and name a day that exists: "2026-3-2" passes, while
    // "2026-2-30" has the right shape but is no date.
    return part == 2 && digits > 0 &&
           temporal::date::Date::from_ymd(parts[0], static_cast<unsigned>(parts[1]),
                                          static_cast<unsigned>(parts[2]))
               .has_value();
}

Result<temporal::date::Date, std::string> filter_date(const std::string& text) {
    // The strict form is tried first, and the loose check only picks the error message; a loosely
    // written date is still refused.
    auto parsed = temporal::date::Date::from_str(text);
    if (parsed) {
        return *parsed;
    }
    // A real date written in another shape (no leading zeros) is told apart from no date at all.
    if (names_a_date_loosely(text)) {
        return Unexpected(std::string("filter dates must use YYYY-MM-DD"));
    }
    return Unexpected(std::string("invalid filter date"));
}

}  // namespace

std::string to_string(TasksFilter filter) {
    // The last enumerator leaves the switch and shares the final return, so a value outside the
    // enum also gets a text. With no default, compilers can warn about an unhandled enumerator.
    // The next two functions follow the same pattern.
    switch (filter) {
        case TasksFilter::Open:
            return "open";
        case TasksFilter::Completed:
            return "completed";
        case TasksFilter::All:
            break;
    }
    return "all";
}

std::string to_string(TaskKindFilter filter) {
    switch (filter) {
        case TaskKindFilter::Schedule:
            return "schedule";
        case TaskKindFilter::Journal:
            return "journal";
        case TaskKindFilter::All:
            break;
    }
    return "all";
}

std::string to_string(OwnerScope scope) {
    switch (scope) {
        case OwnerScope::Mine:
            return "mine";
        case OwnerScope::Theirs:
            return "theirs";
        case OwnerScope::All:
            break;
    }
    return "all";
}

std::string to_string(TasksSortDirection direction) {
    return direction == TasksSortDirection::Ascending ? "ascending" : "descending";
}

std::string to_string(const TasksItemFilter& item) {
    using Item = TasksItemFilter;
    // The leading word keeps items of different kinds apart even if their ids read the same.
    return orvella::visit(
        orvella::Overloaded{[](const Item::Task& t) { return "task " + t.id.as_str(); },
                            [](const Item::Occurrence& o) { return "occurrence " + o.id.as_str(); },
                            [](const Item::Entry& e) { return "entry " + e.id.as_str(); },
                            [](const Item::Action& a) { return "action " + a.id.as_str(); }},
        item.value);
}

bool TasksSectionScope::contains_task(const TaskProfile& task,
                                      const domain::workspace::WorkspaceReader& reader) const {
    using documents::people::individual::IndividualId;
    return orvella::visit(
        orvella::Overloaded{
            [](const Everyone&) { return true; },
            [&task](const Group& group) { return task.individual.group == group.group; },
            [&](const Individual& individual) {
                const auto* contact =
                    orvella::get_if<orvella::commands::individual::IndividualTarget::Contact>(
                        &individual.target.value);
                // A target that is not a contact is taken as the user, so the scope covers the
                // user's own tasks.
                if (contact == nullptr) {
                    return task.individual_id == IndividualId::user();
                }
                // A contact the workspace no longer holds takes nothing.
                auto resolved = reader.resolve_contact(contact->id);
                // The resolved id is compared, not the one named in the scope, and it is read only
                // once it is known to exist.
                return resolved.has_value() &&
                       task.individual_id == IndividualId::contact(*resolved);
            },
            [&task](const Item& item) {
                return task_selection::scope::selection_names_task(item.item, task);
            }},
        value);
}

Result<DateRangeFilter, std::string> DateRangeFilter::try_from(const DateRangeFilterValue& value) {
    using Value = DateRangeFilterValue;
    return orvella::visit(
        orvella::Overloaded{
            [](const Value::From& from) -> Result<DateRangeFilter, std::string> {
                // `transform` runs only on a valid date and passes an error through unchanged. The
                // missing end stays empty, which leaves the range open on that side.
                return filter_date(from.date).transform([](temporal::date::Date day) {
                    return DateRangeFilter{day, std::nullopt};
                });
            },
            [](const Value::To& to) -> Result<DateRangeFilter, std::string> {
                return filter_date(to.date).transform([](temporal::date::Date day) {
                    return DateRangeFilter{std::nullopt, day};
                });
            },
            [](const Value::Between& between) -> Result<DateRangeFilter, std::string> {
                // The start is checked first, so when both dates are bad the error is the one for
                // the start.
                auto from = filter_date(between.from);
                if (!from) {
                    return Unexpected(std::move(from).error());
                }
                auto to = filter_date(between.to);
                if (!to) {
                    return Unexpected(std::move(to).error());
                }
                // Equal dates are accepted: 2026-03-02 to 2026-03-02 is a valid range, 2026-03-03
                // to 2026-03-02 is not.
                if (*to < *from) {
                    return Unexpected(
                        std::string("filter start date must not follow its end date"));
                }
                return DateRangeFilter{*from, *to};
            }},
        value.value);
}

std::optional<DateRangeFilterValue> DateRangeFilter::to_value() const {
    using Value = DateRangeFilterValue;
    // Both ends must be tested before either alone, or a closed range would come out as a start
    // only and lose its end.
    if (from && to) {
        return Value{Value::Between{from->into_iso_string(), to->into_iso_string()}};
    }
    if (from) {
        return Value{Value::From{from->into_iso_string()}};
    }
    if (to) {
        return Value{Value::To{to->into_iso_string()}};
    }
    // A range without ends has no text form; `TasksSectionFilters::try_from` reads an absent range
    // back as the same empty one.
    return std::nullopt;
}

Result<TasksSectionFilters, std::string> TasksSectionFilters::try_from(
    const TasksSectionFiltersValue& value) {
    // Stays open at both ends when no range is given. The range is the only part here that can be
    // refused.
    DateRangeFilter dates;
    if (value.date_range) {
        auto range = DateRangeFilter::try_from(*value.date_range);
        if (!range) {
            return Unexpected(std::move(range).error());
        }
        dates = *range;
    }
    PaginationPolicy policy{PaginationPolicy::Unlimited{}};
    // Without a limit the policy is unlimited, but the offset below is carried over either way.
    if (value.pagination.limit) {
        policy = PaginationPolicy{PaginationPolicy::Limited{{*value.pagination.limit}}};
    }
    // Values are given by position, so their order must follow the order of the fields.
    return TasksSectionFilters{value.status,
                               value.kind,
                               value.owner,
                               dates,
                               value.sentiment,
                               value.search,
                               {policy, {value.pagination.offset}}};
}

}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::workspace_activity::task_selection::scope {

NamedItem::NamedItem(const screens::tasks::TasksItemFilter& item)
    : id_(orvella::visit(
          orvella::Overloaded{[](const screens::tasks::TasksItemFilter::Task& t) {
                                  // Naming the type of `id_` makes the four handlers return the
                                  // same type, which `visit` requires. The conversion happens once
                                  // here, so one object can be asked about many tasks.
                                  return decltype(id_){documents::id::TaskId::from(t.id)};
                              },
                              [](const screens::tasks::TasksItemFilter::Occurrence& o) {
                                  return decltype(id_){documents::id::OccurrenceId::from(o.id)};
                              },
                              [](const screens::tasks::TasksItemFilter::Entry& e) {
                                  return decltype(id_){documents::id::EntryId::from(e.id)};
                              },
                              [](const screens::tasks::TasksItemFilter::Action& a) {
                                  return decltype(id_){documents::id::ActionId::from(a.id)};
                              }},
          item.value)) {}

bool NamedItem::names(const domain::profile::TaskProfile& task) const {
    // A task id is settled first because it can match a task of any kind, journal or not.
    if (const auto* task_id = orvella::get_if<documents::id::TaskId>(&id_)) {
        return task.task_id == *task_id;
    }
    // Anything but a task id names journal tasks only.
    const auto* journal =
        orvella::get_if<domain::profile::TaskProfileDetails::Journal>(&task.details.value);
    if (journal == nullptr) {
        return false;
    }
    // The task id case has already returned above; its handler is there only so that the visit
    // covers each alternative.
    return orvella::visit(
        orvella::Overloaded{
            [](const documents::id::TaskId&) { return false; },
            [journal](const documents::id::OccurrenceId& occurrence) {
                return journal->occurrence_id == occurrence;
            },
            [journal](const documents::id::EntryId& entry) { return journal->entry_id == entry; },
            [journal](const documents::id::ActionId& action) {
                return journal->action_id == action;
            }},
        id_);
}

bool selection_names_task(const screens::tasks::TasksItemFilter& item,
                          const domain::profile::TaskProfile& task) {
    // Builds the item anew on each call, which suits a single check; for a whole list, holding one
    // `NamedItem` avoids repeating the id conversion.
    return NamedItem(item).names(task);
}

}  // namespace orvella::workspace_activity::task_selection::scope
