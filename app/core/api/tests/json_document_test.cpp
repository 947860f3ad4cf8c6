/*
 * Tests the JSON layer: the limits `parse` sets on a document, the quick reader `plain_parse`, and
 * the helpers that read and write objects. The quick reader is held against the nlohmann library
 * by having both drive an EventLog, which turns each callback into a string, so equal logs mean
 * the same events in the same order. A fixed table and a seeded generator both feed that
 * comparison through `expect_read_as_the_library_reads`. At the end, Pair and its Codec give
 * `decode` a small type with one required and one optional member, enough to pin down the exact
 * error messages.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/core/api/json/document.hpp"
#include "app/core/api/json/plain_parse.hpp"

namespace orvella::api::json {
namespace {

TEST(JsonDocument, IsOneValueWithOnlyWhiteSpaceAfterIt) {
    EXPECT_TRUE(parse(" {\"a\":1} \t\r\n").has_value());
    EXPECT_FALSE(parse("{\"a\":1} x").has_value());
    EXPECT_FALSE(parse("{\"a\":1}{}").has_value());
    EXPECT_FALSE(parse("").has_value());
    // The byte 0xFF occurs nowhere in valid UTF-8, so a string that holds it is refused.
    EXPECT_FALSE(parse("\"\xff\"").has_value());
}

// Equal values don't excuse the repetition, as the second case shows, and the message names the
// key.
TEST(JsonDocument, RefusesARepeatedKeyAtAnyDepth) {
    EXPECT_EQ(parse(R"({"a":1,"a":2})").error(), "duplicate field `a`");
    EXPECT_EQ(parse(R"({"x":{"b":1,"b":1}})").error(), "duplicate field `b`");
    // The same key in sibling objects is no repetition.
    EXPECT_TRUE(parse(R"([{"a":1},{"a":2}])").has_value());
}

// The limit is inclusive: 64 open brackets pass and 65 don't. The text with 100000 has to come
// back as an ordinary refusal too, without exhausting the stack.
TEST(JsonDocument, RefusesNestingBeyondWhatAnyBodyNeeds) {
    EXPECT_TRUE(parse(std::string(60, '[') + std::string(60, ']')).has_value());
    EXPECT_FALSE(parse(std::string(100000, '[') + std::string(100000, ']')).has_value());
    EXPECT_TRUE(parse(std::string(64, '[') + std::string(64, ']')).has_value());
    EXPECT_EQ(parse(std::string(65, '[') + std::string(65, ']')).error(),
              "nesting deeper than 64 levels");
}

struct Counted {
    std::string document;
    // Inclusive: a document with exactly this many values is taken.
    std::size_t most_values;
    // Empty when the document is taken.
    std::string refusal;
};

// The first document holds six values: two objects, one sequence and three scalars. Its keys a and
// b add nothing, so a cap of 6 takes it and a cap of 5 refuses it. A lone scalar counts as well,
// which is why "0" fails a cap of 0.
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
        // An accepted document is compared as the empty string, so one check covers both results.
        EXPECT_EQ(parsed.has_value() ? "" : parsed.error(), c.refusal);
    }
}

// Gives 3 * count + 1 bytes for a count of one or more: `[{},{},{}]` for 3. Eight times the
// objects is thus almost exactly eight times the text.
std::string objects_in_a_sequence(std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) {
        text += i == 0 ? "{}" : ",{}";
    }
    return text + "]";
}

// The thread's own CPU time, page faults included: a core shared with other tests stretches the
// wall clock of the long parse, which outlasts a time slice, and not that of the short one.
std::chrono::duration<double> thread_cpu_time() {
    timespec now{};
    // This clock covers the calling thread alone, so the measured parse has to run on this thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The parsed value is a temporary that dies before the second clock reading, so the time to free
// it is measured along with the time to build it.
std::chrono::duration<double> parse_time(const std::string& text) {
    const auto start = thread_cpu_time();
    EXPECT_TRUE(parse(text).has_value());
    return thread_cpu_time() - start;
}

TEST(JsonDocument, TakesTimeInProportionToTheLengthOfASequenceOfObjects) {
    // Eight times the objects take about eight times as long; a cost growing with the square
    // would take sixty-four. The two lengths take turns and each keeps its fastest run, so that a
    // busy stretch of the machine slows a measure only when it slows them both; the bound, half
    // the square's, leaves room for the noise of a loaded machine short of memory.
    const std::size_t count = 20'000;
    const auto short_text = objects_in_a_sequence(count);
    const auto long_text = objects_in_a_sequence(8 * count);
    // An hour is longer than any run here, so the first turn replaces it.
    std::chrono::duration<double> short_run = std::chrono::hours(1);
    std::chrono::duration<double> long_run = std::chrono::hours(1);
    for (int turn = 0; turn < 7; ++turn) {
        short_run = std::min(short_run, parse_time(short_text));
        long_run = std::min(long_run, parse_time(long_text));
    }
    EXPECT_LT(long_run, 32 * short_run)
        << short_run.count() << " s, then " << long_run.count() << " s for eight times the objects";
}

// Each event as text, in order, whichever parser sends it.
struct EventLog {
    using number_integer_t = Value::number_integer_t;
    using number_unsigned_t = Value::number_unsigned_t;
    using number_float_t = Value::number_float_t;
    using string_t = Value::string_t;
    using binary_t = Value::binary_t;

    bool null() { return add("null"); }
    bool boolean(bool value) { return add(value ? "true" : "false"); }
    // The prefixes keep callbacks apart that carry the same digits: a 5 sent as signed logs "i5",
    // as unsigned "u5". A reader that picks the wrong callback therefore fails the comparison.
    bool number_integer(number_integer_t value) { return add("i" + std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) { return add("u" + std::to_string(value)); }
    // Logs the number's own text and not the double, so rounding can't hide a difference.
    bool number_float(number_float_t, const string_t& text) { return add("f" + text); }
    // Thanks to the prefix the string "true" logs as "strue" and can't pass for the boolean.
    bool string(string_t& value) { return add("s" + value); }
    bool binary(binary_t&) { return add("binary"); }
    // The size is left out of the log here and in start_array, so two readers may announce
    // different sizes and still compare equal.
    bool start_object(std::size_t) { return add("{"); }
    bool key(string_t& key) { return add("k" + key); }
    bool end_object() { return add("}"); }
    bool start_array(std::size_t) { return add("["); }
    bool end_array() { return add("]"); }
    // Keeps the library's message as the last event; `expect_read_as_the_library_reads` takes it
    // from there with back().
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        add(std::string("error ") + error.what());
        return false;
    }

    // The event is stored before the limit is tested, so the refused event is in the log too: with
    // refuse_at 3, the third call returns false and leaves three events.
    bool add(std::string event) {
        events.push_back(std::move(event));
        return events.size() < refuse_at;
    }

    // `events` has to stay ahead of `refuse_at`, because the logs are built as `EventLog{{},
    // refuse_at}`.
    std::vector<std::string> events;
    std::size_t refuse_at = SIZE_MAX;
};

// The result of sax_parse isn't needed: a syntax error shows up as the last event, and a refusal
// as a log that ends early.
std::vector<std::string> library_events(const std::string& text, std::size_t refuse_at) {
    EventLog log{{}, refuse_at};
    Value::sax_parse(text, &log);
    return log.events;
}

// What the quick reading makes of `document`: where it reads it, the library's events in the
// library's order and the same place to stop at a refusal; either way, the library's value or
// its message.
PlainParse expect_read_as_the_library_reads(const std::string& document) {
    EventLog plain;
    const auto outcome = plain_parse(document, plain);
    if (outcome == PlainParse::parsed) {
        EXPECT_EQ(plain.events, library_events(document, SIZE_MAX));
        // Reads the document again once per event, refusing at the first, then the second, up to
        // the last. The quick reader must stop at the very event where the library stops and
        // report a refusal, even when only the final event is refused.
        for (std::size_t refuse_at = 1; refuse_at <= plain.events.size(); ++refuse_at) {
            EventLog refusing{{}, refuse_at};
            EXPECT_EQ(plain_parse(document, refusing), PlainParse::refused);
            EXPECT_EQ(refusing.events, library_events(document, refuse_at));
        }
    }
    const auto parsed = parse(document);
    // Without a callback and with exceptions off, the library returns a discarded value for
    // malformed text.
    const auto library = Value::parse(document, nullptr, false);
    // The reader's own refusals (a repeated key, too deep, too many values) may come first.
    const auto own_refusal = [](const std::string& error) {
        return error.starts_with("duplicate field") || error.starts_with("nesting deeper") ||
               error.starts_with("more than");
    };
    if (library.is_discarded()) {
        EXPECT_FALSE(parsed.has_value()) << "read what the library refuses";
        if (!parsed.has_value() && !own_refusal(parsed.error())) {
            // An error of `parse` that isn't its own must be the library's message word for word;
            // "error " is the prefix EventLog adds.
            EXPECT_EQ("error " + parsed.error(), library_events(document, SIZE_MAX).back());
        }
    } else if (parsed.has_value()) {
        EXPECT_EQ(*parsed, library);
    } else {
        EXPECT_TRUE(own_refusal(parsed.error())) << parsed.error();
    }
    return outcome;
}

TEST(PlainParse, SendsTheLibrarysEventsForPlainDocumentsAndGivesUpOnEveryOther) {
    struct Case {
        std::string document;
        PlainParse outcome;
    };
    // `not_plain` is no verdict on the document: `[1.5]` is valid, `[01]` isn't, and both give it.
    // The integers sit at the edges of 64 bits: 2^64 - 1 and -2^63 are still read, and the next
    // value beyond each is left to the library.
    const std::vector<Case> cases = {
        {R"({"versions":[{"cursor":2,"kind":"change","payload":"YWJj-_=="}],"next":null})",
         PlainParse::parsed},
        {" [ 1 ,\t-2 ,\r\n{ } , [ ] , true , false , null , \"\" ] ", PlainParse::parsed},
        {"18446744073709551615", PlainParse::parsed},
        {"-9223372036854775808", PlainParse::parsed},
        {"[0,-0,\"\x7f~ !\"]", PlainParse::parsed},
        {std::string(64, '[') + std::string(64, ']'), PlainParse::parsed},
        // Read by the library: escapes, other than ASCII, fractions, exponents, past 64 bits.
        {R"(["caf\u00e9"])", PlainParse::not_plain},
        {"[\"caf\xc3\xa9\"]", PlainParse::not_plain},
        {R"({"a":"\n"})", PlainParse::not_plain},
        {"[1.5]", PlainParse::not_plain},
        {"[1e3]", PlainParse::not_plain},
        {"[1E3]", PlainParse::not_plain},
        {"18446744073709551616", PlainParse::not_plain},
        {"-9223372036854775809", PlainParse::not_plain},
        // Malformed: the library says why.
        {"", PlainParse::not_plain},
        {"   ", PlainParse::not_plain},
        {R"({"a":1,})", PlainParse::not_plain},
        {"[1 2]", PlainParse::not_plain},
        {"[01]", PlainParse::not_plain},
        {"[-]", PlainParse::not_plain},
        {"[tru]", PlainParse::not_plain},
        {"[truex]", PlainParse::not_plain},
        {R"("abc)", PlainParse::not_plain},
        {R"({"a" 1})", PlainParse::not_plain},
        {R"({1:2})", PlainParse::not_plain},
        {R"({"a":1} x)", PlainParse::not_plain},
        {"{\"a\":1}{}", PlainParse::not_plain},
        {"[\"\x01\"]", PlainParse::not_plain},
        {"[", PlainParse::not_plain},
        {R"({"a":[1,})", PlainParse::not_plain},
        {"[1]]", PlainParse::not_plain},
        {"\xef\xbb\xbf[]", PlainParse::not_plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(expect_read_as_the_library_reads(c.document), c.outcome);
    }
}

// Documents of every shape servers send, from a seeded generator, and the same cut, with a byte
// dropped or with one put in: a byte-mutating fuzzer seldom builds a long valid document, and
// the quick reading's faults would hide in those.
TEST(PlainParse, ReadsGeneratedDocumentsAndTheirMutationsAsTheLibraryDoes) {
    // The fixed seed repeats the same documents on each run with one standard library. Another
    // library may draw differently, since the standard leaves the algorithm of
    // uniform_int_distribution open.
    std::mt19937_64 random(20261228);
    // Gives 0 to n - 1. `n` must be at least 1, since 0 - 1 wraps round to the largest size_t.
    const auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const std::string odd_bytes[] = {"\\n", "\\u00e9", "\xc3\xa9", "\x01", "\x7f",
                                     "1.5", "1e9",     "-0",       "00",   "18446744073709551616",
                                     "\"",  "}",       ",",        " "};
    // A std::function, because the lambda has to call itself by name.
    const std::function<std::string(int)> value = [&](int depth) -> std::string {
        // Past depth 4 the choice is 3 to 6, scalars only, which ends the recursion. Containers
        // open at depths 0 to 4, so a document nests five levels at most, well under the limit of
        // 64.
        switch (depth > 4 ? 3 + pick(4) : pick(7)) {
            case 0: {
                std::string object = "{";
                // Up to three members with keys from k0 to k5, so a key can repeat. The library
                // takes such an object and `parse` refuses it, which the comparison allows as one
                // of the reader's own refusals.
                for (std::size_t i = 0, n = pick(4); i < n; ++i) {
                    object +=
                        (i ? ",\"k" : "\"k") + std::to_string(pick(6)) + "\":" + value(depth + 1);
                }
                return object + "}";
            }
            case 1:
            case 2: {
                std::string array = "[";
                for (std::size_t i = 0, n = pick(5); i < n; ++i) {
                    array += (i ? ", " : "") + value(depth + 1);
                }
                return array + "]";
            }
            case 3: {
                std::string text(pick(40), 'A');
                for (auto& c : text) {
                    // Gives '!' to '~', codes 33 to 126. The quote and the backslash are then
                    // replaced, so the string needs no escape and stays plain.
                    c = static_cast<char>(' ' + 1 + pick(94));
                    if (c == '"' || c == '\\') {
                        c = '+';
                    }
                }
                return "\"" + text + "\"";
            }
            case 4:
                // The shift of 0 to 63 places varies the length of the number and keeps its sign;
                // 63 places leave just 0 or -1.
                return std::to_string(static_cast<std::int64_t>(random()) >> pick(64));
            case 5:
                // Half of this range lies above INT64_MAX and fits only an unsigned integer.
                return std::to_string(random());
            default: {
                const char* words[] = {"true", "false", "null"};
                return words[pick(3)];
            }
        }
    };
    std::size_t plain = 0;
    for (int n = 0; n < 400; ++n) {
        auto document = value(0);
        // One document in four, 100 of the 400, gets an odd piece at a random place, possibly at
        // its very end.
        if (n % 4 == 3) {
            document.insert(pick(document.size() + 1), odd_bytes[pick(std::size(odd_bytes))]);
        }
        // The cut is always shorter than the document and may be empty. Asking `pick` for a length
        // needs a document of at least one byte, which `value` always makes.
        std::vector<std::string> readings = {document, document.substr(0, pick(document.size()))};
        if (!document.empty()) {
            auto dropped = document;
            dropped.erase(pick(dropped.size()), 1);
            readings.push_back(std::move(dropped));
        }
        for (const auto& reading : readings) {
            SCOPED_TRACE(reading);
            plain += expect_read_as_the_library_reads(reading) == PlainParse::parsed ? 1 : 0;
        }
    }
    // Most whole documents take the quick reading, so it is what was compared.
    EXPECT_GT(plain, 250U);
}

struct Pair {
    std::int64_t left;
    std::optional<std::string> right;
};

}  // namespace

// Stands outside the unnamed namespace, since a specialization belongs with its template, and
// ahead of the first `decode<Pair>`, which would otherwise instantiate the general Codec.
template <>
struct Codec<Pair> {
    static Pair read(const Value& value) {
        ObjectReader object(value, "struct Pair");
        // Braces evaluate from left to right, so `left` is read before `right`, whatever their
        // order in the document.
        Pair pair{object.required<std::int64_t>("left"), object.optional<std::string>("right")};
        // Must follow the reads: it refuses the keys nobody asked for, and the names in its
        // message, "expected `left` or `right`", are those requested above.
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

// The wording tells two faults apart. 12.0 is an invalid type although it is a whole number, while
// 9223372036854775808, which is 2^63 and one above the largest i64, is an invalid value.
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
    // The keys stand in the opposite order to the reads, and the number is the smallest an i64
    // holds.
    const auto both = decode<Pair>(R"({"right":"x","left":-9223372036854775808})");
    ASSERT_TRUE(both.has_value()) << both.error();
    EXPECT_EQ(both->left, INT64_MIN);
    EXPECT_EQ(both->right, "x");
    EXPECT_EQ(decode<Pair>(R"({"left":1,"right":null})")->right, std::nullopt);
    EXPECT_EQ(decode<Pair>(R"({"left":1})")->right, std::nullopt);
}

// Members come out in the order they were assigned: b stays ahead of a and isn't sorted.
TEST(JsonWriting, IsCompactWithNullForAnAbsentOptional) {
    Written object = Written::object();
    object["b"] = write(std::optional<std::string>());
    object["a"] = write(std::vector<std::string>{"x", "y"});
    EXPECT_EQ(object.dump(), R"({"b":null,"a":["x","y"]})");
}

}  // namespace
}  // namespace orvella::api::json
