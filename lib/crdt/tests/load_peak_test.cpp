// The peak memory of a large load in a fresh process: a save read on a second thread ahead of the
// apply must not make the load hold each change's hash twice at once, on both threads, which
// was most of what a workspace of many small changes took above the document it opens; nor may
// a workspace saved as one change hold all its operations decoded while it is applied, nor all
// its bytes (twice, while it is checked), nor keep them beside the save that holds them deflated
// once it is loaded.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/tests/fresh_process.hpp"
#include "lib/crdt/tests/load_budget.hpp"

namespace orvella::crdt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The save of `count` changes, each putting one number under a key of its own.
Bytes small_changes_save(int count) {
    return testing::made_in_child([count] {
        Document document;
        for (int index = 0; index < count; ++index) {
            static_cast<void>(
                document.put(root, "k" + std::to_string(index), std::uint64_t(index) * 7919));
            document.commit();
        }
        return document.save();
    });
}

// How a record's notes are kept: one text grown by each round, or a list gaining a short text of
// its own each round.
enum class Notes { grown, listed };

// The save of `count` records under the root, each a map of `fields` texts of 3 to 34 letters
// drawn at random, put in one change, then one field of each edited in a change of its own. With
// `note_rounds`, each record then gains notes in each round, a change a note.
Bytes records_save(int count, int fields, int note_rounds = 0, Notes kept = Notes::grown) {
    return testing::made_in_child([count, fields, note_rounds, kept] {
        std::uint32_t draw = 12345;
        const auto next = [&draw] {
            draw = draw * 1103515245U + 12345U;
            return draw >> 16;
        };
        const auto text = [&next] {
            std::string letters(3 + next() % 32, 'a');
            for (char& letter : letters) {
                letter = static_cast<char>('a' + next() % 26);
            }
            return letters;
        };
        Document document;
        std::vector<ObjectId> written;
        for (int index = 0; index < count; ++index) {
            const auto record =
                document.put_object(root, "r" + std::to_string(index), ObjectKind::map);
            if (!record) {
                return Bytes{};
            }
            for (int field = 0; field < fields; ++field) {
                static_cast<void>(document.put(*record, "f" + std::to_string(field), text()));
            }
            document.commit();
            written.push_back(*record);
        }
        for (const ObjectId& record : written) {
            static_cast<void>(document.put(record, "f0", text()));
            document.commit();
        }
        std::vector<std::string> notes(written.size());
        std::vector<ObjectId> logs;
        for (int round = 0; round < note_rounds; ++round) {
            for (std::size_t index = 0; index < written.size(); ++index) {
                if (kept == Notes::grown) {
                    notes[index] += text() + " " + text() + ". ";
                    static_cast<void>(document.put(written[index], "notes", notes[index]));
                } else {
                    if (round == 0) {
                        logs.push_back(
                            document.put_object(written[index], "log", ObjectKind::list).value());
                    }
                    const std::string note =
                        "2026-05-17 call: " + text() + " " + text() + " " + text() + ".";
                    static_cast<void>(document.insert(logs[index], static_cast<std::size_t>(round),
                                                      std::string_view(note)));
                }
                document.commit();
            }
        }
        return document.save();
    });
}

// What a load's memory is measured by: the peak while it loaded, or what it holds once loaded,
// while it holds the document.
enum class Resident { at_peak, once_loaded };

// Kilobytes a fresh process's resident size rose by as it loaded `save`.
std::size_t load_rise_kib(const Bytes& save, Resident measure) {
    return static_cast<std::size_t>(testing::counted_in_child([&save, measure]() -> std::uint64_t {
        static_cast<void>(testing::peak_resident_kib());
        const std::size_t before = testing::resident_kib();
        const auto loaded = Document::load(save);
        const std::size_t after =
            measure == Resident::at_peak ? testing::peak_resident_kib() : testing::resident_kib();
        return loaded && after > before ? after - before : 0;
    }));
}

