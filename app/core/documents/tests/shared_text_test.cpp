// A shared text is equal to whatever holds its characters, and shares them only with its copies:
// a text made again from the same characters is a new one.
#include "app/core/documents/shared_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace orvella::documents {
namespace {

TEST(SharedText, CopiesShareTheirTextAndOutliveTheOriginal) {
    // Held in an optional so that reset() can destroy the original while its copies are still in
    // use.
    auto original = std::make_optional<SharedText>(std::string(300, 'x'));
    const SharedText copy = *original;
    SharedText assigned;
    assigned = copy;
    EXPECT_TRUE(copy.shares_with(*original));
    EXPECT_TRUE(assigned.shares_with(*original));
    original.reset();
    EXPECT_EQ(copy, std::string(300, 'x'));
    EXPECT_EQ(assigned.size(), 300U);
}

TEST(SharedText, ATextMadeAgainIsEqualButNotShared) {
    const SharedText first("heard at the fair");
    const SharedText again(first.view());
    EXPECT_FALSE(again.shares_with(first));
    EXPECT_EQ(again, first);
    // One text is a character shorter and the other a character longer, so comparing just the
    // common prefix would wrongly call them equal.
    EXPECT_NE(SharedText("heard at the fai"), first);
    EXPECT_NE(SharedText("heard at the fairs"), first);
}

// Unlike other equal texts, empty ones count as shared even when they were made separately.
TEST(SharedText, EveryEmptyTextIsTheSame) {
    SharedText moved_from("gone");
    // The move has to leave its source as an ordinary empty text, because the array below copies
    // it and checks it like the others.
    const SharedText taken = std::move(moved_from);
    const SharedText empties[] = {SharedText(), SharedText(""), SharedText(std::string()),
                                  moved_from};
    for (const auto& empty : empties) {
        EXPECT_TRUE(empty.empty());
        EXPECT_EQ(empty, "");
        EXPECT_TRUE(empty.shares_with(SharedText()));
    }
    EXPECT_EQ(taken, "gone");
}

TEST(SharedText, ComparesWithEveryKindOfText) {
    const SharedText text("seen");
    const std::string same = "seen";
    EXPECT_EQ(text, same);
    EXPECT_EQ(same, text);
    EXPECT_EQ(text, std::string_view("seen"));
    EXPECT_NE(text, "Seen");
    // Comparing an optional compares the text it holds, so SharedText needs to compare directly
    // with both a literal and a std::string.
    EXPECT_EQ(std::optional<SharedText>(text), "seen");
    EXPECT_EQ(std::optional<SharedText>(text), std::optional<std::string>("seen"));
}

}  // namespace
}  // namespace orvella::documents
