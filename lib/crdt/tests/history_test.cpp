/*
 * Checks that a document's changes survive being saved, loaded, forked, merged and sent as
 * incremental saves. Many tests take copies of one document, edit them apart and bring the changes
 * together again. Two measures then have to agree: `heads`, which names the latest changes, and
 * `dump_tree`, which spells the content as text. Changes still waiting for a dependency show in
 * neither and are counted by `queued_change_count`.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/tests/tree_dump.hpp"

namespace orvella::crdt {
namespace {

using testing::dump_tree;

// Gives a view without copying, so that the truncation test can take prefixes with `first`; the
// vector has to outlive it.
std::span<const std::uint8_t> bytes_of(const std::vector<std::uint8_t>& bytes) {
    return bytes;
}

// Makes two changes by one actor, the second on top of the first, so the result has a single head
// with sequence number 2. Tests rely on the "contacts" map, its "id-" entries and the "version"
// field. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
Document sample_document() {
    Document document;
    const ObjectId contacts = document.ensure_map(root, "contacts").value();
    for (int index = 0; index < 5; ++index) {
        const ObjectId contact =
            document.ensure_map(contacts, "id-" + std::to_string(index)).value();
        EXPECT_TRUE(document.put(contact, "first_name", std::string_view("Name")));
        EXPECT_TRUE(document.put(contact, "context", std::string_view(std::string(400, 'c'))));
        EXPECT_TRUE(document.put(contact, "avatar", Null{}));
    }
    // Large enough to be deflated on its own; the next change is saved as it is.
    EXPECT_TRUE(document.put(root, "notes", std::string_view(std::string(20000, 'n'))));
    document.commit();
    EXPECT_TRUE(document.put(root, "version", std::uint64_t{1}));
    document.commit();
    return document;
}

TEST(CrdtHistory, SaveAndLoadKeepHashesAndTree) {
    Document original = sample_document();
    const auto saved = original.save();
    Document loaded = Document::load(saved).value();
    EXPECT_EQ(loaded.heads(), original.heads());
    EXPECT_EQ(dump_tree(loaded), dump_tree(original));
    // Saving what was loaded has to give the same bytes, so loading may lose neither content nor
    // order.
    EXPECT_EQ(loaded.save(), saved);
    for (const ChangeHash& head : original.heads()) {
        const auto info = loaded.change(head);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->hash, head);
        EXPECT_EQ(info->actor, original.actor());
        // The head is the second commit of `sample_document`, hence 2.
        EXPECT_EQ(info->sequence, 2U);
    }
    EXPECT_FALSE(loaded.change(ChangeHash{}).has_value());
}

TEST(CrdtHistory, IdentifierLikeTextsLoadAsWrittenWhateverTheirForm) {
    // Canonical identifiers travel as their bytes; every other spelling travels as its text.
    const std::string texts[] = {
        "0123abcd-4567-4def-89ab-cdef01234567",  // canonical
        "0123ABCD-4567-4DEF-89AB-CDEF01234567",  // upper case
        "0123aBcd-4567-4def-89ab-cdef01234567",  // one upper-case digit
        "0123abcd-4567-4def-89ab-cdef0123456g",  // no hexadecimal digit
        "0123abcd-45674-def-89ab-cdef01234567",  // a hyphen out of place
        "0123abcd4567-4def-89ab-cdef012345678",  // a hyphen missing
    };
    Document document;
    for (const std::string& text : texts) {
        // Each text is both field name and value, so both places a string can stand in are
        // covered.
        ASSERT_TRUE(document.put(root, text, std::string_view(text)));
    }
    // Nothing was committed by hand: the puts still pending have to be part of the save for the
    // comparisons below to hold.
    Document loaded = Document::load(document.save()).value();
    EXPECT_EQ(loaded.heads(), document.heads());
    for (const std::string& text : texts) {
        const auto value = loaded.get(root, text).value();
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(value->string, text);
    }
}

TEST(CrdtHistory, EveryLoadForkAndForkAtWritesUnderAFreshActor) {
    Document original = sample_document();
    const auto heads = original.heads();
    Document loaded = Document::load(original.save()).value();
    Document forked = original.fork();
    Document forked_at = original.fork_at(heads).value();
    const std::set<ActorId> actors{original.actor(), loaded.actor(), forked.actor(),
                                   forked_at.actor()};
    // A set drops duplicates, so four entries mean four different actors. Two replicas writing
    // under one actor could give the same sequence number to different changes.
    EXPECT_EQ(actors.size(), 4U);
}

TEST(CrdtHistory, ConcurrentWritesKeepEveryValueAndAgreeOnTheWinner) {
    Document base = sample_document();
    Document left = base.fork();
    Document right = base.fork();
    ASSERT_TRUE(left.put(root, "stage", std::string_view("Onboarding")));
    ASSERT_TRUE(right.put(root, "stage", std::string_view("Active")));
    ASSERT_TRUE(left.put_object(root, "nested", ObjectKind::map));
    ASSERT_TRUE(right.put_object(root, "nested", ObjectKind::map));
    // Forked before any merge, so that `left` and `right` stay as they are and each copy meets the
    // other side's writes in the opposite order.
    Document left_first = left.fork();
    Document right_first = right.fork();
    ASSERT_TRUE(left_first.merge(right));
    ASSERT_TRUE(right_first.merge(left));

    for (Document* merged : {&left_first, &right_first}) {
        const auto stages = merged->get_all(root, "stage").value();
        // Neither side saw the other's put, so neither overwrote it and both values stay. The same
        // goes for the two maps made at "nested", which remain separate objects.
        ASSERT_EQ(stages.size(), 2U);
        EXPECT_EQ(merged->get_all(root, "nested").value().size(), 2U);
    }
    // Equal counters: the higher actor id wins, on both sides.
    const std::string_view expected = left.actor() > right.actor() ? "Onboarding" : "Active";
    EXPECT_EQ(left_first.get(root, "stage").value()->string, expected);
    EXPECT_EQ(dump_tree(left_first), dump_tree(right_first));
    EXPECT_EQ(left_first.heads(), right_first.heads());
}

TEST(CrdtHistory, LaterWriteWinsOverWhatItSawAndPutSurvivesConcurrentDelete) {
    Document base = sample_document();
    Document left = base.fork();
    Document right = base.fork();
    // This removal covers only the value 1 that `left` has seen. The 2 put by `right` is unknown
    // to it and so is still there after the merge, as the only value.
    ASSERT_TRUE(left.remove(root, "version"));
    ASSERT_TRUE(right.put(root, "version", std::uint64_t{2}));
    ASSERT_TRUE(left.merge(right));
    EXPECT_EQ(left.get_all(root, "version").value().size(), 1U);
    EXPECT_EQ(left.get(root, "version").value()->unsigned_integer, 2U);

    // Now `left` has merged the 2, so this put replaces it and does not stand beside it: `right`
    // ends with one value, 3.
    ASSERT_TRUE(left.put(root, "version", std::uint64_t{3}));
    ASSERT_TRUE(right.merge(left));
    EXPECT_EQ(right.get_all(root, "version").value().size(), 1U);
    EXPECT_EQ(right.get(root, "version").value()->unsigned_integer, 3U);
}

TEST(CrdtHistory, MergeIsIdempotentAndCommutative) {
    Document base = sample_document();
    Document left = base.fork();
    Document right = base.fork();
    ASSERT_TRUE(left.put(root, "left", std::uint64_t{1}));
    ASSERT_TRUE(right.put(root, "right", std::uint64_t{2}));
    // Copies take the merges, which leaves `left` and `right` with only their own write for the
    // merge in the other direction.
    Document left_right = left.fork();
    Document right_left = right.fork();
    ASSERT_TRUE(left_right.merge(right));
    ASSERT_TRUE(right_left.merge(left));
    EXPECT_EQ(left_right.heads(), right_left.heads());
    EXPECT_EQ(dump_tree(left_right), dump_tree(right_left));

    const auto heads = left_right.heads();
    const auto tree = dump_tree(left_right);
    // Three merges that bring nothing new: a side already merged, a replica with the same history,
    // and the document itself. Heads and tree are compared with copies taken beforehand.
    ASSERT_TRUE(left_right.merge(right));
    ASSERT_TRUE(left_right.merge(right_left));
    ASSERT_TRUE(left_right.merge(left_right));
    EXPECT_EQ(left_right.heads(), heads);
    EXPECT_EQ(dump_tree(left_right), tree);
}

TEST(CrdtHistory, ConcurrentSequenceInsertsConverge) {
    Document base;
    // The list is made before the forks, so its id names the same object on both sides.
    const ObjectId list = base.put_object(root, "list", ObjectKind::list).value();
    ASSERT_TRUE(base.insert(list, 0, std::string_view("first")));
    base.commit();
    Document left = base.fork();
    Document right = base.fork();
    for (int index = 0; index < 3; ++index) {
        // Inserting at 1 each time places the new element directly after "first", ahead of the
        // earlier ones, so `left` reads first, 2, 1, 0. Signed numbers here and unsigned ones on
        // the right keep the two runs apart.
        ASSERT_TRUE(left.insert(list, 1, std::int64_t{index}));
        ASSERT_TRUE(right.insert(list, 1, std::uint64_t{static_cast<std::uint64_t>(index)}));
    }
    // Removes the very element that the inserts on `left` were placed after; they still have to
    // find the same position in both merge orders.
    ASSERT_TRUE(right.remove_at(list, 0));
    Document left_right = left.fork();
    Document right_left = right.fork();
    ASSERT_TRUE(left_right.merge(right));
    ASSERT_TRUE(right_left.merge(left));
    EXPECT_EQ(dump_tree(left_right), dump_tree(right_left));
    // One element, three inserts from each side and one removal: 1 + 3 + 3 - 1 = 6.
    EXPECT_EQ(left_right.length(list).value(), 6U);
}

TEST(CrdtHistory, ForkAtHeadsHoldsOnlyWhatTheHeadsCover) {
    Document document;
    ASSERT_TRUE(document.put(root, "a", std::uint64_t{1}));
    const ChangeHash first = document.commit().value();
    ASSERT_TRUE(document.put(root, "b", std::uint64_t{2}));
    document.commit();

    Document early = document.fork_at(std::vector{first}).value();
    EXPECT_EQ(early.heads(), std::vector{first});
    // Only "a" is there, since the change writing "b" came after the requested head.
    EXPECT_EQ(dump_tree(early), "{\"a\":1u|,}");

    // Well formed, but the hash of no change held here. Both calls have to report it and not treat
    // it as an empty list of heads.
    const ChangeHash unknown = ChangeHash::from_hex(std::string(64, 'f')).value();
    EXPECT_EQ(document.fork_at(std::vector{unknown}).error().code(), Error::Code::unknown_heads);
    EXPECT_EQ(document.save_since(std::vector{unknown}).error().code(), Error::Code::unknown_heads);
}

TEST(CrdtHistory, IncrementalSaveBringsAnotherReplicaUpToDate) {
    Document source = sample_document();
    Document target = Document::load(source.save()).value();
    // Taken before the edit, so that the save below starts from what `target` already has.
    const auto base = source.heads();
    ASSERT_TRUE(source.put(root, "after", std::string_view("x")));
    const auto changes = source.save_since(base).value();
    EXPECT_LT(changes.size(), source.save().size());
    ASSERT_TRUE(target.load_incremental(changes));
    EXPECT_EQ(target.heads(), source.heads());
    EXPECT_EQ(dump_tree(target), dump_tree(source));
    // Loading the same changes again, or a full save, changes nothing.
    ASSERT_TRUE(target.load_incremental(changes));
    ASSERT_TRUE(target.load_incremental(source.save()));
    EXPECT_EQ(target.heads(), source.heads());
    // With nothing to send, little more than the five-byte header may be left.
    EXPECT_TRUE(source.save_since(source.heads()).value().size() < 8);
}

// Three replicas branch and merge; each incremental save must hold exactly the changes its heads
// do not reach, however the branches interleave.
TEST(CrdtHistory, IncrementalSaveHoldsExactlyWhatTheHeadsDoNotReach) {
    Document a;
    std::map<std::string, ChangeHash> made;
    // Commits after each put, so every name stands for exactly one change and `made` can look up
    // its hash.
    const auto edit = [&](Document& document, const std::string& name) {
        ASSERT_TRUE(document.put(root, name, std::uint64_t{1}));
        made.emplace(name, document.commit().value());
    };
    edit(a, "a1");
    Document b = a.fork();
    Document c = a.fork();
    edit(a, "a2");
    edit(a, "a3");
    edit(b, "b1");
    edit(b, "b2");
    // From here `a` has the heads a3 and b2, and a4 depends on both.
    ASSERT_TRUE(a.merge(b));
    edit(a, "a4");
    edit(c, "c1");
    ASSERT_TRUE(a.merge(c));
    // The last merge is not followed by an edit, so a4 and c1 both remain heads. The seven changes
    // are a1 to a4, b1, b2 and c1, with a1 beneath all the others.
    ASSERT_EQ(a.heads().size(), 2U);

    const struct {
        std::vector<std::string> heads;
        std::size_t fresh;  // changes the heads do not reach, of seven
    } cases[] = {
        {{}, 7},     {{"a1"}, 6},       {{"a3"}, 4}, {{"b2"}, 4},       {{"a3", "b2"}, 2},
        {{"c1"}, 5}, {{"b1", "c1"}, 4}, {{"a4"}, 1}, {{"a4", "c1"}, 0}, {{"a2", "a4"}, 1},
    };
    // Take {a3, b2}: together they reach a1, a2, a3, b1 and b2, which leaves a4 and c1, so 2. For
    // {a2, a4} the a2 adds nothing, because a4 reaches it already, and only c1 is left.
    for (const auto& [names, fresh] : cases) {
        SCOPED_TRACE(::testing::PrintToString(names));
        std::vector<ChangeHash> heads;
        for (const std::string& name : names) {
            heads.push_back(made.at(name));
        }
        const auto saved = a.save_since(heads).value();
        // Alone, every change waits for a dependency outside the save, unless nothing was cut.
        Document alone;
        ASSERT_TRUE(alone.load_incremental(saved));
        // Every history here starts at a1, which any non-empty list of heads reaches and the save
        // therefore omits. So no saved change can be applied alone, and the queue holds all of
        // them.
        EXPECT_EQ(alone.queued_change_count(), heads.empty() ? 0 : fresh);
        // On top of the heads, the save completes the history.
        Document behind = a.fork_at(heads).value();
        // With no heads `behind` starts empty and takes all seven changes; in the other cases it
        // gets only those it lacks.
        ASSERT_TRUE(behind.load_incremental(saved));
        EXPECT_EQ(behind.queued_change_count(), 0U);
        EXPECT_EQ(behind.heads(), a.heads());
        EXPECT_EQ(dump_tree(behind), dump_tree(a));
    }
}

// Three changes writing "a", "b" and "c" in turn, the heads after the first two, and the second
// change alone.
struct ThreeChanges {
    // The tests unpack these fields by position, so their order has to match the names in the
    // structured bindings.
    Document source;
    std::vector<ChangeHash> first;
    std::vector<ChangeHash> second;
    std::vector<std::uint8_t> second_only;

    ThreeChanges() {
        EXPECT_TRUE(source.put(root, "a", std::uint64_t{1}));
        first = {source.commit().value()};
        EXPECT_TRUE(source.put(root, "b", std::uint64_t{2}));
        second = {source.commit().value()};
        EXPECT_TRUE(source.put(root, "c", std::uint64_t{3}));
        source.commit();
        // Cut on both sides: `fork_at` leaves out the third change and `save_since` the first.
        // Asking `source` directly would bring the third along.
        second_only = source.fork_at(second).value().save_since(first).value();
    }
};

TEST(CrdtHistory, ChangesWithMissingDependenciesAreKeptUntilTheyArrive) {
    auto [source, first, second, second_only] = ThreeChanges{};
    const auto third_only = source.save_since(second).value();

    // Holds "a" only, so the third change arrives with its dependency, the second, absent.
    Document target = source.fork_at(first).value();
    ASSERT_TRUE(target.load_incremental(third_only));
    EXPECT_EQ(target.queued_change_count(), 1U);
    // A waiting change is kept but not applied: the heads do not move and its field "c" cannot be
    // read.
    EXPECT_EQ(target.heads(), first);
    EXPECT_FALSE(target.get(root, "c").value().has_value());

    // The waiting change survives a save and load.
    Document reloaded = Document::load(target.save()).value();
    EXPECT_EQ(reloaded.queued_change_count(), 1U);
    // The arrival of the second change also releases the third, which was waiting for it, without
    // the third being sent again.
    ASSERT_TRUE(reloaded.load_incremental(second_only));
    EXPECT_EQ(reloaded.queued_change_count(), 0U);
    EXPECT_EQ(reloaded.heads(), source.heads());
    EXPECT_EQ(dump_tree(reloaded), dump_tree(source));

    // A merge brings the missing change although the one waiting for it is held here already.
    Document merged = Document::load(target.save()).value();
    ASSERT_TRUE(merged.merge(source));
    EXPECT_EQ(merged.queued_change_count(), 0U);
    EXPECT_EQ(merged.heads(), source.heads());
    EXPECT_EQ(dump_tree(merged), dump_tree(source));
}

// A copy cut back by `fork_at` drops what waits for its dependencies; `merge_queued` brings those
// changes back, and none of the applied ones its origin holds beyond the cut.
TEST(CrdtHistory, MergeQueuedBringsOnlyTheChangesThatWait) {
    auto [source, first, second, second_only] = ThreeChanges{};

    Document origin = source.fork_at(first).value();
    // Leaves `origin` with two changes beyond the cut to come: the third, which waits, and then
    // "local", which is applied.
    ASSERT_TRUE(origin.load_incremental(source.save_since(second).value()));
    ASSERT_TRUE(origin.put(root, "local", std::uint64_t{4}));
    origin.commit();
    Document cut = origin.fork_at(first).value();
    EXPECT_EQ(cut.queued_change_count(), 0U);

    // The second round repeats the merge and must not queue the same change twice. The tree still
    // shows only "a", so "local" was not brought over.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(cut.merge_queued(origin));
        EXPECT_EQ(cut.queued_change_count(), 1U);
        EXPECT_EQ(cut.heads(), first);
        EXPECT_EQ(dump_tree(cut), "{\"a\":1u|,}");
    }
    ASSERT_TRUE(cut.load_incremental(second_only));
    EXPECT_EQ(cut.queued_change_count(), 0U);
    // Had "local" slipped in, it would stand here as one more head.
    EXPECT_EQ(cut.heads(), source.heads());
    EXPECT_EQ(dump_tree(cut), dump_tree(source));
}

TEST(CrdtHistory, AForkAndItsOriginChangeApart) {
    Document origin = sample_document();
    const std::string before = dump_tree(origin);
    const ObjectId contacts = origin.get(root, "contacts").value()->object;
    // Object ids read from `origin` are used on the fork as well, since both hold the change that
    // made the object.
    const ObjectId contact = origin.get(contacts, "id-1").value()->object;

    Document fork = origin.fork();
    ASSERT_TRUE(fork.put(contact, "first_name", std::string_view("Forked")));
    ASSERT_TRUE(fork.remove(contacts, "id-2"));
    EXPECT_EQ(dump_tree(origin), before);

    // The other direction: once the fork has its own edits, a later write to `origin` must not
    // show in it.
    const std::string forked = dump_tree(fork);
    ASSERT_TRUE(origin.put(contact, "first_name", std::string_view("Origin")));
    EXPECT_EQ(dump_tree(fork), forked);
    EXPECT_EQ(origin.get(contact, "first_name").value()->string, "Origin");
    EXPECT_EQ(fork.get(contact, "first_name").value()->string, "Forked");
}

TEST(CrdtHistory, CorruptBytesAreErrors) {
    Document source = sample_document();
    const auto saved = source.save();
    auto wrong_version = saved;
    // The fifth byte, after the four letters, is the format version. An unknown version gets its
    // own error code, so that a newer save is not mistaken for a damaged one.
    wrong_version[4] = 9;
    auto trailing = saved;
    trailing.push_back(0);
    const std::tuple<std::string_view, std::vector<std::uint8_t>, Error::Code> cases[] = {
        {"empty", {}, Error::Code::corrupt_data},
        {"other magic", {'X', 'R', 'V', 'D', 1}, Error::Code::corrupt_data},
        {"newer format", wrong_version, Error::Code::unsupported_format},
        {"trailing byte", trailing, Error::Code::corrupt_data},
    };
    for (const auto& [name, bytes, code] : cases) {
        SCOPED_TRACE(name);
        // Both ways in have to give the same code: loading a new document and adding to an
        // existing one.
        EXPECT_EQ(Document::load(bytes).error().code(), code);
        Document target;
        EXPECT_EQ(target.load_incremental(bytes).error().code(), code);
    }
    // A truncation ends inside a change (an error that changes nothing) or between changes
    // (a shorter valid save).
    std::size_t failures = 0;
    // Tries every proper prefix, from no bytes to one short of the whole, each on a new document
    // so that no earlier attempt affects the result.
    for (std::size_t size = 0; size < saved.size(); ++size) {
        Document target;
        if (!target.load_incremental(bytes_of(saved).first(size))) {
            ++failures;
            EXPECT_TRUE(target.heads().empty()) << size;
        }
    }
    // The sample has two changes, so at most two prefixes may load: one ending before the first
    // change and one ending between the two. Every other length has to fail.
    EXPECT_GE(failures, saved.size() - 2);
}

}  // namespace
}  // namespace orvella::crdt
