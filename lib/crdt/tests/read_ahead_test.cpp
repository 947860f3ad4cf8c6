// Large saves are read on a second thread ahead of decoding and applying their changes: a load
// then refuses, keeps or applies exactly what it does when reading and applying in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/tests/change_builder.hpp"

namespace orvella::crdt {
namespace {

using detail::Change;
using testing::actor_named;
using testing::null_put;
using testing::save_of;

using Bytes = std::vector<std::uint8_t>;

// Texts that deflate little, so a save passes the threshold with few changes.
std::string scrambled(std::uint64_t& state, std::size_t size) {
    std::string text;
    for (std::size_t index = 0; index < size; ++index) {
        state = state * 6364136223846793005U + 1442695040888963407U;
        text += static_cast<char>('!' + (state >> 58));
    }
    return text;
}

// An honest save of `count` changes, one value each, saved as compact rows.
Bytes honest_save(int count) {
    Document document;
    std::uint64_t state = 7;
    for (int index = 0; index < count; ++index) {
        EXPECT_TRUE(document.put(root, "key-" + std::to_string(index), scrambled(state, 80)));
        document.commit();
    }
    return document.save();
}

// A change by another actor putting a null at the root's "k", after the save's last counter.
std::shared_ptr<Change> crafted(std::uint64_t sequence, std::uint64_t start,
                                std::vector<ChangeHash> dependencies) {
    return null_put(actor_named(9), sequence, start, std::move(dependencies));
}

// The records of `tail` (a whole save) after those of `save`.
Bytes followed_by(Bytes save, const Bytes& tail) {
    constexpr std::size_t header = 5;
    save.insert(save.end(), tail.begin() + header, tail.end());
    return save;
}

struct Base {
    Bytes save;
    std::uint64_t next_counter = 0;
    std::vector<ChangeHash> heads;
};

Base base_of(int count) {
    Base fixture{honest_save(count), static_cast<std::uint64_t>(count) + 1, {}};
    fixture.heads = Document::load(fixture.save).value().heads();
    return fixture;
}

// How a load ended: refused, or the changes it kept waiting and its heads.
struct LoadEnd {
    std::optional<Error::Code> refusal;
    std::size_t queued = 0;
    std::vector<ChangeHash> heads;

    friend bool operator==(const LoadEnd&, const LoadEnd&) = default;
};

LoadEnd load_outcome(const Bytes& save) {
    auto loaded = Document::load(save);
    if (!loaded) {
        return {loaded.error().code(), 0, {}};
    }
    return {std::nullopt, loaded->queued_change_count(), loaded->heads()};
}

// The hashes a reading hands on in order, and how it ended.
struct ReadEnd {
    std::vector<ChangeHash> taken;
    std::optional<Error::Code> refusal;

