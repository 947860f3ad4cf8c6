// Saves whose size and cost do not depend on how the history was committed: small changes are
// saved together as compact rows, each change's hash and dependencies rebuilt on loading, and
// crafted rows are refused within the same bounds as any other save.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/deflate.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/tests/change_builder.hpp"
#include "lib/crdt/tests/extending_save.hpp"
#include "lib/crdt/tests/load_budget.hpp"
#include "lib/crdt/tests/noise.hpp"
#include "lib/crdt/tests/settled_save.hpp"
#include "lib/crdt/tests/tree_dump.hpp"

namespace orvella::crdt {
namespace {

using detail::ByteWriter;
using testing::dump_tree;
using testing::LoadOutcome;
using testing::measured_load;
using testing::memory_budget_mib;
using testing::time_budget;
using namespace std::chrono_literals;

std::string identifier(int index) {
    char text[37];
    std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012x", index, index * 7919);
    return text;
}

// Numbers drawn from a seed, the same on every run.
class Draws {
  public:
    explicit Draws(std::uint32_t seed) : state_(seed) {}
    std::uint32_t operator()() {
        state_ = state_ * 1664525U + 1013904223U;
        return state_ >> 8;
    }

  private:
    std::uint32_t state_;
};

// Records with an identifier, a few short fields and a sentence each, committed in one change or
// one change per record; `saves` saves the document every that many records (0: never).
Document records(int count, bool per_record, int saves = 0) {
    Document document;
    const ObjectId entries = document.ensure_map(root, "entries").value();
    for (int index = 0; index < count; ++index) {
        const ObjectId entry = document.ensure_map(entries, identifier(index)).value();
        EXPECT_TRUE(document.put(entry, "contact", std::string_view(identifier(index % 50))));
        EXPECT_TRUE(document.put(entry, "kind", std::string_view("Interaction")));
        EXPECT_TRUE(document.put(entry, "reaction", std::string_view("Positive")));
        EXPECT_TRUE(document.put(entry, "recorded_at", std::uint64_t(1767225600000 + index)));
        EXPECT_TRUE(document.put(entry, "completed_at", Null{}));
        const std::string text = "we talked about the plan number " + std::to_string(index * 31);
        EXPECT_TRUE(document.put(entry, "text", std::string_view(text)));
        if (per_record) {
            document.commit();
        }
        if (saves > 0 && index % saves == 0) {
            (void)document.save();
        }
    }
    document.commit();
    return document;
}

// People with fields of different kinds of text (an e-mail address, a phone number, a sentence),
// committed in one change or one change per person.
Document people(int count, bool per_person) {
    constexpr std::array<std::string_view, 12> words{"met",   "at",   "the",    "launch",
                                                     "about", "plan", "budget", "call",
                                                     "next",  "week", "team",   "review"};
    Draws next(7);
    Document document;
    const ObjectId all = document.ensure_map(root, "people").value();
    for (int index = 0; index < count; ++index) {
        const ObjectId person = document.ensure_map(all, identifier(index)).value();
        const std::string email = "person." + std::to_string(next() % 1000) + "@example.com";
        const std::string phone = "+1 555 " + std::to_string(1000000 + next() % 9000000);
        std::string summary = "Notes";
        for (std::uint32_t word = 0, words_count = 8 + next() % 24; word < words_count; ++word) {
            summary += " " + std::string(words[next() % words.size()]);
        }
        EXPECT_TRUE(document.put(person, "email", std::string_view(email)));
        EXPECT_TRUE(document.put(person, "phone", std::string_view(phone)));
        EXPECT_TRUE(document.put(person, "summary", std::string_view(summary)));
        if (per_person) {
            document.commit();
        }
    }
    document.commit();
    return document;
}

// A chunk keeps each field's texts together, apart from field names, lengths and identifiers:
// saved change by change, the people take a seventh less room than in one change, whose bytes
// interleave every field of every person. With every string of a row in one column, 6% less.
TEST(CrdtCompactedSave, EachFieldsTextsSaveTogether) {
    Document one = people(1500, false);
    Document many = people(1500, true);
    const auto one_size = static_cast<double>(testing::settled_save(one).size());
    const auto many_size = static_cast<double>(testing::settled_save(many).size());
    EXPECT_LT(many_size, one_size * 0.9) << one_size << " against " << many_size;
}

TEST(CrdtCompactedSave, OneChangePerRecordSavesNearlyAsSmallAsOneChange) {
    Document one = records(2000, false);
    Document many = records(2000, true);
    const auto one_size = static_cast<double>(one.save().size());
    const auto many_size = static_cast<double>(many.save().size());
    // Saved change by change, with every dependency's hash and author spelled out, the history
    // of one change per record took three and a half times the room.
    EXPECT_LT(many_size, one_size * 1.25) << one_size << " against " << many_size;
}

TEST(CrdtCompactedSave, LoadingRebuildsEveryChangeWithItsHashAndDependencies) {
    Document original = records(1500, true);
    // A large change, saved as its own record between chunks.
    EXPECT_TRUE(original.put(root, "notes", std::string_view(std::string(40000, 'n'))));
    original.commit();
    EXPECT_TRUE(original.put(root, "version", std::uint64_t{2}));
    original.commit();

    const auto saved = testing::settled_save(original);
    Document loaded = Document::load(saved).value();
    EXPECT_EQ(loaded.heads(), original.heads());
    EXPECT_EQ(dump_tree(loaded), dump_tree(original));
    EXPECT_EQ(loaded.save(), saved);
    // Walk the whole history back from the heads: every change and dependency is there.
    std::vector<ChangeHash> pending = original.heads();
    std::size_t walked = 0;
    while (!pending.empty()) {
        const ChangeHash hash = pending.back();
        pending.pop_back();
        const auto expected = original.change(hash);
        const auto found = loaded.change(hash);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->dependencies, expected->dependencies);
        EXPECT_EQ(found->sequence, expected->sequence);
        EXPECT_EQ(found->start_counter, expected->start_counter);
        EXPECT_EQ(found->operation_count, expected->operation_count);
        pending.insert(pending.end(), expected->dependencies.begin(), expected->dependencies.end());
        ++walked;
    }
    EXPECT_EQ(walked, 1502U);
}

// A row names an earlier change by its distance in rows, a copy of a change read before counting as
// a row of its own.
TEST(CrdtCompactedSave, RowsNameEarlierChangesByDistanceOverCopies) {
    const auto first = testing::null_put(testing::actor_named(9), 1, 1, {});
    const auto other = testing::null_put(testing::actor_named(8), 1, 1, {});
    std::vector<ChangeHash> both{first->hash, other->hash};
    std::sort(both.begin(), both.end());
    const detail::SharedChange last = testing::null_put(testing::actor_named(9), 2, 2, both);

    struct Case {
        const char* name;
        std::vector<detail::SharedChange> alone;  // saved one by one before the chunk of `last`
        std::uint64_t first_row;                  // where the chunk's row finds each dependency
        std::uint64_t other_row;
    };
    const Case cases[] = {
        {"no copies", {first, other}, 0, 1},
        {"a copy found before the other", {first, first, other}, 1, 2},
        {"a change found before its copy", {first, other, first}, 0, 1},
        {"copies found after both", {first, other, first, other}, 2, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<detail::SavedRecord> records;
        for (const detail::SharedChange& change : test.alone) {
            records.push_back(detail::change_record(*change));
        }
        const detail::RowOf row_of = [&](const ChangeHash& hash) {
            return std::optional(hash == first->hash ? test.first_row : test.other_row);
        };
        const auto chunk = detail::encode_records(std::span(&last, 1), test.alone.size(), row_of);
        ASSERT_EQ(chunk.size(), 1U);
        ASSERT_TRUE(detail::is_chunk(chunk.front()));
        records.push_back(chunk.front());
        const auto read =
            detail::read_save(detail::write_save(records), [](const ChangeHash&) { return false; });
        ASSERT_TRUE(read.has_value());
        std::vector<ChangeHash> hashes;
        for (const detail::SharedChange& change : *read) {
            hashes.push_back(change->hash);
        }
        EXPECT_EQ(hashes, (std::vector{first->hash, other->hash, last->hash}));
    }
}

// A change of one actor's chain after `before` (none for the first) putting a null under `key`,
// which must outlive it.
std::shared_ptr<detail::Change> keyed_put(std::uint64_t sequence, const detail::Change* before,
                                          std::string_view key) {
    detail::Change change;
    change.actors = {testing::actor_named(3)};
    change.sequence = sequence;
    change.start_counter = sequence;
    if (before != nullptr) {
        change.dependencies.assign(&before->hash, &before->hash + 1);
    }
    change.strings() = {key};
    change.ops() = {detail::ChangeOp{detail::OpAction::put, {}, 0, {}, {}, 0, 0}};
    return testing::sealed(std::move(change));
}

// A large save read ahead for a load viewing its rows' bytes hands a copy of a change on to the
// document, which refuses it, and the save is read again with every change keeping its bytes: a
// load of a save holding copies opens the document the save without them does, and its save reads
// back as that.
TEST(CrdtCompactedSave, ALoadReadAheadSkipsCopiesOfChangesItHolds) {
    constexpr std::uint64_t count = 2000;
    using Changes = std::vector<std::shared_ptr<detail::Change>>;
    // Keys of 40 letters drawn at random: a chain of such changes deflates little.
    std::vector<std::string> keys;
    std::uint64_t state = 7;
    for (std::uint64_t sequence = 1; sequence <= count; ++sequence) {
        keys.push_back(testing::noise(state, 40));
    }
    Changes chain;
    for (std::uint64_t sequence = 1; sequence <= count; ++sequence) {
        chain.push_back(
            keyed_put(sequence, chain.empty() ? nullptr : chain.back().get(), keys[sequence - 1]));
    }
    const auto with_copies =
        [&](std::initializer_list<std::pair<std::size_t, std::size_t>> copies) {
            Changes changes = chain;
            // From the last, so each place is one in the chain.
            for (auto copy = std::rbegin(copies); copy != std::rend(copies); ++copy) {
                changes.insert(changes.begin() + static_cast<std::ptrdiff_t>(copy->first),
                               chain[copy->second]);
            }
            return changes;
        };
    using Saving = std::vector<std::uint8_t> (*)(const Changes&);
    struct Case {
        const char* name;
        Saving saving;
        Changes changes;
    };
    const Case cases[] = {
        {"alone, a copy next to its change", testing::save_of, with_copies({{11, 10}})},
        {"alone, copies of early changes at the end", testing::save_of,
         with_copies({{count, 0}, {count, 1}, {count, 1500}})},
        {"as rows, a copy next to its change", testing::compacted_save_of, with_copies({{11, 10}})},
        {"as rows, copies within and at the end", testing::compacted_save_of,
         with_copies({{700, 3}, {1200, 699}, {count, 1999}})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto clean = Document::load(test.saving(chain));
        ASSERT_TRUE(clean.has_value());
        const auto save = test.saving(test.changes);
        ASSERT_GE(save.size(), detail::read_ahead_min_save);
        auto loaded = Document::load(save);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->heads(), std::vector{chain.back()->hash});
        EXPECT_EQ(dump_tree(*loaded), dump_tree(*clean));
        auto reloaded = Document::load(loaded->save());
        ASSERT_TRUE(reloaded.has_value());
        EXPECT_EQ(reloaded->heads(), clean->heads());
        EXPECT_EQ(dump_tree(*reloaded), dump_tree(*clean));
    }
}

TEST(CrdtCompactedSave, SavesDoNotDependOnWhenEarlierSavesWereMade) {
    // Saves in between keep records for later saves; once settled, the bytes must be those of
    // one save settled.
    Document saved_often = records(1500, true, 100);
    Document copy;
    ASSERT_TRUE(copy.merge(saved_often));
    EXPECT_EQ(testing::settled_save(saved_often), testing::settled_save(copy));

    // Incremental saves read back into a copy that was saved before them.
    Document later = Document::load(copy.save()).value();
    const auto before = saved_often.heads();
    EXPECT_TRUE(saved_often.put(root, "stage", std::string_view("Active")));
    const auto since = saved_often.save_since(before).value();
    ASSERT_TRUE(later.load_incremental(since));
    EXPECT_EQ(later.heads(), saved_often.heads());
    EXPECT_EQ(later.save(), saved_often.save());
}

// A large change is deflated by the first save that writes it, not when committed, and only once
// however many documents share it: two documents saving it at once from two threads
// (ThreadSanitizer watches) write the same deflated bytes, which a load keeps as read.
TEST(CrdtCompactedSave, ALargeChangeIsDeflatedByItsFirstSaveFromWhicheverThread) {
    constexpr int count = 1500;
    Document original = records(count, false);
    Document fork = original.fork();
    std::vector<std::uint8_t> forked_save;
    std::thread saving_fork([&] { forked_save = fork.save(); });
    const auto saved = original.save();
    saving_fork.join();
    EXPECT_EQ(saved, forked_save);
    // Each record spells a sentence and two identifiers, over a hundred bytes in all.
    EXPECT_LT(saved.size(), std::size_t{count} * 100 / 4);
    EXPECT_EQ(Document::load(saved).value().save(), saved);
}

// Changes read whole from a save are applied next: the first keep the operations just decoded,
// until the batch holds 2^16 of them, so a change received alone is not decoded twice while a
// large save read whole does not hold every operation at once.
TEST(CrdtCompactedSave, ASaveReadWholeKeepsItsFirstChangesDecodedUpToABudget) {
    Document document;
    ASSERT_TRUE(document.put(root, "note", std::string_view("first")));
    document.commit();
    const ObjectId many = document.put_object(root, "many", ObjectKind::map).value();
    for (int index = 0; index < 70'000; ++index) {
        ASSERT_TRUE(document.put(many, "k" + std::to_string(index), std::uint64_t{1}));
    }
    document.commit();
    ASSERT_TRUE(document.put(root, "note", std::string_view("last")));
    document.commit();
    const auto changes =
        detail::read_save(document.save(), [](const ChangeHash&) { return false; }).value();
    ASSERT_EQ(changes.size(), 3U);
    EXPECT_TRUE(changes[0]->has_operations());
    EXPECT_FALSE(changes[1]->has_operations());
    EXPECT_FALSE(changes[2]->has_operations());
}

TEST(CrdtCompactedSave, SavesOfTheFirstFormatStillLoad) {
    Document original = records(40, true);
    const auto changes =
        detail::read_save(original.save(), [](const ChangeHash&) { return false; }).value();
    // Format 1 wrote small changes in deflated blocks, each with its length in front.
    ByteWriter block;
    for (const auto& change : changes) {
        block.varint(change->bytes().size());
        block.bytes(change->bytes());
    }
    const auto plain = block.take();
    const auto deflated = detail::deflate_bytes(plain);
    ByteWriter save;
    save.bytes(std::vector<std::uint8_t>{'O', 'R', 'V', 'D', 1, 2});
    save.varint(plain.size());
    save.varint(deflated.size());
    save.bytes(deflated);

    Document loaded = Document::load(save.take()).value();
    EXPECT_EQ(loaded.heads(), original.heads());
    EXPECT_EQ(dump_tree(loaded), dump_tree(original));
    EXPECT_EQ(loaded.save(), original.save());
}

std::vector<std::uint8_t> from_hex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t index = 0; index + 1 < hex.size(); index += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoul(std::string(hex.substr(index, 2)), nullptr, 16)));
    }
    return bytes;
}

