// Avatar edits: a removal edits the document at once, a set edit starts the preparation and
// remembers its target, an unknown contact changes nothing, and a prepared answer is paired only
// with the edit that asked for it.
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_edit.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {
namespace {

using ::testing::ElementsAre;
using EditProbe = runtime::testing::Probe<AvatarEvent>;
using Target = workspace_activity::avatar::AvatarTarget;
using Edit = workspace_activity::avatar::AvatarEvent;

// The store's current day and the contact's planned next step share this fixed date, so no result
// depends on the clock.
const auto edit_today = temporal::date::Date::from_str_unchecked("2026-03-02");

// Each call generates a new document id while the hash stays the same 64 hex digits, so the user's
// and the contact's avatars are separate documents with equal content hashes.
documents::assets::WorkspaceAssetReference old_avatar() {
    return {api::id::WorkspaceAssetDocumentId::generate(),
            documents::assets::AssetContentHash::from_hex(std::string(64, 'a')).value(),
            std::nullopt};
}

// A workspace whose user and one contact both have an avatar.
struct EditWorkspace {
    // Must stay declared before `contact`: members are initialised in declaration order, and
    // `add_contact()` writes through this store.
    workspace_activity::MemoryWorkspaceStore store;
    documents::id::ContactId contact;
    // Lent to every `edit` call, so a target left by one edit is still there when the next one
    // starts.
    std::optional<PendingAvatarTarget> pending;
    effects::storage::files::RingFile ring{
        api::ring::RingGeneration(2),
        {encryption::passphrase::Identity::generate().to_recipient()}};
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity{
        effects::storage::files::testing::encrypted(4),
        encryption::passphrase::PassphrasePayload(std::string("passphrase"))};
    effects::document::SessionId session = effects::document::SessionId::generate();

    // Adding the contact is itself a store operation, so tests compare the change count with a
    // baseline read after construction, not with zero.
    EditWorkspace() : store(workspace(), edit_today), contact(add_contact()) {}

    // Static because it runs while the store is still being built, when no member may be used yet.
    static documents::workspace::WorkspaceDocument workspace() {
        auto document = documents::workspace::WorkspaceDocument::for_new_user(
            "Ada", "Lovelace", {"align", "partner", "guide", "network"});
        document.stage = documents::workspace::Stage::Active;
        document.user_avatar = old_avatar();
        return document;
    }

    // No contact id is passed in, so the id the other helpers use is read back from the upsert's
    // result.
    documents::id::ContactId add_contact() {
        auto upserted =
            store.apply_operation(domain::people::contact::upsert::UpsertContactOperation{
                .first_name = "Grace",
                .last_name = "",
                .context = "",
                .next_action = {domain::people::contact::ContactNextStep::PlanOn{edit_today}},
                .avatar = old_avatar(),
                .group = documents::people::group::ContactGroup::Align,
                .today = edit_today,
                .contact_id = std::nullopt,
                .replace_next_action = false});
        return upserted.value().contact_id;
    }

    // Runs one edit and returns its requests as texts. The probe stays in the fixture so that a
    // test can read the full request afterwards; the next call destroys it, along with any
    // reference into it.
    std::vector<std::string> edit(Edit event) {
        auto started =
            update_workspace_avatar({store, pending, ring, identity, session}, std::move(event));
        probe = std::make_unique<EditProbe>(std::move(started.command));
        return model::testing::request_texts(*probe);
    }

    Target contact_target() const {
        return {Target::Contact{domain_identifiers::ContactIdValue::from(contact)}};
    }

    std::unique_ptr<EditProbe> probe;
};

// Three bytes stay far below the size limit, so a set edit with this image is never refused for
// its size.
commands::avatar::AvatarContent small_image() {
    return {{1, 2, 3}, std::string("png")};
}

// Both avatars exist beforehand, so each case shows that the chosen one goes and also that the
// other one stays.
TEST(AvatarEdit, RemovingAnAvatarIsOneDocumentEdit) {
    struct Case {
        const char* name;
        bool user;
    };
    for (const auto& entry : {Case{"user", true}, Case{"contact", false}}) {
        EditWorkspace workspace;
        const auto changes = workspace.store.change_count();
        const Target target = entry.user ? Target{Target::User{}} : workspace.contact_target();
        // A single render request means that a removal needs neither the asset worker nor a file
        // write.
        EXPECT_THAT(workspace.edit({Edit::Remove{target}}), ElementsAre("render")) << entry.name;
        EXPECT_EQ(workspace.store.change_count(), changes + 1) << entry.name;
        const auto& document = workspace.store.document();
        // For the user case `!entry.user` is false, so the user's avatar must be gone, and the
        // next check expects the contact's to remain. For the contact case both expectations flip.
        EXPECT_EQ(document.user_avatar.has_value(), !entry.user) << entry.name;
        EXPECT_EQ(document.contacts.at(workspace.contact).avatar.has_value(), entry.user)
            << entry.name;
        EXPECT_FALSE(workspace.pending.has_value());
    }
}

// The id is freshly generated and never added to the store. A set edit must be refused as early as
// a removal: its one request is a render, not a preparation.
TEST(AvatarEdit, AnUnknownContactChangesNothing) {
    const auto stranger =
        domain_identifiers::ContactIdValue::from(documents::id::ContactId::generate());
    for (const auto& edit : {Edit{Edit::Remove{{Target::Contact{stranger}}}},
                             Edit{Edit::Set{{Target::Contact{stranger}}, small_image()}}}) {
        // Starts before the workspace is built, so the exact match below also rules out warnings
        // from the set-up.
        log::testing::RecordCapture capture("info");
        EditWorkspace workspace;
        // `auto` makes a copy here; a reference would compare the document with itself after the
        // edit.
        const auto before = workspace.store.document();
        const auto changes = workspace.store.change_count();
        EXPECT_THAT(workspace.edit(edit), ElementsAre("render"));
        EXPECT_EQ(workspace.store.change_count(), changes);
        EXPECT_EQ(workspace.store.document(), before);
        EXPECT_FALSE(workspace.pending.has_value());
        EXPECT_THAT(capture.messages(log::Level::warn),
                    ElementsAre("avatar edit had unknown contact id " + to_string(stranger)));
    }
}

TEST(AvatarEdit, SettingAnAvatarPreparesItForItsTargetOnly) {
    EditWorkspace workspace;
    // "other" is how the text helper shows the asset request, so its content has to be read from
    // the probe below.
    EXPECT_THAT(workspace.edit({Edit::Set{workspace.contact_target(), small_image()}}),
                ElementsAre("other"));
    const auto& first = orvella::get<effects::asset::PrepareAssetRequest>(
        workspace.probe->request<effects::asset::AssetRequest>(0).value);
    EXPECT_EQ(first.identity, workspace.identity);
    EXPECT_EQ(first.ring_generation, 2U);
    EXPECT_EQ(first.trace.session_id, workspace.session);
    // Copied because `first` refers into the probe, which the second edit destroys.
    const auto first_trace = first.trace;
    // An assertion rather than an expectation, since the next line dereferences the target.
    ASSERT_TRUE(workspace.pending.has_value());
    EXPECT_EQ(workspace.pending->owner, (AvatarOwner{AvatarOwner::Contact{workspace.contact}}));
    // The contact had an avatar from the start, so this shows that a set edit does not clear the
    // old one while the new one is being prepared.
    EXPECT_EQ(workspace.store.document().contacts.at(workspace.contact).avatar.has_value(), true)
        << "the document changes only once the avatar is stored";

    // A second edit replaces the first before the first is prepared.
    workspace.edit({Edit::Set{{Target::User{}}, small_image()}});
    const auto second_trace = orvella::get<effects::asset::PrepareAssetRequest>(
                                  workspace.probe->request<effects::asset::AssetRequest>(0).value)
                                  .trace;
    log::testing::RecordCapture capture("info");
    // An error result is enough for both answers: the target is paired by trace, and a failed
    // preparation still gives back its owner.
    const effects::asset::PrepareAssetResponse stale{
        first_trace, Unexpected{effects::asset::AssetRuntimeError{
                         effects::asset::AssetRuntimeError::Encrypt{"late"}}}};
    // The stale answer must leave the waiting target in place, or the second edit's own answer
    // below would find nothing to take.
    EXPECT_FALSE(take_pending_target(workspace.pending, stale).has_value());
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("ignoring prepared avatar of a replaced edit"));
    const effects::asset::PrepareAssetResponse own{
        second_trace, Unexpected{effects::asset::AssetRuntimeError{
                          effects::asset::AssetRuntimeError::Encrypt{"own"}}}};
    // Taking the target also empties the slot, so one preparation can be paired with its edit
    // once.
    EXPECT_EQ(take_pending_target(workspace.pending, own), AvatarOwner{AvatarOwner::User{}});
    EXPECT_FALSE(workspace.pending.has_value());
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
