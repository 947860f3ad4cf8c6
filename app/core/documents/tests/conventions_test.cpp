/*
 * Pins the rules for reading and writing single fields: which kinds of stored value are accepted,
 * when a context text comes from its legacy key, and which writes count as a change. The context
 * cases run two readers over the same document, one that requires the text and one that has a
 * default. The writing tests compare object ids, stored trees and the result of a commit to show
 * that existing data is reused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/core/documents/surgeon/contexts.hpp"
#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/documents/tests/named_cases.hpp"
#include "app/core/documents/tests/stored_tree.hpp"

namespace orvella::documents::surgeon {
namespace {

using nlohmann::json;
using testing::document_with;
using testing::stored;

// The outcome of a read as one text: the value, or "error: " and the failure's message.
template <class T>
std::string outcome(const Hydrated<T>& result) {
    return result ? std::string(*result) : "error: " + to_string(result.error());
}

// One stored root with the outcome expected from each of the two readers. They differ only when
// neither key is stored.
struct ContextCase {
    const char* name;
    json root;
    const char* required;  // hydrate_context of "partner_context"
    const char* optional;  // context_or_default of "partner_context"
    // GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
    // messages instead of the bytes of the struct.
    friend void PrintTo(const ContextCase& param, std::ostream* out) { *out << param.name; }
};

class Contexts : public ::testing::TestWithParam<ContextCase> {};

TEST_P(Contexts, ReadTheKeyThenItsLegacyKey) {
    const crdt::Document document = document_with(GetParam().root);
    EXPECT_EQ(outcome(contexts::hydrate_context(document, crdt::root, "partner_context")),
              GetParam().required);
    EXPECT_EQ(outcome(contexts::context_or_default(document, crdt::root, "partner_context")),
              GetParam().optional);
}

// The legacy key is consulted only when the current key is absent. A number or a null under the
// current key is an error, even with a good legacy text beside it, and the default does not hide
// it. The empty default applies only when both keys are missing; a legacy value of the wrong kind
// fails both readers. A text object is a different kind from a string and is not converted.
INSTANTIATE_TEST_SUITE_P(
    Stored, Contexts,
    ::testing::Values(ContextCase{"current", {{"partner_context", "now"}}, "now", "now"},
                      ContextCase{"legacy", {{"partner_overview", "then"}}, "then", "then"},
                      ContextCase{"current_wins",
                                  {{"partner_context", "now"}, {"partner_overview", "then"}},
                                  "now",
                                  "now"},
                      ContextCase{"neither", json::object(),
                                  "error: unexpected nothing, expected a string", ""},
                      ContextCase{"number_fails_despite_default",
                                  {{"partner_context", 3}},
                                  "error: unexpected an unsigned integer, expected a string",
                                  "error: unexpected an unsigned integer, expected a string"},
                      ContextCase{"legacy_of_wrong_kind",
                                  {{"partner_overview", json::object()}},
                                  "error: unexpected a map, expected a string",
                                  "error: unexpected a map, expected a string"},
                      ContextCase{"text_object_is_no_string",
                                  {{"partner_context", {{"$text", "now"}}}},
                                  "error: unexpected a text object, expected a string",
                                  "error: unexpected a text object, expected a string"},
                      ContextCase{"null_is_no_string",
                                  {{"partner_context", nullptr}, {"partner_overview", "then"}},
                                  "error: unexpected null, expected a string",
                                  "error: unexpected null, expected a string"}),
    testing::CaseName{});

// A key outside the six has no legacy name, and that includes "overview" itself, so a lookup
// cannot go on from one legacy key to another.
TEST(Contexts, LegacyKeysOfTheSixContextKeysOnly) {
    EXPECT_EQ(contexts::legacy_key("context"), "overview");
    EXPECT_EQ(contexts::legacy_key("user_context"), "user_overview");
    EXPECT_EQ(contexts::legacy_key("align_context"), "align_overview");
    EXPECT_EQ(contexts::legacy_key("guide_context"), "guide_overview");
    EXPECT_EQ(contexts::legacy_key("network_context"), "network_overview");
    EXPECT_EQ(contexts::legacy_key("partner_context"), "partner_overview");
    EXPECT_EQ(contexts::legacy_key("overview"), std::nullopt);
    EXPECT_EQ(contexts::legacy_key("align_name"), std::nullopt);
}

TEST(Contexts, AWriteAfterALegacyReadKeepsTheLegacyKey) {
    crdt::Document document = document_with({{"context", nullptr}, {"overview", "then"}});
    // Storing null and then removing the key leaves it absent, as opposed to null. With the null
    // still there, the read below would fail instead of turning to "overview".
    document.remove(crdt::root, "context").value();
    const auto text = contexts::hydrate_context(document, crdt::root, "context");
    // Stops the test here on a failed read, because the next step dereferences the result.
    ASSERT_TRUE(text.has_value());
    // The write goes to "context" alone. Nothing moves or deletes the old key, so both hold "then"
    // afterwards.
    reconcile_string(*text, Slot{document, crdt::root, "context"}).value();
    EXPECT_TRUE(testing::same_tree(testing::stored_root(document),
                                   json({{"context", "then"}, {"overview", "then"}})));
}

// Null and missing are different here: a stored null reads as no text, but a missing key is an
// error. The message for a missing key names only null as expected, while a wrong kind gets "null
// or a string".
TEST(Fields, OptionalTextsNeedTheirKey) {
    const crdt::Document document =
        document_with({{"absent", nullptr}, {"present", "x"}, {"list", json::array()}});
    EXPECT_EQ(hydrate_optional_string(document, crdt::root, "absent").value(), std::nullopt);
    EXPECT_EQ(hydrate_optional_string(document, crdt::root, "present").value(), "x");
    EXPECT_EQ(to_string(hydrate_optional_string(document, crdt::root, "missing").error()),
              "unexpected nothing, expected null");
    EXPECT_EQ(to_string(hydrate_optional_string(document, crdt::root, "list").error()),
              "unexpected a list, expected null or a string");
}

// A plain 7 is stored as unsigned and the "$signed" wrapper stores the same number as signed. The
// reader goes by the stored kind, so the second is refused although 7 would fit.
TEST(Fields, UnsignedNumbersOnly) {
    const crdt::Document document = document_with({{"u", 7}, {"s", {{"$signed", 7}}}});
    EXPECT_EQ(hydrate_unsigned(document, crdt::root, "u").value(), 7U);
    EXPECT_EQ(to_string(hydrate_unsigned(document, crdt::root, "s").error()),
              "unexpected a signed integer, expected an unsigned integer");
}

// The outer map keeps its object id while the other variant's key is removed from it. The id
// returned is that of this outer map, not of the map under "Repeating".
TEST(Writing, AVariantMapKeepsOnlyTheWrittenVariant) {
    crdt::Document document =
        document_with({{"value", {{"OneTime", "2024-01-01"}, {"Repeating", json::object()}}}});
    const crdt::ObjectId before = testing::map_at(document, "value");
    const crdt::ObjectId map =
        reconcile_variant_map(Slot{document, crdt::root, "value"}, "Repeating").value();
    EXPECT_EQ(map, before);
    EXPECT_TRUE(testing::same_tree(stored(document, crdt::root, "value"),
                                   json({{"Repeating", json::object()}})));
}

TEST(Writing, PutsOnlyWhatDiffers) {
    crdt::Document document = document_with({{"name", "Ada"}, {"map", {{"k", nullptr}}}});
    reconcile_string("Ada", Slot{document, crdt::root, "name"}).value();
    // Null over a stored map is a real change, so the commit after it has something to record.
    reconcile_null(Slot{document, crdt::root, "map"}).value();
    EXPECT_TRUE(document.commit().has_value());
    // This null is already stored; creating "other" is what gives the second commit its content.
    reconcile_null(Slot{document, crdt::root, "map"}).value();
    reconcile_map(Slot{document, crdt::root, "other"}).value();
    EXPECT_TRUE(document.commit().has_value());
    // All three values now match what is stored, so no write leaves a pending change and the
    // commit returns nothing. A writer that always put its value would break this last
    // expectation.
    reconcile_string("Ada", Slot{document, crdt::root, "name"}).value();
    reconcile_null(Slot{document, crdt::root, "map"}).value();
    reconcile_map(Slot{document, crdt::root, "other"}).value();
    EXPECT_EQ(document.commit(), std::nullopt);
}

// A list of choices is printed with each choice quoted. An error that comes from the document
// itself keeps its own message, without the "unexpected ..., expected ..." frame.
TEST(Failures, NameTheirTexts) {
    EXPECT_EQ(one_of({"Scheduled", "Skipped"}), R"(One of("Scheduled", "Skipped"))");
    EXPECT_EQ(to_string(no_variant_key()),
              "unexpected something else, expected A map with one key");
    EXPECT_EQ(to_string(HydrateError::document(crdt::Error{crdt::Error::Code::unknown_object})),
              crdt::Error{crdt::Error::Code::unknown_object}.message());
}

}  // namespace
}  // namespace orvella::documents::surgeon