// Written by the format 2 writer, whose chunks were rows: a list grown by six appends and six
// records, each append and each record its own change.
TEST(CrdtCompactedSave, SavesOfTheSecondFormatStillLoad) {
    const auto saved = from_hex(
        "4f5256440204b705f9016354ffa87dda64f2e679bd8a1f24ee3c5a748985253b332f85db33af24b52831b924"
        "333f8fbb283539bf282535253eb184a524b5a284910108983853f34a8a32538b39b3f24b8bf21273389940e2"
        "2002443332b231408003430384c1c808448c4c8ccc12e5a90a258939d9a9290a8949f9a5250a053989790a06"
        "722c8c4c4c08238088a9e1c2ab6ddb8d213c88a90cec8cac4cac0c4cc89630126f8921c81276544b1a312de1"
        "005ac205c48c48b630116f8b11c8161e545b9ab0dbc20fc44c48b630136f8b31c81641545b9ab1db2202c4cc"
        "48b6b0106f8b09c81631545b5ab0db2209c42c48b6b0126f8b29c81669545b5ab1db22074a0000");
    ASSERT_EQ(saved[4], 2);
    Document loaded = Document::load(saved).value();
    ASSERT_EQ(loaded.heads().size(), 1U);
    const ObjectId journal = loaded.get(root, "journal").value()->object;
    std::vector<std::uint64_t> appended;
    const auto elements = loaded.elements(journal).value();
    for (const Value& value : elements) {
        appended.push_back(value.unsigned_integer);
    }
    EXPECT_EQ(appended, (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5}));
    const ObjectId entries = loaded.get(root, "entries").value()->object;
    EXPECT_EQ(loaded.length(entries).value(), 6U);
    const ObjectId last =
        loaded.get(entries, "00000005-0000-4000-8000-000000000001").value()->object;
    EXPECT_EQ(loaded.get(last, "text").value()->string, "we talked about plan 5");
    EXPECT_EQ(loaded.get(last, "recorded_at").value()->unsigned_integer, 1767225600005U);

    // Saved again (the old chunk copied as it was) and with a change more (in columns, its
    // strings apart: nothing of it needs format 5).
    Document resaved = Document::load(loaded.save()).value();
    EXPECT_EQ(resaved.heads(), loaded.heads());
    EXPECT_EQ(dump_tree(resaved), dump_tree(loaded));
    ASSERT_TRUE(loaded.insert(journal, 6, std::uint64_t{6}));
    const auto grown = loaded.save();
    EXPECT_EQ(grown[4], 4);
    Document reloaded = Document::load(grown).value();
    EXPECT_EQ(reloaded.heads(), loaded.heads());
    EXPECT_EQ(dump_tree(reloaded), dump_tree(loaded));
}