// The least peak of three loads of `save`: a reading thread that runs further ahead on a busy
// machine only adds to a peak.
std::size_t least_peak_kib(const Bytes& save) {
    std::size_t least = load_rise_kib(save, Resident::at_peak);
    for (int again = 0; again < 2; ++again) {
        least = std::min(least, load_rise_kib(save, Resident::at_peak));
    }
    return least;
}

// How far the peak rose for each item a save holds beyond another's, from the least peak of each.
struct PeakRise {
    double each = 0;      // bytes
    std::string figures;  // the peaks it comes from, for a failure's message
};

std::optional<PeakRise> peak_rise_each(const Bytes& fewer_save, int fewer, const Bytes& more_save,
                                       int more) {
    const std::size_t with_fewer = least_peak_kib(fewer_save);
    const std::size_t with_more = least_peak_kib(more_save);
    if (with_fewer == 0 || with_more <= with_fewer) {
        ADD_FAILURE() << "no rise in the peaks the kernel kept: " << with_fewer << " KiB, then "
                      << with_more;
        return std::nullopt;
    }
    return PeakRise{
        static_cast<double>(with_more - with_fewer) * 1024.0 / static_cast<double>(more - fewer),
        std::to_string(with_fewer) + " KiB with " + std::to_string(fewer) + ", " +
            std::to_string(with_more) + " KiB with " + std::to_string(more)};
}

// The save of one long text written first, then `count` changes each rewriting another field
// with a long text that begins as the one before and differs after: each drops the one before
// from the texts a later one may extend, while the first stays.
Bytes replaced_texts_save(int count) {
    return testing::made_in_child([count] {
        Document document;
        static_cast<void>(document.put(root, "kept", std::string(100, 'k')));
        document.commit();
        const std::string beginning(40, 'b');
        for (int index = 0; index < count; ++index) {
            static_cast<void>(document.put(
                root, "replaced", beginning + std::to_string(index * 7919) + std::string(40, 'e')));
            document.commit();
        }
        return document.save();
    });
}

// Each change of a large load, in saves of 16,000 and 64,000 changes: the small changes hold and
// index each hash once (not on both threads), in a slot of 4 bytes, and a lone device's chain
// keeps no clock, range or dependency of its own; the replaced texts, each dropped by the next,
// leave no place behind them in the window of texts a later one may extend, though the oldest text
// it keeps stays.
TEST(LoadPeak, EachChangeOfALargeLoadRaisesThePeakByAtMostItsBound) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps its own memory beside each allocation";
    }
    struct Load {
        const char* name;
        Bytes (*save)(int count);
        double bound;  // bytes a change
    };
    // Small changes: 112 to 116 bytes with the log's index in 4-byte slots (115 to 118 in the same
    // runs before, the peaks of each size 350 to 510 KiB higher); 116 to 126 bytes across runs of
    // the build before, most of them 122 (each load's peak moves with how far its reading thread
    // has read ahead, up to 480 KiB, so the bound keeps room for it); 114 to 117 when the reading
    // thread first indexed no hash the log does; 131 to 134 with its own index of them, a lone
    // device's chain of changes keeping no range, clock or dependency and no place for a change let
    // go of; 138 to 145 with its dependencies; 159 to 161 with all of them, a change's range in 12
    // bytes (168 to 170 in 16); 183 to 187 with a node for each clock of a lone device; 205 to 210
    // with each hash held on both threads.
    // Replaced texts: 52 to 58 with the log's index of 4-byte slots and any room, each change's
    // end in 4 bytes and the texts' index grown by half; 68 to 71 without the reading thread's
    // index and with a place kept only for each text kept; 81 to 87 with that index, 98 to 99 (106
    // to 114 on another day) with a place for each text read since the oldest kept, 128 to 130 with
    // the small changes' costs above and a place a pointer and a size, 160 to 162 with a string and
    // a view beside it.
    const Load loads[] = {
        {"small changes", small_changes_save, 128.0},
        {"replaced long texts", replaced_texts_save, 64.0},
    };
    constexpr int fewer = 16000;
    constexpr int more = 64000;
    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        const Bytes fewer_save = load.save(fewer);
        ASSERT_GE(fewer_save.size(), detail::read_ahead_min_save);
        const auto per_change = peak_rise_each(fewer_save, fewer, load.save(more), more);
        ASSERT_TRUE(per_change);
        EXPECT_LE(per_change->each, load.bound) << "changes: " << per_change->figures;
    }
}

