// The window keeps a place only for the texts it keeps and closes the holes the dropped ones
// leave: every distance must still name the text the writer meant, and the writer must still be
// offered the latest text of a beginning, across closings, the window's oldest leaving and a
// text too long for it, whether the window views, copies or shares its texts.
#include "lib/crdt/src/earlier_texts.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/crdt/src/shared_long_text.hpp"
#include "lib/crdt/tests/load_budget.hpp"
#include "lib/crdt/tests/noise.hpp"

namespace orvella::crdt::detail {
namespace {

// The window's rules, one text at a time: the latest text of each beginning kept, the oldest
// leaving past the window's bytes.
class KeptTextsModel {
  public:
    void add(std::string_view text, std::uint32_t depth) {
        for (Text& kept : texts_) {
            if (kept.kept && kept.text.substr(0, 32) == text.substr(0, 32)) {
                drop(kept);
            }
        }
        texts_.push_back({text, depth, true});
        size_ += text.size();
        for (Text& oldest : texts_) {
            if (size_ <= earlier_texts_window) {
                break;
            }
            if (oldest.kept) {
                drop(oldest);
            }
            first_ = static_cast<std::uint64_t>(&oldest - texts_.data()) + 1;
        }
    }
    std::optional<std::string_view> back(std::uint64_t distance) const {
        if (distance == 0 || distance > texts_.size()) {
            return std::nullopt;
        }
        const std::uint64_t number = texts_.size() - distance;
        const Text& text = texts_[static_cast<std::size_t>(number)];
        if (number < first_ || !text.kept) {
            return std::nullopt;
        }
        return text.text;
    }
    std::uint64_t count() const { return texts_.size(); }
    // What the writer is to be offered for `text`.
    std::optional<EarlierTexts::Extension> extension_of(std::string_view text) const {
        for (std::size_t number = texts_.size(); number-- > first_;) {
            const Text& kept = texts_[number];
            if (kept.kept && kept.text.substr(0, 32) == text.substr(0, 32)) {
                if (kept.depth >= max_extension_depth || !text.starts_with(kept.text)) {
                    return std::nullopt;
                }
                return EarlierTexts::Extension{texts_.size() - number, kept.text.size(),
                                               kept.depth + 1};
            }
        }
        return std::nullopt;
    }