// A document loaded from an older format's save reads alike saved again (its old chunks copied as
// they were), then grown by a change at `field` of `record` in today's writer, saved in format 4
// as nothing of it needs format 5, then encoded whole again from the loaded changes by a merge.
void expect_read_alike_once_saved_again(Document& loaded, ObjectId record, std::string_view field) {
    Document resaved = Document::load(loaded.save()).value();
    EXPECT_EQ(resaved.heads(), loaded.heads());
    EXPECT_EQ(dump_tree(resaved), dump_tree(loaded));
    ASSERT_TRUE(loaded.put(record, field, std::string_view("moved to Oslo")));
    loaded.commit();
    const auto grown = loaded.save();
    EXPECT_EQ(grown[4], 4);
    Document reloaded = Document::load(grown).value();
    EXPECT_EQ(reloaded.heads(), loaded.heads());
    EXPECT_EQ(dump_tree(reloaded), dump_tree(loaded));
    Document merged;
    ASSERT_TRUE(merged.merge(reloaded));
    EXPECT_EQ(dump_tree(Document::load(merged.save()).value()), dump_tree(loaded));
}

// Written by the format 3 writer, whose chunks kept every string in one column: three people of
// five fields, one change each, a summary rewritten, a title set on a fork and merged, then a
// list of three appends, each its own change.
TEST(CrdtCompactedSave, SavesOfTheThirdFormatStillLoad) {
    const auto saved = from_hex(
        "4f5256440306ee04d3029591bf4a034110c667f67239738844a320a270828d1681bb2b454c2328a2a4b691f5"
        "98e885dbdd63b341ed04c1c227b0b4f3292c6c2c2cf204d6826f60e95e426230a4c8ec1f86e1dbdfee37cbf6"
        "1edf7b3ff5d7cff5dd33fd76fff4fc503dd9c871ebfc7bb57ddc3bfdda774b920b7249f034f33a5d21b8be75"
        "3b89d25492ca500d6130d830415882895804fc171fcc9fcb49e51915620468c0dde01822f84dd21d25831071"
        "25efa761836eb8b0ea7aa204b24d4126e026305714244ab648934c28905d71413a084374b05429706c0c6c9f"
        "3804472370340b388a4660670cecfc81e311389e051cc70598215bd374ad53634806bc65ac97be439e65cc33"
        "a9c9c83f9097a924d25869abae963cb3265fb0e9d90e025a87d6b2dd2627db2e8a705846e64d17edf4454756"
        "50b66b4a141c806504366fbfb5825045706ac5a53eda7ec302baf60dcc965dc61099bf688bc521ff17");
    ASSERT_EQ(saved[4], 3);
    Document loaded = Document::load(saved).value();
    ASSERT_EQ(loaded.heads().size(), 1U);
    const ObjectId people = loaded.get(root, "people").value()->object;
    ASSERT_EQ(loaded.length(people).value(), 3U);
    const auto person = [&](int index) {
        const std::string id = "0000000" + std::to_string(index) + "-0000-4000-8000-00000000000" +
                               std::to_string(index);
        return loaded.get(people, id).value()->object;
    };
    EXPECT_EQ(loaded.get(person(1), "title").value()->string, "Engineer");
    EXPECT_EQ(loaded.get(person(1), "summary").value()->string, "met at the conference number 11");
    EXPECT_EQ(loaded.get(person(2), "summary").value()->string, "rewritten after the call");
    EXPECT_EQ(loaded.get(person(3), "email").value()->string, "person3@example.com");
    EXPECT_EQ(loaded.get(person(3), "score").value()->unsigned_integer, 43U);
    EXPECT_EQ(loaded.get(person(3), "note").value()->kind, ValueKind::null);
    const ObjectId journal = loaded.get(root, "journal").value()->object;
    std::vector<std::uint64_t> appended;
    const auto elements = loaded.elements(journal).value();
    for (const Value& value : elements) {
        appended.push_back(value.unsigned_integer);
    }
    EXPECT_EQ(appended, (std::vector<std::uint64_t>{0, 10, 20}));

    expect_read_alike_once_saved_again(loaded, person(3), "summary");
}

