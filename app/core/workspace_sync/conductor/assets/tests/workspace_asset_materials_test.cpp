// The asset work derived from the local materials, the document's references and the accepted
// version's bindings, the material index's own changes, and the references kept between flushes.
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/workspace_sync/conductor/assets/kept_asset_references.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using api::workspace::asset::WorkspaceAssetBinding;
using assets::RenderSource;
using assets::WorkspaceAssetCleanup;
using assets::WorkspaceAssetFetch;
using assets::WorkspaceAssetMaterial;
using assets::WorkspaceAssetMaterials;
using assets::WorkspaceAssetPreparedUpload;
using assets::WorkspaceAssetWork;
using assets::WorkspaceRekeyAssetPrerequisite;
using documents::assets::WorkspaceAssetReference;
using G = api::ring::RingGeneration;

// The one document asset id behind reference(), material() and the table's bindings, so those
// cases differ only in content, asset id, generation and upload state.
const auto avatar =
    api::id::WorkspaceAssetDocumentId::from_str("0a000000-0000-4000-8000-0000000000a1").value();
const auto local_asset =
    api::id::WorkspaceAssetPublicId::from_str("aa000000-0000-4000-8000-000000000001").value();
const auto server_asset =
    api::id::WorkspaceAssetPublicId::from_str("bb000000-0000-4000-8000-000000000002").value();
const auto request = api::id::RequestId::from_str("cc000000-0000-4000-8000-000000000003").value();

// The digit is repeated to fill the 64 hex characters, so reference('b') names the same asset as
// reference() but with other content.
WorkspaceAssetReference reference(char hash_digit = 'a') {
    return {avatar,
            documents::assets::AssetContentHash::from_hex(std::string(64, hash_digit)).value(),
            documents::assets::AssetContentExtension::from("png").value()};
}

// Hash and extension come from reference(), so a material with digit 'a' matches reference() and
// one with 'b' does not. Generation and asset id play no part in that match.
WorkspaceAssetMaterial material(bool uploading, std::uint32_t generation, char hash_digit = 'a',
                                api::id::WorkspaceAssetPublicId asset = local_asset) {
    const auto file = reference(hash_digit);
    return {avatar,
            asset,
            file.content_hash,
            file.content_extension,
            G(generation),
            uploading
                ? Variant<WorkspaceAssetMaterial::Accepted, WorkspaceAssetMaterial::Uploading>(
                      WorkspaceAssetMaterial::Uploading{request})
                : Variant<WorkspaceAssetMaterial::Accepted, WorkspaceAssetMaterial::Uploading>(
                      WorkspaceAssetMaterial::Accepted{})};
}

// Passing nullopt leaves the user without an avatar, so that a local material for it has no
// reference from there.
documents::workspace::WorkspaceDocument document_with(
    std::optional<WorkspaceAssetReference> avatar_reference) {
    auto document = documents::workspace::WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                                          {"a", "p", "g", "n"});
    document.user_avatar = std::move(avatar_reference);
    return document;
}

// What one asset yields, in the terms of the derivations.
struct Yield {
    // The three flags say whether the list holds anything, not how many entries it has.
    bool push = false;
    bool fetch = false;
    bool clean = false;
    // The asset id of the first upload binding, or nullopt when the asset has none.
    std::optional<api::id::WorkspaceAssetPublicId> bound;
    // "rekey", "fetch", "missing" or nothing.
    std::string prerequisite;
};

// Reads just the front of the binding and prerequisite lists, which is enough while a case
// references a single asset. With more assets the others would go unchecked.
Yield yield_of(const WorkspaceAssetWork& work) {
    Yield yield;
    yield.push = !work.prepared_uploads.empty();
    yield.fetch = !work.fetches.empty();
    yield.clean = !work.cleanups.empty();
    if (!work.upload_bindings.empty()) {
        yield.bound = work.upload_bindings.front().asset_id;
    }
    if (!work.rekey_prerequisites.empty()) {
        // Picked by variant index, so the order here has to follow the order of the alternatives
        // in WorkspaceRekeyAssetPrerequisite.
        static const char* names[] = {"fetch", "rekey", "missing"};
        yield.prerequisite = names[work.rekey_prerequisites.front().value.index()];
    }
    return yield;
}