// Records written whole that each gain a note later, grown by appends: a load replays every
// version of each note, and the record's keys outgrow the room they were written in. Each version
// of a note is written as the one before and what follows it, so a load keeps the latest of each
// for the next to extend, and the tree shows it: one copy, not two. Records keeping a list of
// short notes instead hold each note and its element, which a short list keeps in 24 bytes.
TEST(LoadPeak, EachRecordGainingNotesRaisesThePeakByAtMostItsBound) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps its own memory beside each allocation";
    }
    struct Records {
        const char* name;
        int fields;
        int rounds;
        Notes kept;
        double bound;  // bytes a record
    };
    // Ten fields: 2,660 to 2,750 bytes in ten runs under `ctest -j 8` with a record made again
    // beside its larger room as it gains its note, 2,935 to 2,962 alone with its first room left
    // behind; 6,390 to 6,490 on another day with released texts' rooms joined and a record's keys
    // grown by what they need; 7,370 to 7,450 with each version of a note kept beside the next. Two
    // fields and longer notes: 4,770 to 4,850 (a change's place in the log is most of it), the note
    // held once; 9,540 to 9,550 with a copy of each note's latest version kept for the next.
    // Ten short notes in a list, each a change: 2,840 to 2,890 bytes with a short list's element
    // in 24 bytes; 3,360 to 3,370 on the same day (2,790 to 2,840 on an earlier one, 3,370 to
    // 3,410 at load 35, the reading thread further ahead) with an element's id stored once in a
    // node of 56 bytes, a list grown by a quarter and the long texts cut from slabs;
    // 4,290 to 4,370 (on another day 4,750 to 4,770) with a node of 104 bytes, growing by half and
    // a heap block a long text; 4,900 with an index of its elements and doubling.
    const Records shapes[] = {
        {"ten fields, twelve appends", 10, 12, Notes::grown, 6900.0},
        {"two fields, thirty appends", 2, 30, Notes::grown, 6000.0},
        {"two fields, ten short notes in a list", 2, 10, Notes::listed, 3200.0},
    };
    constexpr int fewer = 1000;
    constexpr int more = 4000;
    for (const Records& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const Bytes fewer_save = records_save(fewer, shape.fields, shape.rounds, shape.kept);
        ASSERT_GE(fewer_save.size(), detail::read_ahead_min_save);
        const auto per_record = peak_rise_each(
            fewer_save, fewer, records_save(more, shape.fields, shape.rounds, shape.kept), more);
        ASSERT_TRUE(per_record);
        EXPECT_LE(per_record->each, shape.bound) << "records: " << per_record->figures;
    }
}

// The save of one change writing `record_count` records of five fields under one map, as a
// workspace saved in a single change is, and how many operations it holds. With summaries, each
// record holds its name and a text of 10 to 60 words alone, so the texts are most of the change.
struct OneChange {
    Bytes save;
    int operations = 0;
};

enum class Summaries : bool { none, each_record };

std::string summary(int index) {
    static constexpr std::array<std::string_view, 16> words{
        "met",    "at",   "the",   "fair", "about", "a",    "roof",  "and",
        "called", "back", "after", "two",  "weeks", "with", "plans", "again"};
    std::uint64_t state = std::uint64_t(index) * 2654435761U + 1;
    std::string text;
    const int count = 10 + index % 51;
    for (int word = 0; word < count; ++word) {
        state = state * 6364136223846793005U + 1442695040888963407U;
        text += words[(state >> 33) % words.size()];
        text += ' ';
    }
    return text;
}