// Written by the format 4 writer, whose chunks kept each field's texts in a column of their own and
// every text whole: two people, then four rounds each growing one person's notes by a sentence
// and the other's by a few words, every round's edits their own changes.
TEST(CrdtCompactedSave, SavesOfTheFourthFormatStillLoad) {
    const auto saved = from_hex(
        "4f5256440408890a8f03d553c18e13310ccd8cb65d4ebbb482bba5959056aa7aee714baf944b6f0809b98d3b"
        "139a26d349a6557b42e24b38f103fcc94afc02377e800b2fad80aa7be0b00b828c1c7b1cc7f673ecece3d70f"
        "6fbe3dbb6dbf3de7f7afae06dbace57c94d0cdd4e9d7557756476527ebbafd48a9f6e5459ea911680cda815e"
        "833e65d816a02f49d811bc654adda87707b790557ef49faf06ada44bc608934e710c9ee767608f33050ea173"
        "b8aed41368dab084fdd31f3ab517712faddf6aaf2af19515c74b196aa617c6e9d5da84f8dcd3b05e1b1d8277"
        "9fcfc7128923c5522854b57105cdd9d4c44e5364bb104d3cf5cdc1c0c9868a5ac495be0942956517fa2fc514"
        "254c6af2f3bd9b9f81e06969ecb6471c7ef9610a4bb6964229ba4f9368206fd84444eedf3b179a883ba4aa6b"
        "dec06520ef68ec9d66a48190644d4a658f16a84a84b6f62121fc238868045c003ae5d9e2e801a78d2e24f680"
        "dac540780a99a136b46a3024343775887fb016ff7d6968989a5fa7964a0d54580e81425355d60826661eb1ef"
        "3bcba09a9834f317ab7952dcef");
    ASSERT_EQ(saved[4], 4);
    Document loaded = Document::load(saved).value();
    ASSERT_EQ(loaded.heads().size(), 1U);
    const ObjectId people = loaded.get(root, "people").value()->object;
    const ObjectId ada = loaded.get(people, "00000001-0000-4000-8000-000000000001").value()->object;
    const ObjectId bo = loaded.get(people, "00000002-0000-4000-8000-000000000002").value()->object;
    EXPECT_EQ(loaded.get(ada, "name").value()->string, "Ada Lindqvist");
    EXPECT_EQ(loaded.get(ada, "notes").value()->string,
              "Met at the spring fair and talked about the new greenhouse plans. Sent the drawings "
              "on Monday, she liked the south wall. Called back about the budget, wants a second "
              "quote first. Agreed on the glass supplier after the site visit.");
    EXPECT_EQ(loaded.get(bo, "notes").value()->string,
              "Neighbour of the Lindqvist family, asked about a small shed. Still waiting. Still "
              "waiting. Still waiting. Still waiting.");

    expect_read_alike_once_saved_again(loaded, ada, "notes");
}

