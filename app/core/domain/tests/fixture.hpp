// Small workspaces built through the domain operations themselves, on a cached document, so
// tests see what the operations, the repair and the cache make of them.
#pragma once

#include <string>
#include <string_view>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/entry/draft.hpp"
#include "app/core/domain/work/entry/operations.hpp"

namespace orvella::domain::testing {

using documents::id::ActionId;
using documents::id::ContactId;
using documents::id::EntryId;
using documents::id::OccurrenceId;
using documents::id::TaskId;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using documents::work::schedule::Schedule;
using documents::workspace::WorkspaceDocument;
using temporal::date::Date;

Date day(std::string_view iso);
temporal::time::Instant at_noon(Date date);

Schedule once(Date date);
// Repeating by the expression from `starting`, without an ending.
Schedule repeating(std::string_view repeats, Date starting);

// Observations, comments and a sentiment, with a deferral as next step.
work::entry::EntryDraft complete_draft(Date defer_to);

class Fixture {
  public:
    // An active workspace whose user has a context, on `today`.
    explicit Fixture(Date today = day("2026-03-02"));

    cache::CachedWorkspaceDocument& cached() { return cached_; }
    const WorkspaceDocument& document() const { return cached_.document(); }
    Date today() const { return today_; }

    template <operations::WorkspaceOperation Op>
    auto apply(Op operation) {
        return cached_.try_edit_transaction(std::move(operation), today_);
    }

    // An active contact whose first next step is a deferral to `plan_on` (default: today).
    ContactId add_contact(std::string_view first_name, std::string_view last_name = "",
                          ContactGroup group = ContactGroup::Align);
    ContactId add_contact_planned_on(Date plan_on, std::string_view first_name,
                                     ContactGroup group = ContactGroup::Align);
    work::ActionReferences add_action(const IndividualId& target, std::string_view name,
                                      Schedule schedule);
    // Writes texts and a sentiment, then completes with a deferral (ignored by recurring
    // actions, which materialize their next occurrence instead).
    work::entry::EntryCompletion complete(const EntryId& entry_id, Date defer_to);
    void deactivate(const ContactId& contact_id);

  private:
    Date today_;
    cache::CachedWorkspaceDocument cached_;
};

// A record's id as refusals name it.
std::string id_text(const auto& id) {
    return documents::id::to_string(id);
}

// The refusal's message, or "accepted" for a success.
template <class R>
std::string outcome_message(const R& result) {
    return result ? std::string("accepted") : error::to_string(result.error());
}

std::size_t open_schedule_tasks_for(const WorkspaceDocument& document,
                                    const IndividualId& individual);

}  // namespace orvella::domain::testing
