/*
 * Tests the layer between TOML text and JSON-like values, in both directions. Invalid UTF-8 is
 * replaced, key order is kept on writing, and numbers keep the kind that a JSON reader would give
 * them.
 */
#include "app/core/effects/storage/files/toml_document.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvella::effects::storage::files::toml_document {
namespace {

using api::json::Written;

// The span does not own the text. A temporary string passed here lives until the end of the full
// expression, so `parse` has to be called within the same one.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(TomlDocument, ReplacesEachInvalidUtf8Sequence) {
    EXPECT_EQ(replace_invalid_utf8("a\xFF"
                                   "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(replace_invalid_utf8("\xE2\x82"
                                   "x"),
              "\xEF\xBF\xBD"
              "x");  // cut short
    // An encoded surrogate is no valid sequence even in part, so each of its three bytes is
    // replaced, whereas the cut sequence above gives one replacement for two bytes.
    EXPECT_EQ(replace_invalid_utf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(replace_invalid_utf8("\xC3\xA9\xF0\x9F\x98\x80"), "\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(TomlDocument, WritesKeysInOrderAndTablesWhereTheyMayStand) {
    Written document = Written::object();
    document["zeta"] = 1;
    // TOML has no null, so the key is left out altogether.
    document["absent"] = nullptr;
    // `inner` is written inline because the plain key `alpha` follows it and would otherwise fall
    // into its table. `last` has nothing after it and gets a header.
    document["inner"] = {{"b", "x"}, {"a", Written::array({1, 2})}};
    document["alpha"] = "quote\"and\\";
    document["last"] = {{"deep", {{"k", true}}}, {"after", 2}};
    EXPECT_EQ(write(document).value(),
              "zeta = 1\n"
              "inner = { b = \"x\", a = [1, 2] }\n"
              "alpha = \"quote\\\"and\\\\\"\n"
              "\n[last]\n"
              "deep = { k = true }\n"
              "after = 2\n");
    const auto read = parse(bytes_of(write(document).value()));
    ASSERT_TRUE(read.has_value()) << read.error();
    EXPECT_EQ((*read)["last"]["deep"]["k"], true);
    EXPECT_FALSE(read->contains("absent"));
}

TEST(TomlDocument, ReadsIntegersAsJsonDoes) {
    const auto read = parse(bytes_of("a = 12\nb = -1\nc = 1.5\n"));
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE((*read)["a"].is_number_unsigned());
    EXPECT_TRUE((*read)["b"].is_number_integer());
    EXPECT_TRUE((*read)["c"].is_number_float());
    EXPECT_FALSE(parse(bytes_of("a = ")).has_value());
    // TOML integers are signed 64-bit numbers, so the largest unsigned value cannot be written and
    // is refused.
    EXPECT_FALSE(write(Written{{"n", UINT64_MAX}}).has_value());
}

}  // namespace
}  // namespace orvella::effects::storage::files::toml_document