OneChange one_change_save(int record_count, Summaries summaries = Summaries::none) {
    const int fields = summaries == Summaries::none ? 5 : 3;
    Bytes save = testing::made_in_child([record_count, summaries] {
        static constexpr std::array<std::string_view, 4> cities{"Lyon", "Porto", "Turku", "Graz"};
        Document document;
        const auto people = document.put_object(root, "people", ObjectKind::map);
        for (int index = 0; people && index < record_count; ++index) {
            const std::string id = "p" + std::to_string(index);
            const auto record = document.put_object(*people, id, ObjectKind::map);
            const std::string number = std::to_string(std::uint64_t(index) * 2654435761U);
            if (!record || !document.put(*record, "name", "Person " + number)) {
                return Bytes{};
            }
            if (summaries == Summaries::each_record) {
                if (!document.put(*record, "summary", summary(index))) {
                    return Bytes{};
                }
            } else if (!document.put(*record, "city", cities[index % cities.size()]) ||
                       !document.put(*record, "score", std::uint64_t(index) % 97) ||
                       !document.put(*record, "note",
                                     number + " met at " + number.substr(number.size() / 2))) {
                return Bytes{};
            }
        }
        document.commit();
        return document.save();
    });
    return {std::move(save), record_count * fields};
}

TEST(LoadPeak, EachOperationOfALargeChangeRaisesThePeakByAtMost128Bytes) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps its own memory beside each allocation";
    }
    const OneChange fewer = one_change_save(10000);
    const OneChange more = one_change_save(40000);
    ASSERT_GE(fewer.save.size(), detail::read_ahead_min_save);
    const std::size_t with_fewer = least_peak_kib(fewer.save);
    const std::size_t with_more = least_peak_kib(more.save);
    ASSERT_GT(with_fewer, 0U) << "no peak kept by the kernel";
    ASSERT_GT(with_more, with_fewer);
    const double per_operation = static_cast<double>(with_more - with_fewer) * 1024.0 /
                                 static_cast<double>(more.operations - fewer.operations);
    // 98 bytes applied a window at a time (114 with its bytes held); 164 with every operation
    // decoded before the apply.
    EXPECT_LE(per_operation, 128.0)
        << with_fewer << " KiB with " << fewer.operations << " operations, " << with_more
        << " KiB with " << more.operations;
}

TEST(LoadPeak, ALargeChangeOfLongTextsRaisesThePeakByAtMostElevenTimesItsSave) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps its own memory beside each allocation";
    }
    const OneChange fewer = one_change_save(5000, Summaries::each_record);
    const OneChange more = one_change_save(20000, Summaries::each_record);
    const std::size_t with_fewer = least_peak_kib(fewer.save);
    const std::size_t with_more = least_peak_kib(more.save);
    ASSERT_GT(with_more, with_fewer);
    const double per_save_byte = static_cast<double>(with_more - with_fewer) * 1024.0 /
                                 static_cast<double>(more.save.size() - fewer.save.size());
    // 9.8 with the pages of its bytes given back as its apply reads them, and its inflated room
    // freed once copied; 13.5 with both held to the end.
    EXPECT_LE(per_save_byte, 11.0)
        << with_fewer << " KiB with " << fewer.save.size() << " bytes saved, " << with_more
        << " KiB with " << more.save.size();
}

TEST(LoadKept, EachOperationOfALoadedLargeChangeKeepsAtMost84Bytes) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps its own memory beside each allocation";
    }
    const OneChange fewer = one_change_save(10000);
    const OneChange more = one_change_save(40000);
    const std::size_t with_fewer = load_rise_kib(fewer.save, Resident::once_loaded);
    const std::size_t with_more = load_rise_kib(more.save, Resident::once_loaded);
    ASSERT_GT(with_more, with_fewer);
    const double per_operation = static_cast<double>(with_more - with_fewer) * 1024.0 /
                                 static_cast<double>(more.operations - fewer.operations);
    // 74 bytes with its canonical bytes read again from the save when needed; 94 with them held.
    EXPECT_LE(per_operation, 84.0)
        << with_fewer << " KiB with " << fewer.operations << " operations, " << with_more
        << " KiB with " << more.operations;
}

