// Actions, and the action a journal entry drafts as its next step. Both have the same fields
// and the same stored form, but are distinct types.
#pragma once

#include <string>

#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/schedule.hpp"

namespace orvella::documents::work::action {

template <class Tag>
struct ActionFields {
    people::individual::IndividualId target;
    action_kind::ActionKind kind = action_kind::ActionKind::Event;
    // The title as entered.
    std::string name;
    schedule::Schedule schedule;
    action_kind::Owner owner = action_kind::Owner::Mine;

    friend bool operator==(const ActionFields&, const ActionFields&) = default;
};

namespace tag {
struct Action {};
struct NextActionDraft {};
}  // namespace tag

using ActionDocument = ActionFields<tag::Action>;
using NextActionDraftDocument = ActionFields<tag::NextActionDraft>;

}  // namespace orvella::documents::work::action
