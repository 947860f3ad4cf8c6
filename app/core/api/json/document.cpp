/*
 * Turns bytes or text into one JSON value and supplies the strict readers that codecs use to take
 * it apart. Parsing tries plain_parse first and falls back on the library's event parser when the
 * text is reported as not plain; both drive a DocumentBuilder, so the same limits hold on either
 * path. Parsing returns its refusal in a Result, while the readers throw DecodeFailure, which
 * decode turns into a Result. ObjectReader records each key it is asked for, so finish belongs
 * after the last lookup.
 */
#include "app/core/api/json/document.hpp"

#include <algorithm>
#include <limits>
#include <set>

#include "app/core/api/json/plain_parse.hpp"

namespace orvella::api::json {

namespace {

// No server body nests deeper than a dozen levels; hostile input may not go further than this.
constexpr std::size_t maximum_depth = 64;

// Builds the document while checking nesting, repeated keys and the number of values as they
// arrive. The callback form of the library's parser is not used: after every object it scans the
// whole parent for discarded members, quadratic on a long sequence of objects.
class DocumentBuilder {
  public:
    using number_integer_t = Value::number_integer_t;
    using number_unsigned_t = Value::number_unsigned_t;
    using number_float_t = Value::number_float_t;
    using string_t = Value::string_t;
    using binary_t = Value::binary_t;

    // The builder writes straight into `document`, which must outlive it. Passing false turns off
    // the library's exceptions, so a syntax error comes back as a false return.
    DocumentBuilder(Value& document, std::size_t most_values)
        : dom_(document, false), most_values_(most_values) {}

    bool null() { return count() && dom_.null(); }
    bool boolean(bool value) { return count() && dom_.boolean(value); }
    bool number_integer(number_integer_t value) { return count() && dom_.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return count() && dom_.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return count() && dom_.number_float(value, text);
    }
    bool string(string_t& value) { return count() && dom_.string(value); }
    bool binary(binary_t& value) { return count() && dom_.binary(value); }
    // The object itself counts as a value before its depth is checked. Its key set is pushed only
    // once both checks pass, and end_object pops it.
    bool start_object(std::size_t size) {
        if (!count() || !enter()) {
            return false;
        }
        keys_.emplace_back();
        return dom_.start_object(size);
    }
    // The check comes before the key is handed on, because the library's builder would let a later
    // member silently replace the earlier one.
    bool key(string_t& key) {
        if (!keys_.back().insert(key).second) {
            refusal_ = "duplicate field `" + key + "`";
            return false;
        }
        return dom_.key(key);
    }
    bool end_object() {
        keys_.pop_back();
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return count() && enter() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    // Keeps the parser's message as the refusal. Limits and repeated keys set their own message
    // and stop the parse by returning false.
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        refusal_ = error.what();
        return dom_.parse_error(position, token, error);
    }

    // Moves the message out, so the builder is spent afterwards.
    std::string refusal() && { return std::move(refusal_); }

  private:
    // Containers count as well as scalars: `[1,2]` is three values, so a limit of 2 refuses it at
    // the second element.
    bool count() {
        if (++values_ > most_values_) {
            refusal_ = "more than " + std::to_string(most_values_) + " values";
            return false;
        }
        return true;
    }

    // Compares before incrementing, so 64 open containers pass and the 65th is refused. Objects
    // and arrays share the one depth.
    bool enter() {
        if (depth_++ >= maximum_depth) {
            refusal_ = "nesting deeper than " + std::to_string(maximum_depth) + " levels";
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Value> dom_;
    std::size_t most_values_;
    std::size_t values_ = 0;
    std::size_t depth_ = 0;
    // One set of keys per open object, to refuse a repeated key where it occurs.
    std::vector<std::set<std::string>> keys_;
    std::string refusal_;
};

// Signed and unsigned integers are fetched separately so that values above the signed maximum
// print correctly. Strings go through dump, which quotes and escapes them.
std::string describe(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::boolean:
            return value.get<bool>() ? "boolean `true`" : "boolean `false`";
        case Value::value_t::number_integer:
            return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
        case Value::value_t::number_unsigned:
            return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
        case Value::value_t::number_float:
            return "floating point `" + value.dump() + "`";
        case Value::value_t::string:
            return "string " + value.dump();
        case Value::value_t::array:
            return "sequence";
        case Value::value_t::object:
            return "map";
        default:
            return "unsupported value";
    }
}

// Two names give "`a` or `b`"; three give "`a`, `b`, or `c`".
std::string quoted_list(std::span<const std::string_view> names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? (names.size() == 2 ? " or " : ", or ") : ", ";
        }
        text += '`';
        text += names[i];
        text += '`';
    }
    return text;
}

}  // namespace