    friend bool operator==(const ReadEnd&, const ReadEnd&) = default;
};

ReadEnd read_with(const Bytes& save, detail::ReadAhead ahead) {
    ReadEnd reading;
    const detail::ChangeSink sink = [&](detail::SharedChange change) -> Result<void, Error> {
        reading.taken.push_back(change->hash);
        return {};
    };
    const auto read = detail::read_save_each(
        save, [](const ChangeHash&) { return false; }, sink, nullptr, nullptr, ahead);
    if (!read) {
        reading.refusal = read.error().code();
    }
    return reading;
}

struct Corruption {
    const char* name;
    Bytes (*make)(const Base&);
    std::optional<Error::Code> refusal;  // else loads, keeping `queued` changes waiting
    std::size_t queued;
};

const Corruption corruptions[] = {
    {"a flipped byte in a change",
     [](const Base& base) {
         const auto first = crafted(1, base.next_counter, base.heads);
         Bytes tail = save_of({first, crafted(2, base.next_counter + 1, {first->hash})});
         // The first change's last byte: its operation, now reading past the change's end.
         tail[5 + 2 + first->bytes().size() - 1] ^= 0x40;
         return followed_by(base.save, tail);
     },
     Error::Code::corrupt_data, 0},
    {"a wrong dependency hash",
     [](const Base& base) {
         ChangeHash unknown;
         unknown.bytes.fill(0xab);
         const auto first = crafted(1, base.next_counter, {unknown});
         return followed_by(base.save,
                            save_of({first, crafted(2, base.next_counter + 1, {first->hash})}));
     },
     std::nullopt, 2},
    {"a truncated chunk",
     [](const Base& base) { return Bytes(base.save.begin(), base.save.end() - 9); },
     Error::Code::corrupt_data, 0},
    {"a refused change before a truncated chunk",
     [](const Base& base) {
         // Sequence 2 without 1: refused when applied, before the truncated record is read.
         Bytes save = followed_by(base.save, save_of({crafted(2, base.next_counter, base.heads)}));
         save.insert(save.end(), base.save.begin() + 5, base.save.end() - 9);
         return save;
     },
     Error::Code::invalid_change, 0},
    {"a refused change before one that does not decode",
     [](const Base& base) {
         // A load applies changes a few behind their decoding: the refusal still comes first.
         const auto refused = crafted(2, base.next_counter, base.heads);
         const auto next = crafted(3, base.next_counter + 1, {refused->hash});
         Bytes tail = save_of({refused, next});
         // The next change's last byte: its operation, now reading past the change's end.
         tail[5 + 2 + refused->bytes().size() + 2 + next->bytes().size() - 1] ^= 0x40;
         return followed_by(base.save, tail);
     },
     Error::Code::invalid_change, 0},
};

TEST(CrdtReadAhead, LoadsBelowAndAboveTheThresholdRefuseAndKeepTheSameChanges) {
    const Base small = base_of(4);
    const Base large = base_of(600);
    ASSERT_LT(small.save.size(), detail::read_ahead_min_save);
    ASSERT_GE(large.save.size(), detail::read_ahead_min_save);
    for (const Corruption& bad : corruptions) {
        SCOPED_TRACE(bad.name);
        for (const Base* base : {&small, &large}) {
            const LoadEnd outcome = load_outcome(bad.make(*base));
            EXPECT_EQ(outcome.refusal, bad.refusal);
            EXPECT_EQ(outcome.queued, bad.queued);
            if (!bad.refusal) {
                EXPECT_EQ(outcome.heads, base->heads);
            }
        }
        // What is handed on before the refusal, too, is the same when read ahead.
        const Bytes save = bad.make(large);
        EXPECT_EQ(read_with(save, detail::ReadAhead::when_large),
                  read_with(save, detail::ReadAhead::never));
    }
}

TEST(CrdtReadAhead, ALargeSaveLoadsIntoTheSameDocument) {
    const Bytes save = honest_save(600);
    ASSERT_GE(save.size(), detail::read_ahead_min_save);
    const ReadEnd reading = read_with(save, detail::ReadAhead::when_large);
    EXPECT_EQ(reading, read_with(save, detail::ReadAhead::never));
    EXPECT_EQ(reading.taken.size(), 600U);
    // Its records are kept too: saving again writes the same bytes.
    EXPECT_EQ(Document::load(save).value().save(), save);
}

// How many changes a document finds by their hashes from its heads back, every one naming the
// hash it was asked by; 0 when one is missing.
std::size_t changes_found_from_heads(const Document& document, std::vector<ChangeHash> heads) {
    std::set<ChangeHash> found;
    while (!heads.empty()) {
        const ChangeHash hash = heads.back();
        heads.pop_back();
        if (!found.insert(hash).second) {
            continue;
        }
        const auto info = document.change(hash);
        if (!info || info->hash != hash) {
            return 0;
        }
        heads.insert(heads.end(), info->dependencies.begin(), info->dependencies.end());
    }
    return found.size();
}

TEST(CrdtReadAhead, EveryChangeOfALargeLoadIsFoundByItsHashInAnyOrderOfArrival) {
    // The log keeps a large load's hashes where the reading thread read them, in blocks of 2,048,
    // while changes come in the order read: a change waiting on a later one ends that, at a
    // block's first change or within a block.
    for (const int count : {2048, 2500}) {
        SCOPED_TRACE(count);
        Base base = base_of(count);
        const auto first = crafted(1, base.next_counter, base.heads);
        const auto second = crafted(2, base.next_counter + 1, {first->hash});
        for (const bool waiting : {false, true}) {
            SCOPED_TRACE(waiting);
            const Bytes save = followed_by(
                base.save, waiting ? save_of({second, first}) : save_of({first, second}));
            auto loaded = Document::load(save);
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->queued_change_count(), 0U);
            const std::vector<ChangeHash> heads = loaded->heads();
            EXPECT_EQ(heads, std::vector<ChangeHash>{second->hash});
            EXPECT_EQ(changes_found_from_heads(*loaded, heads),
                      static_cast<std::size_t>(count) + 2);
            // A fork holds the same hashes and adds its own after them.
            Document fork = loaded->fork();
            EXPECT_TRUE(fork.put(root, "after", std::uint64_t{1}));
            EXPECT_EQ(changes_found_from_heads(fork, fork.heads()),
                      static_cast<std::size_t>(count) + 3);
            EXPECT_EQ(changes_found_from_heads(Document::load(fork.save()).value(), fork.heads()),
                      static_cast<std::size_t>(count) + 3);
        }
    }
}

// Rows of two actors editing the same keys, merging now and then (so rows name both actors and
// depend on both), a large change deflated alone among them, changes saved whole after them, and
// the rows of another document after those.
Bytes mixed_save() {
    Document document;
    Document other = document.fork();
    std::uint64_t state = 11;
    for (int index = 0; index < 400; ++index) {
        Document& editing = index % 3 == 0 ? other : document;
        EXPECT_TRUE(editing.put(root, "key-" + std::to_string(index % 40), scrambled(state, 60)));
        editing.commit();
        if (index % 10 == 9) {
            EXPECT_TRUE(document.merge(other));
            EXPECT_TRUE(other.merge(document));
        }
        if (index == 200) {
            EXPECT_TRUE(document.put(root, "notes", std::string_view(std::string(40000, 'n'))));
            document.commit();
        }
    }
    const auto first = crafted(1, 1, {});
    const Bytes whole = save_of({first, crafted(2, 2, {first->hash}), crafted(3, 3, {})});
    return followed_by(followed_by(document.save(), whole), honest_save(100));
}

TEST(CrdtReadAhead, EachChangeReadAheadHoldsTheFieldsItsBytesSpell) {
    const Bytes save = mixed_save();
    ASSERT_GE(save.size(), detail::read_ahead_min_save);
    const ReadEnd reading = read_with(save, detail::ReadAhead::when_large);
    EXPECT_EQ(reading, read_with(save, detail::ReadAhead::never));
    EXPECT_EQ(reading.taken.size(), 400U + 1 + 3 + 100);
    std::size_t checked = 0;
    const detail::ChangeSink sink = [&](detail::SharedChange change) -> Result<void, Error> {
        EXPECT_EQ(testing::respelled(*change),
                  Bytes(change->bytes().begin(), change->bytes().end()))
            << "change " << checked;
        EXPECT_EQ(detail::hash_change_bytes(change->bytes()), change->hash) << "change " << checked;
        ++checked;
        return {};
    };
    ASSERT_TRUE(detail::read_save_each(
        save, [](const ChangeHash&) { return false; }, sink, nullptr, nullptr,
        detail::ReadAhead::when_large));
    EXPECT_EQ(checked, reading.taken.size());
}

TEST(CrdtReadAhead, WhatTheSinkThrowsReachesTheCallerOnceReadingEnded) {
    const Bytes save = honest_save(600);
    int taken = 0;
    const detail::ChangeSink sink = [&](detail::SharedChange) -> Result<void, Error> {
        if (++taken == 300) {
            throw std::runtime_error("sink failed");
        }
        return {};
    };
    EXPECT_THROW(static_cast<void>(detail::read_save_each(
                     save, [](const ChangeHash&) { return false; }, sink, nullptr, nullptr,
                     detail::ReadAhead::when_large)),
                 std::runtime_error);
    EXPECT_EQ(taken, 300);
}

}  // namespace
}  // namespace orvella::crdt
