// A shared value is empty or holds one value, equal to another holding an equal value whether or
// not they are copies of one another.
#include "app/core/documents/shared_value.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvella::documents {
namespace {

TEST(SharedValue, EqualByValueWhetherCopiedOrMadeAgain) {
    using Value = SharedValue<std::vector<std::string>>;
    const Value held(std::vector<std::string>{"draft", "call"});
    const Value copy = held;
    // Starts as a copy, so the reset also shows that emptying one copy leaves the others alone:
    // `held` and `copy` are still read below.
    Value emptied = held;
    emptied.reset();
    struct Case {
        std::string name;
        Value left;
        Value right;
        bool equal;
    };
    // An optional with a value gives a shared value holding it; an empty optional gives the same
    // empty state as nullopt.
    const std::vector<Case> cases{
        {"copies", held, copy, true},
        {"made again", held, Value(std::vector<std::string>{"draft", "call"}), true},
        {"from an optional", held, Value(std::optional(std::vector<std::string>{"draft", "call"})),
         true},
        {"another value", held, Value(std::vector<std::string>{"draft"}), false},
        {"held and empty", held, emptied, false},
        {"both empty", Value(std::nullopt), Value(std::optional<std::vector<std::string>>()), true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.left == test.right, test.equal);
        // Compared in both orders, so that equality cannot depend on which side is empty or was
        // copied.
        EXPECT_EQ(test.right == test.left, test.equal);
    }
    EXPECT_EQ(emptied, std::nullopt);
    EXPECT_FALSE(emptied.has_value());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->size(), 2U);
    // Equal addresses show that a copy refers to the same vector rather than to an equal one of
    // its own.
    EXPECT_EQ(&*copy, &*held);
}

}  // namespace
}  // namespace orvella::documents