// Records whose notes grow by appends, each change writing the whole grown note, thousands of
// changes apart from the note's version before; or, with `rounds` 1, written once, as they end.
Document grown_notes(int rounds) {
    constexpr int count = 2000;
    constexpr int appends = 6;
    Document document;
    const ObjectId all = document.ensure_map(root, "people").value();
    std::vector<ObjectId> people;
    for (int index = 0; index < count; ++index) {
        people.push_back(document.ensure_map(all, identifier(index)).value());
    }
    document.commit();
    std::uint64_t state = 3;
    std::vector<std::string> notes(count);
    for (int round = 0; round < appends; ++round) {
        for (int index = 0; index < count; ++index) {
            notes[index] += testing::noise(state, 40);
            if (round >= appends - rounds) {
                EXPECT_TRUE(document.put(people[index], "notes", std::string_view(notes[index])));
                document.commit();
            }
        }
    }
    return document;
}

// Each version is a text seen before plus what was appended: the history saves about as small as
// the notes written once each, where whole versions took three and a half times that.
TEST(CrdtCompactedSave, NotesGrownByAppendsSaveAboutAsSmallAsTheirLastVersions) {
    Document grown = grown_notes(6);
    const auto saved = grown.save();
    const auto last_versions = grown_notes(1).save();
    EXPECT_LT(saved.size(), last_versions.size() * 3 / 2)
        << saved.size() << " against " << last_versions.size();
    Document loaded = Document::load(saved).value();
    EXPECT_EQ(loaded.heads(), grown.heads());
    EXPECT_EQ(dump_tree(loaded), dump_tree(grown));
}

