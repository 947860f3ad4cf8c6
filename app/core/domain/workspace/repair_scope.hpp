// The repair of a document that kept every invariant before an edit: only what the edit's
// changed records can break is checked, through the links, instead of walking every collection.
#pragma once

#include "app/core/domain/work/current_links.hpp"

namespace orvella::domain::workspace {

// Whether the whole repair would find nothing to do after the edit but the stage and group
// names, given a document that kept every invariant before it. A rule is broken after an edit
// only where a changed record reads it: the occurrences, actions and contacts the changed
// records belong to, and the contacts whose work their entries name. False where that is not
// certain (a recurring action with two open occurrences on one day, an inactive contact with
// work left to close, an active one without a next step, links without the log of the edit): the
// whole repair then decides.
bool changes_keep_invariants(const work::CurrentLinks& links);

}  // namespace orvella::domain::workspace
