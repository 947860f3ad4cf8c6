// The open workspace document with its projection cache. Every change runs as one edit
// transaction: a refused operation leaves the document and every cached projection as they
// were; a fulfilled one drops what its merged impact names. A reader that keeps the document (a
// local save) shares it instead of copying it; an edit while it is shared copies it first, so
// the reader keeps the document as it was when shared. Once asked to, it journals the fulfilled
// edits, so the document can be taken back to an earlier point without a copy kept of it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "app/core/domain/cache/contact_revisions.hpp"
#include "app/core/domain/cache/edit_journal.hpp"
#include "app/core/domain/cache/projection_cache.hpp"
#include "app/core/domain/cache/work_refresh.hpp"
#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::work::entry {
struct EntryCompletion;
namespace complete {
struct CompleteEntryOperation;
}  // namespace complete
}  // namespace orvella::domain::work::entry

namespace orvella::domain::cache {

class CachedWorkspaceDocument {
  public:
    explicit CachedWorkspaceDocument(WorkspaceDocument document)
        : document_(std::make_shared<WorkspaceDocument>(std::move(document))) {}

    const WorkspaceDocument& document() const { return *document_; }
    // The document as it stands, kept unchanged for as long as the holder keeps it.
    std::shared_ptr<const WorkspaceDocument> share() const { return document_; }
    // Whether `document` is the very document this cache holds (not an equal one).
    bool holds(const std::shared_ptr<const WorkspaceDocument>& document) const {
        return document == document_;
    }

    // The new document is installed and the whole cache reset, even when nothing differs; the
    // journal starts again from it.
    void replace(WorkspaceDocument document);

    // From now on every fulfilled edit is journaled, from the document as it stands.
    void start_journal();
    // The edits journaled since the journal's point.
    std::size_t journaled_edits() const { return journal_ ? journal_->size() : 0; }
    // What the journaled edits touched; none without a journal.
    std::optional<documents::workspace::WorkspaceChanges> journaled_changes() const {
        return journal_ ? std::optional(journal_->touched()) : std::nullopt;
    }
    // The point moves past the first `count` journaled edits.
    void forget_journaled_edits(std::size_t count);
    // Takes back every journaled edit after the first `kept`, so the document is as it was after
    // them (at the journal's point for none), and resets the cache as for a replaced document.
    void roll_back_journal(std::size_t kept = 0);

    template <operations::WorkspaceOperation Op>
    Result<typename Op::Output, error::Error> try_edit_transaction(Op operation,
                                                                   temporal::date::Date today) {
        auto& document = writable_document();
        auto writer = repaired_ ? workspace::WorkspaceWriter::for_repaired(document)
                                : workspace::WorkspaceWriter(document);
        // Borrowed, not shared: sharing it would make the cache copy it before following the
        // edit in place.
        writer.set_index_before(cache_.write_provider()->work_index.get());
        const auto before =
            note_work_before(operations::transaction_impact_of(operation, document));
        // Until the edit has ended one way or the other: an exception escaping it may leave a
        // half-written document behind.
        const bool was_repaired = std::exchange(repaired_, false);
        auto applied = std::move(operation).apply(writer, today);
        if (!applied) {
            repaired_ = was_repaired;
            return Unexpected(std::move(applied).error());
        }
        repaired_ = true;
        journal(applied->changes);
        contact_revisions_.note(applied->changes.get());
        cache_.invalidate(std::move(applied->impact), document, &before, applied->changes.get());
        return std::move(applied->output);
    }

    // As above. A completion that defers the next step to a new schedule task, goes on to the
    // next occurrence of a recurring action or chooses an upcoming occurrence, on a document
    // that keeps every invariant, needs no whole repair, and the projections follow it in place
    // rather than being dropped: each ends as a rebuild from the new document would make it.
    Result<work::entry::EntryCompletion, error::Error> try_edit_transaction(
        work::entry::complete::CompleteEntryOperation operation, temporal::date::Date today);

    // Repairs the invariants after a merge and drops what the repair made stale; nothing to do
    // on a document that keeps them already.
    workspace::WorkspaceRepairImpact reconcile_domain_invariants(temporal::date::Date today);

    std::shared_ptr<const profile::TasksProfile> tasks_profile(temporal::date::Date today) const;
    std::shared_ptr<const profile::WorkspaceProfile> workspace_profile(
        temporal::date::Date today) const;
    std::shared_ptr<const profile::GroupProfile> group_profile(ContactGroup group,
                                                               temporal::date::Date today) const;
    // None, and nothing cached, for a contact the document does not hold.
    std::shared_ptr<const profile::IndividualProfile> individual_profile(
        const IndividualId& individual, temporal::date::Date today) const;
    std::shared_ptr<const work_index::WorkspaceWorkIndex> work_index() const;
    // Which contacts each change of the document touched, for views that keep a row per contact.
    const ContactRevisions& contact_revisions() const { return contact_revisions_; }
    // What a view keeps beside the projections, one for each `make`, made by it on first use and
    // kept while the document is open, replaced or not.
    std::shared_ptr<ProjectionViewCache> view_cache(
        std::shared_ptr<ProjectionViewCache> (*make)()) const {
        return cache_.view_cache(make);
    }

  private:
    // What the cache follows of the work the impact names, noted before the change; none when
    // it names no work.
    WorkBefore note_work_before(const operations::TransactionImpact& impact);
    // The document to change in place: copied first while a reader shares it.
    WorkspaceDocument& writable_document();
    // Notes a fulfilled edit in the journal, when one is kept.
    void journal(std::shared_ptr<const documents::workspace::WorkspaceEditLog> edit);

    std::shared_ptr<WorkspaceDocument> document_;
    mutable WorkspaceProjectionCache cache_;
    // The document keeps every invariant: a repair ran on it and only repaired edits followed.
    // A new or replaced document has not been repaired here yet.
    bool repaired_ = false;
    std::optional<EditJournal> journal_;
    ContactRevisions contact_revisions_;
};

}  // namespace orvella::domain::cache