// People keeping a log of short dated notes (a date, a kind and 5 to 40 words), each appended to
// a person's list in a change of its own, a field of someone edited after every tenth; `texts`
// gets every note in the order written.
Document logged_notes(int people_count, int notes, std::string& texts) {
    constexpr std::array<std::string_view, 24> words{
        "met",  "at",    "the",  "launch", "about", "plan",  "budget",   "call",
        "next", "week",  "team", "review", "lunch", "with",  "her",      "new",
        "role", "asked", "for",  "advice", "on",    "draft", "proposal", "thanks"};
    constexpr std::array<std::string_view, 4> kinds{"call", "lunch", "coffee", "email"};
    Draws next(11);
    Document document;
    const ObjectId all = document.ensure_map(root, "people").value();
    std::vector<ObjectId> people;
    std::vector<std::optional<ObjectId>> logs(static_cast<std::size_t>(people_count));
    for (int index = 0; index < people_count; ++index) {
        people.push_back(document.ensure_map(all, identifier(index)).value());
        EXPECT_TRUE(document.put(people.back(), "city", std::string_view("Lisbon")));
        document.commit();
    }
    for (int note = 0; note < notes; ++note) {
        const std::size_t person = next() % people.size();
        std::string text = "2026-" + std::to_string(10 + note * 3 / notes) + "-" +
                           std::to_string(10 + next() % 18) + " " +
                           std::string(kinds[next() % kinds.size()]) + ":";
        for (std::uint32_t word = 0, count = 5 + next() % 36; word < count; ++word) {
            text += " " + std::string(words[next() % words.size()]);
        }
        if (!logs[person]) {
            logs[person] = document.put_object(people[person], "log", ObjectKind::list).value();
        }
        EXPECT_TRUE(document.insert(*logs[person], document.length(*logs[person]).value(),
                                    std::string_view(text)));
        document.commit();
        texts += text;
        if (note % 10 == 9) {
            EXPECT_TRUE(document.put(people[next() % people.size()], "city",
                                     std::string_view(note % 20 == 9 ? "Oslo" : "Porto")));
            document.commit();
        }
    }
    return document;
}

// Nearly all of such a save is the notes' text, so once settled it is bounded by what zlib's
// level 6 makes of the texts alone, in one stream: 1.71 times that when each chunk was deflated as
// zlib's level 1 with its chains doubled, 1.60 with libdeflate's level 4, 1.35 with its level 10
// (the changes' own fields are most of the rest; 1.54 before the chunks were settled).
TEST(CrdtCompactedSave, ALogOfShortNotesSavesWithinABoundOfItsTextsDeflated) {
    std::string texts;
    Document document = logged_notes(300, 3000, texts);
    const auto saved = testing::settled_save(document);
    uLongf deflated_size = compressBound(static_cast<uLong>(texts.size()));
    std::vector<Bytef> deflated(deflated_size);
    ASSERT_EQ(
        compress2(deflated.data(), &deflated_size, reinterpret_cast<const Bytef*>(texts.data()),
                  static_cast<uLong>(texts.size()), 6),
        Z_OK);
    EXPECT_LE(static_cast<double>(saved.size()), static_cast<double>(deflated_size) * 1.42)
        << saved.size() << " bytes saved, the " << texts.size() << " bytes of text deflated in "
        << deflated_size;
    Document loaded = Document::load(saved).value();
    EXPECT_EQ(dump_tree(loaded), dump_tree(document));
}

TEST(CrdtCompactedSave, AppendsOfOneOperationEachSaveInAFewBytesEach) {
    Document document;
    const ObjectId journal = document.put_object(root, "journal", ObjectKind::list).value();
    constexpr std::size_t appends = 5000;
    for (std::size_t index = 0; index < appends; ++index) {
        ASSERT_TRUE(document.insert(journal, index, std::uint64_t{index}));
        document.commit();
    }
    const auto saved = document.save();
    // Row by row, each append took more than three bytes even deflated.
    EXPECT_LT(saved.size(), appends / 2) << saved.size();
    Document loaded = Document::load(saved).value();
    EXPECT_EQ(loaded.heads(), document.heads());
    EXPECT_EQ(dump_tree(loaded), dump_tree(document));
}

// A save of format 2 holding one chunk, its content stored or deflated.
std::vector<std::uint8_t> chunk_save(const std::vector<std::uint8_t>& content, bool deflated) {
    ByteWriter out;
    out.bytes(std::vector<std::uint8_t>{'O', 'R', 'V', 'D', 2});
    if (deflated) {
        const auto compressed = detail::deflate_bytes(content);
        out.byte(4);
        out.varint(content.size());
        out.varint(compressed.size());
        out.bytes(compressed);
    } else {
        out.byte(3);
        out.varint(content.size());
        out.bytes(content);
    }
    return out.take();
}

// The tables of a chunk with one actor and the given keys.
ByteWriter chunk_tables(const std::vector<std::string>& keys) {
    ByteWriter out;
    out.varint(1);
    out.bytes(testing::actor_named(1).bytes);
    out.varint(keys.size());
    for (const std::string& key : keys) {
        out.varint(key.size());
        out.bytes(std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()));
    }
    return out;
}

// A row of the chunk's only actor: sequence and counter following the row before, the given
// dependency distances, strings as table keys, and a put of null at the first string.
void put_row(ByteWriter& out, const std::vector<std::uint64_t>& dependencies,
             std::size_t key_references) {
    out.varint(1);
    out.varint(0);  // actor 0
    out.varint(0);  // sequence: the next
    out.varint(0);  // counter: the next
    out.varint(dependencies.size());
    for (const std::uint64_t distance : dependencies) {
        out.varint(distance);
    }
    out.varint(key_references);
    for (std::size_t index = 0; index < key_references; ++index) {
        out.varint(1);  // a table key
        out.varint(0);
    }
    ByteWriter operations;
    operations.varint(1);
    operations.byte(0);    // put
    operations.varint(0);  // on the root
    operations.varint(0);  // the next fresh string
    operations.varint(0);  // overwriting nothing
    operations.byte(0);    // null
    out.varint(operations.size());
    out.bytes(operations.written());
}

