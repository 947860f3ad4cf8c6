// The open document's save bookkeeping: when a snapshot goes to a local save, which results and
// pulled documents may replace it, and the stage it is repaired to.
#include "app/core/workspace_sync/conductor/active_document.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/people/user/update.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using active_document::ActiveDocument;
using active_document::SaveState;
using documents::workspace::Stage;
using documents::workspace::WorkspaceDocument;
using effects::storage::StorageFailureKind;

const auto edit_day = temporal::date::Date::from_str_unchecked("2026-03-10");

WorkspaceDocument document_at(Stage stage, std::string first_name = "Ada",
                              bool with_contact = true) {
    auto document = WorkspaceDocument::for_new_user(first_name, "Lovelace", {"a", "p", "g", "n"});
    document.stage = stage;
    if (with_contact) {
        document.contacts.emplace(documents::id::ContactId::generate(),
                                  documents::people::contact::ContactDocument{
                                      "Grace", "Hopper", {}, {}, {}, std::nullopt});
    }
    return document;
}

ActiveDocument opened(WorkspaceDocument document = document_at(Stage::Active)) {
    return ActiveDocument(std::move(document), {{"h0"}}, effects::document::SessionId::generate());
}

void rename(ActiveDocument& document, std::string first_name) {
    using domain::people::user::update::UpdateUserOperation;
    ASSERT_TRUE(document.apply(
        UpdateUserOperation::profile(
            domain::people::user::update::TextPatch::changed(std::move(first_name)), {}, {}),
        edit_day));
}

std::string save_text(const ActiveDocument& document) {
    return to_string(document.save_state());
}

// Saves what the document holds, as a local save that succeeded.
void store(ActiveDocument& document, std::string heads) {
    const auto snapshot = document.take_save_snapshot();
    ASSERT_NE(snapshot, nullptr);
    document.accept_saved({snapshot, {{std::move(heads)}}, document.edit_generation()});
    document.complete_save();
}

TEST(ActiveDocument, AnEditDuringASaveIsNotInThatSaveAndIsInTheNext) {
    auto document = opened();
    EXPECT_EQ(to_string(document), "working document, save clean");
    EXPECT_EQ(document.take_save_snapshot(), nullptr);

    rename(document, "Ann");
    EXPECT_EQ(save_text(document), "dirty");
    const auto first = document.take_save_snapshot();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(save_text(document), "saving (redo=false)");
    const auto generation = document.edit_generation();
    EXPECT_EQ(document.take_save_snapshot(), nullptr);

    rename(document, "Bea");
    EXPECT_EQ(save_text(document), "saving (redo=true)");
    // The save still sees the document as it was at the flush.
    EXPECT_EQ(first->user_first_name, "Ann");
    EXPECT_EQ(document.stored_generation(), 0U);
    document.accept_saved({first, {{"h1"}}, generation});
    document.complete_save();
    // Stored up to the first save's snapshot: the edit made during it is not.
    EXPECT_EQ(document.stored_generation(), generation);
    EXPECT_LT(document.stored_generation(), document.edit_generation());
    EXPECT_EQ(document.cache().document().user_first_name, "Bea");
    EXPECT_EQ(document.saved_heads(), effects::document::DocumentHeads{{"h0"}});
    EXPECT_EQ(save_text(document), "dirty");

    const auto second = document.take_save_snapshot();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->user_first_name, "Bea");
    document.accept_saved({second, {{"h2"}}, document.edit_generation()});
    document.complete_save();
    EXPECT_EQ(document.stored_generation(), document.edit_generation());
    EXPECT_EQ(document.saved_heads(), effects::document::DocumentHeads{{"h2"}});
    EXPECT_EQ(save_text(document), "clean");
}

