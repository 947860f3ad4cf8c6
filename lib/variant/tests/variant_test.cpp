/*
 * Checks Variant through the public interface of variant.hpp: case selection, copying and
 * assignment, failed construction, reads, visits and equality. Mixed, with one trivial case and
 * two that need a destructor, serves several tests. Tracked counts its live instances, so a case
 * that is leaked or destroyed twice shows up as a wrong count. Rules about which constructors and
 * return types exist are static assertions, so breaking one stops the build rather than failing a
 * test.
 */
#include "lib/variant/variant.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace orvella {
namespace {

// Counts live instances, so every construction path can be checked against a destruction.
struct Tracked {
    // Shared by the whole process: the exact counts below hold only if no earlier test leaves a
    // Tracked alive.
    static inline int live = 0;
    std::string text;

    explicit Tracked(std::string value) : text(std::move(value)) { ++live; }
    Tracked(const Tracked& other) : text(other.text) { ++live; }
    // A moved-from object still counts until its destructor runs. The noexcept is required, as
    // Variant statically asserts that a case's move cannot throw.
    Tracked(Tracked&& other) noexcept : text(std::move(other.text)) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) noexcept = default;
    ~Tracked() { --live; }
    friend bool operator==(const Tracked&, const Tracked&) = default;
};

// Only building from an int throws; the implicit move does not, so the type is still allowed as a
// case.
struct ThrowsOnBuild {
    explicit ThrowsOnBuild(int) { throw std::runtime_error("refused"); }
};

using Mixed = Variant<int, std::string, Tracked>;

TEST(Variant, ValuesTakeTheCaseOfTheirTypeOrTheOneTheyConvertTo) {
    EXPECT_EQ(Mixed().index(), 0U);
    EXPECT_EQ(Mixed(7).index(), 0U);
    EXPECT_EQ(Mixed(std::string("a")).index(), 1U);
    EXPECT_EQ(Mixed("a").index(), 1U);  // only std::string takes a string literal
    EXPECT_EQ(Mixed(Tracked("t")).index(), 2U);
    EXPECT_EQ(Mixed(std::in_place_index<1>, 3U, 'x').index(), 1U);
    EXPECT_EQ(get<std::string>(Mixed(std::in_place_type<std::string>, 2U, 'y')), "yy");

    // Ambiguous or unrelated values make no Variant at all.
    static_assert(!std::is_constructible_v<Variant<long, int>, short>);
    static_assert(!std::is_constructible_v<Mixed, double*>);
    // One move-only case removes copying from the whole Variant, through the requires clause on
    // its copy constructor.
    static_assert(!std::is_copy_constructible_v<Variant<int, std::unique_ptr<int>>>);
    static_assert(std::is_move_constructible_v<Variant<int, std::unique_ptr<int>>>);
}

TEST(Variant, EveryCopyMoveAndAssignmentReleasesWhatItReplaces) {
    {
        Mixed tracked = Tracked("first");
        Mixed copy = tracked;
        Mixed moved = std::move(copy);
        EXPECT_EQ(Tracked::live, 3);

        Mixed other = std::string("text");
        // The count goes from 3 to 4: the temporary copy made inside the assignment is gone again
        // when it returns.
        other = tracked;  // string to Tracked
        EXPECT_EQ(Tracked::live, 4);
        tracked = 5;  // Tracked to int
        EXPECT_EQ(Tracked::live, 3);
        tracked = std::move(other);
        // Self-assignment must return early; destroying the held case first would leave nothing to
        // copy from.
        moved = moved;
        EXPECT_EQ(get<Tracked>(tracked).text, "first");
        EXPECT_EQ(get<Tracked>(moved).text, "first");
        tracked.emplace<std::string>("again");
        EXPECT_EQ(Tracked::live, 3);  // copy and other, moved from, and moved
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(Variant, AConstructorThatThrowsLeavesTheHeldCase) {
    Variant<std::string, ThrowsOnBuild> held = std::string("kept");
    EXPECT_THROW(held.emplace<ThrowsOnBuild>(1), std::runtime_error);
    EXPECT_EQ(get<0>(held), "kept");
}

TEST(Variant, AnAssignmentMayReadFromTheCaseItReplaces) {
    struct Node {
        std::string next;
    };
    Variant<Node, std::string> held = Node{std::string(64, 'n')};  // beyond the short-string room
    // The argument refers into the Node being replaced, so the new string has to be built before
    // that Node is destroyed.
    held = get<Node>(held).next;
    EXPECT_EQ(get<std::string>(held), std::string(64, 'n'));
}

TEST(Variant, ReadsOnlyTheHeldCase) {
    Mixed text = std::string("abc");
    EXPECT_TRUE(holds_alternative<std::string>(text));
    EXPECT_FALSE(holds_alternative<int>(text));
    EXPECT_EQ(get_if<int>(&text), nullptr);
    EXPECT_EQ(*get_if<1>(&text), "abc");
    // The cast gives the null pointer a Variant type, from which the cases are deduced.
    EXPECT_EQ(get_if<std::string>(static_cast<Mixed*>(nullptr)), nullptr);
    EXPECT_THROW(static_cast<void>(get<int>(text)), std::bad_variant_access);

    std::string taken = get<std::string>(std::move(text));
    EXPECT_EQ(taken, "abc");
    static_assert(
        std::is_same_v<decltype(get<1>(std::declval<const Mixed&>())), const std::string&>);
    // A temporary's case comes out by value, so a reference to it cannot outlive the temporary.
    static_assert(std::is_same_v<decltype(get<1>(std::declval<Mixed&&>())), std::string>);
    static_assert(std::is_same_v<decltype(get<std::string>(std::declval<Mixed&&>())), std::string>);
    std::size_t read = 0;
    // The temporary Mixed may be gone before the first iteration; the loop stays valid because get
    // returns the string by value.
    for (const char c : get<std::string>(Mixed(std::string(64, 'v')))) {
        read += c == 'v' ? 1 : 0;
    }
    EXPECT_EQ(read, 64U);
}

TEST(Variant, VisitCallsTheHeldCaseWithItsQualifiers) {
    struct Describe {
        std::string operator()(int value) const { return "int " + std::to_string(value); }
        std::string operator()(const std::string& value) const { return "string " + value; }
        std::string operator()(const Tracked& value) const { return "tracked " + value.text; }
    };
    EXPECT_EQ(visit(Describe{}, Mixed(4)), "int 4");
    EXPECT_EQ(visit(Describe{}, Mixed("x")), "string x");
    EXPECT_EQ(visit(Describe{}, Mixed(Tracked("t"))), "tracked t");

    Variant<std::string, std::unique_ptr<int>> owner = std::make_unique<int>(9);
    // The explicit return type makes both branches agree; a deduced one would be nullptr_t for the
    // string case, which visit rejects.
    auto taken = visit(
        [](auto&& held) -> std::unique_ptr<int> {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>) {
                return nullptr;
            } else {
                return std::move(held);
            }
        },
        std::move(owner));
    EXPECT_EQ(*taken, 9);
    // Moving the pointer out does not change the index, so owner still holds case 1, now null.
    EXPECT_EQ(get<1>(owner), nullptr);
}

TEST(Variant, EqualWhenTheSameCaseHoldsEqualValues) {
    EXPECT_EQ(Mixed(1), Mixed(1));
    EXPECT_NE(Mixed(1), Mixed(2));
    // Indexes 0 and 1 differ, so the values are never compared.
    EXPECT_NE(Mixed(0), Mixed(std::string()));
    EXPECT_EQ(Mixed(Tracked("a")), Mixed(Tracked("a")));
}

}  // namespace
}  // namespace orvella
