/*
 * Takes a re-key transition from awaiting to finalizing and checks at each stage that writing it
 * to a payload and reading it back gives an equal value. Valid states come from `awaiting` and
 * `accept`. Broken ones are filled in directly as aggregates, which passes by the checks of
 * `awaiting`, so that the reader alone has to refuse them. The death tests then break the same
 * kind of rule through `awaiting` and `accept`, where the process stops instead of returning an
 * error. The last test covers the request a submission sends.
 */
#include "app/core/effects/document/files/rekey_transition.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/core/effects/document/files/tests/samples.hpp"
#include "lib/log/pipeline.hpp"

namespace orvella::effects::document::files {
namespace {

using namespace testing;

std::string text_of(const StoragePayload& payload) {
    return {payload.bytes.begin(), payload.bytes.end()};
}

// Only a reading error can come back in the result: the write is unwrapped here, so the transition
// must be one that `to_payload` can write, even when its content breaks the invariants.
Result<WorkspaceRekeyTransition, FileError> read_back(const WorkspaceRekeyTransition& transition) {
    return WorkspaceRekeyTransition::from_payload(transition.to_payload().value());
}

// The draft is on ring 5 but based on cursor 9 of ring 4, as a re-key moves from one ring to the
// next. Its two bindings differ, so that swapping them is noticeable. The operation identifier is
// generated on each call, so a test that compares snapshots keeps one and copies it.
WorkspaceVersionSubmission a_snapshot() {
    return submission(draft(WorkspaceVersionKind::Snapshot, 5, {binding('1'), binding('2')}), 4, 9);
}

TEST(WorkspaceRekeyTransition, AwaitingWithoutDeferredDraftLeavesTheKeyOut) {
    const auto transition = WorkspaceRekeyTransition::awaiting(a_snapshot(), std::nullopt);
    const auto written = text_of(transition.to_payload().value());
    // TOML has no null, so an absent draft must show as a missing key.
    EXPECT_EQ(written.find("deferred_draft"), std::string::npos) << written;
    EXPECT_NE(written.find("AwaitingSnapshotAcceptance"), std::string::npos) << written;
    EXPECT_EQ(read_back(transition), transition);
    // `into_finalization` consumes the transition it is called on, hence the copy.
    EXPECT_FALSE(WorkspaceRekeyTransition(transition).into_finalization());
}

TEST(WorkspaceRekeyTransition, AcceptingTurnsTheDeferredDraftIntoAFollowUp) {
    const auto snapshot = a_snapshot();
    const auto deferred = draft(WorkspaceVersionKind::Change, 5, {binding('3')});
    auto awaiting = WorkspaceRekeyTransition::awaiting(snapshot, deferred);
    EXPECT_EQ(read_back(awaiting), awaiting);

    // `accept` consumes the awaiting transition, so its round trip has to be checked before this
    // line.
    const auto finalizing = std::move(awaiting).accept(Cursor(12));
    EXPECT_EQ(read_back(finalizing), finalizing);
    const auto finalization = WorkspaceRekeyTransition(finalizing).into_finalization();
    ASSERT_TRUE(finalization);
    EXPECT_EQ(finalization->snapshot, snapshot);
    // Ring 5, the kind and the bindings come from the snapshot's draft and 12 from the call. The
    // snapshot's own basis, ring 4 at cursor 9, plays no part.
    EXPECT_EQ(finalization->accepted,
              (AcceptedWorkspaceVersion{RingGeneration(5), WorkspaceVersionKind::Snapshot,
                                        Cursor(12), snapshot.draft.version.asset_bindings}));
    ASSERT_TRUE(finalization->follow_up);
    EXPECT_EQ(finalization->follow_up->draft, deferred);
    // The follow-up builds on the place the snapshot was accepted at, ring 5 and cursor 12, while
    // its draft stays as it was deferred.
    EXPECT_EQ(finalization->follow_up->basis,
              (api::workspace::versions::WorkspaceVersionBasis{RingGeneration(5), Cursor(12)}));
    // The follow-up is a push of its own, so it may not reuse the snapshot's operation identifier.
    EXPECT_NE(finalization->follow_up->operation_id, snapshot.operation_id);

    const auto alone =
        WorkspaceRekeyTransition::awaiting(snapshot, std::nullopt).accept(Cursor(12));
    EXPECT_FALSE(WorkspaceRekeyTransition(alone).into_finalization()->follow_up);
    EXPECT_EQ(text_of(alone.to_payload().value()).find("follow_up"), std::string::npos);
}

TEST(WorkspaceRekeyTransition, ReadingBackChecksEachInvariantInOrder) {
    const auto snapshot = a_snapshot();
    // Each call builds a new valid finalizing state and returns it by value, so every case below
    // starts clean and nothing refers to the temporary transition.
    const auto finalizing = [&] {
        return orvella::get<FinalizingSnapshotAcceptance>(
            WorkspaceRekeyTransition::awaiting(snapshot, draft(WorkspaceVersionKind::Change, 5))
                .accept(Cursor(12))
                .state);
    };
    auto change_snapshot = snapshot;
    change_snapshot.draft.version.kind = WorkspaceVersionKind::Change;
    auto reordered = finalizing();
    // The same two bindings in the other order: the accepted version must match the snapshot's
    // order, not just its set.
    std::swap(reordered.accepted.asset_bindings[0], reordered.accepted.asset_bindings[1]);
    auto other_ring = finalizing();
    other_ring.accepted.ring_generation = RingGeneration(6);
    auto cursor_ahead = finalizing();
    // One past the accepted cursor 12, with the ring left right, so the cursor alone breaks the
    // basis.
    cursor_ahead.follow_up->basis.cursor = Cursor(13);
    auto follow_up_snapshot = finalizing();
    follow_up_snapshot.follow_up->draft.version.kind = WorkspaceVersionKind::Snapshot;
    auto finalizing_change = finalizing();
    // The accepted version still says snapshot and so no longer describes this one either. The
    // text expected below shows that the snapshot's kind is checked first.
    finalizing_change.snapshot = change_snapshot;

    const struct {
        const char* name;
        WorkspaceRekeyTransition transition;
        std::string text;
    } cases[] = {
        {"awaiting_change_snapshot",
         {AwaitingSnapshotAcceptance{change_snapshot, std::nullopt}},
         "decode: rekey snapshot submission is not a snapshot"},
        {"finalizing_change_snapshot",
         {finalizing_change},
         "decode: rekey snapshot submission is not a snapshot"},
        {"deferred_snapshot",
         {AwaitingSnapshotAcceptance{snapshot, draft(WorkspaceVersionKind::Snapshot, 5)}},
         "decode: deferred rekey draft is not a change"},
        {"deferred_other_ring",
         {AwaitingSnapshotAcceptance{snapshot, draft(WorkspaceVersionKind::Change, 4)}},
         "decode: deferred rekey draft does not use the snapshot ring"},
        {"accepted_reordered",
         {reordered},
         "decode: accepted rekey version does not describe the snapshot"},
        {"accepted_other_ring",
         {other_ring},
         "decode: accepted rekey version does not describe the snapshot"},
        {"follow_up_cursor_ahead",
         {cursor_ahead},
         "decode: rekey follow-up does not derive from the accepted snapshot"},
        {"follow_up_snapshot",
         {follow_up_snapshot},
         "decode: rekey follow-up does not derive from the accepted snapshot"},
    };
    for (const auto& c : cases) {
        const auto read = read_back(c.transition);
        // Asserted, not expected, because the next line needs an error to print. The name tells
        // which case ended the loop.
        ASSERT_FALSE(read.has_value()) << c.name;
        EXPECT_EQ(storage::stored::to_string(read.error()), c.text) << c.name;
    }
}

TEST(WorkspaceRekeyTransition, TheStateTableNamesExactlyOneState) {
    const auto read = [](const std::string& text) {
        const auto result =
            WorkspaceRekeyTransition::from_payload(StoragePayload{{text.begin(), text.end()}});
        return result ? std::string("read") : storage::stored::to_string(result.error());
    };
    // The variant's name is looked up before any field, and the text lists the known states in
    // their declared order.
    EXPECT_EQ(read("[state.Finished]\n"),
              "decode: unknown variant `Finished`, expected one of `AwaitingSnapshotAcceptance` or "
              "`FinalizingSnapshotAcceptance`");
    EXPECT_EQ(read("[state.AwaitingSnapshotAcceptance]\n"), "decode: missing field `snapshot`");
    // Only the start is compared, so the rest of the reader's text may change freely.
    EXPECT_TRUE(read("state = 1\n").starts_with("decode: invalid type: integer `1`"));
    EXPECT_TRUE(read("").starts_with("decode: missing field `state`"));
}

class WorkspaceRekeyTransitionDeathTest : public ::testing::Test {
  protected:
    // In this style the child runs the test binary anew instead of going on from a bare fork,
    // which matters when other threads may be running. Being set in the constructor, it holds
    // before the first `EXPECT_DEATH` of a test.
    WorkspaceRekeyTransitionDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Runs in the dying child: the panic record goes to standard error.
    static void log_to_standard_error() {
        (void)log::install_pipeline({.filter = log::Filter{},
                                     .identifier = "app.orvella.Test",
                                     .category = "core",
                                     .sink = log::SinkKind::standard_error});
    }
};

TEST_F(WorkspaceRekeyTransitionDeathTest, BrokenPreconditionsStopTheCore) {
    auto change = a_snapshot();
    change.draft.version.kind = WorkspaceVersionKind::Change;
    const std::string panic = "core panic: .*";
    // The pattern is matched against the child's standard error, so each statement installs the
    // log pipeline there before it breaks a precondition.
    EXPECT_DEATH(
        {
            log_to_standard_error();
            WorkspaceRekeyTransition::awaiting(change, std::nullopt);
        },
        panic + "rekey acceptance must await a snapshot submission");
    EXPECT_DEATH(
        {
            log_to_standard_error();
            WorkspaceRekeyTransition::awaiting(a_snapshot(),
                                               draft(WorkspaceVersionKind::Snapshot, 5));
        },
        panic + "deferred rekey content must be an ordinary change");
    // The kind is right and only the ring differs, 7 against the snapshot's 5, so the kind check
    // passes and the ring check stops it.
    EXPECT_DEATH(
        {
            log_to_standard_error();
            WorkspaceRekeyTransition::awaiting(a_snapshot(),
                                               draft(WorkspaceVersionKind::Change, 7));
        },
        panic + "snapshot and deferred rekey content must use the same ring");
    // The first `accept` succeeds and leaves a finalizing state; the second stops although its
    // cursor is a later one.
    EXPECT_DEATH(
        {
            log_to_standard_error();
            WorkspaceRekeyTransition::awaiting(a_snapshot(), std::nullopt)
                .accept(Cursor(1))
                .accept(Cursor(2));
        },
        panic + "workspace rekey snapshot acceptance was applied more than once");
}

TEST(WorkspaceVersionSubmission, PushesItsDraftWithoutTheCheckpoint) {
    auto sent = submission(draft(WorkspaceVersionKind::Change, 2), 2, 8);
    // The draft starts without bindings, so the single one found in the request shows that
    // `request` uses the draft as it stands when called.
    sent.draft.set_asset_bindings({binding('4')});
    const auto request = sent.request();
    EXPECT_EQ(request.operation_id, sent.operation_id);
    EXPECT_EQ(request.basis, sent.basis);
    EXPECT_EQ(request.version, sent.draft.version);
    EXPECT_EQ(request.version.asset_bindings.size(), 1U);
}

}  // namespace
}  // namespace orvella::effects::document::files