TEST(ActiveDocument, ASaveAnsweredWithItsOwnSnapshotInstallsNoCopy) {
    auto document = opened();
    rename(document, "Ann");
    auto snapshot = document.take_save_snapshot();
    ASSERT_NE(snapshot, nullptr);
    const auto* saved = snapshot.get();
    document.accept_saved({std::move(snapshot), {{"h1"}}, document.edit_generation()});
    document.complete_save();
    EXPECT_EQ(document.cache().share().get(), saved);
    EXPECT_EQ(document.saved_heads(), effects::document::DocumentHeads{{"h1"}});

    // Nothing shares the document any more: the next edit changes it where it is.
    rename(document, "Bea");
    const auto next = document.take_save_snapshot();
    EXPECT_EQ(next.get(), saved);
    EXPECT_EQ(next->user_first_name, "Bea");
}

TEST(ActiveDocument, ASaveAnsweredWithAnEqualDocumentIsInstalledAsACopy) {
    auto document = opened();
    rename(document, "Ann");
    const auto snapshot = document.take_save_snapshot();
    ASSERT_NE(snapshot, nullptr);
    auto merged = std::make_shared<const WorkspaceDocument>(*snapshot);
    document.accept_saved({merged, {{"h1"}}, document.edit_generation()});
    document.complete_save();
    EXPECT_FALSE(document.cache().holds(merged));
    EXPECT_FALSE(document.cache().holds(snapshot));
    EXPECT_EQ(document.cache().document(), *merged);
}

// Every event flushes: a failed save waits for the storage retry however many flushes ask, or a
// full disk is written to every few milliseconds.
TEST(ActiveDocument, AFailedSaveWaitsForItsRetryHoweverManyFlushesAsk) {
    auto document = opened();
    rename(document, "Ann");
    ASSERT_NE(document.take_save_snapshot(), nullptr);
    document.fail_save(StorageFailureKind::NotWritable);
    EXPECT_EQ(save_text(document), "failed (retry admitted=false)");
    rename(document, "Bea");
    EXPECT_EQ(save_text(document), "failed (retry admitted=false)");
    for (int flush = 0; flush < 5; ++flush) {
        EXPECT_EQ(document.take_save_snapshot(), nullptr);
    }
    EXPECT_EQ(save_text(document), "failed (retry admitted=false)");
    document.admit_save_retry();
    EXPECT_EQ(save_text(document), "failed (retry admitted=true)");
    ASSERT_NE(document.take_save_snapshot(), nullptr);
    EXPECT_EQ(save_text(document), "saving (redo=false)");
    document.abandon_save();
    EXPECT_EQ(save_text(document), "dirty");
}

// What a failed save did not store is not shown: the document goes back to what the disk holds,
// and is saved again as such once a retry is admitted (at once when the disk may take it). An
// onboarding is told as made only at its finish: its steps' edits stay, and the retry stores them.
TEST(ActiveDocument, AFailedSaveTakesBackTheEditsItDidNotStoreOutsideOnboarding) {
    struct Case {
        Stage stage;
        const char* shown_after;
    };
    for (const auto& test : {Case{Stage::Active, "Ann"}, Case{Stage::Onboarding, "Cleo"}}) {
        SCOPED_TRACE(test.shown_after);
        auto document = opened(document_at(test.stage));
        rename(document, "Ann");
        store(document, "h1");
        rename(document, "Bea");
        ASSERT_NE(document.take_save_snapshot(), nullptr);
        rename(document, "Cleo");
        const auto unstored = document.edit_generation();
        document.fail_save(StorageFailureKind::DiskFull);

        EXPECT_EQ(document.cache().document().user_first_name, test.shown_after);
        ASSERT_TRUE(document.save_failure().has_value());
        EXPECT_EQ(document.save_failure()->kind, StorageFailureKind::DiskFull);
        EXPECT_EQ(document.save_failure()->through_generation, unstored);
        EXPECT_EQ(document.stored_generation(), 1U);
        const bool taken_back = test.stage == Stage::Active;
        EXPECT_EQ(document.take_backs(), taken_back ? 1U : 0U);
        EXPECT_EQ(document.edit_generation() > unstored, taken_back);

        document.admit_save_retry();
        store(document, "h2");
        EXPECT_EQ(document.cache().document().user_first_name, test.shown_after);
        EXPECT_FALSE(document.save_failure().has_value());
        EXPECT_EQ(save_text(document), "clean");
    }
}