// Each case runs one referenced asset through work_for and compares the five outcomes, so a change
// to one derivation shows up beside the others it has to agree with.
TEST(WorkspaceAssetMaterials, EachMaterialAndBindingYieldTheWorkOfTheTable) {
    // The first binding carries another asset id than material() gives by default, the second the
    // same one. An accepted default material can therefore count as the accepted copy only under
    // the second.
    const WorkspaceAssetBinding server{server_asset, avatar};
    const WorkspaceAssetBinding same{local_asset, avatar};
    struct Case {
        const char* name;
        std::optional<WorkspaceAssetMaterial> local;
        std::vector<WorkspaceAssetBinding> bindings;
        // Without a value no re-keying is under way; 4 is one above the workspace's generation.
        std::optional<std::uint32_t> rekey_target;
        Yield yield;
    };
    // The workspace is at generation 3 in every case.
    const Case cases[] = {
        {"nothing local, bound",
         std::nullopt,
         {server},
         std::nullopt,
         {false, true, false, server_asset, ""}},
        {"nothing local, unbound", std::nullopt, {}, std::nullopt, {}},
        {"nothing local, unbound, re-keying",
         std::nullopt,
         {},
         4,
         {false, false, false, std::nullopt, "missing"}},
        {"nothing local, bound, re-keying",
         std::nullopt,
         {server},
         4,
         {false, true, false, server_asset, "fetch"}},
        {"uploading, matching",
         material(true, 3),
         {server},
         std::nullopt,
         {true, false, false, local_asset, ""}},
        {"uploading below the target",
         material(true, 3),
         {},
         4,
         {false, false, false, local_asset, "rekey"}},
        {"uploading at the target",
         material(true, 4),
         {},
         4,
         {true, false, false, local_asset, ""}},
        {"uploading other content",
         material(true, 3, 'b'),
         {server},
         std::nullopt,
         {false, true, true, server_asset, ""}},
        {"accepted copy of the binding",
         material(false, 3),
         {same},
         std::nullopt,
         {false, false, false, local_asset, ""}},
        {"accepted copy while re-keying",
         material(false, 3),
         {same},
         4,
         {false, false, false, local_asset, "rekey"}},
        {"accepted at the target",
         material(false, 4),
         {server},
         4,
         {false, false, false, local_asset, ""}},
        {"accepted, superseded asset id",
         material(false, 3),
         {server},
         std::nullopt,
         {false, true, true, local_asset, ""}},
        {"accepted at an older generation, bound",
         material(false, 2),
         {same},
         std::nullopt,
         {false, true, true, local_asset, ""}},
        {"accepted at an older generation, unbound",
         material(false, 2),
         {},
         std::nullopt,
         {false, false, false, local_asset, ""}},
        {"accepted other content",
         material(false, 3, 'b'),
         {server},
         std::nullopt,
         {false, true, true, server_asset, ""}},
    };
    for (const auto& entry : cases) {
        auto index = WorkspaceAssetMaterials::from_materials(
            entry.local ? std::vector{*entry.local} : std::vector<WorkspaceAssetMaterial>{});
        const auto rekey =
            entry.rekey_target ? std::optional(G(*entry.rekey_target)) : std::nullopt;
        // The document always references content 'a'; a case with 'b' therefore tests a local
        // material that the document has moved away from.
        const auto yield =
            yield_of(index.work_for(document_with(reference()), entry.bindings, G(3), rekey));
        EXPECT_EQ(yield.push, entry.yield.push) << entry.name;
        EXPECT_EQ(yield.fetch, entry.yield.fetch) << entry.name;
        EXPECT_EQ(yield.clean, entry.yield.clean) << entry.name;
        EXPECT_EQ(yield.bound, entry.yield.bound) << entry.name;
        EXPECT_EQ(yield.prerequisite, entry.yield.prerequisite) << entry.name;
    }
}

// Work other than cleanup starts from the document's references. With none, the binding causes no
// fetch, the outstanding upload is not pushed, and the target of 4 asks for no prerequisite.
TEST(WorkspaceAssetMaterials, AnUnreferencedMaterialIsOnlyCleanedUp) {
    const auto local = material(true, 3);
    const auto index = WorkspaceAssetMaterials::from_materials({local});
    EXPECT_EQ(index.work_for(document_with(std::nullopt), {{server_asset, avatar}}, G(3), G(4)),
              (WorkspaceAssetWork{{}, {}, {}, {WorkspaceAssetCleanup{local}}, {}}));
}