// The rows of a chunk laid out in columns, column by column.
struct ColumnRows {
    ByteWriter actors;
    ByteWriter numbers;
    ByteWriter dependencies;
    ByteWriter strings;
    ByteWriter operations;
};

// The row `put_row` writes, in columns: its operations as they are, or as the difference from the
// row before's (all zeros, the same operations).
void put_column_row(ColumnRows& out, const std::vector<std::uint64_t>& dependencies,
                    bool as_difference) {
    out.actors.varint(1);
    out.actors.varint(0);
    out.numbers.varint(0);
    out.numbers.varint(0);
    out.dependencies.varint(dependencies.size());
    for (const std::uint64_t distance : dependencies) {
        out.dependencies.varint(distance);
    }
    out.strings.varint(1);
    out.strings.varint(1);  // a table key
    out.strings.varint(0);
    const std::vector<std::uint8_t> operations{1, 0, 0, 0, 0, 0};  // put null on the root
    out.operations.varint(operations.size() * 2 + (as_difference ? 1 : 0));
    out.operations.bytes(as_difference ? std::vector<std::uint8_t>(operations.size(), 0)
                                       : operations);
}

// A save of format 3 holding one chunk in columns, each column `extra` bytes longer than its rows.
std::vector<std::uint8_t> columns_save(ByteWriter tables, ColumnRows& rows, std::size_t extra = 0,
                                       std::size_t trailing = 0) {
    for (ByteWriter* column :
         {&rows.actors, &rows.numbers, &rows.dependencies, &rows.strings, &rows.operations}) {
        tables.varint(column->size() + extra);
        tables.bytes(column->written());
        for (std::size_t index = 0; index < extra; ++index) {
            tables.byte(0);
        }
    }
    for (std::size_t index = 0; index < trailing; ++index) {
        tables.byte(0);
    }
    const auto content = tables.take();
    ByteWriter out;
    out.bytes(std::vector<std::uint8_t>{'O', 'R', 'V', 'D', 3, 5});
    out.varint(content.size());
    out.bytes(content);
    return out.take();
}