// Whatever the edits since the stored document touched (records added, changed or removed, the
// workspace's own fields, the stage the repair moved), a failed save takes the document back to
// exactly what the disk holds: the snapshot of the last accepted save, edits made while it ran
// excepted.
TEST(ActiveDocument, AFailedSaveTakesBackEveryKindOfEditToTheStoredDocument) {
    namespace contact = domain::people::contact;
    using documents::id::ContactId;
    struct Case {
        const char* name;
        std::function<void(ActiveDocument&, const ContactId&)> edit;
    };
    const auto apply = [](ActiveDocument& document, auto operation) {
        ASSERT_TRUE(document.apply(std::move(operation), edit_day));
    };
    const std::vector<Case> cases{
        {"the user renamed",
         [](ActiveDocument& document, const ContactId&) { rename(document, "Bea"); }},
        {"a contact renamed",
         [&](ActiveDocument& document, const ContactId& id) {
             apply(document, contact::update::UpdateContactOperation::patch(
                                 id, contact::TextPatch::changed("Ida"), {}, {}, {}));
         }},
        {"a contact added with its next step",
         [&](ActiveDocument& document, const ContactId&) {
             apply(document, contact::upsert::UpsertContactOperation{
                                 .first_name = "Lin",
                                 .last_name = "",
                                 .context = "",
                                 .next_action = {contact::ContactNextStep::PlanOn{edit_day}},
                                 .avatar = std::nullopt,
                                 .group = documents::people::group::ContactGroup::Align,
                                 .today = edit_day,
                                 .contact_id = std::nullopt});
         }},
        {"the last contact removed, the stage repaired back to onboarding",
         [&](ActiveDocument& document, const ContactId& id) {
             apply(document, contact::remove::RemoveContactOperation{id});
             ASSERT_EQ(document.cache().document().stage, Stage::Onboarding);
         }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto document = opened();
        const auto contact_id = document.cache().document().contacts.begin()->first;
        rename(document, "Ann");
        const auto snapshot = document.take_save_snapshot();
        ASSERT_NE(snapshot, nullptr);
        const WorkspaceDocument stored = *snapshot;
        // Made while the save runs: not in what it stores. A record's change, so that the stage
        // the repair may move later is noted by that edit alone.
        apply(document, contact::update::UpdateContactOperation::patch(
                            contact_id, {}, contact::TextPatch::changed("Quist"), {}, {}));
        document.accept_saved({snapshot, {{"h1"}}, 1});
        document.complete_save();
        entry.edit(document, contact_id);
        ASSERT_NE(document.take_save_snapshot(), nullptr);
        rename(document, "Dora");
        document.fail_save(StorageFailureKind::NotWritable);
        EXPECT_EQ(document.cache().document(), stored);
    }
}

// What the disk holds is kept as the edits made since, not as a copy of the whole document: the
// open document and its saves hold nothing near a copy's size beyond the workspace it was given.
TEST(ActiveDocument, AnAcceptedSaveKeepsNoCopyOfTheDocument) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers bring an allocator of their own, which mallinfo2 does not see";
#endif
    using documents::people::individual::IndividualId;
    using documents::work::task::TaskReference;
    const auto heap = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
    };
    // Each contact with its next step, so that opening repairs nothing of size.
    auto workspace = document_at(Stage::Active, "Ada", false);
    for (int n = 0; n < 2000; ++n) {
        const auto id = documents::id::ContactId::generate();
        workspace.insert_contact(id, {"Contact " + std::to_string(n),
                                      std::string(200, 'x'),
                                      {},
                                      {},
                                      std::string(200, 'y'),
                                      std::nullopt});
        workspace.insert_task(documents::id::TaskId::generate(),
                              {.kind = {TaskReference::Schedule{IndividualId::contact(id)}},
                               .created = edit_day,
                               .due = edit_day,
                               .completed_at = std::nullopt});
    }
    const auto before_copy = heap();
    const auto copy = std::make_unique<WorkspaceDocument>(workspace);
    const auto copy_size = heap() - before_copy;
    const auto before_open = heap();
    auto document = opened(std::move(workspace));
    rename(document, "Ann");
    store(document, "h1");
    rename(document, "Bea");
    store(document, "h2");
    EXPECT_LT(heap() - before_open, copy_size / 4)
        << "a copy of the workspace's " << copy_size << " bytes is kept";
    EXPECT_EQ(document.cache().document().contacts.size(), copy->contacts.size());
}