  private:
    struct Text {
        std::string_view text;
        std::uint32_t depth;
        bool kept;
    };
    void drop(Text& text) {
        text.kept = false;
        size_ -= text.text.size();
    }
    std::vector<Text> texts_;
    std::size_t size_ = 0;
    std::uint64_t first_ = 0;
};

enum class Holding { viewed, copied, shared };

// Whether the window is asked, before each text, which kept one it extends (as the writer asks),
// or only, now and then, what each distance names (as the reader's texts tell it).
enum class Asked : bool { each_text, now_and_then };

// `texts` numbered texts, each beginning as one of `beginnings` (drawn): every other one the
// last of its beginning and what follows, the others `size` to `size` + 63 bytes anew, and every
// hundredth `long_size` bytes when that is not 0.
struct Case {
    const char* name;
    int texts;
    int beginnings;
    std::size_t size;
    std::size_t long_size;
    Holding holding;
    Asked asked = Asked::each_text;
};

void add(EarlierTexts& window, std::string_view text, std::uint32_t depth, Holding holding) {
    if (holding == Holding::shared) {
        SharedLongText* shared = SharedLongText::make(text);
        window.add(*shared, depth);
        shared->let_go();
        return;
    }
    window.add(text, depth,
               holding == Holding::viewed ? EarlierTexts::Lifetime::outlives
                                          : EarlierTexts::Lifetime::copied);
}

void check_every_distance(const EarlierTexts& window, const KeptTextsModel& model) {
    for (std::uint64_t distance = 0; distance <= model.count() + 1; ++distance) {
        const auto expected = model.back(distance);
        const auto kept = window.back(distance);
        ASSERT_EQ(kept.has_value(), expected.has_value()) << "distance " << distance;
        if (expected) {
            ASSERT_EQ(kept->text, *expected) << "distance " << distance;
        }
    }
}

TEST(EarlierTexts, NamesTheTextEachDistanceMeantAcrossDroppedTextsAndTheWindowsEnd) {
    const Case cases[] = {
        {"few beginnings, each grown and replaced again and again", 3000, 40, 70, 0,
         Holding::viewed},
        {"many beginnings, few dropped", 1500, 5000, 70, 0, Holding::copied},
        {"past the window", 2000, 300, 9000, 0, Holding::shared},
        {"a text longer than the window now and then", 400, 50, 70, earlier_texts_window + 1,
         Holding::viewed},
        {"texts as long as the window now and then", 400, 50, 70, earlier_texts_window,
         Holding::shared},
        {"the reader's, few beginnings, each grown and replaced again and again", 3000, 40, 70, 0,
         Holding::shared, Asked::now_and_then},
        {"the reader's, past the window", 1200, 300, 9000, 0, Holding::shared, Asked::now_and_then},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::deque<std::string> texts;  // outlive the window, which may only view them
        EarlierTexts window;
        KeptTextsModel model;
        std::vector<std::string_view> last(static_cast<std::size_t>(test.beginnings));
        std::uint64_t draw = 7;
        for (int index = 0; index < test.texts; ++index) {
            draw = draw * 6364136223846793005U + 1442695040888963407U;
            const auto beginning = (draw >> 33) % last.size();
            std::string text;
            if (test.long_size != 0 && index % 100 == 99) {
                text = std::string(test.long_size, 'l');
            } else if (!last[beginning].empty() && draw % 2 == 0) {
                text = std::string(last[beginning]) + testing::noise(draw, 16 + (draw >> 58));
            } else {
                text = "text " + std::to_string(beginning) + " ";
                text.resize(32, '.');
                text += testing::noise(draw, test.size + (draw >> 58));
            }
            last[beginning] = texts.emplace_back(std::move(text));
            const std::string_view added = texts.back();
            const auto expected = model.extension_of(added);
            const auto extension =
                test.asked == Asked::each_text ? window.extension_of(added) : expected;
            ASSERT_EQ(extension.has_value(), expected.has_value()) << "text " << index;
            if (expected) {
                EXPECT_EQ(extension->distance, expected->distance) << "text " << index;
                EXPECT_EQ(extension->prefix_size, expected->prefix_size) << "text " << index;
                EXPECT_EQ(extension->depth, expected->depth) << "text " << index;
            }
            const std::uint32_t depth = extension ? extension->depth : 0;
            add(window, added, depth, test.holding);
            model.add(added, depth);
            if (index % 97 == 0 || index + 1 == test.texts) {
                check_every_distance(window, model);
            }
        }
    }
}

// A load whose texts each begin their own way but for a few, each replacing one read shortly before
// (a log of notes and a field edited now and then), drops those few and tells the beginnings apart
// without indexing them.
TEST(EarlierTexts, TextsEachBeginningTheirOwnWayTakeTheWindowAtMost26BytesEach) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps its own memory beside each allocation";
    }
    constexpr std::size_t texts = 20000;
    constexpr std::size_t replacing_every = 500;
    constexpr std::size_t replaced_back = 300;
    std::vector<HeldLongText> blocks;
    blocks.reserve(texts);
    std::uint64_t draw = 11;
    for (std::size_t index = 0; index < texts; ++index) {
        const std::size_t begins_as =
            index % replacing_every == replacing_every - 1 ? index - replaced_back : index;
        std::string text = "note " + std::to_string(begins_as) + ": ";
        text.resize(32, '.');
        blocks.emplace_back(SharedLongText::make(text + testing::noise(draw, 100)));
    }
    // The heap's blocks and those it maps apart.
    const auto in_use = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const std::size_t before = in_use();
    EarlierTexts window;
    for (const HeldLongText& block : blocks) {
        window.add(*block.get(), 0);
    }
    const double each = static_cast<double>(in_use() - before) / static_cast<double>(texts);
    // 23.7 bytes with a filter of their beginnings (21.3 at 16,385 texts); 40.0 with them indexed
    // (45.1).
    EXPECT_LE(each, 26.0);
    const auto first = window.back(texts);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, blocks.front().get()->text());
    EXPECT_FALSE(window.back(texts - (replacing_every - 1 - replaced_back)));
    const auto replacing = window.back(texts - (replacing_every - 1));
    ASSERT_TRUE(replacing);
    EXPECT_EQ(replacing->text, blocks[replacing_every - 1].get()->text());
}

}  // namespace
}  // namespace orvella::crdt::detail