// A save of format 4 holding one stored chunk with its strings apart: one row putting the text
// "v" at the table key "k" of the root, the texts' columns as given (those after no key, then
// those after "k").
std::vector<std::uint8_t> strings_apart_save(const std::vector<std::string>& texts) {
    ByteWriter content = chunk_tables({"k"});
    const std::vector<std::vector<std::uint8_t>> columns{
        {1, 0},        // actor 0
        {0, 0},        // sequence and counter: the next
        {0},           // no dependencies
        {2, 1, 0, 3},  // two strings: table key 0, a text of one byte
        {},            // no identifiers
        // one operation: put on the root at the first string the second, overwriting nothing
        {14, 1, 0, 0, 0, 0, 1, 0},
    };
    for (const auto& column : columns) {
        content.varint(column.size());
        content.bytes(column);
    }
    for (const std::string& text : texts) {
        content.varint(text.size());
        content.bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    const auto bytes = content.take();
    ByteWriter out;
    out.bytes(std::vector<std::uint8_t>{'O', 'R', 'V', 'D', 4, 7});
    out.varint(bytes.size());
    out.bytes(bytes);
    return out.take();
}

LoadOutcome load(const std::vector<std::uint8_t>& save) {
    // Saving copies what the load kept of the save's records.
    return measured_load(
        save, [](Document& loaded) { EXPECT_TRUE(Document::load(loaded.save()).has_value()); });
}

TEST(CrdtCompactedSave, CraftedChunksLoadOrAreRefusedWithinABound) {
    const std::string longest_key(64, 'k');

    ByteWriter empty = chunk_tables({"k"});

    ByteWriter honest = chunk_tables({"k"});
    put_row(honest, {}, 1);
    put_row(honest, {1}, 1);

    ByteWriter reaching_back = chunk_tables({"k"});
    put_row(reaching_back, {2}, 1);

    ByteWriter long_key = chunk_tables({longest_key + "k"});
    put_row(long_key, {}, 1);

    ByteWriter unknown_key = chunk_tables({});
    put_row(unknown_key, {}, 1);

    ByteWriter claimed_actors;
    claimed_actors.varint(std::uint64_t{1} << 40);

    ByteWriter truncated = chunk_tables({"k"});
    put_row(truncated, {}, 1);
    auto truncated_bytes = truncated.take();
    truncated_bytes.pop_back();

    // One row naming the longest key half a million times: two bytes each, expanding 32 times.
    ByteWriter expanding = chunk_tables({longest_key});
    put_row(expanding, {}, 1 << 19);

    ColumnRows in_columns;
    put_column_row(in_columns, {}, false);
    put_column_row(in_columns, {1}, true);
    ColumnRows difference_first;
    put_column_row(difference_first, {}, true);
    ColumnRows one_row;
    put_column_row(one_row, {}, false);
    ColumnRows one_more_row;
    put_column_row(one_more_row, {}, false);
    // A column claiming more than the chunk holds.
    ByteWriter overlong = chunk_tables({"k"});
    overlong.varint(1000);
    overlong.byte(1);

    using testing::extending;
    using testing::SpelledText;
    using testing::whole;
    const std::string long_text(100, 'n');
    const auto extending_save = [](const std::vector<std::vector<SpelledText>>& chunks) {
        return testing::extending_save(chunks, testing::actor_named(1));
    };
    // A long text, then `depth` texts each extending the one before by a byte.
    const auto chain = [&](std::uint64_t depth) {
        std::vector<SpelledText> texts{whole(long_text)};
        for (std::uint64_t index = 0; index < depth; ++index) {
            texts.push_back(extending(1, long_text.size() + index, "."));
        }
        return extending_save({texts});
    };
    // Five texts of 1.75 MiB, a chunk each, where 8 MiB are kept, then one extending the text
    // `distance` back.
    const auto past_large_texts = [&](std::uint64_t distance) {
        std::vector<std::vector<SpelledText>> chunks;
        for (char letter = 'a'; letter < 'f'; ++letter) {
            chunks.push_back({whole(std::string(std::size_t{7} << 18, letter))});
        }
        chunks.push_back({extending(distance, long_text.size(), long_text)});
        return extending_save(chunks);
    };

    struct Case {
        const char* name;
        std::vector<std::uint8_t> save;
        std::optional<Error::Code> refusal;
        std::size_t heads = 0;
    };
    const Case cases[] = {
        {"two rows in columns, the second as a difference",
         columns_save(chunk_tables({"k"}), in_columns), std::nullopt, 1},
        {"a difference from no row", columns_save(chunk_tables({"k"}), difference_first),
         Error::Code::corrupt_data},
        {"columns longer than their rows", columns_save(chunk_tables({"k"}), one_row, 1),
         Error::Code::corrupt_data},
        {"bytes after the columns", columns_save(chunk_tables({"k"}), one_more_row, 0, 1),
         Error::Code::corrupt_data},
        {"a column past the chunk's end", columns_save(std::move(overlong), one_row),
         Error::Code::corrupt_data},
        {"strings apart, the text in its key's column", strings_apart_save({"", "v"}), std::nullopt,
         1},
        {"strings apart, the text in the column of no key", strings_apart_save({"v", ""}),
         Error::Code::corrupt_data},
        {"strings apart, a text column longer than its texts", strings_apart_save({"", "vv"}),
         Error::Code::corrupt_data},
        {"strings apart, a text column fewer than the keys", strings_apart_save({""}),
         Error::Code::corrupt_data},
        {"a text extending the one before, in another chunk",
         extending_save({{whole(long_text)}, {extending(1, long_text.size(), "more")}}),
         std::nullopt, 1},
        {"a text extending the first bytes of another",
         extending_save({{whole(long_text), extending(1, 70, "more")}}), std::nullopt, 1},
        {"a chain of texts as deep as allowed", chain(32), std::nullopt, 1},
        {"a chain of texts one deeper", chain(33), Error::Code::corrupt_data},
        {"a text extending itself",
         extending_save({{whole(long_text), extending(0, 10, long_text)}}),
         Error::Code::corrupt_data},
        {"a text extending one not written yet",
         extending_save({{whole(long_text), extending(2, 10, long_text)}}),
         Error::Code::corrupt_data},
        {"the first text extending one", extending_save({{extending(1, 0, long_text)}}),
         Error::Code::corrupt_data},
        {"a text extending one a text beginning alike replaced",
         extending_save({{whole(long_text), whole(long_text + "x"), extending(2, 10, long_text)}}),
         Error::Code::corrupt_data},
        {"a text extending the latest of those beginning alike",
         extending_save({{whole(long_text), whole(long_text + "x"), extending(1, 10, long_text)}}),
         std::nullopt, 1},
        {"a prefix longer than the text it extends",
         extending_save({{whole(long_text), extending(1, long_text.size() + 1, "more")}}),
         Error::Code::corrupt_data},
        {"a short text spelled as an extension",
         extending_save({{whole(long_text), extending(1, 10, "more")}}), Error::Code::corrupt_data},
        {"the oldest text still kept", past_large_texts(4), std::nullopt, 1},
        {"a text past those kept", past_large_texts(5), Error::Code::corrupt_data},
        {"tables without rows", chunk_save(empty.take(), false), std::nullopt, 0},
        {"two rows, the second on the first", chunk_save(honest.take(), false), std::nullopt, 1},
        {"a dependency before the first row", chunk_save(reaching_back.take(), false),
         Error::Code::corrupt_data},
        {"a key longer than a table holds", chunk_save(long_key.take(), false),
         Error::Code::corrupt_data},
        {"a key the table lacks", chunk_save(unknown_key.take(), false), Error::Code::corrupt_data},
        {"a claimed actor count", chunk_save(claimed_actors.take(), true),
         Error::Code::corrupt_data},
        {"a truncated row", chunk_save(truncated_bytes, false), Error::Code::corrupt_data},
        {"table keys expanding past the budget", chunk_save(expanding.take(), true),
         Error::Code::oversized_data},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const LoadOutcome outcome = load(test.save);
        EXPECT_EQ(outcome.refusal, test.refusal);
        EXPECT_LT(outcome.cost.time, time_budget(500ms));
        EXPECT_LT(outcome.cost.peak_growth_mib, memory_budget_mib(64));
        EXPECT_EQ(outcome.heads, test.heads);
    }
}

}  // namespace
}  // namespace orvella::crdt