// A snapshot names what its edits touched only while the journal holds every edit since the
// document the last successful save stored; whenever one may have gone unnoted, it names nothing
// and the save compares every record. Naming too little would leave an edit unsaved.
TEST(ActiveDocument, ASnapshotNamesWhatItsEditsTouchedOnlyWhileEveryEditSinceASaveIsKnown) {
    const auto fail_and_retry = [](ActiveDocument& document) {
        rename(document, "Ann");
        store(document, "h1");
        rename(document, "Bea");
        ASSERT_NE(document.take_save_snapshot(), nullptr);
        document.fail_save(StorageFailureKind::DiskFull);
        document.admit_save_retry();
    };
    struct Case {
        const char* name;
        std::function<void(ActiveDocument&)> before;
        bool named;
    };
    const Case cases[] = {
        {"the first save after opening", [](ActiveDocument&) {}, false},
        {"a save after a save",
         [](ActiveDocument& document) {
             rename(document, "Ann");
             store(document, "h1");
         },
         true},
        {"the first save after a failed one", fail_and_retry, false},
        {"a save after the save that followed a failed one",
         [&](ActiveDocument& document) {
             fail_and_retry(document);
             store(document, "h2");
         },
         true},
        {"a save after an abandoned one",
         [](ActiveDocument& document) {
             rename(document, "Ann");
             store(document, "h1");
             rename(document, "Bea");
             ASSERT_NE(document.take_save_snapshot(), nullptr);
             document.abandon_save();
         },
         false},
        {"a save after a pulled document",
         [](ActiveDocument& document) {
             rename(document, "Ann");
             store(document, "h1");
             document.accept_document(document.cache().document(), {{"h9"}});
         },
         false},
    };
    for (const auto& c : cases) {
        auto document = opened();
        c.before(document);
        const auto contact = document.cache().document().contacts.begin()->first;
        ASSERT_TRUE(document.apply(
            domain::people::contact::update::UpdateContactOperation::patch(
                contact, domain::people::contact::TextPatch::changed("Margaret"), {}, {}, {}),
            edit_day))
            << c.name;
        ASSERT_NE(document.take_save_snapshot(), nullptr) << c.name;
        const auto& changes = document.snapshot_changes();
        ASSERT_EQ(changes.has_value(), c.named) << c.name;
        if (changes) {
            // The user renamed before the last save is not named again.
            documents::workspace::WorkspaceChanges touched;
            touched.contacts = {contact};
            touched.scalar_fields = true;
            EXPECT_EQ(*changes, touched) << c.name;
        }
    }
}

// A save that fails with nothing unstored changes nothing but its state.
TEST(ActiveDocument, AFailedSaveOfNothingNewKeepsTheDocument) {
    auto document = opened();
    rename(document, "Ann");
    store(document, "h1");
    const auto generation = document.edit_generation();
    document.fail_save(StorageFailureKind::NotWritable);
    EXPECT_EQ(document.cache().document().user_first_name, "Ann");
    EXPECT_EQ(document.edit_generation(), generation);
}

