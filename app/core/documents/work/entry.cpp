/*
 * Applies an update to a journal entry by replacing just the fields whose slot is filled; the
 * occurrence it belongs to is left as it was.
 */
#include "app/core/documents/work/entry.hpp"

#include "app/core/documents/workspace/update_slot.hpp"

namespace orvella::documents::work::entry {

void EntryDocument::apply_update(workspace::work::EntryUpdate update) {
    using workspace::replace_if_present;
    replace_if_present(observations, update.observations);
    replace_if_present(sentiment, update.sentiment);
    replace_if_present(comments, update.comments);
    replace_if_present(next_action, update.next_action);
}

}  // namespace orvella::documents::work::entry
