/*
 * Builds a workspace in either kind of store and grows it through domain operations, so that tests
 * start from states the domain itself accepts. The constructor decides which store is used, and
 * the later calls go through the common store interface. Dates that a caller does not give come
 * from the store's today. A contact is added first, then actions that target it, and the
 * references these return name the entries that can be completed. An operation that is refused
 * throws with the domain's message, which stops a test at its broken setup instead of at a later
 * expectation.
 */
#include "app/core/workspace_activity/tests/fixture.hpp"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/entry/operations.hpp"
#include "app/core/workspace_activity/store/document_store.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"

namespace orvella::workspace_activity::testing {

// Gives a plain date with no result to check, so it is meant for literals known to be valid ISO
// dates.
Date day(std::string_view iso) {
    return Date::from_str_unchecked(iso);
}

documents::workspace::WorkspaceDocument active_workspace() {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {"align", "partner", "guide", "network"});
    // Assigned directly on the document, without an operation, so a test can begin with an active
    // workspace at once.
    document.stage = documents::workspace::Stage::Active;
    return document;
}

std::string to_string(StoreKind kind) {
    return kind == StoreKind::Memory ? "Memory" : "Document";
}

// For the memory kind the document moves into the store, and both the cached document and the
// counter stay null. change_count relies on that null to tell the kinds apart.
StoreUnderTest::StoreUnderTest(StoreKind kind, documents::workspace::WorkspaceDocument document,
                               Date today) {
    if (kind == StoreKind::Memory) {
        store_ = std::make_unique<MemoryWorkspaceStore>(std::move(document), today);
        return;
    }
    // The cached document lives on the heap and is created first, because the store below is built
    // over it rather than given a document of its own.
    owned_ = std::make_unique<domain::cache::CachedWorkspaceDocument>(std::move(document));
    hook_count_ = std::make_shared<std::uint64_t>(0);
    // The hook captures its own shared pointer to the counter, so the count stays valid for as
    // long as either the hook or this object holds it. The counter must exist before the lambda
    // copies the pointer.
    store_ = std::make_unique<DocumentWorkspaceStore>(
        *owned_, today, temporal::timezone::Timezone::utc(), [count = hook_count_] { ++*count; });
}

// Members are destroyed in reverse order of declaration: the store goes first and the cached
// document last, so the store does not outlive what it was built over.
StoreUnderTest::~StoreUnderTest() = default;

// Returns a reference to the store's document, so a test that compares before and after has to
// take a copy first.
const documents::workspace::WorkspaceDocument& StoreUnderTest::document() const {
    return store_->reader().document();
}

std::uint64_t StoreUnderTest::change_count() const {
    if (hook_count_) {
        return *hook_count_;
    }
    // Reached only without a hook counter, which means a memory store. The cast is not checked at
    // run time, so a further kind of store would need its own branch above.
    return static_cast<const MemoryWorkspaceStore&>(*store_).change_count();
}

documents::id::ContactId StoreUnderTest::add_contact(std::string_view first_name,
                                                     documents::people::group::ContactGroup group,
                                                     std::optional<Date> plan_on) {
    // Read once and used both as the operation's day and as the default day of the plan, so the
    // two cannot differ.
    const auto today = store_->today();
    // Without a contact id the operation adds a new contact instead of updating one, so two calls
    // with the same name are two separate requests to add.
    auto upserted = store_->apply_operation(domain::people::contact::upsert::UpsertContactOperation{
        .first_name = std::string(first_name),
        .last_name = "",
        .context = "",
        .next_action = {domain::people::contact::ContactNextStep::PlanOn{plan_on.value_or(today)}},
        .avatar = std::nullopt,
        .group = group,
        .today = today,
        .contact_id = std::nullopt,
        .replace_next_action = false});
    if (!upserted) {
        throw std::runtime_error("fixture contact refused: " +
                                 domain::error::to_string(upserted.error()));
    }
    return upserted->contact_id;
}

namespace {

// Shared by one-time and repeating actions, which differ only in the CreateAction they pass. The
// day of creation is the store's today, not the date on which the action takes place.
domain::work::ActionReferences created_or_throw(WorkspaceStore& store,
                                                domain::work::action::create::CreateAction action) {
    auto created = store.apply_operation(
        domain::work::action::create::CreateActionOperation{std::move(action), store.today()});
    if (!created) {
        throw std::runtime_error("fixture action refused: " +
                                 domain::error::to_string(created.error()));
    }
    return *created;
}

}  // namespace

domain::work::ActionReferences StoreUnderTest::add_action(
    const documents::people::individual::IndividualId& target, std::string_view name, Date date,
    documents::work::action_kind::ActionKind kind, documents::work::action_kind::Owner owner) {
    return created_or_throw(*store_,
                            {.name = std::string(name),
                             .schedule = {documents::work::schedule::Schedule::OneTime{date}},
                             .target = target,
                             .kind = kind,
                             .owner = owner});
}

// Kind and owner are fixed to an event of the user's own, unlike add_action, where the caller may
// choose them.
domain::work::ActionReferences StoreUnderTest::add_series(
    const documents::people::individual::IndividualId& target, std::string_view name,
    std::string_view repeats, Date starting) {
    using documents::work::schedule::Schedule;
    return created_or_throw(
        *store_, {.name = std::string(name),
                  .schedule = {Schedule::Repeating{{starting, std::string(repeats), std::nullopt}}},
                  .target = target,
                  .kind = documents::work::action_kind::ActionKind::Event,
                  .owner = documents::work::action_kind::Owner::Mine});
}

// Marks both texts, the sentiment and the next step as changed, so the result does not depend on
// what the entry held before. The observations are always "went well"; the caller decides the
// rest.
void StoreUnderTest::complete(const documents::id::EntryId& entry, std::string comments,
                              documents::work::reaction::Sentiment sentiment, Date defer_to) {
    namespace work_entry = domain::work::entry;
    using Text = documents::OperationValue<work_entry::OptionalText>;
    // Whole days since the epoch plus twelve hours, in seconds and in UTC. For 2026-03-02 that is
    // 20,514 days, or 1,772,409,600, plus 43,200, which gives 1,772,452,800.
    const auto noon = std::chrono::duration_cast<std::chrono::seconds>(
        store_->today().sys_days().time_since_epoch() + std::chrono::hours(12));
    auto completed = store_->apply_operation(work_entry::complete::CompleteEntryOperation{
        .draft =
            work_entry::EntryDraft{
                Text::changed(primitives::string::NonEmptyString::from_optional("went well")),
                documents::OperationValue<std::optional<work_entry::Sentiment>>::changed(sentiment),
                Text::changed(primitives::string::NonEmptyString::from_optional(comments)),
                documents::OperationValue<std::optional<work_entry::NextActionDraft>>::changed(
                    work_entry::NextActionDraft{work_entry::NextActionDraft::Defer{defer_to}})},
        .entry_id = entry,
        .completed_at = {static_cast<std::uint64_t>(noon.count()), 0},
        .today = store_->today()});
    if (!completed) {
        throw std::runtime_error("fixture completion refused: " +
                                 domain::error::to_string(completed.error()));
    }
}

}  // namespace orvella::workspace_activity::testing