// Retries the disk keeps refusing take back nothing more: what the first failure took back is
// gone, so neither the document nor the count of edits to take back moves.
TEST(ActiveDocument, RetriesTheDiskKeepsRefusingTakeBackNothingMore) {
    log::testing::RecordCapture capture("warn");
    auto document = opened();
    rename(document, "Ann");
    store(document, "h1");
    rename(document, "Bea");
    ASSERT_NE(document.take_save_snapshot(), nullptr);
    document.fail_save(StorageFailureKind::DiskFull);
    const auto generation = document.edit_generation();
    for (int retry = 0; retry < 5; ++retry) {
        document.admit_save_retry();
        ASSERT_NE(document.take_save_snapshot(), nullptr);
        document.fail_save(StorageFailureKind::DiskFull);
    }
    EXPECT_EQ(document.cache().document().user_first_name, "Ann");
    EXPECT_EQ(document.edit_generation(), generation);
    EXPECT_EQ(document.cache().journaled_edits(), 0U);
    EXPECT_EQ(std::ranges::count(capture.messages(log::Level::warn),
                                 std::string("taking back edits a failed save did not store")),
              1);
}

TEST(ActiveDocument, ARefusedEditChangesNothing) {
    auto document = opened();
    const auto before = document.cache().document();
    const auto refused = document.apply(
        domain::people::contact::update::UpdateContactOperation::move_group(
            documents::id::ContactId::generate(), documents::people::group::ContactGroup::Guide),
        edit_day);
    EXPECT_FALSE(refused.has_value());
    EXPECT_EQ(document.cache().document(), before);
    EXPECT_EQ(document.edit_generation(), 0U);
    EXPECT_EQ(save_text(document), "clean");
}

TEST(ActiveDocument, APulledDocumentReplacesOnlyACleanOneAndGetsItsStageRepaired) {
    struct Case {
        const char* name;
        bool dirty;
        WorkspaceDocument incoming;
        std::string first_name;
        Stage stage;
        std::string save;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"clean, active with contacts",
         false,
         document_at(Stage::Active, "Pia"),
         "Pia",
         Stage::Active,
         "clean",
         {}},
        {"clean, active without contacts",
         false,
         document_at(Stage::Active, "Pia", false),
         "Pia",
         Stage::Onboarding,
         "dirty",
         {"repaired workspace stage after accepting document"}},
        {"clean, onboarding without contacts",
         false,
         document_at(Stage::Onboarding, "Pia", false),
         "Pia",
         Stage::Onboarding,
         "clean",
         {}},
        {"dirty", true, document_at(Stage::Active, "Pia"), "Ann", Stage::Active, "dirty", {}},
    };
    for (const auto& entry : cases) {
        auto document = opened();
        if (entry.dirty) {
            rename(document, "Ann");
        }
        log::testing::RecordCapture capture("info");
        document.accept_document(entry.incoming, {{"remote"}});
        EXPECT_EQ(document.cache().document().user_first_name, entry.first_name) << entry.name;
        EXPECT_EQ(document.cache().document().stage, entry.stage) << entry.name;
        EXPECT_EQ(save_text(document), entry.save) << entry.name;
        EXPECT_EQ(document.saved_heads(),
                  effects::document::DocumentHeads{{entry.dirty ? "h0" : "remote"}})
            << entry.name;
        EXPECT_EQ(capture.messages(log::Level::info), entry.logged) << entry.name;
    }
}

TEST(ActiveDocument, OpeningRepairsTheStageAndCompletingWhileCleanIsRefused) {
    log::testing::RecordCapture capture("info");
    auto document = opened(document_at(Stage::Active, "Ada", false));
    EXPECT_EQ(document.cache().document().stage, Stage::Onboarding);
    EXPECT_EQ(save_text(document), "dirty");
    EXPECT_EQ(document.edit_generation(), 1U);

    auto clean = opened();
    clean.complete_save();
    EXPECT_EQ(save_text(clean), "clean");
    EXPECT_THAT(
        capture.messages(log::Level::warn),
        ::testing::ElementsAre("local save completed with save_state clean; leaving unchanged"));
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