// Ids are added from 24 down to 0 under generated contact ids, so the ascending result has to come
// from the sorting in work_for rather than from the order of insertion.
TEST(WorkspaceAssetMaterials, ListsAreOrderedByDocumentAssetId) {
    auto document = document_with(std::nullopt);
    std::vector<std::string> expected;
    std::vector<WorkspaceAssetBinding> bindings;
    for (int index = 24; index >= 0; --index) {
        // Builds the two leading digits: 5 gives "05000000-..." at once, while 12 first gives
        // "012000000-...", one character too long. Keeping the last 36 characters below drops that
        // extra zero and leaves "12000000-...".
        const auto text =
            (index < 16 ? "0" : "") + std::to_string(index) + "000000-0000-4000-8000-000000000000";
        const auto id =
            api::id::WorkspaceAssetDocumentId::from_str(text.substr(text.size() - 36)).value();
        auto contact_reference = reference();
        contact_reference.document_asset_id = id;
        documents::people::contact::ContactDocument contact{"C", "D", {},
                                                            {},  {},  contact_reference};
        document.contacts.emplace(documents::id::ContactId::generate(), std::move(contact));
        // All bindings share one asset id, so only the document id can order them.
        bindings.push_back({server_asset, id});
        expected.push_back(api::id::to_string(id));
    }
    std::sort(expected.begin(), expected.end());
    // An empty index has no matching material, so each bound reference becomes a fetch and all 25
    // ids are expected back.
    const auto work = WorkspaceAssetMaterials{}.work_for(document, bindings, G(3), std::nullopt);
    std::vector<std::string> fetched;
    for (const auto& fetch : work.fetches) {
        fetched.push_back(api::id::to_string(fetch.binding.document_id));
    }
    EXPECT_EQ(fetched, expected);
}

// The steps build on one index: the upload is refused a replacement, then replaced by an accepted
// material of the same content, after which other content may come in too.
TEST(WorkspaceAssetMaterials, AnUploadIsNeverDisplacedAndACleanupRemovesOnlyWhatItCleaned) {
    auto index = WorkspaceAssetMaterials::from_materials({material(true, 3)});
    // Content 'b' differs from that of the outstanding upload, so the call is refused and the
    // entry stays as it was.
    EXPECT_FALSE(index.accept_material(material(false, 3, 'b', server_asset)));
    EXPECT_EQ(index.materials().at(avatar), material(true, 3));
    // Same content under the server's id: this may take the upload's place, and the entry is then
    // accepted.
    EXPECT_TRUE(index.accept_material(material(false, 3, 'a', server_asset)));
    EXPECT_EQ(index.materials().at(avatar), material(false, 3, 'a', server_asset));
    // Nothing is uploading any more, so the differing content no longer stands in the way.
    EXPECT_TRUE(index.accept_material(material(false, 4, 'b')));

    // Describes the material from before the last replacement; removal compares the whole value,
    // so the newer entry survives.
    EXPECT_FALSE(index.remove_material_if_matches(material(false, 3, 'a', server_asset)));
    EXPECT_EQ(index.materials().size(), 1U);
    EXPECT_TRUE(index.remove_material_if_matches(material(false, 4, 'b')));
    EXPECT_TRUE(index.materials().empty());
}

// The three outcomes in order: a matching material renders even without a binding, a mismatch with
// a binding waits for the download, and a mismatch without one is unavailable.
TEST(WorkspaceAssetMaterials, AnAssetRendersFromItsMatchingMaterialOrWaits) {
    const auto directory = model::testing::sample_scope().workspace_directory();
    // Generation 2 shows up as "v2" in the expected path: the path follows the material's own
    // generation.
    const auto index = WorkspaceAssetMaterials::from_materials({material(false, 2)});
    EXPECT_EQ(index.render_source_for(reference(), {}, directory),
              (RenderSource{RenderSource::Local{{model::testing::sample_account_directory +
                                                 "/workspace/v2/assets/" +
                                                 api::id::to_string(avatar) + "/content.png"}}}));
    EXPECT_EQ(index.render_source_for(reference('b'), {{server_asset, avatar}}, directory),
              (RenderSource{RenderSource::AwaitingDownload{}}));
    EXPECT_EQ(index.render_source_for(reference('b'), {}, directory),
              (RenderSource{RenderSource::Unavailable{}}));
}

// The avatar references kept between flushes: after each edit of the open document, and after it
// is replaced, they are those a walk of every contact finds.
using assets::DocumentAssetReferences;
using assets::KeptAssetReferences;
using documents::id::ContactId;
using documents::workspace::WorkspaceDocument;
using Cached = domain::cache::CachedWorkspaceDocument;

const auto kToday = temporal::date::Date::from_str_unchecked("2030-03-14");

