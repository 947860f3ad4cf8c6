#include "app/core/workspace_activity/tests/fixture.hpp"

#include <stdexcept>
#include <utility>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/workspace_activity/store/document_store.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"

namespace orvella::workspace_activity::testing {

Date day(std::string_view iso) {
    return Date::from_str_unchecked(iso);
}

documents::workspace::WorkspaceDocument active_workspace() {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {"align", "partner", "guide", "network"});
    document.stage = documents::workspace::Stage::Active;
    return document;
}

std::string to_string(StoreKind kind) {
    return kind == StoreKind::Memory ? "Memory" : "Document";
}

StoreUnderTest::StoreUnderTest(StoreKind kind, documents::workspace::WorkspaceDocument document,
                               Date today) {
    if (kind == StoreKind::Memory) {
        store_ = std::make_unique<MemoryWorkspaceStore>(std::move(document), today);
        return;
    }
    owned_ = std::make_unique<domain::cache::CachedWorkspaceDocument>(std::move(document));
    hook_count_ = std::make_shared<std::uint64_t>(0);
    store_ = std::make_unique<DocumentWorkspaceStore>(
        *owned_, today, temporal::timezone::Timezone::utc(), [count = hook_count_] { ++*count; });
}

StoreUnderTest::~StoreUnderTest() = default;

const documents::workspace::WorkspaceDocument& StoreUnderTest::document() const {
    return store_->reader().document();
}

std::uint64_t StoreUnderTest::change_count() const {
    if (hook_count_) {
        return *hook_count_;
    }
    return static_cast<const MemoryWorkspaceStore&>(*store_).change_count();
}

documents::id::ContactId StoreUnderTest::add_contact(std::string_view first_name) {
    const auto today = store_->today();
    auto upserted = store_->apply_operation(domain::people::contact::upsert::UpsertContactOperation{
        .first_name = std::string(first_name),
        .last_name = "",
        .context = "",
        .next_action = {domain::people::contact::ContactNextStep::PlanOn{today}},
        .avatar = std::nullopt,
        .group = documents::people::group::ContactGroup::Align,
        .today = today,
        .contact_id = std::nullopt,
        .replace_next_action = false});
    if (!upserted) {
        throw std::runtime_error("fixture contact refused: " +
                                 domain::error::to_string(upserted.error()));
    }
    return upserted->contact_id;
}

}  // namespace orvella::workspace_activity::testing