// Kilobytes a fresh process kept resident once it read `save`, its changes dropped as read.
std::size_t left_resident_by_reading_kib(const Bytes& save, detail::ReadAhead ahead) {
    return static_cast<std::size_t>(testing::counted_in_child([&save, ahead]() -> std::uint64_t {
        const std::size_t before = testing::resident_kib();
        const auto read = detail::read_save_each(
            save, [](const ChangeHash&) { return false; },
            [](detail::SharedChange) -> Result<void, Error> { return {}; }, nullptr, nullptr,
            ahead);
        const std::size_t after = testing::resident_kib();
        return read && after > before ? after - before : 0;
    }));
}

// What the reading thread frees stays resident on its own heap, where the document applied on the
// other thread cannot take it, and counts at the load's peak: its full batches did, 620 to 750 KiB
// beyond what reading the same save on one thread left, for 3,000 records of ten fields.
TEST(LoadPeak, ReadingAheadLeavesAtMost480KiBMoreResidentThanReadingAlone) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps its own memory beside each allocation";
    }
    const Bytes save = records_save(3000, 10);
    ASSERT_GE(save.size(), 8 * detail::read_ahead_min_save);
    // The least of a few reads of each: a thread descheduled at the wrong time only adds.
    std::size_t ahead = SIZE_MAX;
    std::size_t alone = SIZE_MAX;
    for (int read = 0; read < 3; ++read) {
        ahead = std::min(ahead, left_resident_by_reading_kib(save, detail::ReadAhead::when_large));
        alone = std::min(alone, left_resident_by_reading_kib(save, detail::ReadAhead::never));
    }
    ASSERT_GT(alone, 0U) << "a save of " << save.size() << " bytes that did not read";
    EXPECT_LE(ahead, alone + 480) << ahead << " KiB read ahead, " << alone << " KiB alone";
}

// Kilobytes a fresh process held resident as reading `save` on one thread handed on its last
// change (of `changes`), beyond what it held once the read ended and its heap gave back what the
// read freed.
std::size_t held_at_last_change_kib(const Bytes& save, std::size_t changes) {
    return static_cast<std::size_t>(testing::counted_in_child([&save, changes]() -> std::uint64_t {
        std::size_t handed = 0;
        std::size_t at_last = 0;
        const auto read = detail::read_save_each(
            save, [](const ChangeHash&) { return false; },
            [&](detail::SharedChange) -> Result<void, Error> {
                if (++handed == changes) {
                    at_last = testing::resident_kib();
                }
                return {};
            },
            nullptr, nullptr, detail::ReadAhead::never);
        // What the read freed, wherever the heap put it.
        malloc_trim(0);
        const std::size_t after = testing::resident_kib();
        return read && at_last > after ? at_last - after : 0;
    }));
}

// The room a save's chunks inflate into is as large as its largest chunk, and its last chunk,
// read beside nearly the whole document at a load's peak, the shortest: the room past it and
// what its rows have read go back to the kernel as it is read.
TEST(LoadPeak, ReadingTheLastChunkHoldsLittleOfItsRoomAtItsLastRow) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps its own memory beside each allocation";
    }
    constexpr int record_count = 3000;
    const Bytes save = records_save(record_count, 10);
    const std::size_t held = held_at_last_change_kib(save, 2 * record_count);
    // 192 to 196 KiB with the room given back as it is read; 392 with it held whole, as large as
    // the largest chunk.
    EXPECT_LE(held, 288U) << "KiB held at the last change of a save of " << save.size() << " bytes";
}

}  // namespace
}  // namespace orvella::crdt
