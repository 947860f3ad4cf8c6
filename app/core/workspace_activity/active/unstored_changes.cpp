/*
 * Follows each change from the update that made it to the save that stores or refuses it. A change
 * is noted first, then stamped with the update's generation, and then either forgotten once a save
 * reaches that generation or taken back. Taking back splits the changes: forms queue up to be
 * reopened one at a time, the rest is kept to be made again. Stamping has to follow every update,
 * or its notes would get the outcome and generation of a later one.
 */
#include "app/core/workspace_activity/active/unstored_changes.hpp"

#include <algorithm>
#include <utility>

#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::active {

namespace {

// The entry alone is not enough: observations and comments of one entry are separate texts and
// must not replace each other.
bool same_text(const screens::tasks::EntryTextCommit& a, const screens::tasks::EntryTextCommit& b) {
    return a.entry_id == b.entry_id && a.field == b.field;
}

bool same_sentiment(const screens::tasks::EntrySentimentCommit& a,
                    const screens::tasks::EntrySentimentCommit& b) {
    return a.entry_id == b.entry_id;
}

// The later change of the same text or sentiment replaces the earlier one.
template <class Commit>
void keep_latest(std::vector<Commit>& kept, Commit commit,
                 bool (*same)(const Commit&, const Commit&)) {
    // A replaced commit keeps the place of the earlier one; a new one goes to the end.
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](const Commit& earlier) { return same(earlier, commit); });
    if (found != kept.end()) {
        *found = std::move(commit);
    } else {
        kept.push_back(std::move(commit));
    }
}

}  // namespace

void UnstoredChanges::note(UnstoredChange change) {
    if (const auto* text = orvella::get_if<UnstoredChange::Text>(&change.value)) {
        // What was kept is older than this change, so making it again later would overwrite the
        // newer text.
        std::erase_if(kept_.texts, [&](const auto& kept) { return same_text(kept, text->commit); });
    } else if (const auto* sentiment = orvella::get_if<UnstoredChange::Sentiment>(&change.value)) {
        std::erase_if(kept_.sentiments,
                      [&](const auto& kept) { return same_sentiment(kept, sentiment->commit); });
    }
    noted_.push_back(std::move(change));
}

void UnstoredChanges::stamp(bool document_changed, std::uint64_t generation) {
    // Emptied before the check, so that notes of a refused update are dropped and cannot be
    // stamped by the next one.
    auto noted = std::exchange(noted_, {});
    if (!document_changed) {
        return;
    }
    for (auto& change : noted) {
        stamped_.push_back({std::move(change), generation});
    }
}

void UnstoredChanges::forget_stored(std::uint64_t stored) {
    // The bound is inclusive: with changes at generations 1, 2 and 3, a stored generation of 1
    // forgets the first and leaves the other two.
    std::erase_if(stamped_,
                  [stored](const Stamped& change) { return change.generation <= stored; });
}

bool UnstoredChanges::take_back(effects::storage::StorageFailureKind reason) {
    bool formless = false;
    // Walks the changes oldest first, which gives forms and commands their order and lets the
    // later text win: "first" then "second" for one field leaves "second". The list is emptied, so
    // a second refusal cannot take the same change back twice.
    for (auto& stamped : std::exchange(stamped_, {})) {
        orvella::visit(Overloaded{
                           [&](UnstoredChange::Form& saved) {
                               forms_.push_back({std::move(saved.workflow), reason});
                           },
                           [&](UnstoredChange::Text& text) {
                               keep_latest(kept_.texts, std::move(text.commit), &same_text);
                           },
                           [&](UnstoredChange::Sentiment& sentiment) {
                               keep_latest(kept_.sentiments, std::move(sentiment.commit),
                                           &same_sentiment);
                           },
                           [&](UnstoredChange::Formless& change) {
                               kept_.commands.push_back(std::move(change.command));
                               formless = true;
                           },
                       },
                       stamped.change.value);
    }
    return formless;
}

std::optional<TakenBackForm> UnstoredChanges::next_form() {
    if (forms_.empty()) {
        return std::nullopt;
    }
    // Moved out before the erase, which destroys the front element and shifts the others forward.
    auto form = std::move(forms_.front());
    forms_.erase(forms_.begin());
    return form;
}

}  // namespace orvella::workspace_activity::active