// Adding n to a twelve-digit base keeps the last UUID group at its full width without padding: 3
// gives 100000000003. The content is the same for every number, so two avatars differ in the asset
// id alone.
WorkspaceAssetReference avatar_numbered(int n) {
    return {api::id::WorkspaceAssetDocumentId::from_str("aa000000-0000-4000-8000-" +
                                                        std::to_string(100'000'000'000 + n))
                .value(),
            documents::assets::AssetContentHash::from_hex(std::string(64, 'a')).value(),
            documents::assets::AssetContentExtension::from("png").value()};
}

// Uses the same twelve-digit base, so contact_numbered(2) is the same contact in every step.
ContactId contact_numbered(int n) {
    return ContactId::from_str("00000000-0000-4000-8000-" + std::to_string(100'000'000'000 + n))
        .value();
}

// Leaves the other fields unchanged. A nullopt is still a change, one that takes the avatar away,
// which differs from unchanged(). Returns whether the document accepted the edit.
bool set_avatar(Cached& open, int who, std::optional<WorkspaceAssetReference> reference) {
    using domain::people::contact::TextPatch;
    domain::people::contact::update::UpdateContactOperation operation{
        TextPatch::unchanged(),
        TextPatch::unchanged(),
        documents::OperationValue<documents::people::group::ContactGroup>::unchanged(),
        TextPatch::unchanged(),
        documents::OperationValue<std::optional<WorkspaceAssetReference>>::changed(
            std::move(reference)),
        contact_numbered(who)};
    return open.try_edit_transaction(std::move(operation), kToday).has_value();
}

TEST(KeptAssetReferences, AfterEachEditTheyAreThoseOfAWalkOfEveryContact) {
    auto document = WorkspaceDocument::for_new_user("Ada", "Lovelace", {"a", "p", "g", "n"});
    document.stage = documents::workspace::Stage::Active;
    // Contacts 0 to 19 exist, which is why the edit of contact 99 further down is refused.
    for (int n = 0; n < 20; ++n) {
        document.contacts.emplace(contact_numbered(n), documents::people::contact::ContactDocument{
                                                           "C", std::to_string(n), {}, {}, {}, {}});
    }
    document.contacts.at(contact_numbered(1)).avatar = avatar_numbered(1);
    Cached open(std::move(document));
    open.reconcile_domain_invariants(kToday);
    struct Step {
        const char* edit;
        std::function<void(Cached&)> apply;
    };
    // The steps share one document and depend on their order: contact 2 gains avatar 2, has it
    // replaced by 3 and is then removed. The replacement puts contacts 6 and 7 under one asset,
    // forcing the fallback to a full walk; the last step ends that collision, so the kept contact
    // map has to be right again by itself.
    const std::vector<Step> steps{
        {"nothing", [](Cached&) {}},
        {"an avatar given", [](Cached& o) { ASSERT_TRUE(set_avatar(o, 2, avatar_numbered(2))); }},
        {"an avatar replaced",
         [](Cached& o) { ASSERT_TRUE(set_avatar(o, 2, avatar_numbered(3))); }},
        {"an avatar taken away", [](Cached& o) { ASSERT_TRUE(set_avatar(o, 1, std::nullopt)); }},
        {"a refused edit", [](Cached& o) { EXPECT_FALSE(set_avatar(o, 99, avatar_numbered(4))); }},
        {"a contact with an avatar removed",
         [](Cached& o) {
             ASSERT_TRUE(
                 o.try_edit_transaction(
                      domain::people::contact::remove::RemoveContactOperation{contact_numbered(2)},
                      kToday)
                     .has_value());
         }},
        {"replaced, with the user's avatar and two contacts' under one asset",
         [](Cached& o) {
             // Works on a copy and swaps it in whole, so the avatars change without passing
             // through an edit operation.
             auto replaced = o.document();
             replaced.user_avatar = avatar_numbered(5);
             replaced.contacts.at(contact_numbered(6)).avatar = avatar_numbered(6);
             replaced.contacts.at(contact_numbered(7)).avatar = avatar_numbered(6);
             o.replace(std::move(replaced));
         }},
        {"one of the two taken away",
         [](Cached& o) { ASSERT_TRUE(set_avatar(o, 7, std::nullopt)); }},
    };
    // One instance lives through all steps, since a fresh one would walk every contact each time
    // and leave the incremental path untested.
    KeptAssetReferences kept;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.edit);
        step.apply(open);
        // The first step edits nothing and so covers the initial walk; later ones compare the
        // updated references with a fresh walk of the same document.
        EXPECT_EQ(kept.of(open).references,
                  DocumentAssetReferences::from_document(open.document()).references);
    }
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
