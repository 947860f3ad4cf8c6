#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/core/api/json/document.hpp"

namespace orvella::api::json {
namespace {

TEST(JsonDocument, IsOneValueWithOnlyWhiteSpaceAfterIt) {
    EXPECT_TRUE(parse(" {\"a\":1} \t\r\n").has_value());
    EXPECT_FALSE(parse("{\"a\":1} x").has_value());
    EXPECT_FALSE(parse("{\"a\":1}{}").has_value());
    EXPECT_FALSE(parse("").has_value());
    EXPECT_FALSE(parse("\"\xff\"").has_value());
}

TEST(JsonDocument, RefusesARepeatedKeyAtAnyDepth) {
    EXPECT_EQ(parse(R"({"a":1,"a":2})").error(), "duplicate field `a`");
    EXPECT_EQ(parse(R"({"x":{"b":1,"b":1}})").error(), "duplicate field `b`");
    // The same key in sibling objects is no repetition.
    EXPECT_TRUE(parse(R"([{"a":1},{"a":2}])").has_value());
}

TEST(JsonDocument, RefusesNestingBeyondWhatAnyBodyNeeds) {
    EXPECT_TRUE(parse(std::string(60, '[') + std::string(60, ']')).has_value());
    EXPECT_FALSE(parse(std::string(100000, '[') + std::string(100000, ']')).has_value());
    EXPECT_TRUE(parse(std::string(64, '[') + std::string(64, ']')).has_value());
    EXPECT_EQ(parse(std::string(65, '[') + std::string(65, ']')).error(),
              "nesting deeper than 64 levels");
}

struct Counted {
    std::string document;
    std::size_t most_values;
    // Empty when the document is taken.
    std::string refusal;
};

TEST(JsonDocument, CountsObjectsSequencesAndScalarsButNotKeysAgainstACap) {
    const std::vector<Counted> cases = {
        {R"({"a":{"b":[1,"x",null]}})", 6, ""},
        {R"({"a":{"b":[1,"x",null]}})", 5, "more than 5 values"},
        {"[[],{},true]", 4, ""},
        {"[[],{},true]", 3, "more than 3 values"},
        {"0", 0, "more than 0 values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document + " within " + std::to_string(c.most_values));
        const auto parsed = parse(c.document, c.most_values);
        EXPECT_EQ(parsed.has_value() ? "" : parsed.error(), c.refusal);
    }
}

std::string objects_in_a_sequence(std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) {
        text += i == 0 ? "{}" : ",{}";
    }
    return text + "]";
}

// The fastest of a few runs, so that a busy machine slows a measure only when it slows them all.
std::chrono::duration<double> fastest_parse(const std::string& text) {
    std::chrono::duration<double> fastest = std::chrono::hours(1);
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(parse(text).has_value());
        fastest = std::min<std::chrono::duration<double>>(fastest,
                                                          std::chrono::steady_clock::now() - start);
    }
    return fastest;
}

TEST(JsonDocument, TakesTimeInProportionToTheLengthOfASequenceOfObjects) {
    // Eight times the objects take about eight times as long; a cost growing with the square
    // would take sixty-four. The bound between leaves room for a busy machine's noise.
    const std::size_t count = 20'000;
    const auto short_run = fastest_parse(objects_in_a_sequence(count));
    const auto long_run = fastest_parse(objects_in_a_sequence(8 * count));
    EXPECT_LT(long_run, 24 * short_run)
        << short_run.count() << " s, then " << long_run.count() << " s for eight times the objects";
}

struct Pair {
    std::int64_t left;
    std::optional<std::string> right;
};

}  // namespace

template <>
struct Codec<Pair> {
    static Pair read(const Value& value) {
        ObjectReader object(value, "struct Pair");
        Pair pair{object.required<std::int64_t>("left"), object.optional<std::string>("right")};
        object.finish();
        return pair;
    }
};

namespace {

struct Refusal {
    std::string document;
    std::string message;
};

class PairRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(PairRefused, WithTheReadersMessage) {
    const auto pair = decode<Pair>(GetParam().document);
    ASSERT_FALSE(pair.has_value());
    EXPECT_EQ(pair.error(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, PairRefused,
    ::testing::Values(
        Refusal{R"({"right":"x"})", "missing field `left`"},
        Refusal{R"({"left":1,"other":2})", "unknown field `other`, expected `left` or `right`"},
        Refusal{R"({"left":12.0})", "invalid type: floating point `12.0`, expected i64"},
        Refusal{R"({"left":"12"})", "invalid type: string \"12\", expected i64"},
        Refusal{R"({"left":9223372036854775808})",
                "invalid value: integer `9223372036854775808`, expected i64"},
        Refusal{R"({"left":1,"right":3})", "invalid type: integer `3`, expected a string"},
        Refusal{"[1]", "invalid type: sequence, expected struct Pair"}));

TEST(ObjectReader, TakesKeysInAnyOrderAndNullOrMissingAsAbsent) {
    const auto both = decode<Pair>(R"({"right":"x","left":-9223372036854775808})");
    ASSERT_TRUE(both.has_value()) << both.error();
    EXPECT_EQ(both->left, INT64_MIN);
    EXPECT_EQ(both->right, "x");
    EXPECT_EQ(decode<Pair>(R"({"left":1,"right":null})")->right, std::nullopt);
    EXPECT_EQ(decode<Pair>(R"({"left":1})")->right, std::nullopt);
}

TEST(JsonWriting, IsCompactWithNullForAnAbsentOptional) {
    Written object = Written::object();
    object["b"] = write(std::optional<std::string>());
    object["a"] = write(std::vector<std::string>{"x", "y"});
    EXPECT_EQ(object.dump(), R"({"b":null,"a":["x","y"]})");
}

}  // namespace
}  // namespace orvella::api::json
