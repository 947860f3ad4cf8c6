/*
 * Exercises Result through successes and failures: reading values and errors back, chaining calls,
 * move-only and void payloads, and the lifetime of what a temporary hands out. The last test
 * checks return types at compile time, then loops over temporaries at run time.
 */
#include "lib/result/result.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace orvella {
namespace {

Result<int, std::string> parse_digit(char c) {
    if (c < '0' || c > '9') {
        return Unexpected{std::string("not a digit")};
    }
    // C++ guarantees that the digits are contiguous, so '7' - '0' is 7.
    return c - '0';
}

TEST(Result, HoldsValueOrError) {
    const auto ok = parse_digit('7');
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, 7);
    EXPECT_THROW((void)ok.error(), BadResultAccess);

    const auto bad = parse_digit('x');
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "not a digit");
    EXPECT_EQ(bad.value_or(-1), -1);
    EXPECT_THROW((void)bad.value(), BadResultAccess);
}

TEST(Result, MonadicOperationsShortCircuitOnError) {
    int calls = 0;
    auto doubled = parse_digit('4').and_then([&](int v) -> Result<int, std::string> {
        ++calls;
        return v * 2;
    });
    EXPECT_EQ(doubled, (Result<int, std::string>(8)));

    auto failed = parse_digit('?').and_then([&](int v) -> Result<int, std::string> {
        ++calls;
        return v;
    });
    // The count stays at 1: the first lambda ran for '4', while the error from '?' passed through
    // the second and_then without a call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(failed.error(), "not a digit");

    auto text = parse_digit('3').transform([](int v) { return std::to_string(v); });
    EXPECT_EQ(*text, "3");

    auto recovered =
        parse_digit('?').or_else([](std::string) -> Result<int, std::string> { return 0; });
    EXPECT_EQ(*recovered, 0);

    auto sized = parse_digit('?').transform_error([](const std::string& e) { return e.size(); });
    // The error changes type here, from the string to its length: 11 characters, both spaces
    // included.
    EXPECT_EQ(sized.error(), 11U);
}

TEST(Result, MoveOnlyValuesAndVoid) {
    Result<std::unique_ptr<int>, std::string> owned(std::make_unique<int>(5));
    auto moved = std::move(owned).transform([](std::unique_ptr<int> p) { return *p + 1; });
    EXPECT_EQ(*moved, 6);

    Result<void, std::string> done;
    EXPECT_TRUE(done);
    Result<void, std::string> refused = Unexpected{std::string("no")};
    EXPECT_EQ(refused.error(), "no");
    // The lambda takes no argument, as there is no value to pass. It would return success if
    // called, so a false `next` shows that it was skipped.
    auto next = std::move(refused).and_then([]() -> Result<void, std::string> { return {}; });
    EXPECT_FALSE(next);
}

Result<std::vector<std::string>, std::string> listed(std::size_t count) {
    // Forty characters exceed the inline buffer of the common standard libraries, so the strings
    // live on the heap and a loop over a destroyed vector would read freed memory.
    return std::vector<std::string>(count, std::string(40, 'r'));
}

// A range-for over an accessor of a temporary Result binds the loop to what the accessor returns,
// and the temporary dies before the body runs: the accessors must hand over a value, not a
// reference into it.
TEST(Result, ATemporarysValueAndErrorOutliveIt) {
    using Listed = Result<std::vector<std::string>, std::string>;
    // is_same_v tells T from T&&, so an accessor returning an rvalue reference would fail to
    // compile here.
    static_assert(std::is_same_v<decltype(std::declval<Listed&&>().value()), Listed::value_type>);
    static_assert(std::is_same_v<decltype(*std::declval<Listed&&>()), Listed::value_type>);
    static_assert(std::is_same_v<decltype(std::declval<Listed&&>().error()), std::string>);
    static_assert(
        std::is_same_v<decltype(std::declval<Result<void, std::string>&&>().error()), std::string>);
    static_assert(
        std::is_same_v<decltype(std::declval<Unexpected<std::string>&&>().error()), std::string>);

    std::size_t characters = 0;
    for (const std::string& text : listed(3).value()) {
        characters += text.size();
    }
    for (const std::string& text : *listed(2)) {
        characters += text.size();
    }
    // Three strings of 40 and two of 40: 120 + 80.
    EXPECT_EQ(characters, 200U);

    std::size_t error_characters = 0;
    for (const char c : Listed(Unexpected{std::string(30, 'e')}).error()) {
        error_characters += c == 'e' ? 1 : 0;
    }
    EXPECT_EQ(error_characters, 30U);
}

}  // namespace
}  // namespace orvella
