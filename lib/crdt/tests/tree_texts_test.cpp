// A tree's texts: a released text's room serves the texts that follow only while no copy of the
// tree views it, so an edit never changes what a fork or an earlier copy shows; a text adopted
// from the reader of a save lives while the tree or a copy views it, and its room serves nobody.
#include "lib/crdt/src/tree_texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/tests/noise.hpp"

namespace orvella::crdt {
namespace {

TEST(TreeTexts, AReleasedTextsRoomServesTheNextTextsWhileNoCopyViewsIt) {
    detail::TreeTexts texts;
    const std::string_view first = texts.keep("the text that an edit replaces");
    texts.release(first);
    const std::string_view shorter = texts.keep("its edit, a little shorter");
    EXPECT_EQ(shorter.data(), first.data());
    EXPECT_EQ(shorter, "its edit, a little shorter");
    // Too large for what is left of the room: appended.
    const std::string_view longer = texts.keep("a text longer than what the room has left");
    EXPECT_NE(longer.data(), first.data() + shorter.size());
    EXPECT_EQ(longer, "a text longer than what the room has left");

    texts.release(longer);
    {
        const detail::TreeTexts copy(texts);
        const std::string_view next = texts.keep("kept while a copy views the released text");
        EXPECT_NE(next.data(), longer.data());
        EXPECT_EQ(longer, "a text longer than what the room has left");
    }
    // The copy is gone: the room serves again, joined with what the shorter edit left of the
    // first room beside it.
    const std::string_view again = texts.keep("and again");
    EXPECT_EQ(again.data(), shorter.data() + shorter.size() + 1);
    EXPECT_EQ(again, "and again");
    EXPECT_EQ(shorter, "its edit, a little shorter");
}

// Released rooms side by side join, in whichever order they were released, so a text longer
// than each of them takes their place; the text kept after them is never written over.
TEST(TreeTexts, ReleasedRoomsSideBySideServeATextLongerThanEach) {
    struct Case {
        const char* name;
        std::vector<std::size_t> released;  // of the first three texts, in this order
        std::size_t joined_start;           // the text whose room the joined one starts at
    };
    const std::vector<Case> cases = {
        {"in the order kept", {0, 1}, 0},
        {"in reverse", {1, 0}, 0},
        {"the middle one last", {0, 2, 1}, 0},
        {"the later two", {2, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detail::TreeTexts texts;
        const std::vector<std::string> written = {"the first text kept", "the second text kept",
                                                  "the third text kept", "kept after them"};
        std::vector<std::string_view> kept;
        for (const std::string& text : written) {
            kept.push_back(texts.keep(text));
        }
        std::size_t room = 0;
        for (const std::size_t index : c.released) {
            texts.release(kept[index]);
            room += 1 + kept[index].size();
        }
        // Exactly as long as the joined rooms hold, its own size before it.
        const std::string longer(room - 1, 'x');
        const std::string_view joined = texts.keep(longer);
        EXPECT_EQ(joined.data(), kept[c.joined_start].data());
        EXPECT_EQ(joined, longer);
        EXPECT_EQ(detail::kept_size(joined.data()), longer.size());
        for (std::size_t index = 0; index < written.size(); ++index) {
            if (std::find(c.released.begin(), c.released.end(), index) == c.released.end()) {
                EXPECT_EQ(kept[index], written[index]);
                EXPECT_EQ(detail::kept_size(kept[index].data()), written[index].size());
            }
        }
    }
}

TEST(TreeTexts, EditsOfADocumentLeaveWhatItsForksAndConflictsShowAsTheyWere) {
    Document document;
    const ObjectId map = document.ensure_map(root, "record").value();
    ASSERT_TRUE(document.put(map, "text", std::string_view("written before the fork")));
    document.commit();
    Document fork = document.fork();
    for (const std::string_view edit : {"first edit", "second edit of the text", "x"}) {
        ASSERT_TRUE(document.put(map, "text", edit));
        ASSERT_TRUE(document.put(map, "other", edit));
        document.commit();
        EXPECT_EQ(document.get(map, "text").value()->string, edit);
        EXPECT_EQ(fork.get(map, "text").value()->string, "written before the fork");
    }

    // Two concurrent values, then one edit that overwrites both: both rooms are released.
    ASSERT_TRUE(fork.put(map, "text", std::string_view("the fork's concurrent value")));
    fork.commit();
    ASSERT_TRUE(document.merge(fork));
    EXPECT_EQ(document.get_all(map, "text").value().size(), 2U);
    ASSERT_TRUE(document.put(map, "text", std::string_view("resolved")));
    ASSERT_TRUE(document.put(map, "third", std::string_view("takes a released room")));
    document.commit();
    EXPECT_EQ(document.get_all(map, "text").value().size(), 1U);
    EXPECT_EQ(document.get(map, "text").value()->string, "resolved");
    EXPECT_EQ(document.get(map, "third").value()->string, "takes a released room");
    EXPECT_EQ(document.get(map, "other").value()->string, "x");
    EXPECT_EQ(fork.get(map, "text").value()->string, "the fork's concurrent value");

    const Document loaded = Document::load(document.save()).value();
    EXPECT_EQ(loaded.get(map, "text").value()->string, "resolved");
    EXPECT_EQ(loaded.get(map, "third").value()->string, "takes a released room");
}

// Notes grown in rounds over many records, as a load replays them: each version's room joins the
// rooms released beside it and takes a later, longer version of another record's note. Every
// note and the field written beside it read back as written, loaded and edited again after.
TEST(TreeTexts, NotesGrownInRoundsReadBackAsWrittenOnceLoadedAndEditedAgain) {
    constexpr int records = 300;
    Document document;
    std::vector<ObjectId> maps;
    std::vector<std::string> notes(records);
    for (int index = 0; index < records; ++index) {
        maps.push_back(document.ensure_map(root, "r" + std::to_string(index)).value());
        ASSERT_TRUE(document.put(maps.back(), "name", "record " + std::to_string(index)));
        document.commit();
    }
    for (int round = 0; round < 6; ++round) {
        for (int index = 0; index < records; ++index) {
            // Appends of different lengths, so versions overtake each other in size.
            notes[index] += std::string(static_cast<std::size_t>(1 + (index * 7 + round * 13) % 40),
                                        static_cast<char>('a' + round)) +
                            ' ';
            ASSERT_TRUE(document.put(maps[index], "notes", std::string_view(notes[index])));
            document.commit();
        }
    }
    Document loaded = Document::load(document.save()).value();
    for (int index = 0; index < records; ++index) {
        EXPECT_EQ(loaded.get(maps[index], "notes").value()->string, notes[index]);
        EXPECT_EQ(loaded.get(maps[index], "name").value()->string,
                  "record " + std::to_string(index));
    }
    for (int index = 0; index < records; index += 2) {
        notes[index] += "edited once loaded";
        ASSERT_TRUE(loaded.put(maps[index], "notes", std::string_view(notes[index])));
        loaded.commit();
    }
    for (int index = 0; index < records; ++index) {
        EXPECT_EQ(loaded.get(maps[index], "notes").value()->string, notes[index]);
        EXPECT_EQ(loaded.get(maps[index], "name").value()->string,
                  "record " + std::to_string(index));
    }
}

// A value keeps only its text's address: the size is read back from before the text, one byte
// for short texts and five from `shared_long_size` on, whether appended or written into a released
// room.
TEST(TreeTexts, EverySizeReadsBackFromTheTextsAddressInEveryRoom) {
    const std::vector<std::size_t> sizes = {0,     1, 63, 64, 253, 254, 255, 256, 16 * 1024 + 1,
                                            70'000};
    Document document;
    const ObjectId map = document.ensure_map(root, "record").value();
    for (const std::size_t size : sizes) {
        for (const std::size_t then : sizes) {
            SCOPED_TRACE(std::to_string(size) + " bytes, then " + std::to_string(then));
            // The edit releases the first text's room, which the second may take.
            const std::string text(size, static_cast<char>('a' + size % 26));
            const std::string edit(then, static_cast<char>('A' + then % 26));
            ASSERT_TRUE(document.put(map, "text", std::string_view(text)));
            ASSERT_TRUE(document.put(map, "beside", std::string_view(text)));
            document.commit();
            ASSERT_TRUE(document.put(map, "text", std::string_view(edit)));
            document.commit();
            EXPECT_EQ(document.get(map, "text").value()->string, edit);
            EXPECT_EQ(document.get(map, "beside").value()->string, text);
        }
    }
    const Document loaded = Document::load(document.save()).value();
    EXPECT_EQ(loaded.get(map, "text").value()->string, std::string(70'000, 'A' + 70'000 % 26));
    EXPECT_EQ(loaded.get(map, "beside").value()->string, std::string(70'000, 'a' + 70'000 % 26));
}

// A long text of `size` letters beginning with `beginning`, the rest drawn from `seed`.
std::string drawn_text(const std::string& beginning, std::size_t size, std::uint64_t seed) {
    return beginning + testing::noise(seed, size - beginning.size());
}

// A block freed too early is taken by the next allocation of its size, which writes over it.
std::vector<detail::HeldLongText> reuse_freed_blocks(std::size_t size) {
    std::vector<detail::HeldLongText> others;
    for (int block = 0; block < 4; ++block) {
        others.emplace_back(detail::SharedLongText::make(std::string(size, 'X')));
    }
    return others;
}

TEST(TreeTexts, AnAdoptedTextLivesWhileTheStoreOrAnyCopyViewsIt) {
    const std::string text = drawn_text("adopted ", 300, 7);
    struct Case {
        const char* name;
        bool copied;    // a copy of the store is made after the adoption
        bool released;  // the store releases one of its two values' text (ignored while a
                        // copy views it)
    };
    const Case cases[] = {
        {"held by the store", false, false},
        {"held by the store for its other value after it releases one", false, true},
        {"held by a copy after the store releases it", true, true},
        {"held by a copy after the store ends", true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto store = std::make_unique<detail::TreeTexts>();
        detail::SharedLongText* const shared = detail::SharedLongText::make(text);
        const std::string_view adopted = store->adopt(*shared);
        EXPECT_EQ(adopted.data(), shared->text().data());
        EXPECT_EQ(detail::kept_size(adopted.data()), text.size());
        // A change writing it twice: both values view the block, each holding it.
        EXPECT_EQ(store->adopt(*shared).data(), adopted.data());
        std::unique_ptr<detail::TreeTexts> copy;
        if (row.copied) {
            copy = std::make_unique<detail::TreeTexts>(*store);
        }
        if (row.released) {
            store->release(adopted);
        } else if (row.copied) {
            store.reset();
        }
        // The reader lets go; whoever views the text still holds it.
        shared->let_go();
        const auto others = reuse_freed_blocks(text.size());
        EXPECT_EQ(adopted, text);
    }
}

TEST(TreeTexts, AnAdoptedTextReleasedIsNeverWrittenOver) {
    detail::TreeTexts store;
    const std::string text = drawn_text("adopted ", 200, 3);
    detail::SharedLongText* const shared = detail::SharedLongText::make(text);
    const std::string_view adopted = store.adopt(*shared);
    store.release(adopted);
    // The store let go of it, the reader holds it still: a text that would fit its room goes
    // elsewhere.
    const std::string_view next = store.keep(drawn_text("next ", 150, 4));
    EXPECT_NE(next.data(), adopted.data());
    EXPECT_EQ(shared->text(), text);
    shared->let_go();
}

}  // namespace
}  // namespace orvella::crdt
