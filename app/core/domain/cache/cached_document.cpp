/*
 * Runs edits on the open document in place and serves profiles that are built on first request and
 * kept in the cache. An edit transaction gets a writable document, notes the work it will touch,
 * applies the operation, and only on success tells the journal, the contact revisions and the
 * cache. The repaired_ flag links the edits: it lets them trust the invariants and skip work, so
 * it is false wherever the document may not keep them. Reading a profile is const yet may fill the
 * mutable cache.
 */
#include "app/core/domain/cache/cached_document.hpp"

#include <utility>

#include "app/core/domain/cache/completion_in_place.hpp"
#include "app/core/domain/work/entry/operations.hpp"
#include "lib/parallel/release.hpp"

namespace orvella::domain::cache {

void CachedWorkspaceDocument::replace(WorkspaceDocument document) {
    // The replaced document and its projections are freed on the release thread: at tens of
    // thousands of records that takes milliseconds the caller need not wait for.
    parallel::release_in_background(
        std::exchange(document_, std::make_shared<WorkspaceDocument>(std::move(document))));
    parallel::release_in_background(cache_.take_all());
    repaired_ = false;
    contact_revisions_.note_unknown();
    if (journal_) {
        // The journaled edits lead back from the old document, so they can't be taken back on the
        // new one.
        journal_->clear();
    }
}

void CachedWorkspaceDocument::start_journal() {
    journal_.emplace();
}

void CachedWorkspaceDocument::forget_journaled_edits(std::size_t count) {
    if (journal_) {
        journal_->forget_first(count);
    }
}

void CachedWorkspaceDocument::roll_back_journal(std::size_t kept) {
    // With five journaled edits, a kept of 2 takes back the last three, while 5 or more returns
    // here and leaves the cache as it is.
    if (!journal_ || journal_->size() <= kept) {
        return;
    }
    journal_->roll_back(writable_document(), kept);
    parallel::release_in_background(cache_.take_all());
    // The point returned to may lie before the repair, so the invariants can't be relied on.
    repaired_ = false;
    contact_revisions_.note_unknown();
}

void CachedWorkspaceDocument::journal(
    std::shared_ptr<const documents::workspace::WorkspaceEditLog> edit) {
    if (journal_) {
        journal_->note(std::move(edit));
    }
}

WorkBefore CachedWorkspaceDocument::note_work_before(const operations::TransactionImpact& impact) {
    return cache::note_work_before(*cache_.write_provider(), *document_, impact);
}

WorkspaceDocument& CachedWorkspaceDocument::writable_document() {
    // One use is this object's own, so a higher count means a reader holds the document. The copy
    // then takes its place here, and a reference got earlier from document() still shows the old
    // one; take references after this call.
    if (document_.use_count() > 1) {
        document_ = std::make_shared<WorkspaceDocument>(*document_);
    }
    return *document_;
}

Result<work::entry::EntryCompletion, error::Error> CachedWorkspaceDocument::try_edit_transaction(
    work::entry::complete::CompleteEntryOperation operation, temporal::date::Date today) {
    using work::entry::complete::CompleteEntryOperation;
    std::optional<CompletionInPlace> in_place;
    // The in-place path trusts the invariants, so it is considered only on a repaired document.
    // The provider obtained here ends with the block, before the calls below ask for their own.
    if (repaired_) {
        auto storage = cache_.write_provider();
        // The work index tells the occurrence's tasks and entries without walking every record;
        // the completion then keeps it up to date for the ones after it.
        storage->work_index_for(*document_);
        in_place = completion_in_place(*storage, *document_, operation.entry_id);
    }
    if (!in_place) {
        // The explicit template argument is what picks the general overload; a plain call would
        // prefer this non-template one and recurse without end.
        return try_edit_transaction<CompleteEntryOperation>(std::move(operation), today);
    }
    const auto before = note_work_before(operations::transaction_impact_of(operation, *document_));
    auto& document = writable_document();
    const auto in_place_kept = [&](const work::entry::EntryCompletion& completion) {
        return follows_in_place(*cache_.write_provider(), *in_place, completion.resolution,
                                document);
    };
    auto writer = workspace::WorkspaceWriter::for_repaired(document);
    writer.set_index_before(cache_.write_provider()->work_index.get());
    repaired_ = false;
    auto applied = writer.apply_typed_trusting(
        std::move(operation), today, [&](const work::entry::EntryCompletion& completion) {
            return in_place_kept(completion) || work::entry::keeps_invariants(completion, document);
        });
    // Restored for a refusal as well: this path is entered only with a repaired document, and a
    // refused operation leaves it unchanged.
    repaired_ = true;
    if (!applied) {
        return Unexpected(std::move(applied).error());
    }
    journal(applied->changes);
    contact_revisions_.note(applied->changes.get());
    // When the completion went as foreseen, the projections are carried forward and only the
    // repair's impact is invalidated; otherwise the operation's whole impact is.
    if (in_place_kept(applied->output)) {
        follow_completion(*cache_.write_provider(), *in_place, applied->output.resolution,
                          document);
        cache_.invalidate(applied->repair.cache_impact(), document);
    } else {
        cache_.invalidate(std::move(applied->impact), document, &before, applied->changes.get());
    }
    return std::move(applied->output);
}

workspace::WorkspaceRepairImpact CachedWorkspaceDocument::reconcile_domain_invariants(
    temporal::date::Date today) {
    // The whole repair would find nothing to do (the day only dates the tasks it creates), yet
    // read every record: each event of the open workspace asks for it.
    if (repaired_) {
        return workspace::WorkspaceRepairImpact(operations::TransactionImpact());
    }
    auto& document = writable_document();
    // The repair edits through the document's edit methods, which note what they change.
    const documents::workspace::LoggedEdits logged(document);
    workspace::WorkspaceRepairImpact repair =
        workspace::WorkspaceWriter(document).reconcile_workspace_invariants(today);
    if (journal_) {
        journal(logged.log());
    }
    contact_revisions_.note(logged.log().get());
    // Set only once the repair has returned, so an exception from it leaves the document marked as
    // unrepaired.
    repaired_ = true;
    cache_.invalidate(repair.cache_impact(), document);
    return repair;
}

std::shared_ptr<const profile::TasksProfile> CachedWorkspaceDocument::tasks_profile(
    temporal::date::Date today) const {
    auto storage = cache_.write_provider();
    // The test below looks only at whether a profile is there, not at its day, so the cache must
    // be moved to today first; otherwise a profile built for another day could be returned.
    storage->move_to(today);
    if (!storage->tasks_profile) {
        const auto index = storage->work_index_for(*document_);
        storage->tasks_profile = std::make_shared<profile::TasksProfile>(
            profile::TasksProfile::from_document(*document_, *index, today));
        storage->tasks_profile_current = true;
    }
    return storage->tasks_profile;
}

std::shared_ptr<const profile::WorkspaceProfile> CachedWorkspaceDocument::workspace_profile(
    temporal::date::Date today) const {
    auto storage = cache_.write_provider();
    storage->move_to(today);
    if (!storage->workspace_profile) {
        storage->workspace_profile = std::make_shared<profile::WorkspaceProfile>(
            profile::WorkspaceProfile::from_document(*document_, today));
    }
    return storage->workspace_profile;
}

std::shared_ptr<const profile::GroupProfile> CachedWorkspaceDocument::group_profile(
    ContactGroup group, temporal::date::Date today) const {
    auto storage = cache_.write_provider();
    storage->move_to(today);
    auto& slot = storage->group_profiles[group];
    if (!slot) {
        const auto index = storage->work_index_for(*document_);
        slot = std::make_shared<profile::GroupProfile>(profile::GroupProfile::from_document(
            *document_, *index, group, today, storage->current_tasks()));
    }
    return slot;
}

std::shared_ptr<const profile::IndividualProfile> CachedWorkspaceDocument::individual_profile(
    const IndividualId& individual, temporal::date::Date today) const {
    auto storage = cache_.write_provider();
    storage->move_to(today);
    if (const auto found = storage->individual_profiles.find(individual);
        found != storage->individual_profiles.end()) {
        return found->second;
    }
    const auto index = storage->work_index_for(*document_);
    auto built = profile::IndividualProfile::from_document(*document_, *index, individual, today);
    if (!built) {
        // Leaves before the emplace, so if the contact is inserted later, the next call builds its
        // profile instead of finding a stored none.
        return nullptr;
    }
    auto shared = std::make_shared<const profile::IndividualProfile>(std::move(*built));
    storage->individual_profiles.emplace(individual, shared);
    return shared;
}

std::shared_ptr<const work_index::WorkspaceWorkIndex> CachedWorkspaceDocument::work_index() const {
    auto storage = cache_.write_provider();
    return storage->work_index_for(*document_);
}

}  // namespace orvella::domain::cache