void fail(std::string message) {
    throw DecodeFailure(message);
}

void invalid_type(const Value& value, std::string_view expected) {
    fail("invalid type: " + describe(value) + ", expected " + std::string(expected));
}

void unknown_variant(std::string_view found, std::initializer_list<std::string_view> expected) {
    fail("unknown variant `" + std::string(found) + "`, expected one of " +
         quoted_list(std::span(expected.begin(), expected.size())));
}

Result<Value, std::string> parse(std::string_view text, std::size_t most_values) {
    {
        Value document;
        DocumentBuilder builder(document, most_values);
        // A refusal here is final; only not_plain leads to the second parser.
        switch (plain_parse(text, builder)) {
            case PlainParse::parsed:
                return document;
            case PlainParse::refused:
                return Unexpected(std::move(builder).refusal());
            case PlainParse::not_plain:
                break;
        }
    }
    // Starts again with an empty document and a new builder, so values, depth and keys noted by
    // the first attempt do not count twice.
    Value document;
    DocumentBuilder builder(document, most_values);
    if (!Value::sax_parse(text, &builder)) {
        return Unexpected(std::move(builder).refusal());
    }
    return document;
}

// The counter cannot exceed the largest size_t, so this form sets no limit on values.
Result<Value, std::string> parse(std::string_view text) {
    return parse(text, std::numeric_limits<std::size_t>::max());
}

std::string dump(const Written& value) {
    return value.dump();
}

Result<Value, std::string> parse(std::span<const std::uint8_t> bytes) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string read_string(const Value& value) {
    if (!value.is_string()) {
        invalid_type(value, "a string");
    }
    return value.get<std::string>();
}

bool read_bool(const Value& value) {
    if (!value.is_boolean()) {
        invalid_type(value, "a boolean");
    }
    return value.get<bool>();
}

std::int64_t read_i64(const Value& value) {
    // The library's is_number_integer is also true for unsigned numbers, hence the second test.
    // Signed storage always fits and needs no range check.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // 9223372036854775807 passes; 9223372036854775808 would turn negative in the cast and is
        // refused first.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fail("invalid value: integer `" + std::to_string(number) + "`, expected i64");
        }
        return static_cast<std::int64_t>(number);
    }
    invalid_type(value, "i64");
}

std::uint64_t read_u64(const Value& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>();
    }
    // The unsigned case has already returned, so this is an integer in signed storage, such as -1.
    // It gets a range message instead of a type message.
    if (value.is_number_integer()) {
        fail("invalid value: integer `" + std::to_string(value.get<std::int64_t>()) +
             "`, expected u64");
    }
    invalid_type(value, "u64");
}

// Keeps a reference to the value, which must outlive the reader.
ObjectReader::ObjectReader(const Value& value, std::string_view expected) : object_(value) {
    if (!value.is_object()) {
        invalid_type(value, expected);
    }
}

const Value& ObjectReader::member(std::string_view key, bool required) {
    // Shared by all lookups, so a missing optional member can be returned by reference and look
    // the same as an explicit null.
    static const Value null_value;
    // Recorded before the search, so absent optional keys still appear in the list finish prints.
    // Only a view is stored: the key's text must live as long as the reader, as a literal does.
    declared_.push_back(key);
    const auto found = object_.find(std::string(key));
    if (found == object_.end()) {
        if (required) {
            fail("missing field `" + std::string(key) + "`");
        }
        return null_value;
    }
    return *found;
}

std::string ObjectReader::tag(std::string_view key,
                              std::initializer_list<std::string_view> variants) {
    const Value& value = member(key, true);
    if (!value.is_string()) {
        invalid_type(value, "a variant name");
    }
    const auto& name = value.get_ref<const std::string&>();
    if (std::find(variants.begin(), variants.end(), name) == variants.end()) {
        unknown_variant(name, variants);
    }
    return name;
}

// Stops at the first undeclared key. After lookups of `ringGeneration` and `cursor`, a key `x`
// gives "unknown field `x`, expected `ringGeneration` or `cursor`".
void ObjectReader::finish() const {
    for (const auto& [key, value] : object_.items()) {
        if (std::find(declared_.begin(), declared_.end(), key) == declared_.end()) {
            std::string message = "unknown field `" + key + "`";
            message += declared_.empty() ? ", there are no fields"
                                         : ", expected " + quoted_list(declared_);
            fail(std::move(message));
        }
    }
}

}  // namespace orvella::api::json
